#include "config/commit/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "config/commit/FilesBeside.h"
#include "config/commit/StagedFiles.h"

std::function<int(const std::string& target)> OutputMoveFault;

namespace {

std::string SystemError(const std::string& what, const std::string& path, int error = errno)
{
    return what + " \"" + path + "\": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes, int* error)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = n < 0 ? errno : ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates a new file beside the others in folder: "<name>.XXXXXX", or a short name where that
// would be too long for the folder. Its name goes to *created.
int CreateBeside(int folder, const std::string& name, mode_t mode, std::string* created)
{
    int fd = -1;
    const int error = MakeBeside(
        name,
        [&](const std::string& candidate) {
            fd = ::openat(folder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            return fd >= 0 ? 0 : errno;
        },
        created);
    errno = error;
    return error == 0 ? fd : -1;
}

// Copies the regular file name in folder into a new file beside it; 0 or the errno.
int CopyBeside(int folder, const std::string& name, std::string* copy)
{
    const int from = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    struct stat info {};
    const int to = ::fstat(from, &info) == 0 ? CreateBeside(folder, name, info.st_mode & 07777, copy) : -1;
    int error = to < 0 ? errno : 0;
    char buffer[65536];
    while (error == 0) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)), &error))
            break;
    }
    ::close(from);
    if (to >= 0 && ::close(to) != 0 && error == 0)
        error = errno;
    if (error != 0 && to >= 0)
        ::unlinkat(folder, copy->c_str(), 0);
    return error;
}

// Exclusive locks on the folders the outputs are moved into, each taken once and in one order
// (device and inode), so runs that share folders never wait on each other in a circle. The lock
// is on the folder itself, so nothing is left behind; a folder that cannot be opened for it is
// committed into without one.
class FolderLocks {
public:
    explicit FolderLocks(const std::vector<int>& folders)
    {
        std::vector<std::pair<std::pair<dev_t, ino_t>, int>> order;
        for (int folder : folders) {
            struct stat info {};
            if (folder >= 0 && ::fstat(folder, &info) == 0)
                order.push_back({{info.st_dev, info.st_ino}, folder});
        }
        std::sort(order.begin(), order.end());
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && order[i].first == order[i - 1].first)
                continue;
            const int fd = ::openat(order[i].second, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                continue;
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            held_.push_back(fd);
        }
    }
    ~FolderLocks()
    {
        for (int fd : held_)
            ::close(fd);  // and with it the lock
    }
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

private:
    std::vector<int> held_;
};

}  // namespace

PathKind KindOfPath(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == EACCES || error == ENAMETOOLONG || error == ENOTDIR)
            return PathKind::Unreachable;
        struct stat link {};
        return error == ENOENT && ::lstat(path.c_str(), &link) != 0 ? PathKind::Missing : PathKind::Other;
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
        return ::access(path.c_str(), W_OK) == 0 &&
               ::access(FolderOf(ResolvedTarget(path)).c_str(), W_OK | X_OK) == 0;
    case PathKind::CharacterDevice: return ::access(path.c_str(), W_OK) == 0;
    case PathKind::Unreachable:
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
    if (existsA || existsB)
        return existsA && existsB && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    const std::string resolvedA = ResolvedFolderAndName(a);
    return !resolvedA.empty() && resolvedA == ResolvedFolderAndName(b);
}

OutputFile::OutputFile(std::string target) : target_(std::move(target))
{
    switch (KindOfPath(target_)) {
    case PathKind::Other: throw std::runtime_error("\"" + target_ + "\" is not a regular file and is left alone");
    case PathKind::Unreachable: {
        struct stat info {};
        const int error = ::stat(target_.c_str(), &info) != 0 ? errno : EACCES;
        throw std::runtime_error(SystemError("Unable to write", target_, error));
    }
    case PathKind::CharacterDevice: return;
    case PathKind::Missing:
    case PathKind::Regular: break;
    }
    const std::string resolved = ResolvedTarget(target_);
    folder_ = ::open(FolderOf(resolved).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        throw std::runtime_error(SystemError("Unable to write beside", target_));
    name_ = NameOf(resolved);
    // The file that replaces another keeps its permissions; a new one gets what the umask allows.
    struct stat info {};
    if (::fstatat(folder_, name_.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode)) {
        mode_ = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    }
}

OutputFile::~OutputFile()
{
    Discard();
    if (folder_ >= 0)
        ::close(folder_);
}

void OutputFile::Open()
{
    Discard();
    if (folder_ < 0) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0)
            throw std::runtime_error(SystemError("Unable to open", target_));
        return;
    }
    // Held back until the file is recorded, so that a signal never finds it unrecorded.
    TerminationSignalsHeld held;
    fd_ = CreateBeside(folder_, name_, 0600, &staged_);
    if (fd_ < 0)
        throw std::runtime_error(SystemError("Unable to write beside", target_));
    stagedHandle_ = RecordStagedFile(folder_, staged_.c_str());
    (void)::fchmod(fd_, mode_);
}

bool OutputFile::Write(std::string_view bytes)
{
    if (fd_ < 0) {
        writeErrno_ = EBADF;
        return false;
    }
    return WriteAll(fd_, bytes, &writeErrno_);
}

std::string OutputFile::WriteError() const
{
    return writeErrno_ != 0 ? std::strerror(writeErrno_) : std::string();
}

void OutputFile::StartWriteBack()
{
    // Only a hint: the commit's fsync reports any failure.
    if (fd_ >= 0 && !staged_.empty())
        (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void OutputFile::Commit()
{
    OutputFile* self = this;
    CommitOutputs(std::span<OutputFile* const>(&self, 1));
}

void OutputFile::Sync()
{
    if (fd_ < 0)
        throw std::runtime_error("Unable to write \"" + target_ + "\"");
    const int fd = std::exchange(fd_, -1);
    if (staged_.empty()) {
        ::close(fd);
        return;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string error = SystemError("Unable to write", target_);
        Discard();
        throw std::runtime_error(error);
    }
}

// Moves the staged file over the target; 0 or the errno, the target unchanged on failure. The file
// it replaces is kept (at the staged name, or as a second link) until DropReplaced, so that
// PutBack can undo the move; where only a copy could keep it, the last output of a commit, which
// no later failure can undo, is moved without.
int OutputFile::MoveIntoPlace(bool last)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat info {};
        if (::fstatat(folder_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return errno;
            // Nothing to keep: undoing the move is removing what it made.
            if (::renameat2(folder_, staged_.c_str(), folder_, name_.c_str(), RENAME_NOREPLACE) == 0 ||
                ((errno == EINVAL || errno == ENOSYS) && ::renameat(folder_, staged_.c_str(), folder_, name_.c_str()) == 0)) {
                replaced_ = Replaced::Absent;
                return 0;
            }
            if (errno == EEXIST)
                continue;  // made meanwhile: kept like any other
            return errno;
        }
        if (!S_ISREG(info.st_mode))
            return EEXIST;  // no longer the regular file it was
        // The old file and the new swap names in one step: the old one waits at the staged name.
        if (::renameat2(folder_, staged_.c_str(), folder_, name_.c_str(), RENAME_EXCHANGE) == 0) {
            replaced_ = Replaced::Exchanged;
            return 0;
        }
        if (errno == ENOENT)
            continue;  // removed meanwhile
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        // A file system that cannot swap: the old file is kept by a second link, or else a copy.
        std::string backup = TemporaryName(staged_.size() + 7 <= NAME_MAX ? staged_ + "." : "aaf2xmeml.");
        if (::linkat(folder_, name_.c_str(), folder_, backup.c_str(), 0) != 0) {
            if (errno == ENOENT)
                continue;
            if (last) {
                if (::renameat(folder_, staged_.c_str(), folder_, name_.c_str()) != 0)
                    return errno;
                replaced_ = Replaced::Unkept;
                return 0;
            }
            if (const int error = CopyBeside(folder_, name_, &backup); error != 0)
                return error;
        }
        if (::renameat(folder_, staged_.c_str(), folder_, name_.c_str()) != 0) {
            const int error = errno;
            ::unlinkat(folder_, backup.c_str(), 0);
            return error;
        }
        backup_ = std::move(backup);
        replaced_ = Replaced::BackedUp;
        return 0;
    }
    return EEXIST;
}

// Undoes MoveIntoPlace: what the target held before is back, or the target is gone again. Returns
// what kept it from that, naming where the replaced file is left; empty when it is done.
std::string OutputFile::PutBack()
{
    int error = 0;
    std::string kept;
    switch (replaced_) {
    case Replaced::Nothing:
    case Replaced::Unkept: return std::string();
    case Replaced::Exchanged:
        if (::renameat(folder_, staged_.c_str(), folder_, name_.c_str()) != 0)
            error = errno, kept = staged_;
        break;
    case Replaced::Absent:
        if (::unlinkat(folder_, name_.c_str(), 0) != 0)
            error = errno;
        break;
    case Replaced::BackedUp:
        if (::renameat(folder_, backup_.c_str(), folder_, name_.c_str()) != 0)
            error = errno, kept = backup_;
        break;
    }
    replaced_ = Replaced::Nothing;
    staged_.clear();
    backup_.clear();
    if (error == 0)
        return std::string();
    if (kept.empty())
        return SystemError("Unable to remove the new output", target_, error);
    return SystemError("Unable to put back the file replaced at", target_, error) + " (it is left beside it as \"" + kept +
           "\")";
}

// The commit stands: the replaced file kept for an undo goes. Returns what kept it from that,
// naming where the file is left; empty when it is done.
std::string OutputFile::DropReplaced()
{
    const std::string kept = replaced_ == Replaced::Exchanged ? staged_ : replaced_ == Replaced::BackedUp ? backup_ : "";
    const int error = kept.empty() || ::unlinkat(folder_, kept.c_str(), 0) == 0 ? 0 : errno;
    replaced_ = Replaced::Nothing;
    staged_.clear();
    backup_.clear();
    if (error == 0)
        return std::string();
    return SystemError("Unable to remove the file replaced at", target_, error) + " (it is left beside it as \"" + kept +
           "\")";
}

void OutputFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!staged_.empty())
        ::unlinkat(folder_, staged_.c_str(), 0);
    staged_.clear();
    ForgetStagedFile(std::exchange(stagedHandle_, -1));
}

void CommitOutputs(std::span<OutputFile* const> outputs)
{
    for (OutputFile* out : outputs)
        out->Sync();
    std::vector<int> folders;
    for (const OutputFile* out : outputs)
        if (!out->staged_.empty())
            folders.push_back(out->folder_);
    const FolderLocks locks(folders);
    const TerminationSignalsHeld held;
    std::string failure;
    std::size_t moved = 0;
    for (; moved < outputs.size() && failure.empty(); ++moved) {
        OutputFile& out = *outputs[moved];
        if (out.staged_.empty())
            continue;  // a device, written in place
        const bool last = std::none_of(outputs.begin() + static_cast<std::ptrdiff_t>(moved) + 1, outputs.end(),
                                       [](const OutputFile* o) { return !o->staged_.empty(); });
        // A signal that came already ends the run: no more moves, and those made are undone.
        if (held.Pending()) {
            failure = "Interrupted while the outputs were moved into place";
            break;
        }
        int error = OutputMoveFault ? OutputMoveFault(out.target_) : 0;
        if (error == 0)
            error = out.MoveIntoPlace(last);
        if (error != 0) {
            failure = SystemError("Unable to move the output into", out.target_, error);
            break;
        }
        // The staged name now holds the replaced file, or nothing: no signal may remove it.
        ForgetStagedFile(std::exchange(out.stagedHandle_, -1));
    }
    // A signal that came while the files moved ends the run as one that came before, where every
    // move can still be undone.
    const bool undoable = std::none_of(outputs.begin(), outputs.end(),
                                       [](const OutputFile* o) { return o->replaced_ == OutputFile::Replaced::Unkept; });
    if (failure.empty() && undoable && held.Pending())
        failure = "Interrupted while the outputs were moved into place";
    if (!failure.empty()) {
        // What could not be undone is named: the host finds the outputs otherwise than "as they were".
        for (std::size_t i = std::min(moved, outputs.size()); i-- > 0;)
            if (const std::string left = outputs[i]->PutBack(); !left.empty())
                failure += "; " + left;
        throw std::runtime_error(failure);
    }
    // The commit point: every output is new for good. A signal pending now or coming later (once
    // the signals are let through) finds the run succeeded and must not end it as one that failed.
    // A last move that could keep nothing to undo it by was final as soon as it was made, whatever
    // came meanwhile.
    MarkOutputsCommitted();
    // Nothing can fail the run from here: a replaced file that stays is told on standard error.
    for (OutputFile* out : outputs)
        if (const std::string left = out->DropReplaced(); !left.empty())
            std::fprintf(stderr, "%s\n", left.c_str());
}
