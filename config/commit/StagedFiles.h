#pragma once

#include <csignal>

// The temporary files the run has staged beside its outputs and not yet moved into place or
// removed, kept where a signal handler may reach them: a run ended by a signal removes them before
// it dies. Each is a name in an open folder, so a path near PATH_MAX is no obstacle.
//
// Recording and forgetting are for the run's one thread; RemoveStagedFiles may be called from a
// signal handler.

// The signals that end a run with its staged files removed: those whose default action ends the
// process and that report no fault of the program's own (SIGPIPE and SIGXFSZ are ignored instead:
// the write fails, as any failed write does), and the real-time signals, SIGRTMIN to SIGRTMAX, whose
// range is known only at run time (TerminationSignals holds them all).
// CommitOutputs holds them back while it moves outputs into place, so that a run dies either
// before its first move or not at all.
inline constexpr int kTerminationSignals[] = {SIGTERM, SIGINT,    SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
                                              SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};

// kTerminationSignals and the real-time signals. Async-signal-safe.
sigset_t TerminationSignals();

// The handler the run takes the termination signals with (set where it installs it). Only a signal
// whose action is this handler ends a run: one ignored, or one a tool loaded with the program
// handles, is no reason to undo a commit.
void SetTerminationHandler(void (*handler)(int));

// The termination signals held back for as long as the object lives, so that a file is never made
// without its record, nor a move made halfway; one that came meanwhile is taken when it goes.
class TerminationSignalsHeld {
public:
    TerminationSignalsHeld();
    ~TerminationSignalsHeld();
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;
    // Whether one that will end the run (its action the termination handler) came since, and was
    // not held back before.
    bool Pending() const;

private:
    sigset_t saved_;
};

// Records the staged file name (at most 255 bytes) in the folder open as folder. Returns the handle
// to forget it by, or -1 when every slot is taken (the file is then not removed on a signal).
int RecordStagedFile(int folder, const char* name);
void ForgetStagedFile(int handle);

// Removes every staged file recorded. Async-signal-safe: unlinkat alone.
void RemoveStagedFiles();

// The run's commit point: CommitOutputs marks it, with the termination signals held back, once its
// outputs are in place for good, and a run reaches it once, as the last thing it does to its
// outputs: nothing after it may fail the run. From then on the run has succeeded, and a termination
// signal no longer ends it. A run forgets it at its start. OutputsCommitted may be called from a
// signal handler.
void MarkOutputsCommitted();
bool OutputsCommitted();
void ForgetOutputsCommitted();
