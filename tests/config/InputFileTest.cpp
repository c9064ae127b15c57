// Files the host names for the run to read: what counts as none, and what fails the run.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "config/InputFile.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFailure(const std::string& path)
{
    try {
        ReadInputFile(path);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(InputFile, NothingToReadIsNoneAndAFolderIsAFailure)
{
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "prefs.ini", "[General]\nA=1\n");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "gone", dir / "dangling");
    EXPECT_EQ(ReadInputFile((dir / "prefs.ini").string()), "[General]\nA=1\n");
    const struct {
        const char* label;
        std::string path;
    } none[] = {
        {"an empty path", ""},
        {"a missing file", (dir / "missing.ini").string()},
        {"a missing folder", (dir / "no/prefs.ini").string()},
        {"a link to nothing", (dir / "dangling").string()},
        {"/dev/null", "/dev/null"},
        {"a FIFO, never waited on", (dir / "fifo").string()},
    };
    for (const auto& c : none) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReadInputFile(c.path), "");
    }
    const std::string failure = ReadFailure(dir.path().string());
    EXPECT_NE(failure.find("it is a folder, not a file"), std::string::npos) << failure;
    EXPECT_NE(failure.find(dir.path().string()), std::string::npos) << failure;
}

// A file without read permission is a failure with its reason. Root reads it all the same, so there
// the read runs in a child process that has given up root for the unprivileged "nobody" (65534).
TEST(InputFile, AFileWithoutReadPermissionIsAFailure)
{
    testsupport::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string path = (dir / "prefs.ini").string();
    testsupport::WriteFile(path, "[General]\nA=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    if (::geteuid() != 0) {
        EXPECT_NE(ReadFailure(path).find("Permission denied"), std::string::npos) << ReadFailure(path);
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        // A temporary folder closed to others would deny the path, not the file.
        if (::access(dir.path().c_str(), X_OK) != 0)
            ::_exit(3);
        ::_exit(ReadFailure(path).find("Permission denied") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot give up root here";
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "nobody cannot reach " << dir.path() << ": the temporary folder is closed to other users";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unreadable file was read";
}

}  // namespace
