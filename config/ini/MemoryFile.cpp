#include "config/ini/MemoryFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<long> filesMade{0};

// A file-size limit bounds the copy as it bounds every file the process writes, though the copy
// never reaches a disk: its soft limit is raised to the hard one while the copy is made (a hard
// limit as low is a bound no process may lift).
class SoftFileSizeLimitLifted {
public:
    SoftFileSizeLimitLifted()
    {
        lifted_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0 && saved_.rlim_cur != saved_.rlim_max;
        if (lifted_) {
            const struct rlimit raised = {saved_.rlim_max, saved_.rlim_max};
            lifted_ = ::setrlimit(RLIMIT_FSIZE, &raised) == 0;
        }
    }
    ~SoftFileSizeLimitLifted()
    {
        if (lifted_)
            ::setrlimit(RLIMIT_FSIZE, &saved_);
    }
    SoftFileSizeLimitLifted(const SoftFileSizeLimitLifted&) = delete;
    SoftFileSizeLimitLifted& operator=(const SoftFileSizeLimitLifted&) = delete;

private:
    struct rlimit saved_ {};
    bool lifted_ = false;
};

}  // namespace

MemoryFile::MemoryFile(const std::string& bytes, const std::string& path)
{
    const auto fail = [&](const char* what, int error) {
        if (fd_ >= 0)
            ::close(fd_);
        throw std::runtime_error("Unable to read \"" + path + "\": " + what + std::strerror(error));
    };
    fd_ = ::memfd_create("aaf2xmeml.ini", MFD_CLOEXEC);
    if (fd_ < 0)
        fail("", errno);
    {
        const SoftFileSizeLimitLifted lifted;
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + at, bytes.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EFBIG)
                fail("its copy in memory is larger than the file-size limit (ulimit -f) allows: ", EFBIG);
            if (n <= 0)
                fail("", n < 0 ? errno : ENOSPC);
            at += static_cast<std::size_t>(n);
        }
    }
    // Seconds from the epoch's start, never those of an earlier file of this process.
    const long made = ++filesMade;
    const struct timespec times[2] = {{made, 0}, {made, 0}};
    if (::futimens(fd_, times) != 0)
        fail("", errno);
    path_ = QStringLiteral("/proc/self/fd/") + QString::number(fd_);
    // Qt reads a path it cannot open as an empty file: make sure this one is the memory file.
    struct stat held {}, reached {};
    const int reopened = ::open(path_.toLatin1().constData(), O_RDONLY | O_CLOEXEC);
    const int error = reopened < 0 ? errno : 0;
    const bool same = reopened >= 0 && ::fstat(fd_, &held) == 0 && ::fstat(reopened, &reached) == 0 &&
                      held.st_dev == reached.st_dev && held.st_ino == reached.st_ino;
    if (reopened >= 0)
        ::close(reopened);
    if (!same)
        fail("its copy in memory cannot be reached through /proc/self/fd: ", error != 0 ? error : ENOENT);
}

MemoryFile::~MemoryFile()
{
    ::close(fd_);
}
