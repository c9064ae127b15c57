/*
 * Fills a ParameterBinding's parameter from its source record, as either one constant value or one
 * keyframe per control point, timed against the front item of the global timeline builder's item
 * stack. FillParameterValues is the entry point. It needs a source with data and a non-empty item
 * stack, and the helpers it calls assume both. AddToCurrentItemMotion then hands a filled
 * parameter to that same front item.
 */
#include "effects/ParameterBinding.h"

#include <utility>

#include "aaf/import/TimelineBuilder.h"
#include "aaf/ValueMakers.h"
#include "effects/ControlPointFrame.h"
#include "effects/ConvertParameterValue.h"
#include "effects/ParameterRecordData.h"
#include "fcpxml/FCPClipItemTag.h"
#include "fcpxml/FCPGeneratorItemTag.h"
#include "records/ParameterRecord.h"

void FillParameterValues(ParameterBinding& binding)
{
    // Both helpers dereference the source, and keyframe times are read against the front item, so
    // nothing is added without either.
    if (binding.source == nullptr || !HasData(*binding.source) || GlobalTimelineBuilder.ItemStack.empty())
        return;
    // Constant values take precedence: a record with both gets only its first constant value, and
    // its control points are ignored.
    if (!binding.source->constantValues.empty())
        AddConstantParameterValue(binding);
    else
        AddControlPointKeyframes(binding);
}

void AddConstantParameterValue(ParameterBinding& binding)
{
    const ParameterRecord& record = *binding.source;
    if (record.constantValues.empty())
        return;
    ValueInfo value = ConvertParameterValue(record.constantValues.front(), record.mapping);
    if (value.IsSet())
        binding.parameter.values.push_back(std::move(value));
}

void AddControlPointKeyframes(ParameterBinding& binding)
{
    const ParameterRecord& record = *binding.source;
    const auto& items = GlobalTimelineBuilder.ItemStack;
    // The front item's media type selects how CurrentItemFrame maps a point's rational time to a
    // frame; with no item the mode is 0.
    const int mode = items.empty() ? 0 : GetItemMediaType(items.front());
    for (const ControlPointInfo& point : record.controlPoints) {
        if (!HasValue(point.value))
            continue;
        std::pair<int, int> time{point.timeNumerator, point.timeDenominator};
        KeyframeInfo keyframe(CurrentItemFrame(time, mode, point.editHint));
        ValueInfo value = ConvertParameterValue(point.value, record.mapping);
        if (value.IsSet())
            keyframe.values.push_back(std::move(value));
        // A point whose value does not convert still reaches AddKeyframeIfSet, which drops it when
        // nothing was set on it.
        AddKeyframeIfSet(keyframe, binding.parameter);
    }
    // Curve interpolation is added on each call, and only when at least one keyframe was kept.
    AddCurveInterpolation(binding.parameter);
}

void AddKeyframeIfSet(const KeyframeInfo& keyframe, ParameterInfo& parameter)
{
    const bool holdsSomething = !keyframe.values.empty() || !keyframe.inbez.empty() || !keyframe.outbez.empty();
    // A keyframe needs a frame of 0 or more and at least one value or handle; otherwise it is not
    // stored.
    if (holdsSomething && keyframe.when >= 0)
        parameter.keyframes.push_back(keyframe);
}

void AddCurveInterpolation(ParameterInfo& parameter)
{
    if (!parameter.keyframes.empty())
        parameter.interpolations.emplace_back("FCPCurve");
}

bool AddToCurrentItemMotion(const ParameterInfo& parameter)
{
    auto& items = GlobalTimelineBuilder.ItemStack;
    // With an empty parameter or no current item nothing is handed on, and false means the
    // parameter was not added.
    if (!parameter.HasValuesOrKeyframes() || items.empty())
        return false;
    ItemTagBase* item = items.front().get();
    // Only clip and generator items take motion parameters; any other item type returns false.
    if (auto* clip = dynamic_cast<FCPClipItemTag*>(item))
        return clip->AddMotionParameter(parameter);
    if (auto* generator = dynamic_cast<FCPGeneratorItemTag*>(item))
        return generator->AddMotionParameter(parameter);
    return false;
}
