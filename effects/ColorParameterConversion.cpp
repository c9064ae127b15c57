/*
 * Turns three channel records (red, green and blue) into one colour parameter. When no channel
 * varies, the result is a single constant colour. Otherwise Build keeps a constant for each still
 * channel and collects each varying channel's control points into its own map by frame. It then
 * writes the constants into every keyframe, fills the other varying channels into each map at that
 * map's own frames, and merges all maps into one keyframe per non-negative frame.
 */
#include "effects/ColorParameterConversion.h"

#include <array>
#include <utility>

#include "aaf/ValueMakers.h"
#include "effects/ControlPointFrame.h"
#include "effects/KeyframeFill.h"
#include "effects/ParameterBinding.h"
#include "effects/ParameterRecordData.h"
#include "fcpxml/FCPValueType.h"
#include "records/FloatToInt.h"

namespace {

using Channel = double ChannelKeyframe::*;
using ChannelKeys = std::map<int, ChannelKeyframe>;

// A record varies only when it has control points, and a null record counts as constant.
bool IsVarying(const ParameterRecord* record) { return record != nullptr && !record->controlPoints.empty(); }

float ConstantOf(const ParameterRecord* record)
{
    // A missing record, or one with no constant values, gives 0, so that channel comes out as 0 in
    // the colour.
    if (record == nullptr || record->constantValues.empty())
        return 0.0f;
    return ValueAsFloat(record->constantValues.front());
}

// The channel a record's values fill, by its FCP value type; none for any other type.
Channel ChannelOf(const ParameterRecord& record)
{
    switch (record.mapping.fcp.valueType) {
    case FCPValueRed: return &ChannelKeyframe::red;
    case FCPValueGreen: return &ChannelKeyframe::green;
    case FCPValueBlue: return &ChannelKeyframe::blue;
    default: return nullptr;
    }
}

// Every control point with a value, at its frame of the current item; a later point at the same
// frame replaces an earlier one. No rule applies to colour channels.
void CollectKeyframes(const ParameterRecord& record, ChannelKeys& keys)
{
    // When the value type is not a colour channel, the keyframe is still stored at its frame, but
    // none of its channels is set from the point.
    const Channel channel = ChannelOf(record);
    for (const ControlPointInfo& point : record.controlPoints) {
        if (!HasValue(point.value))
            continue;
        std::pair<int, int> time{point.timeNumerator, point.timeDenominator};
        ChannelKeyframe keyframe;
        if (channel != nullptr)
            keyframe.*channel = ValueAsFloat(point.value);
        // Mode 2 places the time with ControlPointFrame on the current item. With no current item
        // the frame is -1, and Build drops it later.
        keys[CurrentItemFrame(time, 2, point.editHint)] = keyframe;
    }
}

// The channel of every keyframe of target, taken from the keyframes of source.
void FillChannel(ChannelKeys& target, const ChannelKeys& source, Channel channel)
{
    // Only frames that target already holds are changed, and source's frames are not added to
    // target.
    for (auto& [frame, keyframe] : target)
        keyframe.*channel = ValueAtFrame(source, frame, [channel](const ChannelKeyframe& k) {
            return static_cast<float>(k.*channel);
        });
}

ColorInfo ColorOf(double red, double green, double blue)
{
    // Alpha is always 255, and each channel goes through FloatToInt.
    return ColorInfo{255, FloatToInt(red), FloatToInt(green), FloatToInt(blue)};
}

}  // namespace

ColorParameterConversion::ColorParameterConversion(const ParameterRecord* redRecord,
                                                   const ParameterRecord* greenRecord,
                                                   const ParameterRecord* blueRecord)
    : red(redRecord), green(greenRecord), blue(blueRecord)
{
}

void ColorParameterConversion::Build(const std::string& name, const std::string& parameterId)
{
    parameter.SetNameAndId(name, parameterId);
    // When no channel has data, only the name and id are set: the parameter gets no value and no
    // keyframes.
    const auto hasData = [](const ParameterRecord* record) { return record != nullptr && HasData(*record); };
    if (!hasData(red) && !hasData(green) && !hasData(blue))
        return;

    struct Input {
        const ParameterRecord* record;
        float* constant;
        ChannelKeys* keys;
        Channel channel;
        bool varying;
    };
    std::array<Input, 3> inputs{{
        {red, &constRed, &redKeys, &ChannelKeyframe::red, IsVarying(red)},
        {green, &constGreen, &greenKeys, &ChannelKeyframe::green, IsVarying(green)},
        {blue, &constBlue, &blueKeys, &ChannelKeyframe::blue, IsVarying(blue)},
    }};
    for (Input& input : inputs)
        if (!input.varying)
            *input.constant = ConstantOf(input.record);

    // The table is indexed by which of red, green and blue vary. No varying channel gives 1, only
    // red gives kModes[1][0][0] = 2, only blue gives kModes[0][0][1] = 4, and all three give 8.
    static constexpr int kModes[2][2][2] = {{{1, 4}, {3, 7}}, {{2, 6}, {5, 8}}};
    mode = kModes[inputs[0].varying][inputs[1].varying][inputs[2].varying];
    if (mode == 1) {
        ValueInfo value;
        value.colors.push_back(ColorOf(constRed, constGreen, constBlue));
        parameter.values.push_back(std::move(value));
        return;
    }

    for (Input& input : inputs) {
        if (!input.varying)
            continue;
        CollectKeyframes(*input.record, *input.keys);
        // Each still channel's constant is written into every keyframe of each varying channel, so
        // every keyframe holds all three values before any merge.
        for (const Input& constant : inputs)
            if (!constant.varying)
                for (auto& entry : *input.keys)
                    entry.second.*constant.channel = *constant.constant;
    }
    // Each pair of varying channels fills the other's channel into its keyframes: red with green,
    // green with blue, then red with blue.
    static constexpr std::pair<int, int> kPairs[] = {{0, 1}, {1, 2}, {0, 2}};
    for (const auto& [first, second] : kPairs) {
        const Input& a = inputs[static_cast<std::size_t>(first)];
        const Input& b = inputs[static_cast<std::size_t>(second)];
        if (!a.varying || !b.varying)
            continue;
        // Both directions are needed, since each map gains the other's channel only at its own
        // frames. For example, red keys at frames 0 and 10 with green keys at frame 5: red's
        // keyframes take green as ValueAtFrame reads it at 0 and 10, and green's keyframe at 5
        // takes red's value at 5.
        FillChannel(*a.keys, *b.keys, b.channel);
        FillChannel(*b.keys, *a.keys, a.channel);
    }
    // Where two channels share a frame, the keyframe of the later channel (blue over green over
    // red) replaces the earlier one in mergedKeys.
    for (const Input& input : inputs)
        if (input.varying)
            for (const auto& entry : *input.keys)
                mergedKeys[entry.first] = entry.second;

    for (const auto& [frame, keyframe] : mergedKeys) {
        // Negative frames are dropped, including the -1 given when there is no current item.
        if (frame < 0)
            continue;
        KeyframeInfo out(frame);
        ValueInfo value;
        value.colors.push_back(ColorOf(keyframe.red, keyframe.green, keyframe.blue));
        out.values.push_back(std::move(value));
        parameter.keyframes.push_back(std::move(out));
    }
    // Curve interpolation is added only on this keyframed path; the constant path returns before
    // it.
    AddCurveInterpolation(parameter);
}
