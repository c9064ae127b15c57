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

}  // namespace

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
