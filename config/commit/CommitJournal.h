#pragma once

#include <cstddef>
#include <string>

// The temporary files the run stages beside its outputs, and the moves of the commit that puts them
// in place, kept in one table of fixed slots that a signal handler reaches.
//
// The promise: whatever ends a run before its commit point (a failed move, an exception, a signal, a
// crash) removes the staged files and puts back exactly the moves made; nothing removes or replaces a
// file that is not the run's own; what is left beside an output is named on standard error, once.
//
// How: every output is entered, with every name its move may need, before the first move. Each step
// is written down before its call, and what came of the call (made, not made, or no one can tell) is
// written down once: from the call's own result, or, where it reports failure, from which name holds
// the new file, which stays open until its entry settles (so its inode number holds even where a file
// system numbers a file anew each time it reads it in: FAT, exFAT, FUSE). Only a call still in flight
// when a handler comes is judged by a look then. The undo, the commit and OutputsCommitted act on what
// was written down, never on a second look. Where the files cannot tell, nothing is moved on a guess.
//
// Who frees a slot: its output, for a staged file it removed; the journal's end, for a settled entry
// with nothing to tell; TellCommitTroubles (or a run's start, ForgetEarlierCommits) for the rest.
//
// One commit at a time, on the run's one thread. Nothing from the first Move to Commit allocates or
// throws. A handler may call AbandonOutputs, RemoveReplacedFiles and OutputsCommitted: they are
// async-signal-safe.

// A run stages a document and a log at most; the rest is room (and for files a create left, maybe).
inline constexpr std::size_t kStagedFileSlots = 8;

// The longest name a folder takes: 255 UTF-16 units (exFAT, FAT, NTFS) of up to three bytes each.
// NAME_MAX counts the bytes of Linux's own file systems; the file system refuses what it does not take.
inline constexpr std::size_t kLongestName = 765;

// Reasons of a failed move that no errno says; CommitReason gives their words.
inline constexpr int kStagedFileGone = -1;  // another program removed the file the run staged
inline constexpr int kOutputChanged = -2;   // another program replaced or removed the new output
// The words of an errno or of one of the reasons above. Async-signal-safe.
const char* CommitReason(int error);

// Records the staged file name just made in the folder open as folder, for the output at path, which
// names it through a link to through (empty when it is no link): files are left beside through.
// Returns its slot, for a commit to enter or for RemoveStagedFile, or -1 when every slot is taken.
int RecordStagedFile(int folder, const char* name, const char* path, const char* through);
// Removes the staged file in slot, which its owner has closed, and frees the slot; one that cannot be
// removed is kept to be told. Nothing for a slot a commit entered, which is the commit's.
void RemoveStagedFile(int slot);
// Names a file that a create reported failed left at name (the file system may have made it and
// still reported error): nothing proves it the run's, so it is told and never removed.
void RecordDoubtfulFile(int folder, const char* name, const char* path, const char* through, int error);

class CommitJournal {
public:
    CommitJournal() = default;
    // Puts back every move made (as Undo) unless the commit point was reached, and frees the slots.
    ~CommitJournal();
    CommitJournal(const CommitJournal&) = delete;
    CommitJournal& operator=(const CommitJournal&) = delete;

    // Enters the staged file in slot, open as stagedFile (flushed), to replace target in its folder.
    // The slot and the descriptor pass to the journal, which from now on closes the one and removes
    // the file or keeps it. Raises std::runtime_error when a name is longer than any folder takes;
    // both are then still the caller's.
    void Enter(int slot, const std::string& target, int stagedFile);
    // Moves the output entered index-th into place; 0, or the errno or reason, with the target as it
    // was. The file it replaces is kept (at the staged name, or as a second link) until Commit; where
    // only a copy could keep it, the last output (last), which no later failure can undo, is moved
    // without.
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
