#include "platform/MappedFiles.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

struct MappedSlot {
    // Set last when a slot is filled and first when it is emptied, so a handler never reads a slot
    // half written.
    std::atomic<bool> used{false};
    std::uintptr_t begin = 0;
    std::size_t size = 0;
    char path[1024] = {};
};

// The AAF file is the only file mapped; a few slots leave room for a file opened while another
// is still mapped.
MappedSlot Slots[4];
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads the flags");

}  // namespace

void RecordMappedFile(const void* data, std::size_t size, const char* path)
{
    for (MappedSlot& slot : Slots) {
        if (slot.used.load())
            continue;
        slot.begin = reinterpret_cast<std::uintptr_t>(data);
        slot.size = size;
        const std::size_t length = path ? std::min(std::strlen(path), sizeof slot.path - 1) : 0;
        std::memcpy(slot.path, path ? path : "", length);
        slot.path[length] = '\0';
        slot.used.store(true);
        return;
    }
}

void ForgetMappedFile(const void* data)
{
    for (MappedSlot& slot : Slots)
        if (slot.used.load() && slot.begin == reinterpret_cast<std::uintptr_t>(data))
            slot.used.store(false);
}

MappedFileInfo MappedFileAt(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const MappedSlot& slot : Slots)
        if (slot.used.load() && at >= slot.begin && at - slot.begin < slot.size)
            return {slot.path, slot.size};
    return {nullptr, 0};
}
