/*
 * Gives the tests their sample folder, scratch folders, file reading and writing, and a way to run
 * the converter as a child process with its standard output and error captured. SharedDir prefers
 * the environment variable over the built-in default and answers an empty path when there is no
 * aaf-samples subfolder, which SampleFiles checks first. RunConverter forks, points the child's
 * streams at unlinked temporary files, can cap descriptors and drop to nobody before exec, then
 * reads both files back after the wait. ProgramForNobody supplies a path that nobody can execute
 * when the tests run as root.
 */
#include "support/TestSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

std::filesystem::path SharedDir()
{
    std::filesystem::path dir;
    if (const char* env = std::getenv("AAF2XMEML_SHARED_DIR"); env && *env)
        dir = env;
    else
        dir = AAF2XMEML_DEFAULT_SHARED_DIR;
    std::error_code ec;
    // An empty path tells callers the samples are absent; an error during the check counts as
    // absent too.
    if (!std::filesystem::is_directory(dir / "aaf-samples", ec))
        return {};
    return std::filesystem::weakly_canonical(dir, ec);
}

std::vector<std::filesystem::path> SampleFiles()
{
    std::vector<std::filesystem::path> files;
    if (SharedDir().empty())
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(SharedDir() / "aaf-samples")) {
        std::string ext = entry.path().extension().string();
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".aaf")
            files.push_back(entry.path());
    }
    // directory_iterator gives no set order, so sorting keeps the test order stable.
    std::sort(files.begin(), files.end());
    return files;
}

TempDir::TempDir()
{
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // Each attempt draws a fresh random suffix; a name that already exists only costs an attempt,
    // and after 100 failures the constructor throws.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("aaf2xmeml-test-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::filesystem::path ConverterBinary()
{
    return AAF2XMEML_BINARY;
}

std::string ShellQuote(const std::string& text)
{
    // Each embedded quote closes the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

namespace {

constexpr uid_t kNobody = 65534;

std::string Slurp(int fd)
{
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

}  // namespace

ProcessResult RunConverter(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                           const RunOptions& options)
{
    ProcessResult result;
    char outName[] = "/tmp/aaf2xmeml-out-XXXXXX";
    char errName[] = "/tmp/aaf2xmeml-err-XXXXXX";
    int outFd = mkstemp(outName);
    int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        throw std::runtime_error("cannot create capture files");
    // Once unlinked, the files live on only through the open descriptors, which the child
    // inherits, so nothing stays in /tmp after the closes.
    unlink(outName);
    unlink(errName);

    std::string binary = (options.program.empty() ? ConverterBinary() : options.program).string();
    std::vector<std::string> argvStore;
    argvStore.push_back(binary);
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into argvStore's strings, so argvStore must outlive the execv call.
    for (auto& a : argvStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        // Exit code 127 marks any setup failure in the child, from chdir through execv.
        if (chdir(cwd.c_str()) != 0)
            _exit(127);
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        const struct rlimit descriptors = {static_cast<rlim_t>(options.descriptorLimit),
                                           static_cast<rlim_t>(options.descriptorLimit)};
        // A negative limit leaves descriptors alone; otherwise the soft and hard limits both get
        // the same value.
        if (options.descriptorLimit >= 0 && setrlimit(RLIMIT_NOFILE, &descriptors) != 0)
            _exit(127);
        // Groups are cleared and the group id set before the user id, because after setuid the
        // process may no longer change them.
        if (options.asNobody && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(127);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal leaves exitCode at ProcessResult's default.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    // The child's writes left the shared file offsets at the end, so both are rewound before
    // reading.
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    result.out = Slurp(outFd);
    result.err = Slurp(errFd);
    close(outFd);
    close(errFd);
    return result;
}

std::filesystem::path ProgramForNobody(const std::filesystem::path& folder, std::string* why)
{
    // Without root the children are never switched to nobody, so the built binary serves as it is.
    if (geteuid() != 0)
        return ConverterBinary();  // runs as this user, who built it
    const std::filesystem::path copy = folder / "aaf2xmeml";
    std::error_code ec;
    std::filesystem::copy_file(ConverterBinary(), copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        *why = "cannot copy the program into " + folder.string() + ": " + ec.message();
        return {};
    }
    using std::filesystem::perms;
    std::filesystem::permissions(copy, perms::owner_all | perms::group_read | perms::group_exec |
                                           perms::others_read | perms::others_exec);
    // The probe becomes nobody and tests execute access on the copy: exit 2 means the switch
    // failed, 1 that nobody cannot reach the file.
    const pid_t probe = fork();
    if (probe == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(2);
        _exit(access(copy.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    if (probe < 0 || waitpid(probe, &status, 0) != probe || !WIFEXITED(status) || WEXITSTATUS(status) == 2) {
        *why = "cannot run a process as nobody here";
        return {};
    }
    if (WEXITSTATUS(status) != 0) {
        *why = "nobody cannot reach " + copy.string() + ": the temporary folder is closed to other users";
        return {};
    }
    return copy;
}

}  // namespace testsupport
