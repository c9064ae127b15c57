// Effects: operation groups and their definitions, parameters with their definitions, constant and
// varying values, control points and interpolation definitions.

#include "aafsdk/com/ComIds.h"
#include "aafsdk/com/InterfaceTables.h"
#include "aafsdk/com/NativeValue.h"
#include "aafsdk/com/ObjectEnumerator.h"
#include "aafsdk/com/StoredValues.h"

namespace aafsdk::com {
namespace {

using ParameterEnumerator = ObjectEnumerator<IEnumAAFParameters, IAAFParameter>;

// A transition's effect combines the outgoing and the incoming segment.
constexpr aafInt32 kTransitionInputs = 2;

// A value of the operation definition a group names: 0 when the file does not store that
// definition or the definition does not carry the value.
template <class T>
HRESULT OperationDefinitionValue(const ModelObject& group, std::uint16_t pid, T* out)
{
    // The group names its definition through the Operation weak reference. If that property is
    // absent or malformed, the read error is returned and *out is left as it was.
    WeakReference weak;
    HRESULT hr = ReadWeakReference(*group.stored(), pids::kOperationGroupOperation, &weak);
    if (hr != AAFRESULT_SUCCESS)
        return hr;
    FileState& file = *group.file();
    // kNoObject means this file holds no object for the definition, so the definition cannot
    // supply the value and the default below stands.
    const ObjectId target = file.ResolvedObject(weak);
    // This default is written to *out when the definition is not stored, is not an operation
    // definition, or lacks the property.
    T value = 0;
    // OperationDefinition is built in: the target's nearest built-in class derives from it exactly
    // when its own class does.
    if (target != kNoObject && file.KnownClassOf(target).IsA(classes::kOperationDefinition)) {
        // Only a missing property is turned into success with 0. Any other read error, such as a
        // value of the wrong size, is returned and *out is not written.
        hr = ReadInteger(group.graph().object(target), pid, &value);
        if (hr == AAFRESULT_PROP_NOT_PRESENT)
            hr = AAFRESULT_SUCCESS;
    }
    if (hr == AAFRESULT_SUCCESS)
        *out = value;
    return hr;
}

// Counts and element lookups read the group's own stored properties. The time-warp and transition
// checks instead follow the Operation reference to the definition through
// OperationDefinitionValue.
class OperationGroup final : public Facet<IAAFOperationGroup> {
public:
    using Facet::Facet;
    HRESULT CountSourceSegments(aafUInt32* pNumSources) override
    {
        // A group with no InputSegments property counts 0 sources and still succeeds.
        return CountOptionalElements(stored(), pids::kOperationGroupInputSegments, pNumSources);
    }
    // A definition the file does not store, or that does not say, is no time warp.
    HRESULT IsATimeWarp(aafBoolean_t* pIsTimeWarp) override
    {
        if (!pIsTimeWarp)
            return AAFRESULT_NULL_PARAM;
        std::uint8_t flag = 0;
        // The flag is read as one unsigned byte, so any nonzero byte counts as true.
        const HRESULT hr = OperationDefinitionValue(self(), pids::kOperationDefinitionIsTimeWarp, &flag);
        if (hr == AAFRESULT_SUCCESS)
            *pIsTimeWarp = flag ? kAAFTrue : kAAFFalse;
        return hr;
    }
    HRESULT GetBypassOverride(aafUInt32* pBypassOverride) override
    {
        // The bypass override is read from the group itself, not from its operation definition.
        return ReadInteger(stored(), pids::kOperationGroupBypassOverride, pBypassOverride);
    }
    // A transition's operation takes two inputs.
    HRESULT IsValidTranOperation(aafBoolean_t* pValidTransition) override
    {
        if (!pValidTransition)
            return AAFRESULT_NULL_PARAM;
        aafInt32 inputs = 0;
        // For example, a definition with NumberInputs 2 answers true. A value of 1, or a
        // definition without the property (read as 0), answers false.
        const HRESULT hr = OperationDefinitionValue(self(), pids::kOperationDefinitionNumberInputs, &inputs);
        if (hr == AAFRESULT_SUCCESS)
            *pValidTransition = inputs == kTransitionInputs ? kAAFTrue : kAAFFalse;
        return hr;
    }
    HRESULT CountParameters(aafUInt32* pNumParameters) override
    {
        return CountOptionalElements(stored(), pids::kOperationGroupParameters, pNumParameters);
    }
    HRESULT GetOperationDefinition(IAAFOperationDef** ppOperationDef) override
    {
        // This hands out the object that the group's Operation weak reference names, offered as an
        // IAAFOperationDef.
        return HandDefinition(self().file(), stored(), pids::kOperationGroupOperation, DefinitionKind::Operation,
                              classes::kOperationDefinition, IID_IAAFOperationDef,
                              reinterpret_cast<void**>(ppOperationDef));
    }
    HRESULT GetParameters(IEnumAAFParameters** ppEnum) override
    {
        return EnumerateOptional<ParameterEnumerator>(self(), pids::kOperationGroupParameters, ppEnum);
    }
    HRESULT GetInputSegmentAt(aafUInt32 index, IAAFSegment** ppInputSegment) override
    {
        // The index counts from 0 over the same InputSegments list that CountSourceSegments
        // measures.
        return StrongElementAt(self(), pids::kOperationGroupInputSegments, index, ppInputSegment);
    }
};

// Also answers for a definition the file does not store: it has no stored values then.
class OperationDef final : public Facet<IAAFOperationDef> {
public:
    using Facet::Facet;
    // A definition with no stored object counts 0 degrade-to operations. The count is the number
    // of stored weak references, whether or not they resolve.
    HRESULT CountDegradeToOperations(aafInt32* pResult) override
    {
        if (!pResult)
            return AAFRESULT_NULL_PARAM;
        // stored() is reached only after self().stored() shows a stored object exists.
        const StoredProperty* p = self().stored() ? stored().Find(pids::kOperationDefinitionDegradeTo) : nullptr;
        // A DegradeTo property in any form other than a weak-reference vector or set gives
        // BAD_PROP. A missing property gives 0 and success.
        if (p && p->form() != StoredForm::WeakReferenceVector && p->form() != StoredForm::WeakReferenceSet)
            return AAFRESULT_BAD_PROP;
        *pResult = p ? static_cast<aafInt32>(p->weak.size()) : 0;
        return AAFRESULT_SUCCESS;
    }
    HRESULT GetCategory(aafUID_t* pValue) override
    {
        // For a definition with no stored object, the property counts as absent.
        return self().stored() ? ReadUid(stored(), pids::kOperationDefinitionOperationCategory, pValue)
                               : NotStored(pValue);
    }
    HRESULT GetBypass(aafUInt32* pBypass) override
    {
        return self().stored() ? ReadInteger(stored(), pids::kOperationDefinitionBypass, pBypass) : NotStored(pBypass);
    }
    HRESULT GetNumberInputs(aafInt32* pNumberInputs) override
    {
        return self().stored() ? ReadInteger(stored(), pids::kOperationDefinitionNumberInputs, pNumberInputs)
                               : NotStored(pNumberInputs);
    }
    HRESULT GetDataDef(IAAFDataDef** ppDataDef) override
    {
        if (!self().stored())
            return NotStored(ppDataDef);
        return HandDataDefinition(self().file(), stored(), pids::kOperationDefinitionDataDefinition, ppDataDef);
    }

private:
    // Without a stored object, a null out pointer is still reported as NULL_PARAM; otherwise the
    // result is PROP_NOT_PRESENT. *out is never written.
    template <class T>
    static HRESULT NotStored(T* out)
    {
        return out ? AAFRESULT_PROP_NOT_PRESENT : AAFRESULT_NULL_PARAM;
    }
};

class Parameter final : public Facet<IAAFParameter> {
public:
    using Facet::Facet;
    // Parameter::Definition is a plain AUID: the Dictionary's definition of it, stored or built in.
    HRESULT GetParameterDefinition(IAAFParameterDef** ppParmDef) override
    {
        if (!ppParmDef)
            return AAFRESULT_NULL_PARAM;
        *ppParmDef = nullptr;
        // The parameter stores its definition's identity as a 16-byte UID, not as a reference to
        // an object.
        aafUID_t uid{};
        const HRESULT hr = ReadUid(stored(), pids::kParameterDefinition, &uid);
        if (hr != AAFRESULT_SUCCESS)
            return hr;
        // The UID is converted to an Auid, the key the dictionary lookup takes.
        const Auid id = AuidFromUid(uid);
        const Definition* d = self().model().dictionary().Find(DefinitionKind::Parameter, id);
        // An id the dictionary does not know leaves *ppParmDef null.
        if (!d)
            return AAFRESULT_PARAMETER_NOT_FOUND;
        // A stored definition is handed out as its own object. A built-in one gets a subject made
        // from kind and id, and its ParameterDef facet then has no stored object.
        if (d->object != kNoObject)
            return HandStored(self().file(), d->object, ppParmDef);
        return HandSubject(self().file(), Subject::OfDefinition(DefinitionKind::Parameter, id), ppParmDef);
    }
};

class ParameterDef final : public Facet<IAAFParameterDef> {
public:
    using Facet::Facet;
    // A built-in definition without a stored object reports its display units as absent.
    HRESULT GetDisplayUnitsBufLen(aafUInt32* pBufSize) override
    {
        if (!self().stored())
            return pBufSize ? AAFRESULT_PROP_NOT_PRESENT : AAFRESULT_NULL_PARAM;
        // The length is in bytes and includes the terminator. For example, units stored as "mm"
        // give (2 + 1) * 2 = 6.
        return TextPropertyBufLen(stored(), pids::kParameterDefinitionDisplayUnits, pBufSize);
    }
    HRESULT GetDisplayUnits(aafCharacter* pDisplayUnits, aafUInt32 bufSize) override
    {
        if (!self().stored())
            return pDisplayUnits ? AAFRESULT_PROP_NOT_PRESENT : AAFRESULT_NULL_PARAM;
        // bufSize must be at least the byte count that GetDisplayUnitsBufLen gives, or the copy
        // fails before anything is written.
        return CopyTextProperty(stored(), pids::kParameterDefinitionDisplayUnits, pDisplayUnits, bufSize);
    }
};

// The Value property is indirect: it carries its own type. The three methods below read the type,
// the byte length, and the bytes of that one property.
class ConstantValue final : public Facet<IAAFConstantValue> {
public:
    using Facet::Facet;
    HRESULT GetTypeDefinition(IAAFTypeDef** ppTypeDef) override
    {
        return IndirectTypeDefinition(self(), pids::kConstantValueValue, ppTypeDef);
    }
    HRESULT GetValueBufLen(aafUInt32* pLen) override
    {
        return IndirectValueBufLen(self(), pids::kConstantValueValue, pLen);
    }
    // Pass a valueSize of at least GetValueBufLen's result. *pBytesRead then receives the number
    // of bytes copied.
    HRESULT GetValue(aafUInt32 valueSize, aafDataBuffer_t pValue, aafUInt32* pBytesRead) override
    {
        return CopyIndirectValue(self(), pids::kConstantValueValue, valueSize, pValue, pBytesRead);
    }
};

class VaryingValue final : public Facet<IAAFVaryingValue> {
public:
    using Facet::Facet;
    HRESULT GetInterpolationDefinition(IAAFInterpolationDef** ppInterpolation) override
    {
        return HandDefinition(self().file(), stored(), pids::kVaryingValueInterpolation,
                              DefinitionKind::Interpolation, classes::kInterpolationDefinition,
                              IID_IAAFInterpolationDef, reinterpret_cast<void**>(ppInterpolation));
    }
    // ReadStrongElements drops kNoObject entries. Unlike the optional counts, an absent PointList
    // returns its error here instead of 0.
    HRESULT CountControlPoints(aafUInt32* pResult) override
    {
        if (!pResult)
            return AAFRESULT_NULL_PARAM;
        std::vector<ObjectId> points;
        const HRESULT hr = ReadStrongElements(stored(), pids::kVaryingValuePointList, &points);
        if (hr == AAFRESULT_SUCCESS)
            *pResult = static_cast<aafUInt32>(points.size());
        return hr;
    }
    HRESULT GetControlPointAt(aafUInt32 index, IAAFControlPoint** ppControlPoint) override
    {
        // The index counts from 0 over the stored PointList.
        return StrongElementAt(self(), pids::kVaryingValuePointList, index, ppControlPoint);
    }
};

class ControlPoint final : public Facet<IAAFControlPoint> {
public:
    using Facet::Facet;
    // The time is two 32-bit integers, numerator then denominator, in the object's byte order.
    HRESULT GetTime(aafRational_t* pTime) override { return ReadRational(stored(), pids::kControlPointTime, pTime); }
    HRESULT GetEditHint(aafEditHint_t* pEditHint) override
    {
        return ReadEnum8(stored(), pids::kControlPointEditHint, pEditHint);
    }
    // The value is indirect like ConstantValue's. Read its length first, then copy it with a
    // buffer of at least that size.
    HRESULT GetTypeDefinition(IAAFTypeDef** ppTypeDef) override
    {
        return IndirectTypeDefinition(self(), pids::kControlPointValue, ppTypeDef);
    }
    HRESULT GetValueBufLen(aafUInt32* pLen) override { return IndirectValueBufLen(self(), pids::kControlPointValue, pLen); }
    HRESULT GetValue(aafUInt32 valueSize, aafDataBuffer_t pValue, aafUInt32* pBytesRead) override
    {
        return CopyIndirectValue(self(), pids::kControlPointValue, valueSize, pValue, pBytesRead);
    }
};

// Only queried, to be read as a definition.
class InterpolationDef final : public Facet<IAAFInterpolationDef> {
public:
    using Facet::Facet;
};

// Each row pairs a facet class with the stored class whose objects it serves.
constexpr InterfaceEntry kRows[] = {
    Row<OperationGroup>(classes::kOperationGroup),
    Row<OperationDef>(classes::kOperationDefinition),
    Row<Parameter>(classes::kParameter),
    Row<ParameterDef>(classes::kParameterDefinition),
    Row<ConstantValue>(classes::kConstantValue),
    Row<VaryingValue>(classes::kVaryingValue),
    Row<ControlPoint>(classes::kControlPoint),
    Row<InterpolationDef>(classes::kInterpolationDefinition),
};

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole program.
std::span<const InterfaceEntry> EffectInterfaceRows()
{
    return kRows;
}

}  // namespace aafsdk::com
