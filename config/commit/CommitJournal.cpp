#include "config/commit/CommitJournal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <stdexcept>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "config/commit/OutputPaths.h"
#include "platform/StandardError.h"

namespace {

// What an entry holds: a staged file, or what its move is about to do, or did, written before the call
// that does it. From kEntered on, the entry is a commit's.
enum Step : int {
    kFree,       // nothing
    kStaged,     // a staged file its output removes or enters
    kEntered,    // nothing tried yet, or found not done
    kCreating,   // the target was missing: the staged file takes its name
    kExchanging, // the staged file and the target swap names: the replaced file waits at the staged name
    kBackingUp,  // the replaced file is kept at the backup name (a second link or a copy) before the
                 // staged file replaces it
    kReplacing,  // the staged file replaces the target with nothing kept: no undo
    kSettled,    // undone, or its replaced file dropped
};

// What kept an entry from settling as it should, as it is told: the output named after what, and
// where files are left beside it, after note.
struct Trouble {
    const char* what;
    const char* note;
};
constexpr Trouble kNotPutBack{"Unable to put back the file replaced at", " (it is left beside it as \""};
constexpr Trouble kNewNotRemoved{"Unable to remove the new output", nullptr};
constexpr Trouble kReplacedNotRemoved{"Unable to remove the file replaced at", " (it is left beside it as \""};
constexpr Trouble kMoveUnknown{"Unable to tell whether the output was moved into",
                               " (nothing was put back; left beside it: \""};

struct Entry {
    // Set last when an entry is filled, so a handler never reads one half written.
    std::atomic<int> step{kFree};
    // The step's call was made: set right after it, so that only a signal between the two makes a
    // handler ask the files.
    std::atomic<bool> made{false};
    int folder = -1;
    int file = -1;     // the staged file, open until the entry settles
    dev_t device = 0;  // its numbers, which hold while it is open
    ino_t inode = 0;
    int error = 0;     // what kept the entry from settling as it should: the errno, the trouble,
    const Trouble* trouble = nullptr;  // and the names files are left under
    const char* left = nullptr;
    const char* alsoLeft = nullptr;
    char path[PATH_MAX] = {};  // the output as the host named it
    char target[NAME_MAX + 1] = {};
    char staged[NAME_MAX + 1] = {};
    char backup[NAME_MAX + 1] = {};
};

// A run stages a document and a log at most; the rest is room.
Entry Entries[8];
std::atomic<bool> Committed{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler reads the steps");

// What a name in e's folder holds: the staged file (ours), or the errno of the look (ENOENT: nothing).
struct Look {
    bool ours = false;
    int error = 0;
};

Look LookAt(const Entry& e, const char* name)
{
    struct stat info {};
    if (::fstatat(e.folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return {false, errno};
    return {info.st_dev == e.device && info.st_ino == e.inode, 0};
}

enum class Made { kNo, kYes, kCannotTell };

// Whether the move under way was made, by which name holds the staged file: still the staged name,
// or the target; the staged name gone says so too, but for a swap, which leaves it holding the
// replaced file. Where neither tells, the errno that kept them from it goes to *error.
Made Judge(const Entry& e, int* error)
{
    const int step = e.step.load();
    if (e.made.load())
        return Made::kYes;
    if (step == kEntered)
        return Made::kNo;
    const Look staged = LookAt(e, e.staged);
    if (staged.ours)
        return Made::kNo;
    const Look target = LookAt(e, e.target);
    if (target.ours || (staged.error == ENOENT && step != kExchanging))
        return Made::kYes;
    *error = staged.error != 0 && staged.error != ENOENT ? staged.error : target.error != 0 ? target.error : ENOENT;
    return Made::kCannotTell;
}

void Copy(char* to, std::size_t size, const std::string& from)
{
    if (from.size() >= size)
        throw std::runtime_error("The name \"" + from + "\" is longer than a folder takes");
    std::memcpy(to, from.c_str(), from.size() + 1);
}

void SetTrouble(Entry& e, const Trouble& trouble, int error, const char* left, const char* alsoLeft = nullptr)
{
    e.trouble = &trouble;
    e.left = left;
    e.alsoLeft = alsoLeft;
    e.error = error;
}

void CloseFile(Entry& e)
{
    if (e.file >= 0)
        ::close(std::exchange(e.file, -1));
}

int RenameBack(const Entry& e, const char* from)
{
    return ::renameat(e.folder, from, e.folder, e.target) == 0 ? 0 : errno;
}

// Puts back entry e's move, or removes its staged file where the move was never made; what kept it
// from that is written down in e.
void UndoEntry(Entry& e)
{
    const int step = e.step.load();
    if (step < kEntered || step == kSettled)
        return;
    e.error = 0;
    int error = 0;
    const Made made = Judge(e, &error);
    if (made == Made::kNo) {
        if (step == kBackingUp)
            (void)::unlinkat(e.folder, e.backup, 0);
        e.step.store(kEntered);
        // Closed first: a file system that keeps an open file's removed name (NFS) leaves nothing.
        CloseFile(e);
        (void)::unlinkat(e.folder, e.staged, 0);
        e.step.store(kSettled);
        return;
    }
    // The staged name holds the replaced file now, or nothing, or no one can tell.
    if (made == Made::kCannotTell) {
        // Nothing is moved on a guess: the staged name holds the new file, the replaced one or
        // nothing, and a backup the replaced file.
        SetTrouble(e, kMoveUnknown, error, e.staged, step == kBackingUp ? e.backup : nullptr);
        CloseFile(e);
        e.step.store(kSettled);
        return;
    }
    e.made.store(true);
    switch (step) {
    case kCreating: {
        // Only the file this run made: one put there since is someone else's.
        const Look target = LookAt(e, e.target);
        if (target.ours && ::unlinkat(e.folder, e.target, 0) != 0)
            SetTrouble(e, kNewNotRemoved, errno, nullptr);
        else if (!target.ours && target.error != 0 && target.error != ENOENT)
            SetTrouble(e, kNewNotRemoved, target.error, nullptr);
        break;
    }
    case kExchanging:
        if (const int failed = RenameBack(e, e.staged); failed != 0)
            SetTrouble(e, kNotPutBack, failed, e.staged);
        break;
    case kBackingUp:
        if (const int failed = RenameBack(e, e.backup); failed != 0)
            SetTrouble(e, kNotPutBack, failed, e.backup);
        break;
    default: break;  // kReplacing: final once made
    }
    CloseFile(e);
    e.step.store(kSettled);
}

// The commit stands: the replaced file entry e kept for an undo goes.
void DropEntry(Entry& e)
{
    const int step = e.step.load();
    if (step < kEntered || step == kSettled)
        return;
    CloseFile(e);
    e.error = 0;
    const char* kept = step == kExchanging ? e.staged : step == kBackingUp ? e.backup : nullptr;
    if (kept != nullptr && ::unlinkat(e.folder, kept, 0) != 0)
        SetTrouble(e, kReplacedNotRemoved, errno, kept);
    e.step.store(kSettled);
}

// Tells what kept entry e from settling, piece by piece, through tell; nothing when nothing did.
template <typename Tell>
void TellTrouble(const Entry& e, Tell&& tell)
{
    if (e.error == 0 || e.trouble == nullptr)
        return;
    const char* reason = ::strerrordesc_np(e.error);
    tell(e.trouble->what);
    tell(" \"");
    tell(e.path);
    tell("\": ");
    tell(reason != nullptr ? reason : "Unknown error");
    if (e.left != nullptr && e.trouble->note != nullptr) {
        tell(e.trouble->note);
        tell(e.left);
        if (e.alsoLeft != nullptr) {
            tell("\", \"");
            tell(e.alsoLeft);
        }
        tell("\")");
    }
}

// Names on standard error, a line each, what kept an entry from settling: for a run that ends without
// another word on it (a signal, or past the commit point).
void WriteTroubles()
{
    for (const Entry& e : Entries) {
        if (e.error == 0)
            continue;
        TellTrouble(e, WriteStandardError);
        WriteStandardError("\n");
    }
}

void DropAll()
{
    for (Entry& e : Entries)
        DropEntry(e);
    WriteTroubles();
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

int RecordStagedFile(int folder, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length > NAME_MAX)
        return -1;
    for (std::size_t i = 0; i < std::size(Entries); ++i) {
        Entry& e = Entries[i];
        if (e.step.load() != kFree)
            continue;
        e.folder = folder;
        std::memcpy(e.staged, name, length + 1);
        e.error = 0;
        e.step.store(kStaged);
        return static_cast<int>(i);
    }
    return -1;
}

void ForgetStagedFile(int slot)
{
    if (slot >= 0 && slot < static_cast<int>(std::size(Entries)) && Entries[slot].step.load() == kStaged)
        Entries[slot].step.store(kFree);
}

CommitJournal::~CommitJournal()
{
    if (!committed_)
        Undo();
    for (Entry& e : Entries) {
        if (e.step.load() < kEntered)
            continue;
        CloseFile(e);
        e.step.store(kFree);
    }
}

void CommitJournal::Enter(int slot, const std::string& path, const std::string& target, int stagedFile)
{
    Entry& e = Entries[slot];
    struct stat info {};
    if (::fstat(stagedFile, &info) != 0)
        throw std::runtime_error("Unable to look at the file written for \"" + path + "\": " + std::strerror(errno));
    Copy(e.target, sizeof e.target, target);
    // The backup name is made now, so the move makes none; a name too long for it is short.
    const std::string staged = e.staged;
    Copy(e.backup, sizeof e.backup, TemporaryName(staged.size() + 7 <= NAME_MAX ? staged + "." : "aaf2xmeml."));
    // Only told: a path longer than the system takes is cut.
    const std::size_t length = std::min(path.size(), sizeof e.path - 1);
    std::memcpy(e.path, path.data(), length);
    e.path[length] = '\0';
    e.file = stagedFile;
    e.device = info.st_dev;
    e.inode = info.st_ino;
    e.made.store(false);
    e.step.store(kEntered);
}

int CommitJournal::Move(int slot, bool last) noexcept
{
    Entry& e = Entries[slot];
    const int folder = e.folder;
    // The call of the step set last is made: written down at once.
    const auto made = [&e] {
        e.made.store(true);
        return 0;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat info {};
        if (::fstatat(folder, e.target, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return errno;
            e.step.store(kCreating);
            if (::renameat2(folder, e.staged, folder, e.target, RENAME_NOREPLACE) == 0 ||
                ((errno == EINVAL || errno == ENOSYS) && ::renameat(folder, e.staged, folder, e.target) == 0))
                return made();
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
            return made();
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
                    return made();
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
        return made();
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
    DropAll();
}

std::string CommitJournal::Failure(int slot) const
{
    std::string failure;
    TellTrouble(Entries[slot], [&failure](const char* piece) { failure += piece; });
    return failure;
}

bool OutputsCommitted()
{
    if (Committed.load())
        return true;
    for (const Entry& e : Entries) {
        int error = 0;
        if (e.step.load() == kReplacing && Judge(e, &error) == Made::kYes)
            return true;
    }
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
    for (const Entry& e : Entries)
        if (e.step.load() == kStaged)
            (void)::unlinkat(e.folder, e.staged, 0);
    WriteTroubles();
}

void RemoveReplacedFiles()
{
    DropAll();
}
