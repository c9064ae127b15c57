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

#include "config/commit/HeldSignals.h"
#include "config/commit/OutputPaths.h"
#include "platform/StandardError.h"

namespace {

// What an entry holds: a staged file, or what its move is about to do, or did, written before the call
// that does it. The steps an entry goes through:
//   kFree -> kStaged -> kFree (removed by its output) or kEntered (a commit's from then on)
//   kEntered -> kCreating (the target is missing) or kExchanging (a swap)
//   kExchanging -> kBackingUp -> kReplacing (no swap: a backup first, or for the last output none)
//   any of them -> another attempt where the files show the call was not made and the target changed
//   kStaged..kReplacing -> kSettled (undone, dropped, or left and named) -> kFree (at the journal's
//   end, or once what was left is told)
// A step stays as it is when its call fails: the undo judges it by the files, as a signal's handler does.
enum Step : int {
    kFree,       // nothing
    kStaged,     // a staged file its output removes or enters
    kEntered,    // nothing tried yet
    kCreating,   // the target was missing: the staged file takes its name
    kExchanging, // the staged file and the target swap names: the replaced file waits at the staged name
    kBackingUp,  // the replaced file is being kept at the backup name (a second link or a copy); the
                 // staged file has not moved
    kReplacing,  // the staged file replaces the target, the replaced file kept at the backup name or,
                 // with nothing kept, for good
    kSettled,    // undone, or its replaced file dropped; a trouble waits to be told
};

bool InCommit(int step)
{
    return step >= kEntered && step < kSettled;
}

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
constexpr Trouble kNotRemoved{"Unable to remove what the run wrote beside", " (left beside it: \""};

struct Entry {
    // Set last when an entry is filled, so a handler never reads one half written.
    std::atomic<int> step{kFree};
    // The step's call was made: set right after it (or once the files showed it), so that only a
    // signal between the two makes a handler ask the files.
    std::atomic<bool> made{false};
    std::atomic<bool> told{false};  // its trouble
    int folder = -1;
    int file = -1;  // the staged file, open until the entry settles
    int kept = -1;  // what the backup name is to hold, open: the target's file (a link) or the copy
    const Trouble* trouble = nullptr;  // what kept the entry from settling as it should, the errno,
    int error = 0;                     // and the names files are left under
    const char* left[2] = {};
    char path[PATH_MAX] = {};  // the output as the host named it
    char target[NAME_MAX + 1] = {};
    char staged[NAME_MAX + 1] = {};
    char backup[NAME_MAX + 1] = {};
};

Entry Entries[kStagedFileSlots];
std::atomic<bool> Committed{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler reads the steps");

// What a name in e's folder holds: the file open as fd (ours), or the errno of the look (ENOENT:
// nothing). The open file's numbers hold while it is open, whatever the file system.
struct Look {
    bool ours = false;
    int error = 0;
};

Look LookAt(const Entry& e, const char* name, int fd)
{
    struct stat info {}, open {};
    if (::fstatat(e.folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return {false, errno};
    return {fd >= 0 && ::fstat(fd, &open) == 0 && info.st_dev == open.st_dev && info.st_ino == open.st_ino, 0};
}

bool Gone(const Entry& e, const char* name)
{
    return LookAt(e, name, -1).error == ENOENT;
}

enum class Made { kNo, kYes, kCannotTell };

// Whether the move under way was made, by which name holds the staged file: still the staged name,
// or the target; the staged name gone says so too, but for a swap, which leaves it holding the
// replaced file. Where neither tells, the errno that kept them from it goes to *error.
Made Judge(const Entry& e, int* error)
{
    const int step = e.step.load();
    if (step == kEntered || step == kBackingUp)
        return Made::kNo;  // no move under way
    if (e.made.load())
        return Made::kYes;
    const Look staged = LookAt(e, e.staged, e.file);
    if (staged.ours)
        return Made::kNo;
    const Look target = LookAt(e, e.target, e.file);
    if (target.ours || (staged.error == ENOENT && step != kExchanging))
        return Made::kYes;
    *error = staged.error != 0 && staged.error != ENOENT ? staged.error : target.error != 0 ? target.error : ENOENT;
    return Made::kCannotTell;
}

// Whether the backup name holds what the run kept there (the target's file linked, or its copy);
// a name that holds nothing or another's file is not the run's to remove, nor is any before the run
// kept something for it.
Made BackupMade(const Entry& e, int* error)
{
    if (e.kept < 0)
        return Made::kNo;
    const Look backup = LookAt(e, e.backup, e.kept);
    if (backup.ours)
        return Made::kYes;
    if (backup.error == 0 || backup.error == ENOENT)
        return Made::kNo;
    *error = backup.error;
    return Made::kCannotTell;
}

// Removes name from e's folder: 0 once it is gone (whatever the call reported), else the errno.
int Remove(const Entry& e, const char* name)
{
    if (::unlinkat(e.folder, name, 0) == 0)
        return 0;
    const int error = errno;
    return Gone(e, name) ? 0 : error;
}

// Renames the replaced file back over the target from the name that kept it: 0 once it is back
// (the kept name gone, the new file no longer at the target), else the errno.
int RenameBack(const Entry& e, const char* from)
{
    if (::renameat(e.folder, from, e.folder, e.target) == 0)
        return 0;
    const int error = errno;
    const Look target = LookAt(e, e.target, e.file);
    return target.error == 0 && !target.ours && Gone(e, from) ? 0 : error;
}

void CloseFiles(Entry& e)
{
    for (int* fd : {&e.file, &e.kept})
        if (*fd >= 0)
            ::close(std::exchange(*fd, -1));
}

// Settles entry e, with what kept it from settling as it should where error is not 0: the names of
// files left beside the output, of those a look does not find gone.
void Settle(Entry& e, const Trouble* trouble = nullptr, int error = 0, const char* left = nullptr,
            const char* alsoLeft = nullptr)
{
    CloseFiles(e);
    if (error != 0) {
        std::size_t named = 0;
        for (const char* name : {left, alsoLeft})
            if (name != nullptr && !Gone(e, name))
                e.left[named++] = name;
        e.trouble = trouble;
        e.error = error;
    }
    e.step.store(kSettled);
}

// Puts back entry e's move, or removes its files where the move was never made; what kept it from
// that is written down in e.
void UndoEntry(Entry& e)
{
    const int step = e.step.load();
    if (!InCommit(step))
        return;
    int error = 0;
    const Made made = Judge(e, &error);
    if (made == Made::kCannotTell) {
        // Nothing is moved on a guess: the staged name holds the new file, the replaced one or
        // nothing, and a backup the replaced file.
        Settle(e, &kMoveUnknown, error, e.staged, e.kept >= 0 ? e.backup : nullptr);
        return;
    }
    if (made == Made::kNo) {
        // The target is as it was: what the run made beside it goes, a backup only where it is ours.
        int backupError = 0;
        const Made backup = BackupMade(e, &backupError);
        // Closed first: a file system that keeps an open file's removed name (NFS) leaves nothing.
        CloseFiles(e);
        if (backup == Made::kYes)
            backupError = Remove(e, e.backup);
        const int stagedError = Remove(e, e.staged);
        Settle(e, &kNotRemoved, stagedError != 0 ? stagedError : backupError, stagedError != 0 ? e.staged : nullptr,
               backupError != 0 ? e.backup : nullptr);
        return;
    }
    if (step == kCreating) {
        // Only the file this run made: one put there since is someone else's.
        const Look target = LookAt(e, e.target, e.file);
        const int failed = target.ours ? Remove(e, e.target) : target.error != ENOENT ? target.error : 0;
        Settle(e, &kNewNotRemoved, failed);
        return;
    }
    // A swap keeps the replaced file at the staged name, a backup at the backup name; a replacement
    // with nothing kept is final once made.
    const char* kept = step == kExchanging ? e.staged : e.kept >= 0 ? e.backup : nullptr;
    Settle(e, &kNotPutBack, kept != nullptr ? RenameBack(e, kept) : 0, kept);
}

// The commit stands: the replaced file entry e kept for an undo goes.
void DropEntry(Entry& e)
{
    const int step = e.step.load();
    if (!InCommit(step))
        return;
    const char* kept = step == kExchanging ? e.staged : step == kReplacing && e.kept >= 0 ? e.backup : nullptr;
    CloseFiles(e);
    Settle(e, &kReplacedNotRemoved, kept != nullptr ? Remove(e, kept) : 0, kept);
}

// Names on standard error, a line each, what kept entries from settling as they should, each once. A
// handler runs with every signal held; the main thread holds the ending ones around it.
void WriteTroubles()
{
    for (Entry& e : Entries) {
        if (e.step.load() != kSettled || e.trouble == nullptr || e.told.exchange(true))
            continue;
        const char* reason = ::strerrordesc_np(e.error);
        const char* const pieces[] = {e.trouble->what, " \"", e.path, "\": ",
                                      reason != nullptr ? reason : "Unknown error"};
        for (const char* piece : pieces)
            WriteStandardError(piece);
        if (e.left[0] != nullptr && e.trouble->note != nullptr) {
            WriteStandardError(e.trouble->note);
            WriteStandardError(e.left[0]);
            if (e.left[1] != nullptr) {
                WriteStandardError("\", \"");
                WriteStandardError(e.left[1]);
            }
            WriteStandardError("\")");
        }
        WriteStandardError("\n");
    }
}

// What a step's call came to, as the files tell it: made (error 0), or the errno the call reported,
// with whether the files show it was not made (else no one can tell, and nothing more is tried).
struct Outcome {
    int error = 0;
    bool notMade = false;
};

// Makes the call of step for entry e, written down first, and judges a failed one by the files.
template <typename Call>
Outcome Take(Entry& e, int step, Call call)
{
    e.made.store(false);
    e.step.store(step);
    if (call() == 0) {
        e.made.store(true);
        return {};
    }
    const int error = errno;
    int lookError = 0;
    const Made made = step == kBackingUp ? BackupMade(e, &lookError) : Judge(e, &lookError);
    if (made == Made::kYes) {
        e.made.store(true);
        return {};
    }
    return {error, made == Made::kNo};
}

Outcome IntoMissingTarget(Entry& e)
{
    Outcome created = Take(e, kCreating, [&e] {
        return ::renameat2(e.folder, e.staged, e.folder, e.target, RENAME_NOREPLACE);
    });
    if (created.notMade && (created.error == EINVAL || created.error == ENOSYS))
        created = Take(e, kCreating, [&e] { return ::renameat(e.folder, e.staged, e.folder, e.target); });
    return created;
}

// Copies the target into a new file at the backup name, which stays open as e.kept; 0 or the errno.
int CopyBeside(Entry& e)
{
    const int from = ::openat(e.folder, e.target, O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    struct stat info {};
    int error = ::fstat(from, &info) == 0 ? 0 : errno;
    if (error == 0) {
        // Recorded as it is made, so that an undo finds it the run's own.
        const EndingSignalsHeld held;
        e.kept = ::openat(e.folder, e.backup, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
        error = e.kept < 0 ? errno : 0;
    }
    while (error == 0) {
        const ssize_t n = ::sendfile(e.kept, from, nullptr, 1 << 30);
        if (n < 0 && errno != EINTR)
            error = errno;
        if (n == 0)
            break;
    }
    ::close(from);
    // The copy stays open; a duplicate's close reports what a file system tells only at close.
    const int duplicate = error == 0 ? ::fcntl(e.kept, F_DUPFD_CLOEXEC, 0) : 0;
    if (error == 0 && (duplicate < 0 || ::close(duplicate) != 0))
        error = errno;
    return error;
}

// A file system that cannot swap: the replaced file is kept at the backup name by a second link or
// else a copy, then the staged file replaces it; where only a copy could keep it, the last output is
// moved without.
Outcome BackUpAndReplace(Entry& e, bool last)
{
    // The target's file, held so that the backup name is told to hold it.
    e.kept = ::openat(e.folder, e.target, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (e.kept < 0)
        return {errno, true};
    const Outcome linked = Take(e, kBackingUp, [&e] { return ::linkat(e.folder, e.target, e.folder, e.backup, 0); });
    if (linked.error != 0 && !linked.notMade)
        return linked;
    if (linked.error != 0) {
        // No link of ours: the backup name holds nothing, or another's file, which is never removed.
        ::close(std::exchange(e.kept, -1));
        if (linked.error == ENOENT || linked.error == EEXIST)
            return linked;  // the target went meanwhile: tried again
        if (!last) {
            if (const int error = CopyBeside(e); error != 0)
                return {error, true};
        }
    }
    return Take(e, kReplacing, [&e] { return ::renameat(e.folder, e.staged, e.folder, e.target); });
}

bool CannotSwap(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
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
        e.file = -1;
        e.kept = -1;
        std::memcpy(e.staged, name, length + 1);
        e.trouble = nullptr;
        e.error = 0;
        e.left[0] = e.left[1] = nullptr;
        e.made.store(false);
        e.told.store(false);
        e.step.store(kStaged);
        return static_cast<int>(i);
    }
    return -1;
}

void RemoveStagedFile(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(std::size(Entries)))
        return;
    Entry& e = Entries[slot];
    const EndingSignalsHeld held;
    if (e.step.load() != kStaged)
        return;
    if (const int error = Remove(e, e.staged); error != 0)
        Settle(e, &kNotRemoved, error, e.staged);
    else
        e.step.store(kFree);
}

CommitJournal::~CommitJournal()
{
    if (!committed_)
        Undo();
    // An entry with a trouble stays until it is told.
    for (std::size_t i = 0; i < entered_; ++i) {
        Entry& e = Entries[slots_[i]];
        if (e.step.load() == kSettled && e.trouble == nullptr)
            e.step.store(kFree);
    }
}

void CommitJournal::Enter(int slot, const std::string& path, const std::string& target, int stagedFile)
{
    Entry& e = Entries[slot];
    const auto copy = [](char* to, std::size_t size, const std::string& from) {
        if (from.size() >= size)
            throw std::runtime_error("The name \"" + from + "\" is longer than a folder takes");
        std::memcpy(to, from.c_str(), from.size() + 1);
    };
    copy(e.target, sizeof e.target, target);
    // The backup name is made now, so the move makes none; a name too long for it is short.
    const std::string staged = e.staged;
    copy(e.backup, sizeof e.backup, TemporaryName(staged.size() + 7 <= NAME_MAX ? staged + "." : "aaf2xmeml."));
    // Only told: a path longer than the system takes is cut.
    const std::size_t length = std::min(path.size(), sizeof e.path - 1);
    std::memcpy(e.path, path.data(), length);
    e.path[length] = '\0';
    e.file = stagedFile;
    slots_[entered_++] = slot;
    e.step.store(kEntered);
}

int CommitJournal::Move(std::size_t index, bool last) noexcept
{
    Entry& e = Entries[slots_[index]];
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat info {};
        if (::fstatat(e.folder, e.target, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return errno;
            const Outcome created = IntoMissingTarget(e);
            if (created.notMade && created.error == EEXIST)
                continue;  // made meanwhile: kept like any other
            return created.error;
        }
        if (!S_ISREG(info.st_mode))
            return EEXIST;  // no longer the regular file it was
        Outcome moved = Take(e, kExchanging, [&e] {
            return ::renameat2(e.folder, e.staged, e.folder, e.target, RENAME_EXCHANGE);
        });
        if (moved.notMade && CannotSwap(moved.error))
            moved = BackUpAndReplace(e, last);
        if (moved.notMade && moved.error == ENOENT && e.kept < 0)
            continue;  // removed meanwhile, with nothing kept of it
        return moved.error;
    }
    return EEXIST;
}

void CommitJournal::Undo() noexcept
{
    // Each entry settles whole before a handler may look at it: one redone would tell a false trouble.
    for (std::size_t i = entered_; i-- > 0;) {
        const EndingSignalsHeld held;
        UndoEntry(Entries[slots_[i]]);
    }
}

void CommitJournal::Commit() noexcept
{
    committed_ = true;
    Committed.store(true);
    for (std::size_t i = 0; i < entered_; ++i) {
        const EndingSignalsHeld held;
        DropEntry(Entries[slots_[i]]);
    }
}

bool OutputsCommitted()
{
    if (Committed.load())
        return true;
    for (const Entry& e : Entries) {
        int error = 0;
        if (e.step.load() == kReplacing && e.kept < 0 && Judge(e, &error) == Made::kYes)
            return true;
    }
    return false;
}

void ForgetEarlierCommits()
{
    Committed.store(false);
    for (Entry& e : Entries)
        if (e.step.load() == kSettled)
            e.step.store(kFree);
}

void TellCommitTroubles()
{
    const EndingSignalsHeld held;
    WriteTroubles();
    for (Entry& e : Entries)
        if (e.step.load() == kSettled)
            e.step.store(kFree);
}

void AbandonOutputs()
{
    for (std::size_t i = std::size(Entries); i-- > 0;)
        UndoEntry(Entries[i]);
    for (Entry& e : Entries)
        if (e.step.load() == kStaged)
            Settle(e, &kNotRemoved, Remove(e, e.staged), e.staged);
    WriteTroubles();
}

void RemoveReplacedFiles()
{
    for (Entry& e : Entries)
        DropEntry(e);
    WriteTroubles();
}
