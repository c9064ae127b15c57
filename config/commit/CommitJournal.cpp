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

// An entry's steps, each written down before the call that takes it, and what each means:
//   kFree        nothing
//   kStaged      a staged file, open and closed by its output, which removes it (kFree) or enters it
//   kEntered     the commit's from now on, the staged file open as `file`; nothing moved yet
//   kCreating    the target was missing: the staged file takes its name (a rename that replaces
//                nothing, or a second link and the staged name removed, or a plain rename)
//   kExchanging  the staged file and the target swap names: the replaced file waits at the staged name
//   kBackingUp   the replaced file is being kept at the backup name, by a second link of it
//                (`backupFile` holds it, O_PATH) or a copy (`backupFile` is the copy); nothing moved
//   kReplacing   the staged file replaces the target, the replaced file kept at the backup name or, for
//                the last output with nothing kept, replaced for good (the commit point once made)
//   kSettled     undone, dropped, or left and named; its files closed; a trouble waits to be told
// A step whose call was not made because the target changed meanwhile is tried again from kEntered.
enum Step : int { kFree, kStaged, kEntered, kCreating, kExchanging, kBackingUp, kReplacing, kSettled };

bool InCommit(int step) { return step >= kEntered && step < kSettled; }
bool Moving(int step) { return step == kCreating || step == kExchanging || step == kReplacing; }

// What came of a call: written once, when the call returns or by a handler that meets it in flight.
enum Verdict : int { kInFlight, kMade, kNotMade, kCannotTell };

struct Outcome {
    std::atomic<int> verdict{kNotMade};
    // Why it was not made (the call's errno, kStagedFileGone), or why the files could not tell (the
    // look's errno). Written before the verdict, which a handler reads first.
    int cause = 0;
};

// What kept an entry from settling as it should, as it is told: the output named after what, and
// where files are left beside it (after beside, "it" or the file a link names), each after as.
struct Trouble {
    const char* what;
    const char* beside;
    const char* as;
};
constexpr Trouble kNotPutBack{"Unable to put back the file replaced at", " (it is left beside ", " as \""};
constexpr Trouble kNewNotRemoved{"Unable to remove the new output", " (left beside ", ": \""};
constexpr Trouble kReplacedNotRemoved{"Unable to remove the file replaced at", " (it is left beside ", " as \""};
constexpr Trouble kMoveUnknown{"Unable to tell whether the output was moved into",
                               " (nothing was put back; left beside ", ": \""};
constexpr Trouble kNotRemoved{"Unable to remove what the run wrote beside", " (left beside ", ": \""};
constexpr Trouble kMadeUnknown{"Unable to tell whether the run made the file beside", " (left beside ", ": \""};

struct Entry {
    // Set last when an entry is filled, so a handler never reads one half written.
    std::atomic<int> step{kFree};
    Outcome move;  // of the step's move (kCreating, kExchanging, kReplacing)
    Outcome keep;  // of keeping the replaced file at the backup name
    std::atomic<bool> told{false};  // its trouble
    int folder = -1;
    int file = -1;        // the staged file, open until the entry settles
    int backupFile = -1;  // what the backup name is to hold, open: the target's file (a link) or the copy
    const Trouble* trouble = nullptr;  // what kept the entry from settling as it should, the errno or
    int error = 0;                     // reason, and the names files are left under
    const char* left[2] = {};
    char path[PATH_MAX] = {};     // the output as the host named it
    char through[PATH_MAX] = {};  // the file it names through a link; empty where it is no link
    char target[kLongestName + 1] = {};
    char staged[kLongestName + 1] = {};
    char backup[kLongestName + 1] = {};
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

// Judges the call of step by the files. A move is made where the target holds the run's file (a swap:
// and the staged name does not, holding the replaced one); the backup, where its name holds what was to
// be kept there. The staged name is looked at first: a move made late, as a server may carry out a
// request the client gave up on, is then at worst found not made and its staged file removed, which
// leaves it nothing to move. The run's file at neither name was removed by another program.
int Judge(const Entry& e, int step, int* cause)
{
    if (step == kBackingUp) {
        const Look backup = LookAt(e, e.backup, e.backupFile);
        if (backup.ours)
            return kMade;
        if (backup.error == 0 || backup.error == ENOENT)
            return kNotMade;  // nothing there, or another's file, which is never the run's to remove
        *cause = backup.error;
        return kCannotTell;
    }
    const Look staged = LookAt(e, e.staged, e.file);
    if (staged.ours && step != kCreating)
        return kNotMade;
    const Look target = LookAt(e, e.target, e.file);
    if (target.ours)
        return kMade;  // for a second link, the staged name holds it too
    if (staged.ours)
        return kNotMade;
    for (const int error : {staged.error, target.error}) {
        if (error != 0 && error != ENOENT) {
            *cause = error;
            return kCannotTell;
        }
    }
    *cause = kStagedFileGone;
    return kNotMade;
}

// Writes down what came of a call, unless a handler that met it in flight did so first: the verdict
// that stands.
int Conclude(Outcome& outcome, int verdict, int cause)
{
    outcome.cause = cause;
    int expected = kInFlight;
    outcome.verdict.compare_exchange_strong(expected, verdict);
    return outcome.verdict.load();
}

// The verdict of the call of step whose outcome is given; one still in flight (a handler came while
// it was made) is judged by the files now, and written down for whoever reads it next.
int VerdictOf(Entry& e, Outcome& outcome, int step)
{
    if (const int verdict = outcome.verdict.load(); verdict != kInFlight)
        return verdict;
    int cause = 0;
    const int judged = Judge(e, step, &cause);
    return Conclude(outcome, judged, cause);
}

// Writes step down for entry e, makes its call and writes down what came of it: made where the call
// succeeded, else as the files tell. 0 where made, else the cause.
template <typename Call>
int Take(Entry& e, int step, Call call)
{
    Outcome& outcome = step == kBackingUp ? e.keep : e.move;
    // In flight before the step is stored: a handler that reads the step never finds an earlier
    // call's verdict.
    outcome.verdict.store(kInFlight);
    e.step.store(step);
    int cause = call() == 0 ? 0 : errno;
    const int judged = cause == 0 ? kMade : Judge(e, step, &cause);
    return Conclude(outcome, judged, cause) == kMade ? 0 : outcome.cause;
}

bool NotMade(const Outcome& outcome)
{
    return outcome.verdict.load() == kNotMade;
}

// Removes name from e's folder: 0 once it is gone (whatever the call reported), else the errno.
int Remove(const Entry& e, const char* name)
{
    if (::unlinkat(e.folder, name, 0) == 0)
        return 0;
    const int error = errno;
    return Gone(e, name) ? 0 : error;
}

// Renames the replaced file back over the target from the name that kept it, only while the target
// holds the run's new file: one another program put there is never replaced (but for what it puts
// there within the moment between the look and the rename). 0 once it is back, else the errno or
// kOutputChanged.
int RenameBack(const Entry& e, const char* from)
{
    const Look before = LookAt(e, e.target, e.file);
    if (!before.ours)
        return before.error == 0 || before.error == ENOENT ? kOutputChanged : before.error;
    if (::renameat(e.folder, from, e.folder, e.target) == 0)
        return 0;
    const int error = errno;
    const Look after = LookAt(e, e.target, e.file);
    return after.error == 0 && !after.ours && Gone(e, from) ? 0 : error;
}

void CloseFiles(Entry& e)
{
    for (int* fd : {&e.file, &e.backupFile})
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

// Puts back entry e's move, or removes its files where the move was never made, as the verdicts
// written down say; what kept it from that is written down in e.
void UndoEntry(Entry& e)
{
    // The step is read before its verdicts: read first, a verdict could be an earlier step's.
    const int step = e.step.load();
    if (!InCommit(step))
        return;
    // The backup name: the run's own (made), nothing of the run's, or a file no one can tell is its
    // own, which is named and never removed.
    const int kept = step >= kBackingUp ? VerdictOf(e, e.keep, kBackingUp) : kNotMade;
    const char* doubtful = kept == kCannotTell ? e.backup : nullptr;
    const int moved = Moving(step) ? VerdictOf(e, e.move, step) : kNotMade;
    if (moved == kCannotTell) {
        // Nothing is moved on a guess: the staged name holds the new file, the replaced one or
        // nothing, and a backup the replaced file.
        Settle(e, &kMoveUnknown, e.move.cause, e.staged, kept != kNotMade ? e.backup : nullptr);
        return;
    }
    if (moved == kNotMade) {
        // The target is as it was: what the run made beside it goes, the staged name unless another
        // program removed the run's file from it.
        const bool stagedGone = Moving(step) && e.move.cause == kStagedFileGone;
        // Closed first: a file system that keeps an open file's removed name (NFS) leaves nothing.
        CloseFiles(e);
        const int stagedError = stagedGone ? 0 : Remove(e, e.staged);
        const int backupError = kept == kMade ? Remove(e, e.backup) : 0;
        if (stagedError != 0 || backupError != 0)
            Settle(e, &kNotRemoved, stagedError != 0 ? stagedError : backupError, stagedError != 0 ? e.staged : nullptr,
                   backupError != 0 ? e.backup : doubtful);
        else
            Settle(e, &kMadeUnknown, doubtful != nullptr ? e.keep.cause : 0, doubtful);
        return;
    }
    if (step == kCreating) {
        // Only the file this run made: one put there since is someone else's. A second link of it
        // still at the staged name goes too.
        const Look target = LookAt(e, e.target, e.file);
        const bool linked = LookAt(e, e.staged, e.file).ours;
        const int failed = target.ours ? Remove(e, e.target) : target.error != ENOENT ? target.error : 0;
        const int stagedError = linked ? Remove(e, e.staged) : 0;
        Settle(e, failed != 0 ? &kNewNotRemoved : &kNotRemoved, failed != 0 ? failed : stagedError, e.staged);
        return;
    }
    // A swap keeps the replaced file at the staged name, a backup at the backup name; a replacement
    // with nothing kept is final once made.
    const char* keptAt = step == kExchanging ? e.staged : kept == kMade ? e.backup : nullptr;
    Settle(e, &kNotPutBack, keptAt != nullptr ? RenameBack(e, keptAt) : 0, keptAt);
}

// The commit stands: the replaced file entry e kept for an undo goes.
void DropEntry(Entry& e)
{
    const int step = e.step.load();
    if (!InCommit(step))
        return;
    const char* keptAt =
        step == kExchanging ? e.staged : step == kReplacing && e.keep.verdict.load() == kMade ? e.backup : nullptr;
    CloseFiles(e);
    Settle(e, &kReplacedNotRemoved, keptAt != nullptr ? Remove(e, keptAt) : 0, keptAt);
}

// Names on standard error, a line each, what kept entries from settling as they should, each once. A
// handler runs with every signal held; the main thread holds the ending ones around it.
void WriteTroubles()
{
    for (Entry& e : Entries) {
        if (e.step.load() != kSettled || e.trouble == nullptr || e.told.exchange(true))
            continue;
        for (const char* piece : {e.trouble->what, " \"", static_cast<const char*>(e.path), "\": ", CommitReason(e.error)})
            WriteStandardError(piece);
        if (e.left[0] != nullptr) {
            WriteStandardError(e.trouble->beside);
            const bool link = e.through[0] != '\0';
            for (const char* piece : {link ? "\"" : "it", link ? static_cast<const char*>(e.through) : "",
                                      link ? "\"" : "", e.trouble->as, e.left[0]})
                WriteStandardError(piece);
            if (e.left[1] != nullptr) {
                WriteStandardError("\", \"");
                WriteStandardError(e.left[1]);
            }
            WriteStandardError("\")");
        }
        WriteStandardError("\n");
    }
}

// Copies the target into a new file at the backup name, which stays open as e.backupFile; 0 or the
// errno.
int CopyBeside(Entry& e)
{
    const int from = ::openat(e.folder, e.target, O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return errno;
    struct stat info {};
    int error = ::fstat(from, &info) == 0 ? 0 : errno;
    if (error == 0) {
        // Written down as it is made, so that an undo finds it the run's own. A create reported failed
        // whose name is there all the same may have made it: named, never removed.
        const EndingSignalsHeld held;
        e.backupFile = ::openat(e.folder, e.backup, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
        error = e.backupFile < 0 ? errno : 0;
        e.keep.cause = error;
        e.keep.verdict.store(error == 0 ? kMade : Gone(e, e.backup) ? kNotMade : kCannotTell);
    }
    while (error == 0) {
        const ssize_t n = ::sendfile(e.backupFile, from, nullptr, 1 << 30);
        if (n < 0 && errno != EINTR)
            error = errno;
        if (n == 0)
            break;
    }
    ::close(from);
    // The copy stays open; a duplicate's close reports what a file system tells only at close.
    const int duplicate = error == 0 ? ::fcntl(e.backupFile, F_DUPFD_CLOEXEC, 0) : 0;
    if (error == 0 && (duplicate < 0 || ::close(duplicate) != 0))
        error = errno;
    return error;
}

bool CannotSwap(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

bool CannotLink(int error)
{
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// Into a missing target, never over a file that appears there meanwhile: a rename that refuses to
// replace one, or else a second link, which fails where the name is taken, and the staged name
// removed. A plain rename only where the file system has neither (exFAT, FAT).
int IntoMissingTarget(Entry& e)
{
    int error = Take(e, kCreating, [&e] {
        return ::renameat2(e.folder, e.staged, e.folder, e.target, RENAME_NOREPLACE);
    });
    if (!NotMade(e.move) || !CannotSwap(error))
        return error;
    error = Take(e, kCreating, [&e] { return ::linkat(e.folder, e.staged, e.folder, e.target, 0); });
    if (error == 0)
        return Remove(e, e.staged);
    if (!NotMade(e.move) || !CannotLink(error))
        return error;
    return Take(e, kCreating, [&e] { return ::renameat(e.folder, e.staged, e.folder, e.target); });
}

// A file system that cannot swap: the replaced file is kept at the backup name by a second link or
// else a copy, then the staged file replaces it; where only a copy could keep it, the last output is
// moved without.
int BackUpAndReplace(Entry& e, bool last)
{
    // The target's file, held so that the backup name is told to hold it.
    e.backupFile = ::openat(e.folder, e.target, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (e.backupFile < 0)
        return errno;
    int error = Take(e, kBackingUp, [&e] { return ::linkat(e.folder, e.target, e.folder, e.backup, 0); });
    if (error != 0 && !NotMade(e.keep))
        return error;
    if (error != 0) {
        // No link of ours: the backup name holds nothing, or another's file, which is never removed.
        ::close(std::exchange(e.backupFile, -1));
        if (error == ENOENT || error == EEXIST)
            return error;  // the target went meanwhile: tried again
        if (!last && (error = CopyBeside(e)) != 0)
            return error;
    }
    return Take(e, kReplacing, [&e] { return ::renameat(e.folder, e.staged, e.folder, e.target); });
}

// Fills a free slot for the file name in folder beside the output at path; -1 when none is free.
int Record(int folder, const char* name, const char* path, const char* through, int step)
{
    if (std::strlen(name) > kLongestName)
        return -1;
    const auto copy = [](char* to, std::size_t size, const char* from) {
        const std::size_t length = std::min(std::strlen(from), size - 1);
        std::memcpy(to, from, length);
        to[length] = '\0';
    };
    for (std::size_t i = 0; i < std::size(Entries); ++i) {
        Entry& e = Entries[i];
        if (e.step.load() != kFree)
            continue;
        e.folder = folder;
        e.file = e.backupFile = -1;
        copy(e.staged, sizeof e.staged, name);
        // Only told: a path longer than the system takes is cut.
        copy(e.path, sizeof e.path, path);
        copy(e.through, sizeof e.through, through);
        e.trouble = nullptr;
        e.error = 0;
        e.left[0] = e.left[1] = nullptr;
        e.move.verdict.store(kNotMade);
        e.keep.verdict.store(kNotMade);
        e.told.store(false);
        e.step.store(step);
        return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

const char* CommitReason(int error)
{
    switch (error) {
    case kStagedFileGone: return "another program removed the file the run wrote beside it";
    case kOutputChanged: return "another program replaced or removed the new output meanwhile";
    default: break;
    }
    const char* reason = ::strerrordesc_np(error);
    return reason != nullptr ? reason : "Unknown error";
}

int RecordStagedFile(int folder, const char* name, const char* path, const char* through)
{
    return Record(folder, name, path, through, kStaged);
}

void RecordDoubtfulFile(int folder, const char* name, const char* path, const char* through, int error)
{
    const EndingSignalsHeld held;
    if (const int slot = Record(folder, name, path, through, kStaged); slot >= 0)
        Settle(Entries[slot], &kMadeUnknown, error, Entries[slot].staged);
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

void CommitJournal::Enter(int slot, const std::string& target, int stagedFile)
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
            const int error = IntoMissingTarget(e);
            if (error == EEXIST && NotMade(e.move))
                continue;  // made meanwhile: kept like any other
            return error;
        }
        if (!S_ISREG(info.st_mode))
            return EEXIST;  // no longer the regular file it was
        int error = Take(e, kExchanging, [&e] {
            return ::renameat2(e.folder, e.staged, e.folder, e.target, RENAME_EXCHANGE);
        });
        if (NotMade(e.move) && CannotSwap(error))
            error = BackUpAndReplace(e, last);
        if (error == ENOENT && NotMade(e.move) && e.keep.verdict.load() != kMade)
            continue;  // removed meanwhile, with nothing kept of it
        return error;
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
    // A last output that replaced its file with nothing kept is in place for good once made.
    for (Entry& e : Entries) {
        if (e.step.load() == kReplacing && e.keep.verdict.load() != kMade &&
            VerdictOf(e, e.move, kReplacing) == kMade)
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
