#include "config/commit/StagedFiles.h"

#include <atomic>
#include <iterator>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct StagedSlot {
    // Set last when a slot is filled and cleared first when it is emptied, so a handler never
    // reads a slot half written.
    std::atomic<bool> used{false};
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};

// A run stages two outputs (document and log) and an INI file at a time; the rest is room.
StagedSlot Slots[8];
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads the flags");

std::atomic<bool> Committed{false};

std::atomic<void (*)(int)> TerminationHandler{nullptr};

}  // namespace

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

void SetTerminationHandler(void (*handler)(int))
{
    TerminationHandler.store(handler);
}

TerminationSignalsHeld::TerminationSignalsHeld()
{
    const sigset_t set = TerminationSignals();
    ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

TerminationSignalsHeld::~TerminationSignalsHeld()
{
    ::sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

bool TerminationSignalsHeld::Pending() const
{
    // Linux keeps a blocked signal pending even when its action is to ignore it: only its action
    // tells whether it would have ended the run.
    void (*const handler)(int) = TerminationHandler.load();
    const sigset_t ending = TerminationSignals();
    sigset_t pending;
    if (handler == nullptr || ::sigpending(&pending) != 0)
        return false;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&ending, signal) != 1 || sigismember(&pending, signal) != 1 || sigismember(&saved_, signal) == 1)
            continue;
        struct sigaction action {};
        if (::sigaction(signal, nullptr, &action) == 0 && (action.sa_flags & SA_SIGINFO) == 0 &&
            action.sa_handler == handler)
            return true;
    }
    return false;
}

int RecordStagedFile(int folder, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length > NAME_MAX)
        return -1;
    for (std::size_t i = 0; i < std::size(Slots); ++i) {
        StagedSlot& slot = Slots[i];
        if (slot.used.load())
            continue;
        slot.folder = folder;
        std::memcpy(slot.name, name, length + 1);
        slot.used.store(true);
        return static_cast<int>(i);
    }
    return -1;
}

void ForgetStagedFile(int handle)
{
    if (handle >= 0 && handle < static_cast<int>(std::size(Slots)))
        Slots[handle].used.store(false);
}

void RemoveStagedFiles()
{
    for (StagedSlot& slot : Slots)
        if (slot.used.load())
            (void)::unlinkat(slot.folder, slot.name, 0);
}

void MarkOutputsCommitted()
{
    Committed.store(true);
}

bool OutputsCommitted()
{
    return Committed.load();
}

void ForgetOutputsCommitted()
{
    Committed.store(false);
}
