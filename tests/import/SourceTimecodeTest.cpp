// A source's start timecode moved on by where the file's slot starts in it: both numbers come from
// the file, and a sum beyond 64 bits is damage rather than a wrap.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "aaf/import/ApplySourceTimecodes.h"

namespace {

MobSourceInfo SourceStartingAt(std::int64_t timecodeFrame, std::int64_t slotStart)
{
    MobInfo physical;
    physical.startTimecode.startFrame = timecodeFrame;
    physical.startTimecode.rateNumerator = 25;
    physical.startTimecode.rateDenominator = 1;
    MobSourceInfo info;
    info.physicalSources.emplace_back(physical);
    info.slot.editRate = {25, 1};
    SourceReference start;
    start.startTime = slotStart;
    info.slot.sourceRefs.push_back(start);
    return info;
}

TEST(SourceTimecode, AStartMovedBeyondSixtyFourBitsIsDamage)
{
    MobSourceInfo info = SourceStartingAt(90000, 250);
    ApplySourceTimecodes(info);
    EXPECT_EQ(info.mob.startTimecode.startFrame, 90250);
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (const auto& [timecode, start] : {std::pair{kMax - 5, std::int64_t{100}},
                                          std::pair{std::numeric_limits<std::int64_t>::min() + 5, std::int64_t{-100}}}) {
        SCOPED_TRACE(timecode);
        MobSourceInfo damaged = SourceStartingAt(timecode, start);
        EXPECT_THROW(ApplySourceTimecodes(damaged), std::runtime_error);
    }
}

}  // namespace
