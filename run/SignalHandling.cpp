#include "run/SignalHandling.h"

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "config/StagedFiles.h"
#include "platform/MappedFiles.h"
#include "run/Converter.h"

namespace {

// Only what a signal handler may call from here on.

void WriteError(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void EndBySignal(int signal)
{
    // Past the commit point the run has succeeded and its outputs are the new ones: dying of the
    // signal would tell the host otherwise. The run goes on to its exit, which is near; a write it
    // waits in (to a pipe nobody reads) is cut short rather than restarted.
    if (OutputsCommitted())
        return;
    RemoveStagedFiles();
    // The host learns how the run ended: the process dies of the signal it was sent.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void OnBusError(int signal, siginfo_t* info, void*)
{
    // Past the commit point nothing the run does can undo its success, and a fault there would
    // only come again: the run ends as the success it is.
    if (OutputsCommitted())
        ::_exit(kExitSuccess & 0xff);
    const MappedFileInfo file = info != nullptr && info->si_code > 0 ? MappedFileAt(info->si_addr) : MappedFileInfo{};
    if (file.path == nullptr) {
        // Not a page of the AAF file: a fault of the program, which the default action reports
        // once the faulting access is made again (or the signal sent again, when it came from kill).
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(signal, &standard, nullptr);
        if (info == nullptr || info->si_code <= 0)
            ::raise(signal);
        return;
    }
    RemoveStagedFiles();
    struct stat now {};
    const bool shrank = ::stat(file.path, &now) != 0 || static_cast<std::size_t>(now.st_size) < file.size;
    WriteError("ERROR: Unable to translate correctly\nThe AAF file \"");
    WriteError(file.path);
    WriteError(shrank ? "\" shrank while it was read\n" : "\" could not be read while it was converted\n");
    ::_exit(255);
}

}  // namespace

void InstallSignalHandling()
{
    struct sigaction end {};
    end.sa_handler = EndBySignal;
    sigemptyset(&end.sa_mask);
    for (int signal : kTerminationSignals)
        sigaddset(&end.sa_mask, signal);
    // Only where the default action would end the run: one ignored stays ignored, and one a tool
    // loaded with the program handles (a profiler's SIGPROF) stays its own.
    for (int signal : kTerminationSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            ::sigaction(signal, &end, nullptr);
    }

    struct sigaction bus {};
    bus.sa_sigaction = OnBusError;
    bus.sa_flags = SA_SIGINFO;
    sigfillset(&bus.sa_mask);
    ::sigaction(SIGBUS, &bus, nullptr);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
    // Standard output or error may be a pipe nobody reads: a write there fails, and the run's
    // outcome and outputs are what they would be with the pipe read.
    ::sigaction(SIGPIPE, &ignore, nullptr);
}
