#include "config/ScratchFolder.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/StagedFiles.h"

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder and name of the file a link finally names, as an output is staged beside it.
std::string ResolvedTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    if (::realpath(FolderOf(path).c_str(), resolved) == nullptr)
        return path;
    const std::string folder = resolved;
    return (folder == "/" ? "" : folder) + "/" + NameOf(path);
}

std::string RandomLetters()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        static unsigned counter = 0;
        const auto seed = static_cast<unsigned long long>(std::time(nullptr)) ^
                          static_cast<unsigned long long>(::getpid()) << 20 ^ ++counter * 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    std::string letters;
    for (unsigned char byte : random)
        letters += kLetters[byte % (sizeof kLetters - 1)];
    return letters;
}

// The termination signals held back while the folder is made and recorded, so that a signal never
// finds it unrecorded.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kTerminationSignals)
            sigaddset(&set, signal);
        ::sigprocmask(SIG_BLOCK, &set, &saved_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_;
};

}  // namespace

ScratchFolder::ScratchFolder(const std::string& target)
{
    const std::string resolved = ResolvedTarget(target);
    parent_ = ::open(FolderOf(resolved).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent_ < 0)
        throw std::runtime_error("Unable to write beside \"" + target + "\": " + std::strerror(errno));
    const std::string shortPrefix = "aaf2xmeml.";
    const std::string name = NameOf(resolved);
    std::string prefix = name.size() + 7 <= NAME_MAX ? name + "." : shortPrefix;
    int error = EEXIST;
    const SignalsHeld held;
    for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
        const std::string candidate = prefix + RandomLetters();
        if (::mkdirat(parent_, candidate.c_str(), 0700) == 0) {
            name_ = candidate;
            break;
        }
        error = errno;
        if (error == ENAMETOOLONG && prefix != shortPrefix)
            prefix = shortPrefix;  // a file system with names shorter than NAME_MAX
        else if (error != EEXIST)
            break;
    }
    if (!name_.empty()) {
        handle_ = RecordStagedFolder(parent_, name_.c_str());
        fd_ = ::openat(parent_, name_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        error = errno;
    }
    if (fd_ < 0) {
        if (!name_.empty())
            RemoveFolderAndFiles(parent_, name_.c_str());
        ForgetStagedFolder(handle_);
        ::close(parent_);
        throw std::runtime_error("Unable to write beside \"" + target + "\": " + std::strerror(error));
    }
}

ScratchFolder::~ScratchFolder()
{
    ::close(fd_);
    {
        const SignalsHeld held;
        RemoveFolderAndFiles(parent_, name_.c_str());
        ForgetStagedFolder(handle_);
    }
    ::close(parent_);
}

QString ScratchFolder::PathOf(const QString& name) const
{
    return QStringLiteral("/proc/self/fd/") + QString::number(fd_) + QLatin1Char('/') + name;
}

bool ScratchFolder::Read(const std::string& name, std::string* bytes) const
{
    bytes->clear();
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;  // never written: nothing to hold
    char buffer[65536];
    bool whole = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        whole = n == 0;
        if (n <= 0)
            break;
        bytes->append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return whole;
}
