/*
 * Turns a control point's stored time into an exact fraction from the effect's start, then into an
 * int by truncating or flooring, or into a double.
 */
#include "records/ControlPointTime.h"

#include <algorithm>
#include <limits>

namespace {

int HeldToInt(std::int64_t value)
{
    // Clamps instead of wrapping: a quotient of 3000000000 becomes INT_MAX.
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

bool TimedByEditHint(const ControlPointInfo& point)
{
    return point.editHint == kProportionalEditHint || point.editHint == kRelativeFixedEditHint;
}

PointOffset OffsetFromEffectStart(const ControlPointInfo& point, std::int64_t length)
{
    std::int64_t numerator = point.timeNumerator;
    std::int64_t denominator = point.timeDenominator;
    // A zero denominator yields the default offset 0/1.
    if (denominator == 0)
        return {};
    // Moves the sign to the numerator so FlooredOffset can rely on a positive denominator: 1/-2
    // becomes -1/2.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Both factors fit 32 bits, so the product fits 64.
    if (point.editHint == kProportionalEditHint)
        numerator *= length > 1 ? std::min<std::int64_t>(length - 1, std::numeric_limits<std::int32_t>::max()) : 0;
    // Proportional 1/2 on a 101-frame effect gives 100/2, 50 frames; a length of 0 or 1 gives 0.
    // Other hints keep the stored fraction.
    return {numerator, denominator};
}

int TruncatedOffset(const PointOffset& offset) { return HeldToInt(offset.numerator / offset.denominator); }

int FlooredOffset(const PointOffset& offset)
{
    std::int64_t quotient = offset.numerator / offset.denominator;
    // Division truncates toward zero, so an inexact negative quotient steps down one: -7/2 gives
    // -3, then -4, where TruncatedOffset keeps -3.
    if (offset.numerator % offset.denominator != 0 && offset.numerator < 0)
        --quotient;
    return HeldToInt(quotient);
}

double OffsetNumber(const PointOffset& offset)
{
    return static_cast<double>(offset.numerator) / static_cast<double>(offset.denominator);
}
