#pragma once

#include <cstdint>

#include "records/ControlPointInfo.h"

// The edit hints a control point's time is read by; any other hint keeps the reading its consumer
// gives a point without one.
inline constexpr std::int32_t kNoEditHint = 0;
inline constexpr std::int32_t kProportionalEditHint = 1;
inline constexpr std::int32_t kRelativeFixedEditHint = 4;

// A time from the effect's start, exact: numerator over a positive denominator.
struct PointOffset {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

// Whether the point's edit hint says how its time counts (RelativeFixed or Proportional).
bool TimedByEditHint(const ControlPointInfo& point);

// The time from the effect's start of a point TimedByEditHint, for an effect of length frames:
// RelativeFixed counts edit units of the effect's slot (frames but on a slot that counts samples);
// Proportional runs from the effect's first frame (0) to its last (1), so its time is
// t x (length - 1) frames. A zero denominator is the effect's start.
PointOffset OffsetFromEffectStart(const ControlPointInfo& point, std::int64_t length);

// The offset cut to whole units toward zero, held to the int range.
int TruncatedOffset(const PointOffset& offset);

// The offset rounded down to whole units, held to the int range.
int FlooredOffset(const PointOffset& offset);

// The offset as a number (for curves that work in floating point).
double OffsetNumber(const PointOffset& offset);
