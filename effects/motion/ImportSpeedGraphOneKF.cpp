/*
 * Turns a speed graph of one speed point into two time-remap keyframes, one at frame 0 and one at
 * the range length. The constructor inverts the point's value into rate, or marks the graph held
 * when that value is a rational 0. The in and out keyframe methods take the source frame from the
 * first or last source-frame entry when there are any, and otherwise from rate and length.
 * StoreInOut then sets the range to 0..length to match the keyframe times.
 */
#include "effects/motion/ImportSpeedGraphOneKF.h"

#include "effects/motion/GraphNumbers.h"
#include "records/FloatToInt.h"

namespace {

// Gives 0 both for an empty list and for a point whose value reads as 0; the constructor tells
// these apart with HoldsRational.
float FirstSpeedValue(const MotionEffectInfo& motion)
{
    return motion.speedPoints.empty() ? 0.0f : RationalValueNumber(motion.speedPoints.front().value);
}

// The number of a source-frame entry's value; false when it holds no rational to read.
bool SourceValue(const ControlPointInfo& point, float& number)
{
    if (!HoldsRational(point.value))
        return false;
    number = RationalValueNumber(point.value);
    return true;
}

}  // namespace

ImportSpeedGraphOneKF::ImportSpeedGraphOneKF(ParameterInfo* graphTarget, MotionEffectInfo* graphMotion,
                                             GraphRange* graphRange, int clipFileDuration)
    : ImportGraphBase(graphTarget, graphMotion, graphRange, clipFileDuration),
      rate(0.0f),
      length(graphRange->length)
{
    const float speed = FirstSpeedValue(*graphMotion);
    if (speed != 0.0f)
        rate = 1.0f / speed;
    else
        held = !graphMotion->speedPoints.empty() && HoldsRational(graphMotion->speedPoints.front().value);
}

bool ImportSpeedGraphOneKF::ComputeInKeyframe(KeyframeInfo& keyframe)
{
    const float in = static_cast<float>(range->in);
    int value = range->in;
    // A held frame plays from the in point, as forwards; it is no reverse.
    if (rate <= 0.0f && !held) {
        if (!motion->sourceFrames.empty()) {
            float first = 0.0f;
            if (!SourceValue(motion->sourceFrames.begin()->second, first))
                return false;
            value = FloatToInt(first + in + 1.0f);
        } else if (rate == 0.0f) {
            return false;
        } else {
            value = FloatToInt(in - static_cast<float>(length) / rate);
        }
    }
    keyframe = MakeKeyframe(0, value);
    return true;
}

bool ImportSpeedGraphOneKF::ComputeOutKeyframe(KeyframeInfo& keyframe)
{
    const float in = static_cast<float>(range->in);
    int value = OneLess(range->in);
    // Forward or held: with in 10, length 20 and rate 0.5 the value is 20 / 0.5 + 10 = 50; a held
    // graph without source frames stays on the in frame.
    if (rate > 0.0f || held) {
        if (!motion->sourceFrames.empty()) {
            float last = 0.0f;
            if (!SourceValue(motion->sourceFrames.rbegin()->second, last))
                return false;
            value = FloatToInt(last + in);
        } else if (held) {
            value = range->in;
        } else {
            value = FloatToInt(static_cast<float>(length) / rate + in);
        }
    }
    keyframe = MakeKeyframe(length, value);
    return true;
}

void ImportSpeedGraphOneKF::StoreInOut()
{
    range->in = 0;
    range->out = length;
}
