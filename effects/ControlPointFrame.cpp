/*
 * Places control point times on frames of an item. ControlPointFrame does the arithmetic from an
 * item's in and out points. CurrentItemFrame reads the current item's trim and chooses between
 * that arithmetic and a plain in-point offset. CountPointsInFrames rewrites a list of points into
 * whole frames counted from the effect's start, and on converting slots it keeps one point per
 * frame.
 */
#include "effects/ControlPointFrame.h"

#include <cstdint>

#include "aaf/import/TimelineBuilder.h"
#include "records/ControlPointTime.h"
#include "records/FloatToInt.h"

namespace {

// The sum is taken in 64 bits, so two large ints cannot overflow before FloatToInt converts the
// total.
int AddFrames(int a, int b) { return FloatToInt(static_cast<double>(static_cast<std::int64_t>(a) + b)); }

}  // namespace

int ControlPointFrame(const TrimValues& item, int numerator, int denominator, int editHint)
{
    ControlPointInfo point;
    point.timeNumerator = numerator;
    point.timeDenominator = denominator;
    point.editHint = editHint;
    if (TimedByEditHint(point)) {
        // The length is taken in 64 bits; for example, in 10 and out 20 give 10.
        const std::int64_t length = static_cast<std::int64_t>(item.out) - item.in;
        return AddFrames(item.in, TruncatedOffset(OffsetFromEffectStart(point, length)));
    }
    // With in 10 and out 20, 1/1 gives 19, while 1/2 gives 10 + FloatToInt(0.5 × 10) = 15.
    if (numerator == 1 && denominator == 1)
        return AddFrames(item.out, -1);
    // A time without a denominator is no fraction of the effect: it is taken as its start.
    const auto t = denominator == 0 ? 0.0f : static_cast<float>(static_cast<double>(numerator) / denominator);
    const float span = static_cast<float>(static_cast<std::int64_t>(item.out) - item.in);
    return AddFrames(item.in, FloatToInt(t * span));
}

int CurrentItemFrame(std::pair<int, int>& time, int mode, int editHint)
{
    const auto& items = GlobalTimelineBuilder.ItemStack;
    if (items.empty() || (mode != 1 && mode != 2))
        return -1;
    TrimValues trim;
    GetItemTrimValues(items.front(), trim);
    // Audio times with a Proportional or RelativeFixed hint still go through ControlPointFrame
    // rather than the in-point offset.
    if (mode == 2 || editHint == kProportionalEditHint || editHint == kRelativeFixedEditHint)
        return ControlPointFrame(trim, time.first, time.second, editHint);
    // The caller's numerator is overwritten with the frame, so calling twice with the same pair
    // adds the in point twice.
    time.first = AddFrames(time.first, trim.in);
    return time.first;
}

void CountPointsInFrames(const ComponentContext& effect, std::vector<ControlPointInfo>& points)
{
    for (ControlPointInfo& point : points) {
        if (!TimedByEditHint(point)) {
            point.timeNumerator = FloatToInt(static_cast<double>(effect.OffsetInFrames(point.timeNumerator)));
            continue;
        }
        // Proportional times are frames already; RelativeFixed ones edit units of the slot.
        const int offset = TruncatedOffset(OffsetFromEffectStart(point, effect.length));
        const bool inFrames = point.editHint == kProportionalEditHint;
        // Each converted point gets denominator 1 and no hint, so a later read takes its numerator
        // as a plain frame.
        point.timeNumerator = inFrames ? offset : FloatToInt(static_cast<double>(effect.OffsetInFrames(offset)));
        point.timeDenominator = 1;
        point.editHint = kNoEditHint;
    }
    if (!effect.frames.Converts())
        return;
    std::vector<ControlPointInfo> kept;
    kept.reserve(points.size());
    // Of each run of neighbouring points with equal frames, only the last is kept. For example,
    // frames 3, 3, 4 keep the second 3 and the 4.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (i + 1 == points.size() || points[i + 1].timeNumerator != points[i].timeNumerator)
            kept.push_back(points[i]);
    points = std::move(kept);
}
