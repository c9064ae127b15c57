#include "effects/motion/GraphInterpolation.h"

#include <algorithm>

#include "records/FloatToInt.h"

namespace {

// Along a handle's slope from (time, source) to time r.
int AlongHandle(const RationalPoint& handle, float r, int time, int source)
{
    const float width = HandleX(handle);
    if (width == 0.0f)
        return source;
    return FloatToInt(HandleY(handle) / width * (r - static_cast<float>(time)) + static_cast<float>(source));
}

struct Segment {
    int t0, s0, t1, s1;
    RationalPoint out;  // the earlier point's out-handle
    RationalPoint in;   // the later point's in-handle
};

float Cubic(float p0, float p1, float p2, float p3, float u)
{
    const float v = 1.0f - u;
    return p0 * v * v * v + 3.0f * p1 * u * v * v + 3.0f * p2 * u * u * v + p3 * u * u * u;
}

// The value of the segment's curve at time r (within it). A handle reaching past the other end
// of the segment, or backwards, is held to it, so that the curve's time keeps rising and one
// parameter gives each time.
float SegmentValueAt(const Segment& segment, float r)
{
    const float t0 = static_cast<float>(segment.t0);
    const float t1 = static_cast<float>(segment.t1);
    const float width = t1 - t0;
    const float x1 = t0 + std::clamp(HandleX(segment.out), 0.0f, width);
    const float x2 = t1 + std::clamp(HandleX(segment.in), -width, 0.0f);
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < 40; ++step) {
        const float middle = 0.5f * (low + high);
        if (Cubic(t0, x1, x2, t1, middle) < r)
            low = middle;
        else
            high = middle;
    }
    const float u = 0.5f * (low + high);
    const float s0 = static_cast<float>(segment.s0);
    const float s1 = static_cast<float>(segment.s1);
    return Cubic(s0, s0 + HandleY(segment.out), s1 + HandleY(segment.in), s1, u);
}

}  // namespace

int LinearInterpolate(int t1, int s1, int t0, int s0, float x)
{
    const float span = static_cast<float>(static_cast<long long>(t1) - t0);
    if (span == 0.0f)
        return s1;
    const float t1f = static_cast<float>(t1);
    const int r = FloatToInt(t1f - span * x, IntRounding::Down);
    const float slope = static_cast<float>(static_cast<long long>(s1) - s0) / span;
    return FloatToInt((static_cast<float>(r) - t1f) * slope + static_cast<float>(s1));
}

int CubicBezierValue(const ControlPointHandles& hf, const ControlPointHandles& he, int a, int b, int c, int d,
                     float x)
{
    const float af = static_cast<float>(a);
    const float r = static_cast<float>(FloatToInt(af - (af - static_cast<float>(c)) * x, IntRounding::Down));
    if (x > 1.0f)
        return AlongHandle(hf.firstHandle, r, c, d);
    if (x < 0.0f)
        return AlongHandle(he.firstHandle, r, a, b);
    // The segment from its earlier point, along that point's out-handle, to its later point,
    // along that point's in-handle; the handles' widths shape its timing as much as their heights
    // its values, so the curve is read at the time r, not at the fraction x.
    const bool eLater = a > c;
    const Segment segment{eLater ? c : a, eLater ? d : b, eLater ? a : c, eLater ? b : d,
                          eLater ? hf.secondHandle : he.secondHandle, eLater ? he.firstHandle : hf.firstHandle};
    const float value = SegmentValueAt(segment, r);
    return FloatToInt(value, IntRounding::Down);
}
