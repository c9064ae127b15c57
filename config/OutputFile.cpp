/*
 * Stages each output in a temporary file beside the file it replaces, and moves it into place only
 * on Commit; Discard, and so the destructor, removes the staged copy otherwise. KindOfPath sorts a
 * path first. A character device is written in place, and anything that is neither regular nor
 * missing is refused. Links are resolved, so the staged file sits beside the file a link names,
 * and the rename replaces that file rather than the link. IsWritableOutputPath and NameSameFile
 * answer ahead of time whether a path can be written and whether two paths are one file.
 */
#include "config/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of path: "a.ini" gives ".", "/a.ini" gives "/", and "logs/a.ini" gives "logs".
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

// The path with its folder resolved (links, "." and ".."); empty when the folder does not exist.
std::string ResolvedFolderAndName(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(FolderOf(path).c_str(), resolved) == nullptr)
        return {};
    const std::string folder = resolved;
    return (folder == "/" ? "" : folder) + "/" + NameOf(path);
}

// The file a link finally names, so that a link is written through, never replaced.
std::string ResolvedTarget(const std::string& path)
{
    // realpath fails when the file itself does not exist yet; then only its folder is resolved,
    // and if that fails too, the path is used as given.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    const std::string folderAndName = ResolvedFolderAndName(path);
    return folderAndName.empty() ? path : folderAndName;
}

std::string SystemError(const std::string& what, const std::string& path)
{
    return what + " \"" + path + "\": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write is retried, and a short write advances past what was taken. A write
        // of zero bytes counts as failure, so the loop cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

PathKind KindOfPath(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        struct stat link {};
        // stat failed. Only when lstat finds nothing either is the path missing; a dangling link,
        // or any other error, counts as Other, which OutputFile refuses.
        return errno == ENOENT && ::lstat(path.c_str(), &link) != 0 ? PathKind::Missing : PathKind::Other;
    }
    if (S_ISREG(info.st_mode))
        return PathKind::Regular;
    return S_ISCHR(info.st_mode) ? PathKind::CharacterDevice : PathKind::Other;
}

bool IsWritableOutputPath(const std::string& path)
{
    if (path.empty())
        return false;
    switch (KindOfPath(path)) {
    case PathKind::Missing: return ::access(FolderOf(path).c_str(), W_OK | X_OK) == 0;
    case PathKind::Regular:
        // Replacing a file needs write rights on it, and on the folder of the file a link names,
        // where the staged copy is made and renamed.
        return ::access(path.c_str(), W_OK) == 0 &&
               ::access(FolderOf(ResolvedTarget(path)).c_str(), W_OK | X_OK) == 0;
    case PathKind::CharacterDevice: return ::access(path.c_str(), W_OK) == 0;
    case PathKind::Other: return false;
    }
    return false;
}

bool NameSameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    struct stat infoA {}, infoB {};
    const bool existsA = ::stat(a.c_str(), &infoA) == 0, existsB = ::stat(b.c_str(), &infoB) == 0;
    // Two existing paths match by device and inode, and one existing with one missing never match.
    // When neither exists, the resolved folder and name are compared, so "./out.ini" and "out.ini"
    // match.
    if (existsA || existsB)
        return existsA && existsB && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    const std::string resolvedA = ResolvedFolderAndName(a);
    return !resolvedA.empty() && resolvedA == ResolvedFolderAndName(b);
}

OutputFile::OutputFile(std::string target) : target_(std::move(target))
{
    const PathKind kind = KindOfPath(target_);
    if (kind == PathKind::Other)
        throw std::runtime_error("\"" + target_ + "\" is not a regular file and is left alone");
    if (kind == PathKind::CharacterDevice) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0)
            throw std::runtime_error(SystemError("Unable to open", target_));
        return;
    }
    // Staging beside the resolved target keeps the rename within one folder.
    const std::string resolved = ResolvedTarget(target_);
    std::string pattern = resolved + ".XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw std::runtime_error(SystemError("Unable to write beside", target_));
    staged_ = pattern;
    // The file that replaces another keeps its permissions; a new one gets what the umask allows.
    struct stat info {};
    mode_t mode = 0;
    if (kind == PathKind::Regular && ::stat(resolved.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is set to 0 and put straight back; 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    (void)::fchmod(fd_, mode);
}

OutputFile::~OutputFile()
{
    Discard();
}

bool OutputFile::Write(std::string_view bytes)
{
    return fd_ >= 0 && WriteAll(fd_, bytes);
}

void OutputFile::StartWriteBack()
{
    // Only a hint: Commit's fsync reports any failure.
    if (fd_ >= 0 && !staged_.empty())
        (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void OutputFile::Commit()
{
    if (fd_ < 0)
        throw std::runtime_error("Unable to write \"" + target_ + "\"");
    if (staged_.empty()) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // fd_ is cleared first, so that after a throw below Discard has nothing left to close again.
    const int fd = fd_;
    fd_ = -1;
    // The bytes must reach the disk before the rename, or a crash could leave the target replaced
    // by an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string error = SystemError("Unable to write", target_);
        ::unlink(staged_.c_str());
        staged_.clear();
        throw std::runtime_error(error);
    }
    if (::rename(staged_.c_str(), ResolvedTarget(target_).c_str()) != 0) {
        const std::string error = SystemError("Unable to move the output into", target_);
        ::unlink(staged_.c_str());
        staged_.clear();
        throw std::runtime_error(error);
    }
    // Cleared so that the destructor's Discard does not unlink the file that now holds the
    // target's name.
    staged_.clear();
}

void OutputFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!staged_.empty())
        ::unlink(staged_.c_str());
    staged_.clear();
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    // A device such as /dev/zero would never end.
    if (KindOfPath(path) != PathKind::Regular)
        return bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}
