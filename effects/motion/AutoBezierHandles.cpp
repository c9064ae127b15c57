/*
 * Computes automatic Bezier handles for a run of control points and stores them as fixed-point
 * rationals. AutoBezierHandles reads each point's time in frames and its value, then builds an
 * in-handle (first) and an out-handle (second) for each point as offsets from it. End points
 * follow the slope to their one neighbour, and inner points take the slope across both neighbours,
 * weighted by how evenly they sit between them. StoreFixedPoint turns each handle component into a
 * numerator over a power of ten.
 */
#include "effects/motion/AutoBezierHandles.h"

#include <cmath>
#include <limits>

#include "effects/motion/GraphNumbers.h"
#include "records/ControlPointTime.h"
#include "records/FloatToInt.h"

namespace {

// Each handle reaches 0.4 of the time to the neighbour it points at; e.g. points at frames 10 and
// 20 give handles 4 frames long.
constexpr float kHandleShare = 0.4f;

struct Handle {
    float x = 0;
    float y = 0;
};

// The slope between two points; 0 for points at one time.
float Slope(float rise, float run)
{
    return run == 0.0f ? 0.0f : rise / run;
}

void StoreHandle(const Handle& handle, RationalPoint& point)
{
    // Each component gets its own denominator, so x and y may be scaled by different powers of
    // ten.
    StoreFixedPoint(handle.x, point.xNumerator, point.xDenominator);
    StoreFixedPoint(handle.y, point.yNumerator, point.yDenominator);
}

// A point's time in frames: by its edit hint, else a fraction of the range.
float PointTime(const ControlPointInfo& point, int rangeLength)
{
    if (TimedByEditHint(point))
        return static_cast<float>(OffsetNumber(OffsetFromEffectStart(point, rangeLength)));
    return static_cast<float>(rangeLength) * RationalNumber(point.timeNumerator, point.timeDenominator);
}

}  // namespace

void StoreFixedPoint(float component, std::int32_t& numerator, std::int32_t& denominator)
{
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Six decimal places by default; e.g. 2.5 becomes 2500000/1000000, while 5000.0 times 1000000
    // passes the int32 limit, so the scale drops to 100000, giving 500000000/100000.
    std::int32_t scale = 1000000;
    while (scale > 1 && std::fabs(static_cast<double>(component) * scale) > kLimit)
        scale /= 10;
    numerator = FloatToInt(static_cast<double>(component) * scale);
    denominator = scale;
}

void AutoBezierHandles(std::vector<ControlPointInfo>& points, int rangeLength)
{
    const std::size_t count = points.size();
    if (count == 0)
        return;
    std::vector<float> x(count);
    std::vector<float> v(count);
    for (std::size_t i = 0; i < count; ++i) {
        x[i] = PointTime(points[i], rangeLength);
        v[i] = RationalValueNumber(points[i].value);
    }
    std::vector<Handle> first(count);
    std::vector<Handle> second(count);
    // A lone point has no neighbour: its handles are flat and reach 2/5 of its own time in whole
    // frames by integer division; e.g. time 12 gives 24/5 = 4, so handles at -4 and +4.
    if (count == 1) {
        const long long k = FloatToInt(x[0]);
        const float h = static_cast<float>((2 * k) / 5);
        first[0] = {-h, 0.0f};
        second[0] = {h, 0.0f};
    } else {
        // The first point's handles follow the slope to the second; e.g. times 0 and 10 with
        // values 0 and 5 give h 4 and l 2, so handles (-4,-2) and (4,2).
        const float g = x[1] - x[0];
        const float h = kHandleShare * g;
        const float l = Slope(v[1] - v[0], g) * h;
        first[0] = {-h, -l};
        second[0] = {h, l};
        const std::size_t last = count - 1;
        // back is negative when times rise, so the last point's first handle points back towards
        // the previous point and its second handle forward.
        const float back = kHandleShare * (x[last - 1] - x[last]);
        const float m = Slope(v[last] - v[last - 1], x[last] - x[last - 1]) * back;
        first[last] = {back, m};
        second[last] = {-back, -m};
        for (std::size_t i = 1; i < last; ++i) {
            float w = 0.0f;
            // Only a point on a steady rise or fall gets sloped handles; a peak or a trough stays flat.
            const float halfSpread = std::fabs(v[i + 1] - v[i - 1]) * 0.5f;
            // w is the slope across both neighbours, scaled towards 0 as the point moves from
            // their midpoint to either value; e.g. values 0, 5, 10 give the full slope, and 0, 9,
            // 10 one fifth of it.
            if ((v[i + 1] - v[i]) * (v[i - 1] - v[i]) < 0.0f && halfSpread > 0.0f) {
                const float offMiddle = std::fabs(v[i] - (v[i + 1] + v[i - 1]) * 0.5f);
                w = (1.0f - offMiddle / halfSpread) * Slope(v[i + 1] - v[i - 1], x[i + 1] - x[i - 1]);
            }
            const float before = kHandleShare * (x[i - 1] - x[i]);
            const float after = kHandleShare * (x[i + 1] - x[i]);
            first[i] = {before, w * before};
            second[i] = {after, w * after};
        }
    }
    // Every point becomes a Bezier point with handles set, replacing whatever kind and handles it
    // had.
    for (std::size_t i = 0; i < count; ++i) {
        StoreHandle(first[i], points[i].firstHandle);
        StoreHandle(second[i], points[i].secondHandle);
        points[i].handleFlag = 1;
        points[i].interpolationKind = 2;
    }
}
