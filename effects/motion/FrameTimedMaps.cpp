#include "effects/motion/FrameTimedMaps.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

#include "records/ControlPointTime.h"

namespace {

bool FitsInt32(long long value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// Whether an exact time n/d (d > 0) lies outside [0, end].
bool Outside(long long n, long long d, long long end) { return n < 0 || n > end * d; }

// Sets the point's time to n/d, reduced; a fraction too fine for 32 bits loses its last digits,
// not its size.
void SetTimeFraction(ControlPointInfo& point, long long n, long long d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const long long divisor = std::gcd(n, d);
    if (divisor > 1) {
        n /= divisor;
        d /= divisor;
    }
    while (!FitsInt32(n) || !FitsInt32(d)) {
        n /= 2;
        d /= 2;
    }
    point.timeNumerator = static_cast<std::int32_t>(n);
    point.timeDenominator = static_cast<std::int32_t>(d == 0 ? 1 : d);
}

}  // namespace

void ReadFrameTimedMap(std::vector<ControlPointInfo>& points, int componentLength)
{
    if (componentLength <= 0)
        return;
    std::vector<ControlPointInfo> inside;
    inside.reserve(points.size());
    for (ControlPointInfo& point : points) {
        if (!TimedByEditHint(point)) {
            // A fraction of the component; a zero denominator is its start.
            long long n = point.timeNumerator;
            long long d = point.timeDenominator;
            if (d < 0) {
                n = -n;
                d = -d;
            }
            if (d == 0 || !Outside(n, d, 1))
                inside.push_back(point);
            continue;
        }
        const PointOffset offset = OffsetFromEffectStart(point, componentLength);
        if (Outside(offset.numerator, offset.denominator, componentLength))
            continue;
        // Within [0, length] frames, the offset's denominator is the point's own, below 2^31.
        SetTimeFraction(point, offset.numerator, offset.denominator * componentLength);
        point.editHint = kNoEditHint;
        inside.push_back(point);
    }
    points = std::move(inside);
}
