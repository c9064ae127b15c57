#include "aaf/import/ApplySourceTimecodes.h"

#include <stdexcept>
#include <string>

#include "aaf/import/EditRateConversion.h"

void ApplySourceTimecodes(MobSourceInfo& out)
{
    const std::int64_t startTime = out.slot.sourceRefs.empty() ? 0 : out.slot.sourceRefs.front().startTime;
    const MobInfo* source = nullptr;
    if (!out.physicalSources.empty())
        source = &out.physicalSources.front().mob;
    else if (!out.tapeSources.empty())
        source = &out.tapeSources.front().tape.mob;
    if (source != nullptr) {
        out.mob.startTimecode = source->startTimecode;
        out.mob.otherTimecodes = source->otherTimecodes;
    }
    // The start counts in the file slot's edit units. Samples (a sound file) move the timecode on by
    // the frames they last at the timecode's own rate, read whole: a time of day in samples passes
    // 32 bits after some twelve hours at 48 kHz.
    Timecode& start = out.mob.startTimecode;
    const EditUnitConverter toTimecodeFrames =
        SlotToFrames(out.slot.editRate, SlotInfo::EditRate{start.rateNumerator, start.rateDenominator});
    const std::int64_t offset =
        toTimecodeFrames.Converts() ? toTimecodeFrames.Frame(startTime) : static_cast<std::int32_t>(startTime);
    // Both come from the file; a sum beyond 64 bits is damage, never a wrap.
    std::int64_t moved = 0;
    if (__builtin_add_overflow(start.startFrame, offset, &moved))
        throw std::runtime_error("A source timecode of " + std::to_string(start.startFrame) + " frames moved on by " +
                                 std::to_string(offset) + " is beyond what the document holds: the AAF file is damaged");
    start.startFrame = moved;
}
