/*
 * Reads one control point of an AAF varying value into a ControlPointInfo. The constructor fetches
 * the point at index and takes its time and edit hint where they can be read. For Bezier points it
 * then calls ReadHandles, which walks the point's handle properties. The point's interface belongs
 * to the object and is released by the destructor, or before rethrowing if handle reading throws.
 */
#include "effects/ControlPointR.h"

#include "aaf/PropertyValues.h"
#include "effects/EffectIds.h"
#include "records/ValueBase.h"

namespace {

// The Avid Bezier interpolation, the one kind whose points carry handles.
constexpr std::int32_t kBezierInterpolation = 2;

// A value of any other type leaves both parts as they were.
void SetHandleCoordinate(const ValueBase* value, std::int32_t& numerator, std::int32_t& denominator)
{
    if (const auto* ratio = dynamic_cast<const RatioValue*>(value)) {
        numerator = ratio->numerator;
        denominator = ratio->denominator;
    }
}

}  // namespace

ControlPointR::ControlPointR(IAAFVaryingValue* varyingValue, std::int32_t interpolationKind, aafUInt32 index)
{
    if (varyingValue == nullptr) {
        // A null varying value is reported as a bad index, and info keeps its defaults.
        status = AAFRESULT_BADINDEX;
        return;
    }
    status = varyingValue->GetControlPointAt(index, &controlPoint);
    // A call that succeeds yet returns no point is still treated as a failure.
    if (status >= 0 && controlPoint == nullptr)
        status = AAFRESULT_BADINDEX;
    if (status < 0)
        return;
    aafRational_t time{0, 1};
    // If GetTime fails, info keeps its default times rather than taking 0/1.
    if (controlPoint->GetTime(&time) >= 0) {
        info.timeNumerator = time.numerator;
        info.timeDenominator = time.denominator;
    }
    // A point that stores no hint keeps 0, the reading of a point without one.
    aafEditHint_t editHint = 0;
    if (controlPoint->GetEditHint(&editHint) >= 0)
        info.editHint = editHint;
    info.interpolationKind = interpolationKind;
    if (interpolationKind == kBezierInterpolation) {
        try {
            ReadHandles();
        } catch (...) {
            // The destructor does not run when the constructor throws, so the interface is
            // released here before rethrowing.
            ReleaseInterface(controlPoint);
            throw;
        }
    }
}

ControlPointR::~ControlPointR() { ReleaseInterface(controlPoint); }

void ControlPointR::ReadHandles()
{
    // Without an IAAFObject interface the handles keep their defaults, and nothing is thrown.
    if (GetInterface(&object, IID_IAAFObject, "IID_IAAFObject", controlPoint) < 0)
        return;
    CountProperties();
    PropertyValueList list;
    CollectPropertyValues(list, kControlPointHandlesProperty);
    RationalPoint first;
    RationalPoint second;
    // The loop starts from the current flag, so a point without a flag handle keeps it.
    std::int32_t flag = info.handleFlag;
    for (const ValueBase* value : list.values) {
        const auto* handle = dynamic_cast<const ParamRefValue*>(value);
        if (!handle)
            continue;
        const Auid& which = handle->parameterDefinition;
        if (which == kFirstHandleX)
            SetHandleCoordinate(handle->value, first.xNumerator, first.xDenominator);
        else if (which == kFirstHandleY)
            SetHandleCoordinate(handle->value, first.yNumerator, first.yDenominator);
        else if (which == kSecondHandleX)
            SetHandleCoordinate(handle->value, second.xNumerator, second.xDenominator);
        else if (which == kSecondHandleY)
            SetHandleCoordinate(handle->value, second.yNumerator, second.yDenominator);
        else if (which == kHandleFlag) {
            if (const auto* integer = dynamic_cast<const IntValue*>(handle->value))
                flag = integer->value;
        }
    }
    // Both handles are written back whole, so a coordinate that was not found is reset to
    // RationalPoint's default.
    info.firstHandle = first;
    info.secondHandle = second;
    info.handleFlag = flag;
}
