#include "config/InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Unreadable(const std::string& path, int error)
{
    throw std::runtime_error("Unable to read \"" + path + "\": " + std::strerror(error));
}

[[noreturn]] void NotAFile(const std::string& path)
{
    throw std::runtime_error("Unable to read \"" + path + "\": it is a folder, not a file");
}

}  // namespace

std::string ReadInputFile(const std::string& path)
{
    std::string bytes;
    if (path.empty())
        return bytes;
    // Special files are told apart without opening them; what is then opened is checked again, so a
    // FIFO put in the file's place meanwhile is never waited on either.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return bytes;
        Unreadable(path, errno);
    }
    if (S_ISDIR(info.st_mode))
        NotAFile(path);
    if (!S_ISREG(info.st_mode))
        return bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return bytes;
        Unreadable(path, errno);
    }
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{fd};
    if (::fstat(fd, &info) != 0)
        Unreadable(path, errno);
    if (S_ISDIR(info.st_mode))
        NotAFile(path);
    if (!S_ISREG(info.st_mode))
        return bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Unreadable(path, errno);
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}
