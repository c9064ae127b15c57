/*
 * Reads a file only after stat shows a regular file, then opens it non-blocking and checks it
 * again with fstat before reading up to the limit. ReadRegularFile keeps just the bytes, and only
 * when that read completed.
 */
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

RegularFileRead ReadRegularFileAt(const std::string& path, std::size_t limit)
{
    RegularFileRead result;
    struct stat info {};
    // An empty path reports ENOENT without calling stat.
    if (path.empty()) {
        result.error = ENOENT;
        return result;
    }
    if (::stat(path.c_str(), &info) != 0) {
        result.error = errno;
        return result;
    }
    // A non-regular path leaves error at 0 and read false; folder tells a directory from anything
    // else.
    if (!S_ISREG(info.st_mode)) {
        result.folder = S_ISDIR(info.st_mode);
        return result;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    if (::fstat(fd, &info) != 0) {
        result.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        result.folder = S_ISDIR(info.st_mode);
    } else {
        char buffer[65536];
        result.read = true;
        // Each read asks only for the room left, so bytes never exceed limit: a limit of 70000
        // reads 65536 and then 4464.
        while (result.bytes.size() < limit) {
            const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - result.bytes.size()));
            if (n < 0 && errno == EINTR)
                continue;
            // A failed read drops what was gathered, so partial content is never reported as read.
            if (n < 0) {
                result.error = errno;
                result.read = false;
                result.bytes.clear();
                break;
            }
            if (n == 0)
                break;
            result.bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit)
{
    RegularFileRead result = ReadRegularFileAt(path, limit);
    if (!result.read)
        return std::nullopt;
    return std::move(result.bytes);
}
