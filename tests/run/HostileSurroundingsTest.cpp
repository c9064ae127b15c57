// The program in surroundings a host may hand it: standard descriptors closed, a signal or a
// file-size limit in the middle of a run, another run committing into the same folder, a file that
// shrinks while it is read, output paths it cannot reach. Most run the built program as a child, as
// a host does; every wait is bounded.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

#include "aafsdk/fixture/AafWriter.h"
#include "aafsdk/fixture/ExampleFile.h"
#include "config/commit/OutputFile.h"
#include "run/AafSources.h"
#include "run/ConversionJob.h"
#include "run/Converter.h"
#include "run/SignalHandling.h"
#include "support/Sanitized.h"
#include "support/TestSupport.h"
#include "FailingAllocations.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The calls of a commit that the test program's file system can make and still report failed.
enum Call : int { kRenameat2, kRenameat, kLinkat, kUnlinkat, kCalls };

// The file system as a forked run of this test program sees it. A child sets it after the fork,
// counting from zero (SetFileSystem). Lock-free throughout: the run's signal handlers call these too.
// - signal: raised right after the chosen rename, copy or removal returns (right before it, with
//   before), as one that another process sends may arrive (0: none);
// - noExchange, noNoReplace, noLinks: no swap of two names, no rename that refuses to replace, no
//   second link (NFS has links alone; exFAT and FAT none of them);
// - renumber: a file no descriptor holds open shows another inode number at each look (FAT, exFAT,
//   FUSE);
// - lie, lieAt, lieError: the chosen call of a kind is made and reported failed all the same (NFS
//   retransmitting a request whose reply was lost, a FUSE daemon that errs after acting); late,
//   lateAt: the chosen rename is reported failed (EIO) and made only just before the second look after
//   it (an NFS soft mount whose server carries out a request the client gave up on); looksToFail: once
//   a lie, a late call or the signal came (or a refused rename, with refusalFailsLooks), that many
//   looks fail (EIO);
// - createLie, createError: the chosen exclusive create (O_CREAT | O_EXCL) is made and reported failed;
// - readOnlyAfter: turned read-only once that many renames were made, failing every later rename,
//   link and removal;
// - failStagedCloses, failBackupCloses: a failed write reported only when a staged file ("o.xml.XXXXXX")
//   or a backup copy ("o.xml.XXXXXX.YYYYYY") is closed (a FUSE file system that uploads at flush);
// - sweepStaged, plantAtDestination: just before the first move (rename or link), another program
//   removes the staged files in its folder (a clean-up of leftovers), or writes a file of its own at the
//   move's destination;
// - failRenamesAfterSignal, failStagedLooksAfterSignal: once the signal came, every rename fails, or
//   every look at a staged name;
// - noLocks: a file system without locks.
struct {
    std::atomic<int> rename{0}, copy{0}, unlink{0}, signal{0}, renames{0}, copies{0}, unlinks{0};
    std::atomic<bool> before{false}, noExchange{false}, noNoReplace{false}, noLinks{false}, renumber{false};
    std::atomic<bool> failRenamesAfterSignal{false}, failStagedLooksAfterSignal{false}, signalled{false};
    std::atomic<unsigned long> looks{0};
    std::atomic<int> calls[kCalls] = {};
    std::atomic<int> lie{kCalls}, lieAt{0}, lieError{0};
    std::atomic<int> late{kCalls}, lateAt{0}, looksToFail{0}, failingLooks{0};
    std::atomic<int> createLie{0}, createError{0}, creates{0};
    std::atomic<int> readOnlyAfter{-1}, renamesMade{0};
    std::atomic<bool> failStagedCloses{false}, failBackupCloses{false};
    std::atomic<bool> sweepStaged{false}, plantAtDestination{false}, firstMoveTried{false};
    std::atomic<bool> noLocks{false}, refusalFailsLooks{false};
} FileSystem;

// A call the file system makes later (late), with copies of its names.
struct {
    std::atomic<bool> pending{false};
    std::atomic<int> looksSince{0};
    long number = 0;
    int fromFolder = -1, toFolder = -1;
    unsigned flags = 0;
    char from[PATH_MAX] = {}, to[PATH_MAX] = {};
} Late;

void FailLooksFromNow()
{
    FileSystem.failingLooks = FileSystem.looksToFail.load();
}

void RaiseChosenSignal()
{
    FileSystem.signalled = true;
    FailLooksFromNow();
    ::raise(FileSystem.signal.load());
}

// Makes the call through make, the count-th of its kind; the signal comes around it where chosen is
// count.
template <typename Make>
long AroundChosen(std::atomic<int>& count, const std::atomic<int>& chosen, Make make)
{
    const bool now = ++count == chosen.load();
    if (now && FileSystem.before)
        RaiseChosenSignal();
    const long result = make();
    const int error = errno;
    if (now && !FileSystem.before)
        RaiseChosenSignal();
    errno = error;
    return result;
}

// Makes the system call of kind through make, unless the file system turned read-only; reports the
// chosen one failed once made, or the late one failed before it is made.
template <typename Make>
long Answer(Call kind, Make make)
{
    const int count = ++FileSystem.calls[kind];
    const int readOnlyAfter = FileSystem.readOnlyAfter.load();
    if (readOnlyAfter >= 0 && FileSystem.renamesMade.load() >= readOnlyAfter) {
        errno = EROFS;
        return -1;
    }
    if (kind == FileSystem.late.load() && count == FileSystem.lateAt.load()) {
        Late.pending = true;
        FailLooksFromNow();
        errno = EIO;
        return -1;
    }
    const long result = make();
    if (result == 0 && (kind == kRenameat2 || kind == kRenameat))
        ++FileSystem.renamesMade;
    if (result == 0 && kind == FileSystem.lie.load() && count == FileSystem.lieAt.load()) {
        FailLooksFromNow();
        errno = FileSystem.lieError.load();
        return -1;
    }
    return result;
}

// A run's staged file: an output's name ("o.xml", "log.ini") with a dot and six characters; a backup
// copy has a dot and six more.
bool HasSuffixes(const char* name, std::ptrdiff_t suffixes)
{
    const char* last = std::strrchr(name, '.');
    return std::count(name, name + std::strlen(name), '.') == 1 + suffixes && std::strlen(last) == 7;
}

bool IsStagedName(const char* name)
{
    return HasSuffixes(name, 1);
}

// Another program's file, written anew at name in folder (a new file moved over whatever is there).
void PlantAt(int folder, const char* name)
{
    static const char kPlanted[] = "another program's file\n";
    char planted[PATH_MAX + 16];
    std::snprintf(planted, sizeof planted, "%s.planted", name);
    const int fd = static_cast<int>(::syscall(SYS_openat, folder, planted, O_WRONLY | O_CREAT | O_TRUNC, 0644));
    (void)!::write(fd, kPlanted, sizeof kPlanted - 1);
    ::syscall(SYS_close, fd);
    ::syscall(SYS_renameat2, folder, planted, folder, name, 0);
}

// What another program does just before the first move, into folder under the name to.
void BeforeFirstMove(int folder, const char* to)
{
    if (FileSystem.firstMoveTried.exchange(true))
        return;
    if (FileSystem.plantAtDestination)
        PlantAt(folder, to);
    if (FileSystem.sweepStaged) {
        const std::string listed = "/proc/self/fd/" + std::to_string(folder);
        for (const auto& entry : std::filesystem::directory_iterator(listed))
            if (IsStagedName(entry.path().filename().c_str()))
                ::syscall(SYS_unlinkat, folder, entry.path().filename().c_str(), 0);
    }
}

long Rename(Call kind, int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    BeforeFirstMove(toFolder, to);
    if (kind == FileSystem.late.load() && FileSystem.calls[kind].load() + 1 == FileSystem.lateAt.load()) {
        Late.number = SYS_renameat2;
        Late.fromFolder = fromFolder;
        Late.toFolder = toFolder;
        Late.flags = flags;
        std::snprintf(Late.from, sizeof Late.from, "%s", from);
        std::snprintf(Late.to, sizeof Late.to, "%s", to);
    }
    return AroundChosen(FileSystem.renames, FileSystem.rename, [&]() -> long {
        if (FileSystem.failRenamesAfterSignal && FileSystem.signalled) {
            errno = EIO;
            return -1;
        }
        return Answer(kind, [&] { return ::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags); });
    });
}

// Whether a descriptor of the process holds the file open.
bool HeldOpen(const struct stat& file)
{
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat info {};
        if (::syscall(SYS_fstat, fd, &info) == 0 && info.st_dev == file.st_dev && info.st_ino == file.st_ino)
            return true;
    }
    return false;
}

}  // namespace

// The C library's calls that a commit makes, as this test program's file system answers them.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept
{
    if (((flags & RENAME_EXCHANGE) != 0 && FileSystem.noExchange.load()) ||
        ((flags & RENAME_NOREPLACE) != 0 && FileSystem.noNoReplace.load())) {
        if (FileSystem.refusalFailsLooks.exchange(false))
            FailLooksFromNow();
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(Rename(kRenameat2, fromFolder, from, toFolder, to, flags));
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    return static_cast<int>(Rename(kRenameat, fromFolder, from, toFolder, to, 0));
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) noexcept
{
    if (FileSystem.noLinks.load()) {
        errno = EPERM;
        return -1;
    }
    BeforeFirstMove(toFolder, to);
    return static_cast<int>(
        Answer(kLinkat, [&] { return ::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags); }));
}

extern "C" int unlinkat(int folder, const char* name, int flags) noexcept
{
    return static_cast<int>(AroundChosen(FileSystem.unlinks, FileSystem.unlink, [&] {
        return Answer(kUnlinkat, [&] { return ::syscall(SYS_unlinkat, folder, name, flags); });
    }));
}

extern "C" int close(int fd)
{
    if (!FileSystem.failStagedCloses.load() && !FileSystem.failBackupCloses.load())
        return static_cast<int>(::syscall(SYS_close, fd));
    char link[32] = "/proc/self/fd/";
    *std::to_chars(link + 14, link + sizeof link - 1, fd).ptr = '\0';
    char name[PATH_MAX];
    const long length = ::syscall(SYS_readlinkat, AT_FDCWD, link, name, sizeof name - 1);
    name[length > 0 ? length : 0] = '\0';
    const int result = static_cast<int>(::syscall(SYS_close, fd));
    const char* last = std::strrchr(name, '/');
    if (result == 0 && last != nullptr &&
        HasSuffixes(last + 1, FileSystem.failStagedCloses.load() ? 1 : 2)) {
        errno = EIO;
        return -1;
    }
    return result;
}

extern "C" int openat(int folder, const char* name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const bool hasMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    const mode_t mode = hasMode ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    const int fd = static_cast<int>(::syscall(SYS_openat, folder, name, flags, mode));
    if (fd >= 0 && (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL) &&
        ++FileSystem.creates == FileSystem.createLie.load()) {
        ::syscall(SYS_close, fd);
        errno = FileSystem.createError.load();
        return -1;
    }
    return fd;
}

extern "C" int flock(int fd, int operation) noexcept
{
    if (FileSystem.noLocks.load()) {
        errno = ENOLCK;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

extern "C" ssize_t sendfile(int to, int from, off_t* offset, size_t count) noexcept
{
    return AroundChosen(FileSystem.copies, FileSystem.copy,
                        [&] { return ::syscall(SYS_sendfile, to, from, offset, count); });
}

extern "C" int fstatat(int folder, const char* name, struct stat* info, int flags) noexcept
{
    if (Late.pending && ++Late.looksSince == 2) {
        Late.pending = false;
        ::syscall(Late.number, Late.fromFolder, Late.from, Late.toFolder, Late.to, Late.flags);
    }
    if ((FileSystem.failStagedLooksAfterSignal && FileSystem.signalled && IsStagedName(name)) ||
        (FileSystem.failingLooks.load() > 0 && FileSystem.failingLooks-- > 0)) {
        errno = EIO;
        return -1;
    }
    const int result = static_cast<int>(::syscall(SYS_newfstatat, folder, name, info, flags));
    if (result == 0 && FileSystem.renumber && S_ISREG(info->st_mode) && !HeldOpen(*info))
        info->st_ino += (1ul << 40) + ++FileSystem.looks;
    return result;
}

namespace {

constexpr auto kPatience = 30s;  // for a child that should end or get somewhere soon
constexpr uid_t kNobody = 65534;
// The signals, faults and SIGKILL aside, whose default action ends a process.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT,  SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, SIGPIPE};

// The crash signals: faults, an abort, a trap, a seccomp filter's verdict.
constexpr int kCrashes[] = {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS};

// kEndingSignals and the real-time signals, whose range is known only at run time.
std::vector<int> EndingSignals()
{
    std::vector<int> ending(std::begin(kEndingSignals), std::end(kEndingSignals));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        ending.push_back(signal);
    return ending;
}

// A sanitizer build keeps its own SIGSEGV handler and its own allocator, which a memory limit
// starves.
using testsupport::kSanitized;

struct ChildOptions {
    std::vector<int> closed;         // descriptors closed before the program starts
    rlim_t fileSizeLimit = RLIM_INFINITY;
    bool softFileSizeLimit = false;  // the limit soft alone, the hard one left as it is
    rlim_t addressSpaceLimit = RLIM_INFINITY;
    rlim_t dataLimit = RLIM_INFINITY;  // on the data segment: what the program allocates, not its code
    bool unprivileged = false;       // run as nobody when the test runs as root
    int standardOutput = -1;         // the descriptor the program gets as 1 (else /dev/null)
    int standardError = -1;          // as 2 (else a file Err() reads)
    fs::path program;                // the program to start; the built one when empty
    std::vector<std::string> environment = {};  // "NAME=value" entries set over the test's own
};

// Why a child never reached the program: the step that failed and its errno, sent through a pipe
// that exec closes, so that a failed start is told apart from an exit code of the program.
struct StartFailure {
    int step = 0;
    int error = 0;
};
constexpr const char* kStartSteps[] = {"", "chdir", "giving up root", "exec"};

// The test's environment with the entries given set over it, as execve takes it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& entries)
{
    std::vector<std::string> environment = entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('=') + 1);
        if (std::none_of(entries.begin(), entries.end(), [&](const std::string& e) { return e.starts_with(name); }))
            environment.push_back(text);
    }
    return environment;
}

// The built program, started as a host starts it: its own standard streams (captured), no other
// descriptor, default signal dispositions. Killed if still running when the object goes.
class Child {
public:
    Child(const std::vector<std::string>& args, const fs::path& cwd, const ChildOptions& options = {})
    {
        char errName[] = "/tmp/aaf2xmeml-err-XXXXXX";
        errFd_ = ::mkstemp(errName);
        ::unlink(errName);
        program_ = options.program.empty() ? testsupport::ConverterBinary() : options.program;
        std::vector<std::string> store = {program_.string()};
        store.insert(store.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : store)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = EnvironmentWith(options.environment);
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        int started[2] = {-1, -1};
        if (::pipe2(started, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe for the child: " << std::strerror(errno);
            return;
        }
        pid_ = ::fork();
        if (pid_ != 0) {
            ::close(started[1]);
            ReadStartFailure(started[0]);
            return;
        }
        // The child: only async-signal-safe calls from here to exec.
        int report = started[1];
        const auto fail = [&report](int step) {
            const StartFailure failure{step, errno};
            (void)!::write(report, &failure, sizeof failure);
            ::_exit(127);
        };
        if (::chdir(cwd.c_str()) != 0)
            fail(1);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(options.standardOutput >= 0 ? options.standardOutput : null, 1);
        ::dup2(options.standardError >= 0 ? options.standardError : errFd_, 2);
        // The report pipe moves to descriptor 3, which exec closes: the program starts with no
        // descriptor but 0-2, as from a host.
        if (report != 3) {
            ::dup3(report, 3, O_CLOEXEC);
            report = 3;
        }
        ::close_range(4, ~0U, 0);
        for (int fd : options.closed)
            ::close(fd);
        struct rlimit limit = {options.fileSizeLimit, options.fileSizeLimit};
        if (options.softFileSizeLimit && ::getrlimit(RLIMIT_FSIZE, &limit) == 0)
            limit.rlim_cur = options.fileSizeLimit;
        if (options.fileSizeLimit != RLIM_INFINITY)
            ::setrlimit(RLIMIT_FSIZE, &limit);
        struct rlimit space = {options.addressSpaceLimit, options.addressSpaceLimit};
        if (options.addressSpaceLimit != RLIM_INFINITY)
            ::setrlimit(RLIMIT_AS, &space);
        struct rlimit data = {options.dataLimit, options.dataLimit};
        if (options.dataLimit != RLIM_INFINITY)
            ::setrlimit(RLIMIT_DATA, &data);
        for (int signal = 1; signal < NSIG; ++signal)
            if (signal != SIGKILL && signal != SIGSTOP)
                std::signal(signal, SIG_DFL);
        // A signal that dumps core (SIGQUIT) leaves no core file among the files a test compares.
        struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (options.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            fail(2);
        ::execve(argv[0], argv.data(), envp.data());
        fail(3);
    }
    ~Child()
    {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
        }
        ::close(errFd_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Whether the child ended within the time given.
    bool WaitFor(std::chrono::milliseconds patience)
    {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!ended_) {
            if (::waitpid(pid_, &status_, WNOHANG) == pid_)
                ended_ = true;
            else if (std::chrono::steady_clock::now() > until)
                return false;
            else
                std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    bool Running() { return !WaitFor(0ms); }
    void Signal(int signal) { ::kill(pid_, signal); }
    pid_t Pid() const { return pid_; }
    // The exit code as the shell sees it, or -1 when the child did not exit.
    int ExitCode() const { return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    int EndingSignal() const { return ended_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    std::string Err() const
    {
        std::string text;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(errFd_, buffer, sizeof buffer, at);
            if (n <= 0)
                return text;
            text.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
    }

private:
    // A child that never reached the program fails the test with the step and its reason, apart
    // from any exit code the program could give.
    void ReadStartFailure(int fd)
    {
        StartFailure failure;
        ssize_t n = 0;
        do
            n = ::read(fd, &failure, sizeof failure);
        while (n < 0 && errno == EINTR);
        ::close(fd);
        if (n == static_cast<ssize_t>(sizeof failure))
            ADD_FAILURE() << "the program did not start: " << kStartSteps[failure.step] << " failed for "
                          << program_ << ": " << std::strerror(failure.error);
    }

    fs::path program_;
    pid_t pid_ = -1;
    int errFd_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// Every file in the folder with its bytes (a large one by its size and hash), every folder by name.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string bytes = entry.is_regular_file() ? testsupport::ReadFile(entry.path()) : "(folder)";
        if (bytes.size() > 256)
            bytes = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>()(bytes));
        files[entry.path().filename().string()] = bytes;
    }
    return files;
}

// The names in folder that are not in before, nor among outputs.
std::set<std::string> NewNames(const fs::path& folder, const std::map<std::string, std::string>& before,
                               const std::vector<std::string>& outputs = {})
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!before.contains(name) && std::find(outputs.begin(), outputs.end(), name) == outputs.end())
            names.insert(name);
    }
    return names;
}

// A name as standard error names it, in double quotes.
std::string Quoted(const std::string& name)
{
    std::string quoted = "\"";
    quoted += name;
    quoted += '"';
    return quoted;
}

// An exclusive lock on a folder, as a run takes it to commit there.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~FolderLock() { Release(); }
    void Release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A run in one mode: its arguments (names of files in the test's folder) and the files it writes.
struct ModeRun {
    const char* label;
    std::vector<std::string> args;
    std::vector<std::string> written;
};

// Each run mode on the fixture's files (WriteOlderOutputs).
const ModeRun kModeRuns[] = {
    {"mode 2", {"2", "in.aaf", "o.xml", "", "", "log.ini"}, {"o.xml", "log.ini"}},
    {"mode 1", {"1", "in.aaf", "", "", "m.ini", ""}, {"m.ini"}},
    {"mode 0", {"0", "in.aaf", "", "", "m.ini", ""}, {"m.ini"}},
};

class HostileSurroundings : public ::testing::Test {
protected:
    void SetUp() override
    {
        aafsdk::fixture::SaveBytes(dir / "in.aaf", aafsdk::fixture::WriteAaf(aafsdk::fixture::BuildExampleGraph()).bytes);
        testsupport::WriteFile(dir / "o.xml", "older document");
        testsupport::WriteFile(dir / "log.ini", "[General]\nLog_Num=0\n");
    }
    std::vector<std::string> ConvertArgs() const
    {
        return {"2", Path("in.aaf"), Path("o.xml"), "", "", Path("log.ini")};
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // The outputs every mode writes, as an earlier run left them.
    void WriteOlderOutputs() const
    {
        testsupport::WriteFile(dir / "o.xml", "older document");
        testsupport::WriteFile(dir / "log.ini", "[General]\nLog_Num=0\n");
        testsupport::WriteFile(dir / "m.ini", "[General]\nOld=1\n");
    }
    // Removes what a run left beside the files the folder held before it, so the next runs start clean.
    void RemoveNewFiles(const std::map<std::string, std::string>& before) const
    {
        for (const std::string& name : NewNames(dir.path(), before))
            fs::remove(dir / name);
    }
    // The arguments of a run with every name of a file in the folder made its path.
    std::vector<std::string> InFolder(std::vector<std::string> args) const
    {
        for (std::size_t i = 1; i < args.size(); ++i)
            if (!args[i].empty())
                args[i] = Path(args[i]);
        return args;
    }

    // Starts a conversion that stops at its commit, both outputs staged, while the test holds the
    // folder's lock; false when it got nowhere near (the child is then killed).
    bool StartHeldConversion(std::unique_ptr<Child>* child, const std::map<std::string, std::string>& before)
    {
        *child = std::make_unique<Child>(ConvertArgs(), dir.path());
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (NewNames(dir.path(), before).size() < 2) {
            if (!(*child)->Running() || std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    // Converts under memory limits rising from the one given until the run succeeds: on the address
    // space (RLIMIT_AS, ulimit -v) or on the data segment (RLIMIT_DATA, ulimit -d). At each the run
    // succeeds with new outputs, or fails as out of memory, or never starts, or dies of GLib's own
    // abort (where too little is left for it, saying so), always with nothing left; some limit must
    // give the failure.
    void ConvertUnderRisingMemoryLimits(int resource, rlim_t from)
    {
        const auto before = Snapshot(dir.path());
        int outOfMemory = 0;
        bool converted = false;
        for (rlim_t limit = from; limit <= (4ull << 30) && !converted; limit += limit / 4) {
            SCOPED_TRACE((resource == RLIMIT_AS ? "address space limit " : "data limit ") + std::to_string(limit >> 20) +
                         " MiB");
            ChildOptions options;
            (resource == RLIMIT_AS ? options.addressSpaceLimit : options.dataLimit) = limit;
            Child child(ConvertArgs(), dir.path(), options);
            ASSERT_TRUE(child.WaitFor(kPatience));
            converted = child.ExitCode() == 1;
            if (converted) {
                EXPECT_TRUE(testsupport::ReadFile(dir / "o.xml").ends_with("</xmeml>\n"));
                EXPECT_EQ(NewNames(dir.path(), before), std::set<std::string>{});
                continue;
            }
            if (child.ExitCode() == 255) {
                ++outOfMemory;
                EXPECT_NE(child.Err().find("ERROR: Unable to translate correctly\n"), std::string::npos) << child.Err();
                EXPECT_NE(child.Err().find("out of memory"), std::string::npos) << child.Err();
            } else if (child.ExitCode() == 127) {
                EXPECT_NE(child.Err().find("error while loading shared libraries"), std::string::npos) << child.Err();
            } else {
                EXPECT_TRUE(child.EndingSignal() == SIGABRT && child.Err().find("GLib") != std::string::npos)
                    << "signal " << child.EndingSignal() << ", exit " << child.ExitCode() << ": " << child.Err();
            }
            EXPECT_EQ(Snapshot(dir.path()), before);
        }
        EXPECT_TRUE(converted);
        EXPECT_GT(outOfMemory, 0);
    }

    testsupport::TempDir dir;
};

// A descriptor of 0-2 closed at start is never taken by a file the run writes: with it closed, the
// run writes what it writes with all three open. The log and the media-settings file hold a line
// Qt warns about (an empty key) when it is read, and what Qt says of the INI files it reads never
// reaches standard error.
TEST_F(HostileSurroundings, ClosedStandardDescriptorsReceiveNothingOfTheOutputs)
{
    const std::string warned = "[General]\n=x\n";
    const struct {
        const char* label;
        std::vector<std::string> args;  // names in the folder
        const char* written;            // the file the run writes, beside o.xml
    } runs[] = {
        {"mode 2", {"2", "in.aaf", "o.xml", "", "", "l.ini"}, "l.ini"},
        {"mode 1", {"1", "in.aaf", "", "", "m.ini", ""}, "m.ini"},
    };
    for (const auto& run : runs) {
        std::map<std::string, std::string> expected;
        for (int closed : {-1, 0, 1, 2}) {
            SCOPED_TRACE(std::string(run.label) + ", descriptor " + std::to_string(closed) + " closed");
            std::error_code ec;
            fs::remove(dir / "o.xml", ec);
            testsupport::WriteFile(dir / run.written, warned);
            const std::vector<std::string> args = InFolder(run.args);
            ChildOptions options;
            if (closed >= 0)
                options.closed = {closed};
            Child child(args, dir.path(), options);
            ASSERT_TRUE(child.WaitFor(kPatience));
            EXPECT_EQ(child.ExitCode(), 1) << child.Err();
            if (closed < 0) {
                EXPECT_EQ(child.Err(), "");
                expected = Snapshot(dir.path());
            } else {
                EXPECT_EQ(Snapshot(dir.path()), expected);
            }
        }
    }
}

// SIGTERM, SIGINT, SIGHUP or any other signal whose default action ends the process (SIGQUIT,
// SIGUSR1, SIGALRM, ..., the real-time signals) in the middle of a run (here while it waits to
// commit) removes the staged files and ends the program by that signal; both outputs are as they
// were. (SIGPIPE is ignored.)
TEST_F(HostileSurroundings, TerminationSignalsRemoveTheStagedFilesAndEndTheRunBySignal)
{
    for (int signal : EndingSignals()) {
        if (signal == SIGPIPE)
            continue;
        SCOPED_TRACE(::strsignal(signal));
        const auto before = Snapshot(dir.path());
        FolderLock lock(dir.path());
        std::unique_ptr<Child> child;
        ASSERT_TRUE(StartHeldConversion(&child, before)) << "exit " << child->ExitCode() << ": " << child->Err();
        child->Signal(signal);
        ASSERT_TRUE(child->WaitFor(kPatience));
        EXPECT_EQ(child->EndingSignal(), signal) << "exit " << child->ExitCode() << ": " << child->Err();
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// A file-size limit (ulimit -f) cuts a write short: the run fails with the reason, as any failed
// write does, rather than dying of SIGXFSZ beside a cut-off staged document.
TEST_F(HostileSurroundings, AFileSizeLimitFailsTheRunWithItsReason)
{
    const auto before = Snapshot(dir.path());
    ChildOptions options;
    options.fileSizeLimit = 4096;
    Child child(ConvertArgs(), dir.path(), options);
    ASSERT_TRUE(child.WaitFor(kPatience));
    EXPECT_EQ(child.ExitCode(), 255) << "signal " << child.EndingSignal();
    EXPECT_NE(child.Err().find("ERROR: Unable to translate correctly"), std::string::npos) << child.Err();
    EXPECT_NE(child.Err().find("File too large"), std::string::npos) << child.Err();
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// A run commits while it holds its outputs' folder locked, so two runs on the same outputs commit
// one after the other and leave one run's document and log; the lock is the folder's own, so
// nothing is left behind.
TEST_F(HostileSurroundings, ARunCommitsOnlyWhileNoOtherRunCommitsThere)
{
    const auto before = Snapshot(dir.path());
    FolderLock lock(dir.path());
    std::unique_ptr<Child> child;
    ASSERT_TRUE(StartHeldConversion(&child, before)) << "exit " << child->ExitCode() << ": " << child->Err();
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(child->Running());
    EXPECT_EQ(testsupport::ReadFile(dir / "o.xml"), before.at("o.xml"));
    EXPECT_EQ(testsupport::ReadFile(dir / "log.ini"), before.at("log.ini"));
    lock.Release();
    ASSERT_TRUE(child->WaitFor(kPatience));
    EXPECT_EQ(child->ExitCode(), 1) << child->Err();
    const auto after = Snapshot(dir.path());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(testsupport::ReadFile(dir / "o.xml").ends_with("</xmeml>\n"));
    EXPECT_NE(after.at("log.ini"), before.at("log.ini"));
}

// A log path that names a descriptor (/proc/self/fd/3, closed when the program starts) must not
// come to name the document's staged file: the run fails with the document as it was.
TEST_F(HostileSurroundings, ALogPathThroughADescriptorNeverCostsTheDocument)
{
    const auto before = Snapshot(dir.path());
    Child child({"2", Path("in.aaf"), Path("o.xml"), "", "", "/proc/self/fd/3"}, dir.path());
    ASSERT_TRUE(child.WaitFor(kPatience));
    EXPECT_EQ(child.ExitCode(), 255) << child.Err();
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// Output paths the run cannot reach (a name longer than a folder takes, a folder it may not search)
// go to the fallback beside the AAF file, as any unwritable path does. A root run tries them as
// nobody, for whom a folder without search permission means something.
TEST_F(HostileSurroundings, UnreachableOutputPathsFallBackBesideTheAafFile)
{
    fs::permissions(dir.path(), fs::perms::all);  // the unprivileged run writes the fallback here
    std::string why;
    const fs::path program = testsupport::ProgramForNobody(dir.path(), &why);
    if (program.empty())
        GTEST_SKIP() << why;
    fs::create_directory(dir / "closed");
    fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const struct {
        const char* label;
        std::string xml;
    } cases[] = {
        {"a name of 256 bytes", std::string(252, 'n') + ".xml"},
        {"a name of 100 CJK characters, which exFAT takes", [] {
             std::string name;
             for (int i = 0; i < 100; ++i)
                 name += "\u65e5";
             return name + ".xml";
         }()},
        {"a folder without search permission", "closed/out.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code ec;
        fs::remove(dir / "in.xml", ec);
        ChildOptions options;
        options.unprivileged = true;
        options.program = program;
        Child child({"2", Path("in.aaf"), Path(c.xml), "", "", ""}, dir.path(), options);
        ASSERT_TRUE(child.WaitFor(kPatience));
        EXPECT_EQ(child.ExitCode(), 1) << child.Err();
        EXPECT_EQ(child.Err().find("not a regular file"), std::string::npos) << child.Err();
        EXPECT_TRUE(testsupport::ReadFile(dir / "in.xml").ends_with("</xmeml>\n"));
    }
}

// Run mode 2 on the fixture's files in a child of this process, with the program's signal handling
// and what setUp changes, and afterRun called between the run's end and the exit; the child's wait
// status and what it printed to standard error.
struct ForkedRun {
    int status = 0;
    std::string err;
};

ForkedRun RunForked(const std::vector<std::string>& args, const std::function<void()>& setUp,
                    const std::function<void()>& afterRun = {})
{
    ForkedRun run;
    char errName[] = "/tmp/aaf2xmeml-err-XXXXXX";
    const int errFd = ::mkstemp(errName);
    ::unlink(errName);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(errFd, 2);
        InstallSignalHandling();
        InstallAafSources();
        setUp();
        std::vector<std::string> store = args;
        store.insert(store.begin(), "aaf2xmeml");
        std::vector<char*> argv;
        for (std::string& a : store)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int code = RunConverterMain(static_cast<int>(store.size()), argv.data());
        if (afterRun)
            afterRun();
        ::_exit(code & 0xff);
    }
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (::waitpid(pid, &run.status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &run.status, 0);
            ADD_FAILURE() << "the run did not end";
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    run.err.resize(4096);
    run.err.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::pread(errFd, run.err.data(), run.err.size(), 0))));
    ::close(errFd);
    return run;
}

// A run that ended by the signal sent left every file as it was; one that exited ended with success,
// every output written new. Either way nothing of the run is left beside them, and nothing is told.
void ExpectAllOldOrAllNew(const ForkedRun& run, int signal, const fs::path& folder,
                          const std::map<std::string, std::string>& before, const std::vector<std::string>& written)
{
    EXPECT_EQ(NewNames(folder, before), std::set<std::string>{});
    EXPECT_EQ(run.err, "");
    if (WIFSIGNALED(run.status)) {
        EXPECT_EQ(WTERMSIG(run.status), signal);
        EXPECT_EQ(Snapshot(folder), before);
        return;
    }
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
    for (const std::string& name : written)
        EXPECT_NE(testsupport::ReadFile(folder / name), before.at(name)) << name;
}

// An AAF file that shrinks while the run reads it (an editing system rewriting its export) faults
// the mapping it is read through: damage like any other, a failed run with its reason and nothing
// staged left behind, not a crash. The file is cut right after it is opened.
TEST_F(HostileSurroundings, AnAafFileThatShrinksWhileReadFailsTheRun)
{
    const auto before = Snapshot(dir.path());
    const std::string aafPath = Path("in.aaf");
    const ForkedRun run = RunForked(ConvertArgs(), [aafPath] {
        const auto open = DocumentImportSource.open;
        DocumentImportSource.open = [open, aafPath](const std::string& path) {
            open(path);
            (void)::truncate(aafPath.c_str(), 0);
        };
    });
    ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
    EXPECT_NE(run.err.find("ERROR: Unable to translate correctly\nThe AAF file \"" + aafPath + "\" shrank while it was read\n"),
              std::string::npos)
        << run.err;
    auto after = Snapshot(dir.path());
    EXPECT_EQ(after.at("in.aaf"), "");  // the cut
    after["in.aaf"] = before.at("in.aaf");
    EXPECT_EQ(after, before);
}

// A termination signal that comes while the outputs are moved into place (here, just before the
// log's move) waits for the moves, which are then undone: the run dies of it with both outputs as
// they were, as if it had come a moment earlier. A real-time signal is one as well.
TEST_F(HostileSurroundings, ASignalDuringTheCommitUndoesIt)
{
    for (int signal : {SIGTERM, SIGRTMIN}) {
        SCOPED_TRACE(::strsignal(signal));
        const auto before = Snapshot(dir.path());
        const ForkedRun run = RunForked(ConvertArgs(), [signal] {
            OutputMoveFault = [signal, moves = 0](const std::string&) mutable {
                if (++moves == 2)
                    ::raise(signal);
                return 0;
            };
        });
        ASSERT_TRUE(WIFSIGNALED(run.status)) << "exit " << WEXITSTATUS(run.status) << ": " << run.err;
        EXPECT_EQ(WTERMSIG(run.status), signal);
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// A signal that would not end the run (one it was started with ignored, as under nohup or in a
// script's background job, or one a tool loaded with the program handles) changes nothing when it
// comes while the outputs are moved into place, though the moves hold it back as well: the run
// exits 1 with both outputs new and nothing left beside them.
TEST_F(HostileSurroundings, ASignalThatWouldNotEndTheRunNeverUndoesTheCommit)
{
    static void (*const toolsHandler)(int) = [](int) {};
    const struct {
        const char* label;
        int signal;
        void (*action)(int);
    } cases[] = {
        {"SIGHUP ignored", SIGHUP, SIG_IGN},
        {"SIGINT ignored", SIGINT, SIG_IGN},
        {"a real-time signal ignored", SIGRTMIN, SIG_IGN},
        {"SIGPROF handled by a profiler", SIGPROF, toolsHandler},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::WriteFile(dir / "o.xml", "older document");
        testsupport::WriteFile(dir / "log.ini", "[General]\nLog_Num=0\n");
        const auto before = Snapshot(dir.path());
        const ForkedRun run = RunForked(ConvertArgs(), [&c] {
            // As it was when the program started: the run leaves such an action as it is.
            std::signal(c.signal, c.action);
            OutputMoveFault = [&c, moves = 0](const std::string&) mutable {
                if (++moves == 2)
                    ::raise(c.signal);
                return 0;
            };
        });
        ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status) << ": " << run.err;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
        EXPECT_EQ(NewNames(dir.path(), before), std::set<std::string>{});
        EXPECT_TRUE(testsupport::ReadFile(dir / "o.xml").ends_with("</xmeml>\n"));
        EXPECT_NE(testsupport::ReadFile(dir / "log.ini"), before.at("log.ini"));
    }
}

// Whether a sanitizer's own handler takes the crash signal (it reports the crash itself).
bool SanitizerTakes(int signal)
{
    return kSanitized && (signal == SIGSEGV || signal == SIGFPE);
}

// A crash in the middle of a run (a fault, an abort, a trap, a seccomp filter's SIGSYS) removes the
// staged files before the process dies of it: every output as it was, nothing of the run left.
TEST_F(HostileSurroundings, ACrashLeavesNothingOfTheRun)
{
    for (int signal : kCrashes) {
        SCOPED_TRACE(::strsignal(signal));
        if (SanitizerTakes(signal))
            continue;
        const auto before = Snapshot(dir.path());
        const ForkedRun run = RunForked(ConvertArgs(), [signal] {
            const auto import = DocumentImportSource.importProject;
            DocumentImportSource.importProject = [import, signal] {
                import();
                ::raise(signal);
            };
        });
        ASSERT_TRUE(WIFSIGNALED(run.status)) << "exit " << WEXITSTATUS(run.status) << ": " << run.err;
        EXPECT_EQ(WTERMSIG(run.status), signal);
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// The signal a forked run died of; 0 when it exited.
int EndingSignal(const ForkedRun& run)
{
    return WIFSIGNALED(run.status) ? WTERMSIG(run.status) : 0;
}

// What the file system does to a commit (FileSystem), as a forked run's child sets it.
struct Mishap {
    int rename = 0, copy = 0, unlink = 0;
    bool before = false, noExchange = false, noLinks = false, renumber = false;
    bool failRenames = false, failStagedLooks = false;
    int signal = SIGTERM;
    Call lie = kCalls;  // the call made and reported failed: the lieAt-th of its kind, with lieError
    int lieAt = 0, lieError = 0;
    int readOnlyAfter = 0;  // renames made before the file system turns read-only (0: never)
    bool readOnly = false;  // read-only from the start
    bool failStagedCloses = false;
    bool noNoReplace = false;
    Call late = kCalls;  // the call made only after it was reported failed: the lateAt-th of its kind
    int lateAt = 0;
    int looksToFail = 0;  // looks failing once the lie, the late call or the signal came
    int createLie = 0, createError = 0;  // the exclusive create made and reported failed
    bool failBackupCloses = false, sweepStaged = false, plantAtDestination = false;
    bool refusalFailsLooks = false;
};

void SetFileSystem(const Mishap& m)
{
    FileSystem.renames = 0;
    FileSystem.copies = 0;
    FileSystem.unlinks = 0;
    FileSystem.rename = m.rename;
    FileSystem.copy = m.copy;
    FileSystem.unlink = m.unlink;
    FileSystem.before = m.before;
    FileSystem.noExchange = m.noExchange;
    FileSystem.noLinks = m.noLinks;
    FileSystem.renumber = m.renumber;
    FileSystem.failRenamesAfterSignal = m.failRenames;
    FileSystem.failStagedLooksAfterSignal = m.failStagedLooks;
    FileSystem.signal = m.signal;
    for (auto& calls : FileSystem.calls)
        calls = 0;
    FileSystem.lie = m.lie;
    FileSystem.lieAt = m.lieAt;
    FileSystem.lieError = m.lieError;
    FileSystem.renamesMade = 0;
    FileSystem.readOnlyAfter = m.readOnly ? 0 : m.readOnlyAfter > 0 ? m.readOnlyAfter : -1;
    FileSystem.failStagedCloses = m.failStagedCloses;
    FileSystem.noNoReplace = m.noNoReplace;
    FileSystem.late = m.late;
    FileSystem.lateAt = m.lateAt;
    Late.pending = false;
    Late.looksSince = 0;
    FileSystem.looksToFail = m.looksToFail;
    FileSystem.failingLooks = 0;
    FileSystem.createLie = m.createLie;
    FileSystem.createError = m.createError;
    FileSystem.creates = 0;
    FileSystem.failBackupCloses = m.failBackupCloses;
    FileSystem.sweepStaged = m.sweepStaged;
    FileSystem.plantAtDestination = m.plantAtDestination;
    FileSystem.firstMoveTried = false;
    FileSystem.refusalFailsLooks = m.refusalFailsLooks;
}

// The file systems a commit meets: names swapped; no swap but second links (NFS); neither (exFAT, FAT).
const struct {
    const char* label;
    bool noExchange, noLinks;
} kFileSystems[] = {{"swap", false, false}, {"links but no swap", true, false}, {"neither swap nor links", true, true}};

// A crash signal that another process sends while the outputs move into place (right after a rename
// of the commit, or around a removal of a replaced file) ends the run with every output as it was,
// or, past the commit point, exits 1 with every output new; nothing of the run is left either way, no
// file it replaced is lost, and nothing is told. A termination signal does the same.
TEST_F(HostileSurroundings, ACrashWhileTheOutputsMoveLeavesThemAllOldOrAllNew)
{
    const struct {
        const char* label;
        int rename, unlink;
        bool before;
    } moments[] = {{"after the first rename", 1, 0, false},
                   {"after the second rename", 2, 0, false},
                   {"before the first removal", 0, 1, true},
                   {"between the removals", 0, 1, false},
                   {"before the second removal", 0, 2, true}};
    std::vector<int> sent(std::begin(kCrashes), std::end(kCrashes));
    sent.push_back(SIGTERM);
    for (const ModeRun& r : kModeRuns) {
        for (const auto& m : moments) {
            for (int signal : sent) {
                SCOPED_TRACE(std::string(r.label) + ", " + m.label + ", " + ::strsignal(signal));
                if (SanitizerTakes(signal))
                    continue;
                WriteOlderOutputs();
                const auto before = Snapshot(dir.path());
                const Mishap mishap{.rename = m.rename, .unlink = m.unlink, .before = m.before, .signal = signal};
                const ForkedRun run = RunForked(InFolder(r.args), [&mishap] { SetFileSystem(mishap); });
                ExpectAllOldOrAllNew(run, signal, dir.path(), before, r.written);
            }
        }
    }
}

// On a file system that cannot swap two names, a commit keeps each replaced file by a second link
// or, where it cannot make one either, a copy (the last output alone replaces its file outright,
// as nothing after it can fail); a failed move or a crash finds every move put back all the same,
// and past the commit point no kept file is left.
TEST_F(HostileSurroundings, ACommitWhereNamesCannotBeSwappedIsAllOrNothingAsWell)
{
    const struct {
        const char* label;
        bool noLinks;
    } systems[] = {{"no exchange of names", false}, {"no exchange of names and no links", true}};
    const struct {
        const char* label;
        int failingMove, rename, unlink;
        bool before = false;
    } events[] = {{"nothing in the way", 0, 0, 0},
                  {"the last move refused", -1, 0, 0},
                  {"a crash after the first rename", 0, 1, 0},
                  {"a crash after the second rename", 0, 2, 0},
                  {"a crash before the first removal", 0, 0, 1, true},
                  {"a crash between the removals", 0, 0, 1}};
    for (const auto& system : systems) {
        for (const ModeRun& r : kModeRuns) {
            for (const auto& e : events) {
                SCOPED_TRACE(std::string(system.label) + ", " + r.label + ", " + e.label);
                WriteOlderOutputs();
                const auto before = Snapshot(dir.path());
                const int last = static_cast<int>(r.written.size());
                const Mishap mishap{.rename = e.rename,
                                    .unlink = e.unlink,
                                    .before = e.before,
                                    .noExchange = true,
                                    .noLinks = system.noLinks,
                                    .signal = SIGABRT};
                const ForkedRun run = RunForked(InFolder(r.args), [&mishap, &e, last] {
                    SetFileSystem(mishap);
                    OutputMoveFault = [&e, last, moves = 0](const std::string&) mutable {
                        return ++moves == last && e.failingMove != 0 ? EIO : 0;
                    };
                });
                if (e.failingMove != 0) {
                    ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
                    EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
                    EXPECT_EQ(Snapshot(dir.path()), before);
                    continue;
                }
                ExpectAllOldOrAllNew(run, SIGABRT, dir.path(), before, r.written);
                if (e.rename == 0 && e.unlink == 0) {
                    EXPECT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
                }
            }
        }
    }
}

// On a file system that numbers a file anew each time it reads it in (FAT, exFAT, FUSE), a closed
// file shows another inode number at each look. A commit's moves are judged by the staged files it
// holds open, so a signal just before a move, or before or during the copy that keeps a replaced
// file, finds nothing moved, and a crash just before the last move leaves the run short of its commit
// point: it dies of the signal with every output as it was and nothing of it left.
TEST_F(HostileSurroundings, ACommitWhereClosedFilesAreNumberedAnewIsAllOrNothing)
{
    const ModeRun& mode2 = kModeRuns[0];
    const ModeRun& mode1 = kModeRuns[1];
    const struct {
        const char* label;
        const ModeRun& run;
        bool missingTargets;
        Mishap mishap;
    } cases[] = {
        {"no swap or link, a signal before a move into a missing target", mode2, true,
         {.rename = 1, .before = true, .noExchange = true, .noLinks = true}},
        {"no swap or link, a signal before the copy", mode2, false,
         {.copy = 1, .before = true, .noExchange = true, .noLinks = true}},
        {"no swap or link, a signal during the copy", mode2, false, {.copy = 1, .noExchange = true, .noLinks = true}},
        {"no swap or link, a crash before the last move, mode 2", mode2, false,
         {.rename = 2, .before = true, .noExchange = true, .noLinks = true, .signal = SIGABRT}},
        {"no swap or link, a crash before the last move, mode 1", mode1, false,
         {.rename = 1, .before = true, .noExchange = true, .noLinks = true, .signal = SIGABRT}},
        {"a signal just before the swap", mode2, false, {.rename = 1, .before = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteOlderOutputs();
        for (const std::string& name : c.run.written) {
            if (c.missingTargets)
                fs::remove(dir / name);
        }
        const auto before = Snapshot(dir.path());
        Mishap mishap = c.mishap;
        mishap.renumber = true;
        const ForkedRun run = RunForked(InFolder(c.run.args), [&mishap] { SetFileSystem(mishap); });
        EXPECT_EQ(EndingSignal(run), c.mishap.signal) << "exit " << WEXITSTATUS(run.status) << ": " << run.err;
        EXPECT_EQ(Snapshot(dir.path()), before);
        EXPECT_EQ(run.err, "");
        RemoveNewFiles(before);
    }
}

// A file system that cannot say what a staged name holds (EIO) while a signal's handler undoes the
// commit: nothing is moved on a guess, so no file replaces another. Where the target tells that the
// move was made it is put back, and a copy the run made is its own to remove; the document's staged
// file that no one can tell was moved (stagedLeft) is named on standard error, which tells nothing
// where nothing is left.
TEST_F(HostileSurroundings, AnUndoThatCannotLookAtAStagedNameMovesNothingOnAGuess)
{
    const struct {
        const char* label;
        Mishap mishap;
        bool stagedLeft;
    } cases[] = {
        {"just before the swap", {.rename = 1, .before = true}, true},
        {"right after the swap", {.rename = 1}, false},
        {"no swap or link, before the copy", {.copy = 1, .before = true, .noExchange = true, .noLinks = true}, false},
        {"no swap or link, after the copy", {.copy = 1, .noExchange = true, .noLinks = true}, false},
        {"no swap or link, right after the move", {.rename = 1, .noExchange = true, .noLinks = true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteOlderOutputs();
        const auto before = Snapshot(dir.path());
        Mishap mishap = c.mishap;
        mishap.failStagedLooks = true;
        const ForkedRun run = RunForked(ConvertArgs(), [&mishap] { SetFileSystem(mishap); });
        EXPECT_EQ(EndingSignal(run), SIGTERM) << "exit " << WEXITSTATUS(run.status) << ": " << run.err;
        for (const char* name : {"o.xml", "log.ini"})
            EXPECT_EQ(testsupport::ReadFile(dir / name), before.at(name)) << name;
        const std::set<std::string> left = NewNames(dir.path(), before);
        if (!c.stagedLeft) {
            EXPECT_EQ(left, std::set<std::string>{});
            EXPECT_EQ(run.err, "");
        } else {
            ASSERT_EQ(left.size(), 1u) << run.err;
            EXPECT_TRUE(left.begin()->starts_with("o.xml.")) << *left.begin();
            EXPECT_EQ(run.err, "Unable to tell whether the output was moved into \"" + Path("o.xml") +
                                   "\": Input/output error (nothing was put back; left beside it: \"" + *left.begin() +
                                   "\")\n");
        }
        RemoveNewFiles(before);
    }
}

// A file system may make a call of the commit and still report it failed (NFS retransmitting a
// request whose first reply was lost, a FUSE daemon that errs after acting, a stale handle). Every
// such call is judged by which names hold the files, so that a lie at any of the commit's calls, on
// every kind of file system, with the outputs there before or not yet, leaves the run all old or all
// new: never an exit 1 with an old output, nor a file of the run left, nor a word told of one.
TEST_F(HostileSurroundings, ACallMadeButReportedFailedIsJudgedByTheFiles)
{
    const struct {
        Call call;
        const char* label;
        int error;
    } lies[] = {
        {kRenameat2, "renameat2", EIO},     {kRenameat2, "renameat2", ENOENT}, {kRenameat2, "renameat2", EEXIST},
        {kRenameat2, "renameat2", EINVAL},  {kRenameat2, "renameat2", ESTALE}, {kRenameat, "renameat", EIO},
        {kRenameat, "renameat", ENOENT},    {kLinkat, "linkat", EIO},          {kLinkat, "linkat", EEXIST},
        {kLinkat, "linkat", ENOENT},        {kUnlinkat, "unlinkat", EIO},      {kUnlinkat, "unlinkat", ENOENT},
    };
    for (const auto& system : kFileSystems) {
        for (const ModeRun* r : {&kModeRuns[0], &kModeRuns[1]}) {
            for (const bool there : {true, false}) {
                for (const auto& lie : lies) {
                    for (const int at : {1, 2}) {
                        SCOPED_TRACE(std::string(system.label) + ", " + r->label +
                                     (there ? ", outputs there, " : ", no outputs yet, ") + lie.label + " " +
                                     std::to_string(at) + " made, then " + ::strerrorname_np(lie.error));
                        WriteOlderOutputs();
                        for (const std::string& name : r->written)
                            if (!there)
                                fs::remove(dir / name);
                        const auto before = Snapshot(dir.path());
                        const Mishap mishap{.noExchange = system.noExchange,
                                            .noLinks = system.noLinks,
                                            .lie = lie.call,
                                            .lieAt = at,
                                            .lieError = lie.error};
                        const ForkedRun run = RunForked(InFolder(r->args), [&mishap] { SetFileSystem(mishap); });
                        EXPECT_EQ(NewNames(dir.path(), before, r->written), std::set<std::string>{}) << run.err;
                        if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) {
                            EXPECT_EQ(run.err, "");
                            for (const std::string& name : r->written)
                                EXPECT_NE(testsupport::ReadFile(dir / name), there ? before.at(name) : "") << name;
                        } else {
                            EXPECT_EQ(Snapshot(dir.path()), before) << "status " << run.status << ": " << run.err;
                        }
                        RemoveNewFiles(before);
                    }
                }
            }
        }
    }
}

// What is left beside the outputs is named on standard error ("left beside it: ...") in full.
void ExpectEveryNewNameNamed(const ForkedRun& run, const fs::path& folder,
                             const std::map<std::string, std::string>& before, const std::vector<std::string>& written)
{
    for (const std::string& name : NewNames(folder, before, written))
        EXPECT_NE(run.err.find(Quoted(name) + ")\n"), std::string::npos) << name << " not named: " << run.err;
}

// Another program that removes the run's staged files before its commit (a clean-up of what killed
// runs leave, a virus scanner) leaves it nothing to move, which is no move made: the run fails,
// naming what happened, with every output as it was, on every kind of file system, with the outputs
// there before or not yet.
TEST_F(HostileSurroundings, AStagedFileRemovedBeforeTheCommitIsNoMove)
{
    for (const auto& system : kFileSystems) {
        for (const ModeRun* r : {&kModeRuns[0], &kModeRuns[1]}) {
            for (const bool there : {true, false}) {
                SCOPED_TRACE(std::string(system.label) + ", " + r->label +
                             (there ? ", outputs there" : ", no outputs yet"));
                WriteOlderOutputs();
                for (const std::string& name : r->written)
                    if (!there)
                        fs::remove(dir / name);
                const auto before = Snapshot(dir.path());
                const Mishap mishap{.noExchange = system.noExchange, .noLinks = system.noLinks, .sweepStaged = true};
                const ForkedRun run = RunForked(InFolder(r->args), [&mishap] { SetFileSystem(mishap); });
                ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
                EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
                EXPECT_NE(run.err.find(Quoted(Path(r->written[0])) +
                                       ": another program removed the file the run wrote beside it\n"),
                          std::string::npos)
                    << run.err;
                EXPECT_EQ(Snapshot(dir.path()), before);
                RemoveNewFiles(before);
            }
        }
    }
}

// The last move's call reports failure while the file system makes it later (a soft NFS mount whose
// server carries out a request the client gave up on), or makes it and cannot be looked at for a
// moment (its looks failing), or a signal comes right after it while the looks fail. What came of the
// move is judged once and acted on: the run commits, or puts back every move, or says that no one can
// tell whether that output moved and names it. Never an output left new, or a file left beside one,
// that nothing names.
TEST_F(HostileSurroundings, ALastMoveMadeLateOrLookedAtInVainIsJudgedOnce)
{
    for (const auto& system : kFileSystems) {
        // The rename that moves each output: a swap, or a rename where the file system has none.
        const Call rename = system.noExchange ? kRenameat : kRenameat2;
        for (const ModeRun* r : {&kModeRuns[0], &kModeRuns[1]}) {
            const int last = static_cast<int>(r->written.size());
            const struct {
                const char* label;
                Mishap mishap;
            } cases[] = {
                {"made late", {.late = rename, .lateAt = last}},
                {"made, the looks failing", {.lie = rename, .lieAt = last, .lieError = EIO, .looksToFail = 2}},
                {"made, the first look failing", {.lie = rename, .lieAt = last, .lieError = EIO, .looksToFail = 1}},
                {"made, then a signal with the looks failing", {.rename = last, .looksToFail = 2}},
            };
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(system.label) + ", " + r->label + ", the last move " + c.label);
                WriteOlderOutputs();
                const auto before = Snapshot(dir.path());
                Mishap mishap = c.mishap;
                mishap.noExchange = system.noExchange;
                mishap.noLinks = system.noLinks;
                const ForkedRun run = RunForked(InFolder(r->args), [&mishap] { SetFileSystem(mishap); });
                ExpectEveryNewNameNamed(run, dir.path(), before, r->written);
                if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) {
                    EXPECT_EQ(run.err, "");
                    for (const std::string& name : r->written)
                        EXPECT_NE(testsupport::ReadFile(dir / name), before.at(name)) << name;
                } else {
                    EXPECT_TRUE(WIFSIGNALED(run.status) || WEXITSTATUS(run.status) == 255) << run.status;
                    for (const std::string& name : r->written) {
                        if (testsupport::ReadFile(dir / name) != before.at(name)) {
                            EXPECT_NE(run.err.find("Unable to tell whether the output was moved into " +
                                                   Quoted(Path(name)) + ": Input/output error"),
                                      std::string::npos)
                                << name << " is new but not named: " << run.err;
                        }
                    }
                }
                RemoveNewFiles(before);
            }
        }
    }
}

// Where no one can tell whether a move was made, the reason told is what kept the run from telling
// (the look's I/O error), not the refusal of a swap the file system does not have.
TEST_F(HostileSurroundings, AMoveNoOneCanTellIsToldWithTheLooksReason)
{
    const auto before = Snapshot(dir.path());
    const ForkedRun run = RunForked(ConvertArgs(), [] {
        SetFileSystem({.noExchange = true, .looksToFail = 1, .refusalFailsLooks = true});
    });
    ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
    const std::set<std::string> left = NewNames(dir.path(), before);
    ASSERT_EQ(left.size(), 1u) << run.err;
    EXPECT_EQ(run.err, "ERROR: Unable to translate correctly\nUnable to move the output into " + Quoted(Path("o.xml")) +
                           ": Input/output error\nUnable to tell whether the output was moved into " +
                           Quoted(Path("o.xml")) + ": Input/output error (nothing was put back; left beside it: " +
                           Quoted(*left.begin()) + ")\n");
    RemoveNewFiles(before);
}

// Another program writes the document while the run commits, and the log's move then fails: the undo
// never puts the older document back over that program's file, which stays, and names where the older
// document is left. So too where the other program is a second run at the same outputs that could not
// lock the folder (a file system without locks): the two runs leave that run's document and log.
TEST_F(HostileSurroundings, AnUndoNeverPutsBackOverAnotherWritersFile)
{
    const auto expectOlderDocumentNamed = [this](const ForkedRun& run, const std::map<std::string, std::string>& before) {
        const std::set<std::string> left = NewNames(dir.path(), before);
        ASSERT_EQ(left.size(), 1u) << run.err;
        EXPECT_EQ(testsupport::ReadFile(dir / *left.begin()), before.at("o.xml"));
        EXPECT_NE(run.err.find("Unable to put back the file replaced at " + Quoted(Path("o.xml")) +
                               ": another program replaced or removed the new output meanwhile (it is left "
                               "beside it as " + Quoted(*left.begin()) + ")\n"),
                  std::string::npos)
            << run.err;
        RemoveNewFiles(before);
    };
    for (const auto& system : kFileSystems) {
        SCOPED_TRACE(system.label);
        WriteOlderOutputs();
        const auto before = Snapshot(dir.path());
        const std::string document = Path("o.xml");
        const Mishap mishap{.noExchange = system.noExchange, .noLinks = system.noLinks};
        const ForkedRun run = RunForked(ConvertArgs(), [&mishap, document] {
            SetFileSystem(mishap);
            OutputMoveFault = [document, moves = 0](const std::string&) mutable {
                if (++moves != 2)
                    return 0;
                testsupport::WriteFile(document + ".other", "another program's file\n");
                fs::rename(document + ".other", document);
                return EIO;
            };
        });
        ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
        EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
        EXPECT_EQ(testsupport::ReadFile(dir / "o.xml"), "another program's file\n");
        EXPECT_EQ(testsupport::ReadFile(dir / "log.ini"), before.at("log.ini"));
        expectOlderDocumentNamed(run, before);
    }
    // The second run commits whole while the first waits at its log's move, which then fails.
    SCOPED_TRACE("a second run without the lock");
    WriteOlderOutputs();
    const auto before = Snapshot(dir.path());
    const std::vector<std::string> args = ConvertArgs();
    const fs::path folder = dir.path();
    const ForkedRun run = RunForked(args, [&args, &folder] {
        FileSystem.noLocks = true;
        OutputMoveFault = [&args, &folder, moves = 0](const std::string&) mutable {
            if (++moves != 2)
                return 0;
            Child second(args, folder);
            EXPECT_TRUE(second.WaitFor(kPatience));
            return second.ExitCode() == 1 ? EIO : 0;
        };
    });
    ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
    EXPECT_TRUE(testsupport::ReadFile(dir / "o.xml").ends_with("</xmeml>\n"));
    EXPECT_NE(testsupport::ReadFile(dir / "log.ini"), before.at("log.ini"));
    expectOlderDocumentNamed(run, before);
}

// Another program's file that appears at a name the commit moves into after the run looked (a
// client of a shared folder creating the document, or a file at the backup name) is never replaced
// without being kept, nor removed as the run's own: where the file system refuses a rename that does
// not replace (NFS), a second link does; a later failure or a signal puts that file back.
TEST_F(HostileSurroundings, AFileThatAppearsAtAMovesDestinationIsNeverLost)
{
    const struct {
        const char* label;
        bool documentThere;
        Mishap mishap;
        bool failLog;
    } cases[] = {
        {"the missing document made meanwhile, the log's move failing", false,
         {.noExchange = true, .noNoReplace = true, .plantAtDestination = true}, true},
        {"the missing document made meanwhile, then a signal", false,
         {.rename = 1, .noExchange = true, .noNoReplace = true, .plantAtDestination = true}, false},
        {"the backup name taken", true, {.noExchange = true, .plantAtDestination = true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteOlderOutputs();
        if (!c.documentThere)
            fs::remove(dir / "o.xml");
        const auto before = Snapshot(dir.path());
        const Mishap mishap = c.mishap;
        const bool failLog = c.failLog;
        const ForkedRun run = RunForked(ConvertArgs(), [&mishap, failLog] {
            SetFileSystem(mishap);
            OutputMoveFault = [failLog, moves = 0](const std::string&) mutable {
                return ++moves == 2 && failLog ? EIO : 0;
            };
        });
        EXPECT_NE(run.status, 1 << 8) << run.err;
        EXPECT_EQ(testsupport::ReadFile(dir / "log.ini"), before.at("log.ini"));
        // The other program's file is where it put it, and nothing else is new.
        auto after = Snapshot(dir.path());
        std::size_t planted = 0;
        for (auto it = after.begin(); it != after.end();) {
            if (it->second == "another program's file\n" && !before.contains(it->first)) {
                ++planted;
                it = after.erase(it);
            } else {
                ++it;
            }
        }
        EXPECT_EQ(planted, 1u) << run.err;
        EXPECT_EQ(after, before) << run.err;
        RemoveNewFiles(before);
    }
}

// A file system may make an exclusive create (a staged file, a backup copy) and still report it
// failed (a FUSE daemon that errs after acting). Nothing proves the file there is the run's, so it is
// never removed, and it is named on standard error as left; the run goes on where another name serves
// (the create reported the name taken) and fails with the reason where not.
TEST_F(HostileSurroundings, ACreateMadeButReportedFailedIsNamed)
{
    const struct {
        const char* label;
        Mishap mishap;
        int exitCode;
        const char* output;  // the output the file is left beside
    } cases[] = {
        {"the document's staged file, an I/O error", {.createLie = 1, .createError = EIO}, 255, "o.xml"},
        {"the log's staged file, an I/O error", {.createLie = 2, .createError = EIO}, 255, "log.ini"},
        {"the document's staged file, the name taken", {.createLie = 1, .createError = EEXIST}, 1, "o.xml"},
        {"the backup copy, an I/O error", {.noExchange = true, .noLinks = true, .createLie = 3, .createError = EIO},
         255, "o.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteOlderOutputs();
        const auto before = Snapshot(dir.path());
        const Mishap mishap = c.mishap;
        const ForkedRun run = RunForked(ConvertArgs(), [&mishap] { SetFileSystem(mishap); });
        ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
        EXPECT_EQ(WEXITSTATUS(run.status), c.exitCode) << run.err;
        const std::set<std::string> left = NewNames(dir.path(), before);
        ASSERT_EQ(left.size(), 1u) << run.err;
        EXPECT_NE(run.err.find("Unable to tell whether the run made the file beside " + Quoted(Path(c.output)) + ": " +
                               std::strerror(c.mishap.createError) + " (left beside it: " + Quoted(*left.begin()) +
                               ")\n"),
                  std::string::npos)
            << run.err;
        for (const char* name : {"o.xml", "log.ini"}) {
            if (c.exitCode == 1)
                EXPECT_NE(testsupport::ReadFile(dir / name), before.at(name)) << name;
            else
                EXPECT_EQ(testsupport::ReadFile(dir / name), before.at(name)) << name;
        }
        RemoveNewFiles(before);
    }
}

// A file system that reports a failed write only when the file is closed (a FUSE file system that
// uploads at flush) fails the run before any output moves, in every mode, with the reason: every file
// as it was. So does one that reports it at the close of the copy that keeps a replaced file (no swap
// and no links: the document's copy, before the log, the last output, moves).
TEST_F(HostileSurroundings, AWriteFailureToldOnlyAtCloseFailsTheRunBeforeAnyMove)
{
    const struct {
        const char* label;
        const ModeRun& run;
        Mishap mishap;
    } cases[] = {
        {"a staged file, mode 2", kModeRuns[0], {.failStagedCloses = true}},
        {"a staged file, mode 1", kModeRuns[1], {.failStagedCloses = true}},
        {"a staged file, mode 0", kModeRuns[2], {.failStagedCloses = true}},
        {"the backup copy, mode 2", kModeRuns[0], {.noExchange = true, .noLinks = true, .failBackupCloses = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteOlderOutputs();
        const auto before = Snapshot(dir.path());
        const Mishap mishap = c.mishap;
        const ForkedRun run = RunForked(InFolder(c.run.args), [&mishap] { SetFileSystem(mishap); });
        ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
        EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
        EXPECT_NE(run.err.find("Input/output error"), std::string::npos) << run.err;
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// A signal that comes while the run itself puts back a failed commit's moves (here right after the
// document's rename back, the log's move refused) waits until that move is settled: the run then dies
// of it with every file as it was, and tells nothing of files that are back in place.
TEST_F(HostileSurroundings, ASignalInTheRunsOwnUndoTellsNothingFalse)
{
    for (const auto& system : kFileSystems) {
        for (const int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(system.label) + ", " + ::strsignal(signal));
            WriteOlderOutputs();
            const auto before = Snapshot(dir.path());
            const Mishap mishap{
                .rename = 2, .noExchange = system.noExchange, .noLinks = system.noLinks, .signal = signal};
            const ForkedRun run = RunForked(ConvertArgs(), [&mishap] {
                SetFileSystem(mishap);
                OutputMoveFault = [moves = 0](const std::string&) mutable { return ++moves == 2 ? EIO : 0; };
            });
            EXPECT_EQ(EndingSignal(run), signal) << "exit " << WEXITSTATUS(run.status) << ": " << run.err;
            EXPECT_EQ(Snapshot(dir.path()), before);
            EXPECT_EQ(run.err, "");
        }
    }
}

// A file system turned read-only once the first output moved (ext4 remounted so after an I/O error):
// the run can neither finish nor undo its commit, and names on standard error every file it leaves
// beside the outputs, staged files among them, and every output it leaves changed, and no file that
// is not there.
TEST_F(HostileSurroundings, ACommitOnAFileSystemTurnedReadOnlyNamesEveryFileItChangesOrLeaves)
{
    for (const auto& system : kFileSystems) {
        for (const ModeRun* r : {&kModeRuns[0], &kModeRuns[1]}) {
            for (const bool there : {true, false}) {
                SCOPED_TRACE(std::string(system.label) + ", " + r->label +
                             (there ? ", outputs there" : ", no outputs yet"));
                WriteOlderOutputs();
                for (const std::string& name : r->written)
                    if (!there)
                        fs::remove(dir / name);
                const auto before = Snapshot(dir.path());
                const Mishap mishap{.noExchange = system.noExchange, .noLinks = system.noLinks, .readOnlyAfter = 1};
                const ForkedRun run = RunForked(InFolder(r->args), [&mishap] { SetFileSystem(mishap); });
                ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
                const bool succeeded = WEXITSTATUS(run.status) == 1;
                for (const std::string& name : NewNames(dir.path(), before, r->written))
                    EXPECT_NE(run.err.find(Quoted(name)), std::string::npos) << name << " not named: " << run.err;
                for (const std::string& name : r->written) {
                    const std::string now = testsupport::ReadFile(dir / name);
                    if (succeeded) {
                        EXPECT_NE(now, there ? before.at(name) : "") << name;
                    } else if (now != (there ? before.at(name) : "")) {
                        EXPECT_NE(run.err.find(Quoted(Path(name))), std::string::npos)
                            << name << " not named: " << run.err;
                    }
                }
                // Every name told is that of a file in the folder.
                for (std::size_t at = run.err.find("\""); at != std::string::npos; at = run.err.find("\"", at + 1)) {
                    const std::size_t end = run.err.find('"', at + 1);
                    ASSERT_NE(end, std::string::npos) << run.err;
                    const std::string name = run.err.substr(at + 1, end - at - 1);
                    if (name.find('/') == std::string::npos) {
                        EXPECT_TRUE(fs::exists(dir / name)) << name << " is named but not there: " << run.err;
                    }
                    at = end;
                }
                RemoveNewFiles(before);
            }
        }
    }
}

// An output that is a link is written through: what the run leaves beside it, where the undo cannot
// put the replaced file back (the file system turned read-only), is named beside the file the link
// names, where a host finds it by the name printed.
TEST_F(HostileSurroundings, AFileLeftBesideALinkIsNamedBesideTheFileItNames)
{
    fs::create_directory(dir / "t");
    fs::create_directory(dir / "t2");
    testsupport::WriteFile(dir / "t2" / "real.xml", "older document");
    fs::create_symlink("../t2/real.xml", dir / "t" / "o.xml");
    const auto before = Snapshot(dir / "t2");
    const ForkedRun run = RunForked({"2", Path("in.aaf"), Path("t/o.xml"), "", "", Path("t/l.ini")},
                                    [] { SetFileSystem({.readOnlyAfter = 1}); });
    ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
    const std::set<std::string> left = NewNames(dir / "t2", before);
    ASSERT_EQ(left.size(), 1u) << run.err;
    EXPECT_EQ(testsupport::ReadFile(dir / "t2" / *left.begin()), "older document");
    EXPECT_NE(run.err.find("Unable to put back the file replaced at " + Quoted(Path("t/o.xml")) +
                           ": Read-only file system (it is left beside " +
                           Quoted(fs::canonical(dir / "t2" / "real.xml").string()) + " as " + Quoted(*left.begin()) +
                           ")\n"),
              std::string::npos)
        << run.err;
}

// A run that fails before its commit on a file system turned read-only names each staged file it
// cannot remove beside its own output, from the start: the document's beside the document, the log's
// beside the log.
TEST_F(HostileSurroundings, AStagedFileNotRemovedIsNamedBesideItsOutput)
{
    const std::string aaf = testsupport::ReadFile(dir / "in.aaf");
    testsupport::WriteFile(dir / "in.aaf", aaf.substr(0, 4096));
    const auto before = Snapshot(dir.path());
    const ForkedRun run = RunForked(ConvertArgs(), [] { SetFileSystem({.readOnly = true}); });
    ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 255) << run.err;
    const std::set<std::string> left = NewNames(dir.path(), before);
    ASSERT_EQ(left.size(), 2u) << run.err;
    for (const std::string& name : left) {
        const std::string output = name.substr(0, name.rfind('.'));
        EXPECT_NE(run.err.find("Unable to remove what the run wrote beside " + Quoted(Path(output)) +
                               ": Read-only file system (left beside it: " + Quoted(name) + ")\n"),
                  std::string::npos)
            << run.err;
    }
    RemoveNewFiles(before);
}

// A signal whose undo cannot rename a replaced file back (every rename failing from then on) ends the
// run as it would, after naming on standard error the output, as the host named it, and the name the
// file it replaced is left under: from a termination signal's handler and a crash's alike, with names
// swapped or the replaced file kept by a second link.
TEST_F(HostileSurroundings, ASignalWhoseUndoCannotPutAFileBackNamesWhereItIsLeft)
{
    for (const bool noExchange : {false, true}) {
        for (const int signal : {SIGTERM, SIGABRT}) {
            SCOPED_TRACE(std::string(noExchange ? "a second link, " : "names swapped, ") + ::strsignal(signal));
            WriteOlderOutputs();
            const auto before = Snapshot(dir.path());
            const Mishap mishap{.rename = 1, .noExchange = noExchange, .failRenames = true, .signal = signal};
            const ForkedRun run = RunForked(ConvertArgs(), [&mishap] { SetFileSystem(mishap); });
            EXPECT_EQ(EndingSignal(run), signal) << "exit " << WEXITSTATUS(run.status) << ": " << run.err;
            EXPECT_EQ(testsupport::ReadFile(dir / "log.ini"), before.at("log.ini"));
            const std::set<std::string> left = NewNames(dir.path(), before);
            EXPECT_EQ(left.size(), 1u) << run.err;
            for (const std::string& name : left) {
                EXPECT_EQ(testsupport::ReadFile(dir / name), before.at("o.xml"));
                EXPECT_EQ(run.err, "Unable to put back the file replaced at \"" + Path("o.xml") +
                                       "\": Input/output error (it is left beside it as \"" + name + "\")\n");
            }
            RemoveNewFiles(before);
        }
    }
}

// A host's seccomp filter that refuses a call the commit makes (its first rename) ends the run as any
// crash does: SIGSYS, every output as it was and nothing of the run left.
TEST_F(HostileSurroundings, ACommitCallRefusedBySeccompLeavesNothing)
{
#if defined(__x86_64__)
    constexpr std::uint32_t kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr std::uint32_t kArchitecture = AUDIT_ARCH_AARCH64;
#else
    GTEST_SKIP() << "no seccomp filter written for this architecture";
    constexpr std::uint32_t kArchitecture = 0;
#endif
    const auto before = Snapshot(dir.path());
    const ForkedRun run = RunForked(ConvertArgs(), [] {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program = {static_cast<unsigned short>(std::size(filter)), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(99);
    });
    ASSERT_TRUE(WIFSIGNALED(run.status)) << "exit " << WEXITSTATUS(run.status) << ": " << run.err;
    EXPECT_EQ(WTERMSIG(run.status), SIGSYS);
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// Memory running out past the commit point (here from the moment the last output starts to move)
// changes nothing of a run that has succeeded, in any mode: it exits 1 with its new outputs, nothing
// left beside them and no error told. Long names put even a copy of a name on the heap.
TEST_F(HostileSurroundings, MemoryRunningOutPastTheCommitPointLeavesTheRunSucceeded)
{
    const ModeRun runs[] = {
        {"mode 2", {"2", "in.aaf", "the-document.xml", "", "", "the-translation-log.ini"},
         {"the-document.xml", "the-translation-log.ini"}},
        {"mode 1", {"1", "in.aaf", "", "", "the-media-settings.ini", ""}, {"the-media-settings.ini"}},
        {"mode 0", {"0", "in.aaf", "", "", "the-media-settings.ini", ""}, {"the-media-settings.ini"}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.label);
        testsupport::WriteFile(dir / "the-document.xml", "older document");
        testsupport::WriteFile(dir / "the-translation-log.ini", "[General]\nLog_Num=0\n");
        testsupport::WriteFile(dir / "the-media-settings.ini", "[General]\nOld=1\n");
        const auto before = Snapshot(dir.path());
        const std::string last = Path(r.written.back());
        const ForkedRun run = RunForked(
            InFolder(r.args),
            [last] {
                JobStateEndsWithTheProcess = true;
                OutputMoveFault = [last](const std::string& target) {
                    if (target == last)
                        FailEveryAllocation = true;
                    return 0;
                };
            },
            [] { FailEveryAllocation = false; });
        ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status) << ": " << run.err;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(NewNames(dir.path(), before), std::set<std::string>{});
        for (const std::string& name : r.written)
            EXPECT_NE(testsupport::ReadFile(dir / name), before.at(name)) << name;
    }
}

// Past the commit point (every output moved into place for good) the run has succeeded: a signal
// that comes between the commit and the exit, in any mode, ends nothing, and the run exits 1 with
// its new outputs and nothing staged left, so that exit status and files agree. A fault or an abort
// there reports no failure either.
TEST_F(HostileSurroundings, ASignalPastTheCommitPointLeavesTheRunSucceeded)
{
    for (const ModeRun& r : kModeRuns) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGRTMIN, SIGRTMAX, SIGBUS, SIGABRT, SIGSEGV}) {
            SCOPED_TRACE(std::string(r.label) + ", " + ::strsignal(signal));
            if (SanitizerTakes(signal))
                continue;
            WriteOlderOutputs();
            const auto before = Snapshot(dir.path());
            const std::vector<std::string> args = InFolder(r.args);
            const ForkedRun run = RunForked(args, [] {}, [signal] { ::raise(signal); });
            ASSERT_TRUE(WIFEXITED(run.status)) << "signal " << WTERMSIG(run.status) << ": " << run.err;
            EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
            EXPECT_EQ(NewNames(dir.path(), before), std::set<std::string>{});
            for (const std::string& name : r.written)
                EXPECT_NE(testsupport::ReadFile(dir / name), before.at(name)) << name;
        }
    }
}

// The run's standard output or error a pipe nobody reads (its read end closed before the program
// starts) changes nothing of the outcome: a write there fails, and the exit status and the files
// are what they are with the stream read. A failing run (an AAF file cut short, which makes the
// AAF layer print its line on standard output) exits -1 with nothing staged left, and its reason
// still reaches standard error when that is read.
TEST_F(HostileSurroundings, AStandardStreamNobodyReadsNeverChangesAFailedRun)
{
    aafsdk::fixture::SaveBytes(
        dir / "cut.aaf", aafsdk::fixture::WriteAaf(aafsdk::fixture::BuildExampleGraph()).bytes.substr(0, 4096));
    const auto before = Snapshot(dir.path());
    for (int stream : {1, 2}) {
        SCOPED_TRACE("descriptor " + std::to_string(stream) + " a pipe nobody reads");
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        ::close(ends[0]);
        ChildOptions options;
        (stream == 1 ? options.standardOutput : options.standardError) = ends[1];
        Child child({"2", Path("cut.aaf"), Path("o.xml"), "", "", Path("log.ini")}, dir.path(), options);
        ::close(ends[1]);
        ASSERT_TRUE(child.WaitFor(kPatience));
        EXPECT_EQ(child.ExitCode(), 255) << "signal " << child.EndingSignal();
        if (stream == 1) {
            EXPECT_NE(child.Err().find("ERROR: Unable to translate correctly\nUnable to open the AAF file"),
                      std::string::npos)
                << child.Err();
        }
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// As above for a run that converts a sample whose conversion prints lines on standard output: it
// exits 1 with both outputs new and nothing staged left.
TEST_F(HostileSurroundings, AStandardStreamNobodyReadsNeverChangesASucceededRun)
{
    REQUIRE_SHARED_DIR();
    const fs::path sample = testsupport::SharedDir() / "aaf-samples" / "test_file_01.aaf";
    const auto before = Snapshot(dir.path());
    for (int stream : {1, 2}) {
        SCOPED_TRACE("descriptor " + std::to_string(stream) + " a pipe nobody reads");
        testsupport::WriteFile(dir / "o.xml", "older document");
        testsupport::WriteFile(dir / "log.ini", "[General]\nLog_Num=0\n");
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        ::close(ends[0]);
        ChildOptions options;
        (stream == 1 ? options.standardOutput : options.standardError) = ends[1];
        Child child({"2", sample.string(), Path("o.xml"), "", "", Path("log.ini")}, dir.path(), options);
        ::close(ends[1]);
        ASSERT_TRUE(child.WaitFor(kPatience));
        EXPECT_EQ(child.ExitCode(), 1) << "signal " << child.EndingSignal() << ": " << child.Err();
        EXPECT_EQ(NewNames(dir.path(), before), std::set<std::string>{});
        EXPECT_TRUE(testsupport::ReadFile(dir / "o.xml").ends_with("</xmeml>\n"));
        EXPECT_NE(testsupport::ReadFile(dir / "log.ini"), before.at("log.ini"));
    }
}

// Whether the process holds a file in memory open (an INI file's copy), or a file in folder.
bool HoldsACopy(pid_t pid, const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_empty(folder, ec))
        return true;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = fs::read_symlink(entry.path(), ec).string();
        if (target.starts_with("/memfd:"))
            return true;
    }
    return false;
}

// A signal while a large preferences file is read (here as soon as the run holds a copy of it)
// leaves nothing: not in the temporary folder, not beside the outputs; the run dies of it.
TEST_F(HostileSurroundings, ASignalWhileTheIniFilesAreReadLeavesNothing)
{
    const testsupport::TempDir temporary;
    std::string preferences = "[General]\nImport_IgnoreAudio=true\n";
    for (int i = 0; preferences.size() < (40u << 20); ++i)
        preferences += "Key_" + std::to_string(i) + "=a value the host keeps for itself, number " + std::to_string(i) + "\n";
    testsupport::WriteFile(dir / "p.ini", preferences);
    preferences.clear();
    const auto before = Snapshot(dir.path());
    ChildOptions options;
    options.environment = {"TMPDIR=" + temporary.path().string()};
    Child child({"2", Path("in.aaf"), Path("o.xml"), Path("p.ini"), "", Path("log.ini")}, dir.path(), options);
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!HoldsACopy(child.Pid(), temporary.path())) {
        ASSERT_TRUE(child.Running()) << "exit " << child.ExitCode() << ": " << child.Err();
        ASSERT_LT(std::chrono::steady_clock::now(), until);
        std::this_thread::sleep_for(1ms);
    }
    child.Signal(SIGTERM);
    ASSERT_TRUE(child.WaitFor(kPatience));
    EXPECT_EQ(child.EndingSignal(), SIGTERM) << "exit " << child.ExitCode() << ": " << child.Err();
    EXPECT_TRUE(fs::is_empty(temporary.path()));
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// Runs that read and rewrite INI files need no temporary folder: with TMPDIR naming no folder at all
// (/dev/null: Qt falls back to "/" for a missing one, which root may write), each succeeds (the
// media-settings file holds a value that is not a text, and an earlier log), leaving nothing beside
// what it wrote.
TEST_F(HostileSurroundings, RunsNeedNoTemporaryFolder)
{
    const struct {
        const char* label;
        std::vector<std::string> args;  // names in the folder
        const char* written;
    } runs[] = {
        {"mode 0", {"0", "in.aaf", "", "", "m.ini", ""}, "m.ini"},
        {"mode 1", {"1", "in.aaf", "", "", "m.ini", ""}, "m.ini"},
        {"mode 2 with an earlier log alone", {"2", "in.aaf", "o.xml", "", "", "log.ini"}, "log.ini"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        testsupport::WriteFile(dir / "m.ini", "[General]\nNumber_of_File=0\nSize=@Size(1 2)\n");
        const auto before = Snapshot(dir.path());
        const std::vector<std::string> args = InFolder(run.args);
        ChildOptions options;
        options.environment = {"TMPDIR=/dev/null"};
        Child child(args, dir.path(), options);
        ASSERT_TRUE(child.WaitFor(kPatience));
        EXPECT_EQ(child.ExitCode(), 1) << child.Err();
        EXPECT_NE(testsupport::ReadFile(dir / run.written), before.at(run.written));
        EXPECT_EQ(NewNames(dir.path(), before), std::set<std::string>{});
        EXPECT_EQ(Snapshot(dir.path()).size(), before.size());
    }
}

// A media-settings file that cannot be written (a full disk, a file-size limit) fails run modes 0
// and 1 with the system's reason after the message hosts know, every file as it was.
TEST_F(HostileSurroundings, MediaSettingsWriteFailuresNameTheirReason)
{
    const struct {
        const char* mode;
        std::string media;
        rlim_t fileSizeLimit;  // room for the message on standard error, not for the file
        const char* reason;
    } cases[] = {
        {"0", "/dev/full", RLIM_INFINITY, "No space left on device"},
        {"1", "/dev/full", RLIM_INFINITY, "No space left on device"},
        {"1", Path("m.ini"), 256, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.mode + ", " + c.reason);
        testsupport::WriteFile(dir / "m.ini", "[General]\nA=1\n");
        const auto before = Snapshot(dir.path());
        ChildOptions options;
        options.fileSizeLimit = c.fileSizeLimit;
        Child child({c.mode, Path("in.aaf"), "", "", c.media, ""}, dir.path(), options);
        ASSERT_TRUE(child.WaitFor(kPatience));
        EXPECT_EQ(child.ExitCode(), 255) << "signal " << child.EndingSignal();
        EXPECT_NE(child.Err().find("Unable to write the media-settings file \"" + c.media + "\": " + c.reason + "\n"),
                  std::string::npos)
            << child.Err();
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// A media-settings file (mode 1) or an earlier log (mode 2) that holds values QSettings does not
// read as texts is rewritten with every value kept as a Qt 5 host reads it; where the rewrite does
// not fit under a file-size limit, the run fails with the reason and leaves the file as it was,
// never cut short.
TEST_F(HostileSurroundings, ARewriteKeepsEveryValueOrLeavesTheFileAsItWas)
{
    std::string accents;
    for (int i = 0; i < 400; ++i)
        accents += "\xc3\xa9";
    std::string filler;
    for (int i = 0; filler.size() < 25000; ++i)
        filler += "Key_" + std::to_string(i) + "=kept " + std::to_string(i) + "\n";
    const struct {
        const char* label;
        std::vector<std::string> args;  // names in the folder
        const char* rewritten;
        std::string held;
        const char* runKey;  // a key the run sets in the file
    } runs[] = {
        {"mode 1", {"1", "in.aaf", "", "", "m.ini", ""}, "m.ini", "[General]\nList=a, b\nT=" + accents + "\n", "Number_of_File"},
        {"mode 2", {"2", "in.aaf", "o.xml", "", "", "log.ini"}, "log.ini",
         "[General]\nList=a,b\nSize=@Size(1 2)\nT=" + accents + "\n" + filler, "Log_Num"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        const std::vector<std::string> args = InFolder(run.args);
        testsupport::WriteFile(dir / run.rewritten, run.held);
        const auto before = Snapshot(dir.path());
        std::map<std::string, std::string> saved;
        for (const auto& [name, bytes] : before)
            saved[name] = testsupport::ReadFile(dir / name);

        // Room for the held file's copy and the document, not for the whole rewrite.
        std::size_t rewrittenSize = 0, documentSize = 0;
        {
            Child child(args, dir.path());
            ASSERT_TRUE(child.WaitFor(kPatience));
            ASSERT_EQ(child.ExitCode(), 1) << child.Err();
            rewrittenSize = testsupport::ReadFile(dir / run.rewritten).size();
            documentSize = testsupport::ReadFile(dir / "o.xml").size();
            const QSettings host(QString::fromStdString(Path(run.rewritten)), QSettings::IniFormat);
            EXPECT_EQ(host.value(QStringLiteral("List")).toStringList(), (QStringList{"a", "b"}));
            EXPECT_EQ(host.value(QStringLiteral("T")).toString(), QString::fromLatin1(accents.c_str()));
            EXPECT_TRUE(host.contains(QString::fromUtf8(run.runKey)));
            if (run.args[0] == "2") {
                EXPECT_EQ(host.value(QStringLiteral("Size")).toSize(), QSize(1, 2));
                EXPECT_EQ(host.value(QStringLiteral("Key_99")).toString(), QStringLiteral("kept 99"));
            }
            EXPECT_EQ(NewNames(dir.path(), before), std::set<std::string>{});
        }
        for (const auto& [name, bytes] : saved)
            testsupport::WriteFile(dir / name, bytes);
        ASSERT_EQ(Snapshot(dir.path()), before);
        const std::size_t room = std::max({run.held.size(), documentSize, std::size_t{1024}});
        ASSERT_LT(room, rewrittenSize);

        ChildOptions options;
        options.fileSizeLimit = room;
        Child child(args, dir.path(), options);
        ASSERT_TRUE(child.WaitFor(kPatience));
        EXPECT_EQ(child.ExitCode(), 255) << "signal " << child.EndingSignal();
        EXPECT_NE(child.Err().find("File too large"), std::string::npos) << child.Err();
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// The INI files a run reads are copied into memory, where a soft file-size limit does not bound
// them: a preferences file larger than the limit is read while the outputs fit. A hard limit as
// low is one no process may lift: the run fails, saying that the limit stopped it.
TEST_F(HostileSurroundings, AFileSizeLimitBoundsTheIniFilesReadOnlyWhereItIsHard)
{
    std::string preferences = "[General]\nImport_IgnoreAudio=true\n";
    for (int i = 0; preferences.size() < (128u << 10); ++i)
        preferences += "Key_" + std::to_string(i) + "=a value the host keeps for itself\n";
    testsupport::WriteFile(dir / "p.ini", preferences);
    for (const bool soft : {true, false}) {
        SCOPED_TRACE(soft ? "soft limit" : "hard limit");
        const auto before = Snapshot(dir.path());
        ChildOptions options;
        options.fileSizeLimit = 100u << 10;
        options.softFileSizeLimit = soft;
        Child child({"2", Path("in.aaf"), Path("o.xml"), Path("p.ini"), "", Path("log.ini")}, dir.path(), options);
        ASSERT_TRUE(child.WaitFor(kPatience));
        if (soft) {
            EXPECT_EQ(child.ExitCode(), 1) << child.Err();
            EXPECT_NE(testsupport::ReadFile(dir / "o.xml"), before.at("o.xml"));
            continue;
        }
        EXPECT_EQ(child.ExitCode(), 255) << "signal " << child.EndingSignal();
        EXPECT_NE(child.Err().find("Unable to read \"" + Path("p.ini") +
                                   "\": its copy in memory is larger than the file-size limit (ulimit -f) allows: File too large"),
                  std::string::npos)
            << child.Err();
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// A run out of memory (an address-space or data-segment limit, as a host may set) fails as any
// failed run does: -1, the reason on standard error, every output as it was and nothing left, never
// a crash of the allocator's. Limits rise from where the program barely starts to where the
// conversion (some 20000 clips) succeeds.
TEST_F(HostileSurroundings, ARunOutOfMemoryFailsWithItsReason)
{
    if (kSanitized)
        GTEST_SKIP() << "a sanitizer's allocator cannot run under a memory limit";
    aafsdk::fixture::SaveBytes(dir / "in.aaf", aafsdk::fixture::WriteAaf(aafsdk::fixture::BuildSyntheticGraph(20000)).bytes);
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA})
        ConvertUnderRisingMemoryLimits(resource, 32u << 20);
}

// An INI file whose parse would not fit in the memory left (here an earlier log holding a 32 MB
// value) fails the run as out of memory, never by a crash inside Qt's reader, under a limit on the
// address space as under one on the data segment (which does not count memory reserved but not
// writable); nothing is left and the log stays as it was.
TEST_F(HostileSurroundings, AnIniFileTooLargeForTheMemoryLeftFailsTheRun)
{
    if (kSanitized)
        GTEST_SKIP() << "a sanitizer's allocator cannot run under a memory limit";
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        testsupport::WriteFile(dir / "log.ini", "[General]\nT=" + std::string(32u << 20, 'a') + "\n");
        ConvertUnderRisingMemoryLimits(resource, 64u << 20);
    }
}

}  // namespace
