#pragma once

#include <csignal>

// The signals that end a run, and holding them back where a file would otherwise be made without
// the record that lets a handler remove it.

// Those whose default action ends the process and that report no fault of the program's own
// (SIGPIPE and SIGXFSZ are ignored instead: the write fails, as any failed write does), and the
// real-time signals, SIGRTMIN to SIGRTMAX, whose range is known only at run time
// (TerminationSignals holds them all). A run ended by one dies of it, with nothing of it left.
inline constexpr int kTerminationSignals[] = {SIGTERM, SIGINT,    SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
                                              SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};

// A crash: a fault of the program, an abort, a trap, or a call a seccomp filter refuses; one sent by
// another process ends the run as the crash would.
inline constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// kTerminationSignals and the real-time signals. Async-signal-safe.
sigset_t TerminationSignals();

// The termination and crash signals held back for as long as the object lives; one that came
// meanwhile is taken when it goes. (A fault of the program's own while held kills it outright.)
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t saved_;
};
