/*
 * Turns a motion effect's position points into source-frame keyframes on the graph's target
 * parameter. Each point's frame comes from its edit hint or its rational time, and its source
 * frame from the range's in point plus its floored value. RunPositionGraphDriver drives the pass:
 * it fills automatic Bezier handles first, then stores a keyframe for each linear or Bezier point,
 * adds the in and out keyframes, and emits the collected keyframes. ComputeInKeyframe and
 * ComputeOutKeyframe give a keyframe at the graph's in and out times by interpolating or
 * extrapolating from the nearest two points.
 */
#include "effects/motion/ImportPositionGraph.h"

#include <cmath>
#include <vector>

#include "effects/motion/AutoBezierHandles.h"
#include "effects/motion/BezierKeyframe.h"
#include "effects/motion/GraphInterpolation.h"
#include "effects/motion/GraphNumbers.h"
#include "records/ControlPointTime.h"
#include "records/FloatToInt.h"

namespace {

// Interpolation kinds as stored in a point's interpolationKind; automatic Bezier points are turned
// into kind 2 before any kind is read.
constexpr int kLinear = 1;
constexpr int kBezier = 2;
constexpr int kAutomaticBezier = 4;

}  // namespace

ImportPositionGraph::ImportPositionGraph(ParameterInfo* graphTarget, MotionEffectInfo* graphMotion,
                                         GraphRange* graphRange, int clipFileDuration)
    : ImportGraphBase(graphTarget, graphMotion, graphRange, clipFileDuration)
{
}

int ImportPositionGraph::PointFrame(const ControlPointInfo& point) const
{
    // Edit-hinted points are offsets from the effect's start, floored to a frame; other points'
    // rational times are rounded down, e.g. 7/2 gives 3.
    if (TimedByEditHint(point))
        return FlooredOffset(OffsetFromEffectStart(point, range->length));
    return FloatToInt(RationalNumber(point.timeNumerator, point.timeDenominator), IntRounding::Down);
}

int ImportPositionGraph::PointSourceFrame(const ControlPointInfo& point) const
{
    // The value is an offset from the range's in point, floored first, so e.g. in point 100 and
    // value 2.7 give source frame 102.
    const float offset = std::floor(RationalValueNumber(point.value));
    return FloatToInt(static_cast<float>(range->in) + offset);
}

KeyframeInfo ImportPositionGraph::AddControlPoint(int when, int value, const ControlPointHandles& handles,
                                                  bool descending)
{
    return MakeBezierKeyframe(handles, when, value, descending);
}

bool ImportPositionGraph::Interpolate(int kind, std::size_t e, std::size_t f, int at, KeyframeInfo& keyframe)
{
    const std::vector<ControlPointInfo>& points = motion->positionPoints;
    const int t = PointFrame(points[e]);
    const int s = PointSourceFrame(points[e]);
    const int tf = PointFrame(points[f]);
    const int sf = PointSourceFrame(points[f]);
    // Two points at one frame give no line to follow, so no keyframe is made.
    if (tf == t)
        return false;
    // x is the fraction of the way from e towards f at which the target frame lies; e.g. e at 10,
    // f at 20 and target 15 give (10-15)/(10-20) = 0.5, while a target beyond either point gives x
    // outside [0, 1] and extrapolates.
    const float x = static_cast<float>(static_cast<long long>(t) - at) / static_cast<float>(static_cast<long long>(t) - tf);
    int value = 0;
    // Any kind other than linear or Bezier gives no keyframe.
    if (kind == kLinear)
        value = OneLess(LinearInterpolate(t, s, tf, sf, x));
    else if (kind == kBezier)
        value = CubicBezierValue(HandlesOf(points[f]), HandlesOf(points[e]), t, s, tf, sf, x);
    else
        return false;
    keyframe = MakeKeyframe(at, value);
    return true;
}

bool ImportPositionGraph::ComputeInKeyframe(KeyframeInfo& keyframe)
{
    const std::vector<ControlPointInfo>& points = motion->positionPoints;
    const std::size_t count = points.size();
    if (count == 0)
        return false;
    std::size_t e = count;
    // Finds the first point after the in time; a point exactly at the in time already gives that
    // keyframe, so none is computed.
    for (std::size_t i = 0; i < count; ++i) {
        const int t = PointFrame(points[i]);
        if (t == inTime)
            return false;
        if (t > inTime) {
            e = i;
            break;
        }
    }
    // Past the last point, the last point is the one extrapolated from.
    const std::size_t point = e == count ? count - 1 : e;
    // A single point gives its own source frame at the in time, with no slope to extend.
    if (count == 1) {
        keyframe = MakeKeyframe(inTime, PointSourceFrame(points[point]));
        return true;
    }
    // The neighbour is the point before e; before the first point it is the second, and past the
    // last the one before the last. E.g. points at 0, 10, 20 with in time 5 give e = 1 and f = 0.
    std::size_t f = e - 1;
    if (e == 0)
        f = 1;
    else if (e == count)
        f = count - 2;
    // The first point's kind decides the interpolation, whichever two points are used.
    return Interpolate(points.front().interpolationKind, point, f, inTime, keyframe);
}

bool ImportPositionGraph::ComputeOutKeyframe(KeyframeInfo& keyframe)
{
    const std::vector<ControlPointInfo>& points = motion->positionPoints;
    const std::size_t count = points.size();
    if (count == 0)
        return false;
    const std::size_t last = count - 1;
    bool found = false;
    std::size_t e = 0;  // before the first point, the first is the one extrapolated from
    // Searches backwards for the last point before the out time; a point exactly at it gives no
    // computed keyframe.
    for (std::size_t i = count; i-- > 0;) {
        const int t = PointFrame(points[i]);
        if (t == outTime)
            return false;
        if (t < outTime) {
            e = i;
            found = true;
            break;
        }
    }
    if (count == 1) {
        keyframe = MakeKeyframe(outTime, PointSourceFrame(points[e]));
        return true;
    }
    // The neighbour is the point after e; before all points it is the second, and from the last
    // point the one before it. E.g. points at 0, 10, 20 with out time 25 give e = 2 and f = 1.
    std::size_t f = e + 1;
    if (!found)
        f = 1;
    else if (e == last)
        f = e - 1;
    // Here the last point's kind decides the interpolation.
    return Interpolate(points.back().interpolationKind, e, f, outTime, keyframe);
}

void RunPositionGraphDriver(ImportPositionGraph& graph)
{
    std::vector<ControlPointInfo>& points = graph.motion->positionPoints;
    if (points.empty())
        return;
    // Handles are computed only when the first point is automatic, and then every point becomes a
    // Bezier point before the loop reads kinds.
    if (points.front().interpolationKind == kAutomaticBezier)
        AutoBezierHandles(points, graph.range->length);
    // previous starts at -1, so the first point counts as descending only when its value is below
    // -1.
    float previous = RationalNumber(-1, 1);
    for (const ControlPointInfo& point : points) {
        // A point whose value is not rational is skipped and leaves previous unchanged.
        if (!HoldsRational(point.value))
            continue;
        const float number = RationalValueNumber(point.value);
        const int when = graph.PointFrame(point);
        int source = graph.PointSourceFrame(point);
        // Linear points take OneLess only at the in time, unless it is also the out time; Bezier
        // points take it at every frame but the in time. Points of other kinds give no keyframe.
        if (point.interpolationKind == kLinear) {
            if (when == graph.inTime && when != graph.outTime)
                source = OneLess(source);
            StoreKeyframe(graph, graph.MakeKeyframe(when, source));
        } else if (point.interpolationKind == kBezier) {
            if (when != graph.inTime)
                source = OneLess(source);
            StoreKeyframe(graph, graph.AddControlPoint(when, source, HandlesOf(point), previous > number));
        }
        previous = number;
    }
    graph.AddInKeyframe();
    graph.AddOutKeyframe();
    graph.StoreInOut();
    EmitGraphKeyframes(graph.keyframes, *graph.target);
}
