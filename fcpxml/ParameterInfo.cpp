#include "fcpxml/ParameterInfo.h"

#include <algorithm>

#include "fcpxml/FCPValueType.h"
#include "fcpxml/XmlWriter.h"
#include "records/ParameterMapping.h"

ParameterInfo::ParameterInfo(std::string parameterName, std::string id)
    : name(std::move(parameterName)), parameterid(std::move(id))
{
}

ParameterInfo::ParameterInfo(std::string parameterName, std::string id, std::string min,
                             std::string max)
    : valuemin(std::move(min)),
      valuemax(std::move(max)),
      name(std::move(parameterName)),
      parameterid(std::move(id))
{
}

void ParameterInfo::SetNameAndId(const std::string& parameterName, const std::string& id)
{
    name = parameterName;
    parameterid = id;
}

void ParameterInfo::SetNameIdAndRange(const std::string& parameterName, const std::string& id,
                                      const std::string& min, const std::string& max)
{
    SetNameAndId(parameterName, id);
    valuemin = min;
    valuemax = max;
}

void ParameterInfo::AddValue(const std::string& valueText) { values.emplace_back(valueText); }

void ParameterInfo::AddRawValue(const std::string& valueText)
{
    // emplace_back returns the new element, so the raw flag lands on the value just added.
    values.emplace_back(valueText).raw = true;
}

void ParameterInfo::AddDefaultValue(const std::string& valueText)
{
    // A default is only a fallback. Once any value or keyframe exists it is ignored, and of two
    // defaults on an empty parameter only the first stays.
    if (keyframes.empty() && values.empty())
        AddValue(valueText);
}

void ParameterInfo::AppendKeyframes(const std::map<int, KeyframeInfo>& frames)
{
    // Existing keyframes are kept and the map's entries follow in key order. Two calls can
    // therefore leave times out of order, which the writer sorts.
    for (const auto& [key, keyframe] : frames)
        keyframes.push_back(keyframe);
}

bool ParameterInfo::HasValuesOrKeyframes() const { return !values.empty() || !keyframes.empty(); }

namespace {

bool EarlierKeyframe(const KeyframeInfo* a, const KeyframeInfo* b) { return a->when < b->when; }

// Files may store a parameter's points in any order, and a host reads keyframes as rising in time:
// they are written by time, those at one time in the order they were made.
std::vector<const KeyframeInfo*> KeyframesInTimeOrder(const std::vector<KeyframeInfo>& keyframes)
{
    // Pointers are sorted rather than copies, so the stored keyframes keep their order. For
    // example, times 30, 10, 30 are written as 10, the first 30, then the second 30.
    std::vector<const KeyframeInfo*> ordered;
    ordered.reserve(keyframes.size());
    for (const KeyframeInfo& keyframe : keyframes)
        ordered.push_back(&keyframe);
    std::stable_sort(ordered.begin(), ordered.end(), EarlierKeyframe);
    return ordered;
}

}  // namespace

void WriteParameter(const ParameterInfo& parameter)
{
    // No element at all is written, not even an empty one.
    if (!parameter.HasValuesOrKeyframes())
        return;
    WriteXmlContainer("parameter", [&] {
        WriteXmlTextElement("parameterid", parameter.parameterid);
        WriteXmlTextElement("name", parameter.name);
        if (!parameter.valuemin.empty())
            WriteXmlTextElement("valuemin", parameter.valuemin);
        if (!parameter.valuemax.empty())
            WriteXmlTextElement("valuemax", parameter.valuemax);
        if (!parameter.keyframes.empty()) {
            for (const KeyframeInfo* keyframe : KeyframesInTimeOrder(parameter.keyframes))
                WriteKeyframe(*keyframe);
            // Interpolations are written only along with keyframes.
            for (const std::string& interpolation : parameter.interpolations)
                WriteXmlContainer("interpolation",
                                  [&] { WriteXmlTextElement("name", interpolation); });
        }
        for (const auto& list : parameter.valuelists)
            WriteValueList(list);
        for (const ValueInfo& value : parameter.values)
            WriteValue(value);
    });
}

std::string MakeInputParameterName(const FCPParameterSpec& spec)
{
    // For example, "Center" with FCPValuePointX gives "input_Center_X". Any other value type gets
    // no suffix.
    std::string result = "input_" + spec.name;
    if (spec.valueType == FCPValuePointX)
        result += "_X";
    else if (spec.valueType == FCPValuePointY)
        result += "_Y";
    return result;
}
