#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// The moves of a commit, kept in fixed slots that a signal handler reaches, so that whatever ends a
// run before its commit point (a failed move, an exception, a signal, a crash) puts back exactly the
// moves made, and nothing ever removes a file the run replaced. Every output is entered, with every
// name its move may need, before the first move; each move writes down what it is about to do
// before it does it, and the files then tell whether it was done: the staged name no longer holds
// the new file once it was.
//
// One commit at a time, on the run's one thread. Nothing from the first Move to Commit allocates or
// throws; the free functions below are async-signal-safe.
class CommitJournal {
public:
    CommitJournal() = default;
    // Puts back every move made (as Undo) unless the commit point was reached, and empties the slots.
    ~CommitJournal();
    CommitJournal(const CommitJournal&) = delete;
    CommitJournal& operator=(const CommitJournal&) = delete;

    // Enters the next output: the staged file staged, holding the new file (device and inode), to
    // replace target in the folder open as folder. The staged file's record (RecordStagedFile) passes
    // to the journal, which from now on removes the file or keeps it. Raises std::runtime_error when
    // the slots are full.
    void Enter(int folder, const std::string& target, const std::string& staged, int stagedRecord, dev_t device,
               ino_t inode);
    // Moves entered output i into place; 0 or the errno, with the target as it was. The file it
    // replaces is kept (at the staged name, or as a second link) until Commit; where only a copy could
    // keep it, the last output (last), which no later failure can undo, is moved without.
    int Move(std::size_t i, bool last) noexcept;
    // Puts back every move made, last first: what each target held before is back, or the target is
    // gone again; staged files never moved are removed.
    void Undo() noexcept;
    // The commit point: every output is in place for good, and the replaced files kept for an undo go.
    void Commit() noexcept;

    // After Undo or Commit: the errno that kept output i from being put back, or its replaced file
    // from being removed (0 when none), and the name beside the target that the replaced file is
    // left under.
    int Error(std::size_t i) const;
    const char* Left(std::size_t i) const;

private:
    bool committed_ = false;
};

// Whether the run is past its commit point: a commit's outputs are in place for good (the point was
// marked, or a last move that kept nothing to undo it by was made). Forgotten at a run's start.
bool OutputsCommitted();
void ForgetOutputsCommitted();

// For a run ended before its commit point: puts back the moves of a commit under way, then removes
// every staged file.
void AbandonOutputs();

// For a run ended past its commit point: removes the replaced files a commit still keeps.
void RemoveReplacedFiles();
