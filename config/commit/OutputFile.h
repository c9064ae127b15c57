#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

// An output the run writes: its bytes go to a temporary file beside the target, which a commit moves
// into place; a run that does not commit leaves the target as it was and removes the temporary file
// (also when a signal ends it). A character device is written in place. Paths are file-system bytes;
// any text encoding goes.
class OutputFile {
public:
    // Resolves the target once, through links: the folder that holds the file to replace stays open,
    // and the temporary file and the commit work on it and the name from then on. Raises
    // std::runtime_error when the target may not be written (see PathKind in OutputPaths.h).
    explicit OutputFile(std::string target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file (opens the device); raises when it cannot. A run resolves all its
    // targets before it opens any, so a path such as /proc/self/fd/3 names what it named when the
    // run began, never another output's temporary file.
    void Open();

    const std::string& target() const { return target_; }
    // The open descriptor the bytes go to.
    int descriptor() const { return fd_; }
    // Writes every byte; false on a failed write (a full disk, a file-size limit).
    bool Write(std::string_view bytes);
    // Why the last write failed; empty when none did.
    std::string WriteError() const;
    // Sets the bytes written so far on their way to the disk without waiting for them, so that
    // the commit's flush waits less, and the flushes of a run's outputs overlap. The commit still waits.
    void StartWriteBack();
    // CommitOutputs of this output alone, for a run that writes no other.
    void Commit();

private:
    friend void CommitOutputs(std::span<OutputFile* const> outputs);

    void Sync();
    void Discard();

    std::string target_;
    int folder_ = -1;       // the folder that holds the resolved target; -1 for a device
    std::string name_;      // the resolved target's name in folder_
    std::string through_;   // the resolved target, where target_ is a link to it
    mode_t mode_ = 0;       // what the replacement's permissions will be
    std::string staged_;    // the temporary file's name in folder_; empty when written in place, or
                            // once a commit took it over
    int slot_ = -1;         // its slot in the commit's table, where a signal handler finds it
    int fd_ = -1;
    int writeErrno_ = 0;
};

// Moves the outputs into place, all or none; a run calls it once, for all its outputs, as the last
// step that may fail it (it marks the commit point). Every file is flushed to the disk before the first
// move. The moves happen while the outputs' folders are locked against other runs committing there
// (so two runs on the same outputs leave one run's set), through a CommitJournal: a failure, an
// exception or a signal after a move puts back what the earlier moves replaced, or removes what they
// created. Raises std::runtime_error on failure, every target as it was but for what the journal
// keeps for TellCommitTroubles to name. Past the commit point nothing fails: a replaced file that
// cannot be removed is named so too.
void CommitOutputs(std::span<OutputFile* const> outputs);

// Called with the target before each output is moved into place; a non-zero errno it returns fails
// that move as a failed rename would. Empty in a run; tests set it to fail a chosen commit.
extern std::function<int(const std::string& target)> OutputMoveFault;
