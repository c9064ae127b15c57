#include "run/SignalHandling.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "config/commit/CommitJournal.h"
#include "config/commit/HeldSignals.h"
#include "platform/MappedFiles.h"
#include "platform/StandardError.h"
#include "run/Converter.h"

namespace {

// Only what a signal handler may call from here on.

// Lets the signal's default action end the process: at once for one that was sent, or when the
// faulting access is made again once the handler returns. A trap or a call a seccomp filter refused
// is not made again, so those end it at once too.
void TakeDefaultAction(int signal, const siginfo_t* info)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    if (info == nullptr || info->si_code <= 0 || signal == SIGTRAP || signal == SIGSYS) {
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::raise(signal);
    }
}

void EndBySignal(int signal)
{
    // Past the commit point the run has succeeded and its outputs are the new ones: dying of the
    // signal would tell the host otherwise. The run goes on to its exit, which is near; a write it
    // waits in (to a pipe nobody reads) is cut short rather than restarted.
    if (OutputsCommitted())
        return;
    AbandonOutputs();
    // The host learns how the run ended: the process dies of the signal it was sent.
    TakeDefaultAction(signal, nullptr);
    ::_exit(128 + signal);
}

// A fault of the program (or an abort, an allocator's among them) ends it as the fault it is, with
// nothing of the run left: the moves of a commit under way are put back and the staged files go
// first. Past the commit point nothing the run does can undo its success, and the run ends as the
// success it is, with no replaced file left beside its outputs.
void OnCrash(int signal, siginfo_t* info, void*)
{
    if (OutputsCommitted()) {
        RemoveReplacedFiles();
        ::_exit(kExitSuccess & 0xff);
    }
    AbandonOutputs();
    TakeDefaultAction(signal, info);
}

void OnBusError(int signal, siginfo_t* info, void* context)
{
    const MappedFileInfo file = !OutputsCommitted() && info != nullptr && info->si_code > 0 ? MappedFileAt(info->si_addr)
                                                                                            : MappedFileInfo{};
    if (file.path == nullptr) {
        // Not a page of the AAF file: a fault like any other.
        OnCrash(signal, info, context);
        return;
    }
    struct stat now {};
    const bool shrank = ::stat(file.path, &now) != 0 || static_cast<std::size_t>(now.st_size) < file.size;
    WriteStandardError("ERROR: Unable to translate correctly\nThe AAF file \"");
    WriteStandardError(file.path);
    WriteStandardError(shrank ? "\" shrank while it was read\n" : "\" could not be read while it was converted\n");
    // After the failure, what could not be put back or removed.
    AbandonOutputs();
    ::_exit(255);
}

// Where the crash handlers run: a stack overflow leaves no room on the stack that overflowed.
alignas(16) char CrashStack[64 * 1024];

}  // namespace

void InstallSignalHandling()
{
    // Every handler runs with every signal held: one that undoes a commit is never cut short by another.
    struct sigaction end {};
    end.sa_handler = EndBySignal;
    sigfillset(&end.sa_mask);
    // Only where the default action would end the run: one ignored stays ignored, and one a tool
    // loaded with the program handles (a profiler's SIGPROF) stays its own.
    const sigset_t termination = TerminationSignals();
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (sigismember(&termination, signal) == 1 && ::sigaction(signal, nullptr, &current) == 0 &&
            (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL)
            ::sigaction(signal, &end, nullptr);
    }

    // A stack of its own for the crash handlers, unless one is set already (a sanitizer's).
    stack_t alternate {};
    if (::sigaltstack(nullptr, &alternate) == 0 && (alternate.ss_flags & SS_DISABLE) != 0) {
        alternate.ss_sp = CrashStack;
        alternate.ss_size = sizeof CrashStack;
        alternate.ss_flags = 0;
        ::sigaltstack(&alternate, nullptr);
    }
    struct sigaction bus {};
    bus.sa_sigaction = OnBusError;
    bus.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigfillset(&bus.sa_mask);
    ::sigaction(SIGBUS, &bus, nullptr);
    // The other crashes, where their action is the default (a sanitizer keeps its own).
    struct sigaction crash = bus;
    crash.sa_sigaction = OnCrash;
    for (int signal : kCrashSignals) {
        if (signal == SIGBUS)
            continue;
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
            current.sa_handler == SIG_DFL)
            ::sigaction(signal, &crash, nullptr);
    }

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
    // Standard output or error may be a pipe nobody reads: a write there fails, and the run's
    // outcome and outputs are what they would be with the pipe read.
    ::sigaction(SIGPIPE, &ignore, nullptr);
}
