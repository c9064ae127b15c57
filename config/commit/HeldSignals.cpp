/*
 * Builds the termination set, with the real-time range read at run time, and blocks it together
 * with the crash signals for as long as an EndingSignalsHeld lives.
 */
#include "config/commit/HeldSignals.h"

sigset_t TerminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kTerminationSignals)
        sigaddset(&set, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        sigaddset(&set, signal);
    return set;
}

EndingSignalsHeld::EndingSignalsHeld()
{
    sigset_t set = TerminationSignals();
    for (int signal : kCrashSignals)
        sigaddset(&set, signal);
    ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld()
{
    ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}
