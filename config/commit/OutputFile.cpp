#include "config/commit/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "config/commit/CommitJournal.h"
#include "config/commit/HeldSignals.h"
#include "config/commit/OutputPaths.h"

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
// would be too long for the folder. Its name goes to *created. A create reported failed whose name is
// there all the same (a file system that errs after acting) is named as left, for the output at path.
int CreateBeside(int folder, const std::string& name, mode_t mode, std::string* created, const std::string& path,
                 const std::string& through)
{
    int fd = -1;
    const int error = MakeBeside(
        name,
        [&](const std::string& candidate) {
            fd = ::openat(folder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0)
                return 0;
            const int failed = errno;
            struct stat info {};
            if (::fstatat(folder, candidate.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                RecordDoubtfulFile(folder, candidate.c_str(), path.c_str(), through.c_str(), failed);
            return failed;
        },
        created);
    errno = error;
    return error == 0 ? fd : -1;
}

// Exclusive locks on the folders the outputs are moved into, each taken once and in one order
// (device and inode), so runs that share folders never wait on each other in a circle. The lock
// is on the folder itself, so nothing is left behind. A folder that cannot be opened for it (one the
// run may write and search but not read) or whose lock the system refuses is committed into without
// one: failing such runs would cost more than the rare torn pair of two runs at once.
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

OutputFile::OutputFile(std::string target) : target_(std::move(target))
{
    int error = 0;
    switch (KindOfPath(target_, &error)) {
    case PathKind::Other: throw std::runtime_error("\"" + target_ + "\" is not a regular file and is left alone");
    case PathKind::Unreachable: throw std::runtime_error(SystemError("Unable to write", target_, error));
    case PathKind::CharacterDevice: return;
    case PathKind::Missing:
    case PathKind::Regular: break;
    }
    const std::string resolved = ResolvedTarget(target_);
    folder_ = ::open(FolderOf(resolved).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        throw std::runtime_error(SystemError("Unable to write beside", target_));
    name_ = NameOf(resolved);
    // What is left beside an output that is a link is beside the file it names.
    struct stat link {};
    if (::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        through_ = resolved;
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
    // Held back until the file is recorded, so that a signal (a crash one sent too) never finds it
    // unrecorded.
    const EndingSignalsHeld held;
    fd_ = CreateBeside(folder_, name_, 0600, &staged_, target_, through_);
    if (fd_ < 0)
        throw std::runtime_error(SystemError("Unable to write beside", target_));
    slot_ = RecordStagedFile(folder_, staged_.c_str(), target_.c_str(), through_.c_str());
    if (slot_ < 0) {
        ::close(std::exchange(fd_, -1));
        ::unlinkat(folder_, staged_.c_str(), 0);
        staged_.clear();
        throw std::runtime_error("Unable to write \"" + target_ + "\": too many files staged at once");
    }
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
    if (staged_.empty()) {
        ::close(std::exchange(fd_, -1));
        return;
    }
    // The file stays open for the commit, which judges its moves by it; a duplicate's close reports
    // what a file system tells only at close (FUSE, NFS).
    const auto closedDuplicate = [this] {
        const int duplicate = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        return duplicate >= 0 && ::close(duplicate) == 0;
    };
    if (::fsync(fd_) != 0 || !closedDuplicate()) {
        const std::string failure = SystemError("Unable to write", target_);
        Discard();
        throw std::runtime_error(failure);
    }
}

void OutputFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // One that cannot be removed is named when the run ends.
    RemoveStagedFile(std::exchange(slot_, -1));
    staged_.clear();
}

void CommitOutputs(std::span<OutputFile* const> outputs)
{
    for (OutputFile* out : outputs)
        out->Sync();
    // A device was written in place; the others move.
    std::vector<OutputFile*> moving;
    std::vector<int> folders;
    for (OutputFile* out : outputs) {
        if (out->staged_.empty())
            continue;
        moving.push_back(out);
        folders.push_back(out->folder_);
    }
    const FolderLocks locks(folders);
    CommitJournal journal;
    for (OutputFile* out : moving) {
        journal.Enter(out->slot_, out->name_, out->fd_);
        // The journal closes the staged file, and removes or keeps it, from here on.
        out->slot_ = -1;
        out->fd_ = -1;
        out->staged_.clear();
    }
    // From the first move to the commit point nothing allocates: whatever leaves this early (a failed
    // move, an exception, a signal) finds the journal putting back every move made.
    for (std::size_t i = 0; i < moving.size(); ++i) {
        int error = OutputMoveFault ? OutputMoveFault(moving[i]->target_) : 0;
        if (error == 0)
            error = journal.Move(i, i + 1 == moving.size());
        if (error != 0) {
            journal.Undo();
            // What could not be undone is named when the run ends: the host finds the outputs
            // otherwise than "as they were".
            throw std::runtime_error("Unable to move the output into \"" + moving[i]->target_ + "\": " +
                                     CommitReason(error));
        }
    }
    // Nothing can fail the run from here: a replaced file that stays is named when the run ends.
    journal.Commit();
}
