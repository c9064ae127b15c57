#pragma once

#include <cstddef>
#include <string>

// The temporary files the run stages beside its outputs, and the moves of the commit that puts them
// in place, kept in one table of fixed slots that a signal handler reaches: whatever ends a run before
// its commit point (a failed move, an exception, a signal, a crash) removes the staged files and puts
// back exactly the moves made, and nothing ever removes a file the run replaced. Each is a name in an
// open folder, so a path near PATH_MAX is no obstacle. Every output is entered, with every name its
// move may need, before the first move; each move writes down what it is about to do before it does
// it, and the files then tell whether it was done: which name holds the new file. A call that reports
// failure is judged so too, for a file system may act and still report an error (NFS retransmitting a
// request whose reply was lost, a FUSE daemon that errs after acting).
// The new file stays open until its entry settles, so its inode number is the one it had when it was
// entered even where a file system numbers a file anew each time it reads it in (FAT, exFAT, FUSE).
// Where the file system cannot tell which name holds it, nothing is moved on a guess: the entry is
// left as it is and named. What an entry leaves beside its output (a file it could not put back or
// remove) is told on standard error once, by TellCommitTroubles or a signal's handler.
//
// One commit at a time, on the run's one thread. Nothing from the first Move to Commit allocates or
// throws; AbandonOutputs, RemoveReplacedFiles and OutputsCommitted are async-signal-safe.

// A run stages a document and a log at most; the rest is room.
inline constexpr std::size_t kStagedFileSlots = 8;

// Records the staged file name (at most 255 bytes) just made in the folder open as folder. Returns
// its slot, for a commit to enter or for RemoveStagedFile, or -1 when every slot is taken.
int RecordStagedFile(int folder, const char* name);
// Removes the staged file in slot, which its owner has closed, and frees the slot; one that cannot be
// removed is kept to be told. Nothing for a slot a commit entered, which is the commit's.
void RemoveStagedFile(int slot);

class CommitJournal {
public:
    CommitJournal() = default;
    // Puts back every move made (as Undo) unless the commit point was reached, and frees the slots.
    ~CommitJournal();
    CommitJournal(const CommitJournal&) = delete;
    CommitJournal& operator=(const CommitJournal&) = delete;

    // Enters the staged file in slot, open as stagedFile (flushed), to replace target in its folder;
    // path is the output as the host named it, for what is told of it. The slot and the descriptor
    // pass to the journal, which from now on closes the one and removes the file or keeps it. Raises
    // std::runtime_error when a name is too long for the folder; both are then still the caller's.
    void Enter(int slot, const std::string& path, const std::string& target, int stagedFile);
    // Moves the output entered index-th into place; 0 or the errno, with the target as it was. The
    // file it replaces is kept (at the staged name, or as a second link) until Commit; where only a
    // copy could keep it, the last output (last), which no later failure can undo, is moved without.
    int Move(std::size_t index, bool last) noexcept;
    // Puts back every move made: what each target held before is back, or the target is gone again;
    // staged files entered but never moved are removed.
    void Undo() noexcept;
    // The commit point: every output is in place for good, and the replaced files kept for an undo go.
    void Commit() noexcept;

private:
    int slots_[kStagedFileSlots] = {};
    std::size_t entered_ = 0;
    bool committed_ = false;
};

// Whether the run is past its commit point: a commit's outputs are in place for good (the point was
// marked, or a last move that kept nothing to undo it by was made).
bool OutputsCommitted();
// For a run's start: forgets an earlier run's commit point and what it had to tell.
void ForgetEarlierCommits();

// Names on standard error, a line each, what commits and removals left beside the outputs (a file
// not put back or not removed, a move no one can tell was made): each once, whoever tells it.
void TellCommitTroubles();

// For a run ended before its commit point: puts back the moves of a commit under way and removes every
// staged file; what is left is named on standard error.
void AbandonOutputs();

// For a run ended past its commit point: removes the replaced files a commit still keeps; one that
// cannot be removed is named on standard error.
void RemoveReplacedFiles();
