#include "config/commit/CommitJournal.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <stdexcept>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/commit/OutputPaths.h"
#include "config/commit/StagedFiles.h"

namespace {

// What an entry's move is about to do, or did; written before the call that does it.
enum Step : int {
    kFree,       // no output
    kEntered,    // nothing tried yet
    kCreating,   // the target was missing: the staged file takes its name
    kExchanging, // the staged file and the target swap names: the replaced file waits at the staged name
    kBackingUp,  // the replaced file is kept at the backup name (a second link or a copy) before the
                 // staged file replaces it
    kReplacing,  // the staged file replaces the target with nothing kept: no undo
    kSettled,    // undone, or its replaced file dropped
};

struct Entry {
    // Set last when an entry is filled, so a handler never reads one half written.
    std::atomic<int> step{kFree};
    int folder = -1;
    int stagedRecord = -1;
    dev_t device = 0;
    ino_t inode = 0;
    int error = 0;
    const char* left = nullptr;
    char target[NAME_MAX + 1] = {};
    char staged[NAME_MAX + 1] = {};
    char backup[NAME_MAX + 1] = {};
};

// A commit moves a document and a log at most.
Entry Entries[4];
std::atomic<bool> Committed{false};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the steps");

bool Holds(const Entry& e, const char* name)
{
    struct stat info {};
    return ::fstatat(e.folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_dev == e.device &&
           info.st_ino == e.inode;
}

// Whether the move under way was made: the staged name no longer holds the new file.
bool Moved(const Entry& e)
{
    const int step = e.step.load();
    return step != kFree && step != kEntered && step != kSettled && !Holds(e, e.staged);
}

void Copy(char (&to)[NAME_MAX + 1], const std::string& from)
{
    if (from.size() > NAME_MAX)
        throw std::runtime_error("The name \"" + from + "\" is longer than a folder takes");
    std::memcpy(to, from.c_str(), from.size() + 1);
}

int RenameBack(const Entry& e, const char* from)
{
    return ::renameat(e.folder, from, e.folder, e.target) == 0 ? 0 : errno;
}

// Puts back entry e's move, or removes its staged file where the move was never made; the errno
// that kept it from that goes to e.error, with the name the replaced file is left under.
void UndoEntry(Entry& e)
{
    const int step = e.step.load();
    if (step == kFree || step == kSettled)
        return;
    e.error = 0;
    e.left = nullptr;
    if (!Moved(e)) {
        if (step == kBackingUp)
            (void)::unlinkat(e.folder, e.backup, 0);
        (void)::unlinkat(e.folder, e.staged, 0);
        ForgetStagedFile(e.stagedRecord);
        e.step.store(kSettled);
        return;
    }
    // The staged name holds the replaced file now, or nothing: no record may remove it.
    ForgetStagedFile(e.stagedRecord);
    switch (step) {
    case kCreating:
        // Only the file this run made: one put there since is someone else's.
        if (Holds(e, e.target) && ::unlinkat(e.folder, e.target, 0) != 0)
            e.error = errno;
        break;
    case kExchanging:
        if ((e.error = RenameBack(e, e.staged)) != 0)
            e.left = e.staged;
        break;
    case kBackingUp:
        if ((e.error = RenameBack(e, e.backup)) != 0)
            e.left = e.backup;
        break;
    default: break;  // kReplacing: final once made
    }
    e.step.store(kSettled);
}

// The commit stands: the replaced file entry e kept for an undo goes.
void DropEntry(Entry& e)
{
    const int step = e.step.load();
    if (step == kFree || step == kSettled)
        return;
    ForgetStagedFile(e.stagedRecord);
    e.error = 0;
    e.left = step == kExchanging ? e.staged : step == kBackingUp ? e.backup : nullptr;
    if (e.left != nullptr && ::unlinkat(e.folder, e.left, 0) != 0)
        e.error = errno;
    e.step.store(kSettled);
}

// Copies the regular file name in folder into the new file copy beside it; 0 or the errno, with no
// copy left on failure.
int CopyBeside(int folder, const char* name, const char* copy)
{
    const int from = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    struct stat info {};
    const int to = ::fstat(from, &info) == 0
                       ? ::openat(folder, copy, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777)
                       : -1;
    int error = to < 0 ? errno : 0;
    while (error == 0) {
        const ssize_t n = ::sendfile(to, from, nullptr, 1 << 30);
        if (n < 0 && errno != EINTR)
            error = errno;
        if (n == 0)
            break;
    }
    ::close(from);
    if (to >= 0 && ::close(to) != 0 && error == 0)
        error = errno;
    if (error != 0 && to >= 0)
        ::unlinkat(folder, copy, 0);
    return error;
}

}  // namespace

CommitJournal::~CommitJournal()
{
    if (!committed_)
        Undo();
    for (Entry& e : Entries)
        e.step.store(kFree);
}

void CommitJournal::Enter(int folder, const std::string& target, const std::string& staged, int stagedRecord,
                          dev_t device, ino_t inode)
{
    for (Entry& e : Entries) {
        if (e.step.load() != kFree)
            continue;
        Copy(e.target, target);
        Copy(e.staged, staged);
        // The backup name is made now, so the move makes none; a name too long for it is short.
        Copy(e.backup, TemporaryName(staged.size() + 7 <= NAME_MAX ? staged + "." : "aaf2xmeml."));
        e.folder = folder;
        e.stagedRecord = stagedRecord;
        e.device = device;
        e.inode = inode;
        e.error = 0;
        e.left = nullptr;
        e.step.store(kEntered);
        return;
    }
    throw std::runtime_error("Too many outputs to commit at once");
}

int CommitJournal::Move(std::size_t i, bool last) noexcept
{
    Entry& e = Entries[i];
    const int folder = e.folder;
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat info {};
        if (::fstatat(folder, e.target, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return errno;
            e.step.store(kCreating);
            if (::renameat2(folder, e.staged, folder, e.target, RENAME_NOREPLACE) == 0 ||
                ((errno == EINVAL || errno == ENOSYS) && ::renameat(folder, e.staged, folder, e.target) == 0))
                return 0;
            const int error = errno;
            e.step.store(kEntered);
            if (error == EEXIST)
                continue;  // made meanwhile: kept like any other
            return error;
        }
        if (!S_ISREG(info.st_mode))
            return EEXIST;  // no longer the regular file it was
        e.step.store(kExchanging);
        if (::renameat2(folder, e.staged, folder, e.target, RENAME_EXCHANGE) == 0)
            return 0;
        const int exchangeError = errno;
        e.step.store(kEntered);
        if (exchangeError == ENOENT)
            continue;  // removed meanwhile
        if (exchangeError != EINVAL && exchangeError != ENOSYS && exchangeError != EOPNOTSUPP)
            return exchangeError;
        // A file system that cannot swap: the old file is kept by a second link, or else a copy.
        e.step.store(kBackingUp);
        if (::linkat(folder, e.target, folder, e.backup, 0) != 0) {
            const int linkError = errno;
            if (linkError == ENOENT || linkError == EEXIST) {
                e.step.store(kEntered);  // the backup's name may be another's: never removed
                if (linkError == EEXIST)
                    return EEXIST;
                continue;
            }
            if (last) {
                e.step.store(kReplacing);
                if (::renameat(folder, e.staged, folder, e.target) == 0)
                    return 0;
                const int error = errno;
                e.step.store(kEntered);
                return error;
            }
            if (const int error = CopyBeside(folder, e.target, e.backup); error != 0) {
                e.step.store(kEntered);
                return error;
            }
        }
        if (::renameat(folder, e.staged, folder, e.target) != 0) {
            const int error = errno;
            ::unlinkat(folder, e.backup, 0);
            e.step.store(kEntered);
            return error;
        }
        return 0;
    }
    return EEXIST;
}

void CommitJournal::Undo() noexcept
{
    for (std::size_t i = std::size(Entries); i-- > 0;)
        UndoEntry(Entries[i]);
}

void CommitJournal::Commit() noexcept
{
    committed_ = true;
    Committed.store(true);
    for (Entry& e : Entries)
        DropEntry(e);
}

int CommitJournal::Error(std::size_t i) const
{
    return Entries[i].error;
}

const char* CommitJournal::Left(std::size_t i) const
{
    return Entries[i].left;
}

bool OutputsCommitted()
{
    if (Committed.load())
        return true;
    for (const Entry& e : Entries)
        if (e.step.load() == kReplacing && Moved(e))
            return true;
    return false;
}

void ForgetOutputsCommitted()
{
    Committed.store(false);
}

void AbandonOutputs()
{
    for (std::size_t i = std::size(Entries); i-- > 0;)
        UndoEntry(Entries[i]);
    RemoveStagedFiles();
}

void RemoveReplacedFiles()
{
    for (Entry& e : Entries)
        DropEntry(e);
}
