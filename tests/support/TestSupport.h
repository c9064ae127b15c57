#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

// The shared reference folder (samples, DTD) beside the checkout, or an empty path when it is absent
// (a user's clone).
std::filesystem::path SharedDir();

// The sample AAF files of the shared folder (".aaf" in any case), sorted; empty without the folder.
std::vector<std::filesystem::path> SampleFiles();

// Skips the current test with a message when the shared folder is absent.
#define REQUIRE_SHARED_DIR()                                                                 \
    do {                                                                                     \
        if (::testsupport::SharedDir().empty())                                              \
            GTEST_SKIP() << "shared reference folder not found beside the checkout";         \
    } while (false)

// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

struct ProcessResult {
    int exitCode = -1000;  // as the shell sees it: 0..255, or -1000 when the process did not exit
    std::string out;
    std::string err;
};

// How a run is started where a test needs more than the built program run as this user.
struct RunOptions {
    std::filesystem::path program;  // the program to run; the built aaf2xmeml when empty
    int descriptorLimit = -1;       // RLIMIT_NOFILE of the run (soft and hard); -1 leaves the test's
    bool asNobody = false;          // run as the user nobody where the test runs as root
};

// Runs the program with the given arguments (not including the program name) in folder cwd; a run
// that could not be started as asked exits 127.
ProcessResult RunConverter(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                           const RunOptions& options = {});

// The program as the user nobody can start it, for RunOptions::asNobody: the built one where the
// test is not root; otherwise a copy in folder, which the caller opens to every user, since the
// build may lie where others cannot search. Empty, with the reason in *why, where nobody cannot run
// it or root cannot be given up here.
std::filesystem::path ProgramForNobody(const std::filesystem::path& folder, std::string* why);

// Path of the built aaf2xmeml binary.
std::filesystem::path ConverterBinary();

// text as one word for the shell, whatever it holds: a checkout or temporary folder may have spaces
// or quotes in its path.
std::string ShellQuote(const std::string& text);

}  // namespace testsupport
