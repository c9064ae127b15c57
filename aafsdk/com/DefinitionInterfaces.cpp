// Names and identities of definitions: Dictionary definitions (IAAFDefObject) and the meta
// definitions of types and properties (IAAFMetaDefinition, IAAFPropertyDef).

#include "aafsdk/cfb/CompoundFile.h"
#include "aafsdk/com/ComIds.h"
#include "aafsdk/com/InterfaceTables.h"
#include "aafsdk/com/StoredValues.h"

namespace aafsdk::com {
namespace {

// A name or description the model holds: absent when empty (built-in definitions have no
// description, and a definition known by its AUID alone has no name either).
struct Text {
    std::u16string text;
    bool present = false;
};

Text Present(std::u16string text)
{
    return Text{std::move(text), true};
}

Text FromModel(const std::string& utf8)
{
    return utf8.empty() ? Text{} : Present(Utf8ToUtf16(utf8));
}

HRESULT BufLenOf(const Text& t, aafUInt32* out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    return t.present ? TextBufLen(t.text, out) : AAFRESULT_PROP_NOT_PRESENT;
}

HRESULT CopyOf(const Text& t, aafCharacter* buffer, aafUInt32 bufSize)
{
    if (!buffer)
        return AAFRESULT_NULL_PARAM;
    return t.present ? CopyText(t.text, buffer, bufSize) : AAFRESULT_PROP_NOT_PRESENT;
}

enum class Which : std::uint8_t { Name, Description };

// The name and description methods IAAFDefObject and IAAFMetaDefinition share, over the
// definition's Read(Which, Text*).
template <class Derived, class I>
class NamedFacet : public Facet<I> {
public:
    using Facet<I>::Facet;
    HRESULT GetNameBufLen(aafUInt32* pBufSize) override { return BufLen(Which::Name, pBufSize); }
    HRESULT GetName(aafCharacter* pName, aafUInt32 bufSize) override { return Copy(Which::Name, pName, bufSize); }
    HRESULT GetDescriptionBufLen(aafUInt32* pBufSize) override { return BufLen(Which::Description, pBufSize); }
    HRESULT GetDescription(aafCharacter* pDescription, aafUInt32 bufSize) override
    {
        return Copy(Which::Description, pDescription, bufSize);
    }

private:
    // A text the file stores is measured and copied in place; the others are read whole first.
    HRESULT BufLen(Which which, aafUInt32* out) const
    {
        if (const std::uint16_t pid = static_cast<const Derived&>(*this).StoredPid(which))
            return TextPropertyBufLen(*this->self().stored(), pid, out);
        Text t;
        const HRESULT hr = static_cast<const Derived&>(*this).Read(which, &t);
        return hr != AAFRESULT_SUCCESS ? hr : BufLenOf(t, out);
    }
    HRESULT Copy(Which which, aafCharacter* buffer, aafUInt32 bufSize) const
    {
        if (const std::uint16_t pid = static_cast<const Derived&>(*this).StoredPid(which))
            return CopyTextProperty(*this->self().stored(), pid, buffer, bufSize);
        Text t;
        const HRESULT hr = static_cast<const Derived&>(*this).Read(which, &t);
        return hr != AAFRESULT_SUCCESS ? hr : CopyOf(t, buffer, bufSize);
    }
};

// The Dictionary definition of a definition subject: the file's or a built-in one, or none for an
// AUID that no Dictionary knows.
const Definition* DictionaryEntry(const ModelObject& self)
{
    const Subject& s = self.subject();
    return self.model().dictionary().Find(s.definitionKind, s.id);
}

class DefObject final : public NamedFacet<DefObject, IAAFDefObject> {
public:
    using NamedFacet::NamedFacet;
    HRESULT GetAUID(aafUID_t* pAuid) override
    {
        if (!pAuid)
            return AAFRESULT_NULL_PARAM;
        if (!self().stored()) {
            *pAuid = UidFromAuid(self().subject().id);
            return AAFRESULT_SUCCESS;
        }
        return ReadUid(stored(), pids::kDefinitionObjectIdentification, pAuid);
    }
    // The property of a text the file stores; 0 for a definition it does not store.
    std::uint16_t StoredPid(Which which) const
    {
        if (!self().stored())
            return 0;
        return which == Which::Name ? pids::kDefinitionObjectName : pids::kDefinitionObjectDescription;
    }
    // The Dictionary's texts of a definition the file does not store.
    HRESULT Read(Which which, Text* out) const
    {
        const Definition* d = DictionaryEntry(self());
        if (d) {
            const std::u16string& text = which == Which::Name ? d->name : d->description;
            if (!text.empty())
                *out = Present(text);
        }
        return AAFRESULT_SUCCESS;
    }
};

// The identity and texts the model holds for a type or property subject.
struct ModelMeta {
    const Auid* id = nullptr;
    const std::string* name = nullptr;
    const std::string* description = nullptr;
};

bool ModelMetaOf(const Subject& s, ModelMeta* out)
{
    if (s.kind == Subject::Kind::Type && s.type)
        *out = ModelMeta{&s.type->id, &s.type->name, &s.type->description};
    else if (s.kind == Subject::Kind::Property && s.property)
        *out = ModelMeta{&s.property->id, &s.property->name, &s.property->description};
    else
        return false;
    return true;
}

class MetaDefinition final : public NamedFacet<MetaDefinition, IAAFMetaDefinition> {
public:
    using NamedFacet::NamedFacet;
    HRESULT GetAUID(aafUID_t* pAuid) override
    {
        if (!pAuid)
            return AAFRESULT_NULL_PARAM;
        ModelMeta m;
        if (ModelMetaOf(self().subject(), &m)) {
            *pAuid = UidFromAuid(*m.id);
            return AAFRESULT_SUCCESS;
        }
        if (!self().stored())
            return AAFRESULT_INVALID_OBJ;
        return ReadUid(stored(), pids::kMetaDefinitionIdentification, pAuid);
    }
    // The property of a text a stored meta definition holds; 0 for the model's types and properties.
    std::uint16_t StoredPid(Which which) const
    {
        ModelMeta m;
        if (ModelMetaOf(self().subject(), &m) || !self().stored())
            return 0;
        return which == Which::Name ? pids::kMetaDefinitionName : pids::kMetaDefinitionDescription;
    }
    // The model's texts of a type or property.
    HRESULT Read(Which which, Text* out) const
    {
        ModelMeta m;
        if (ModelMetaOf(self().subject(), &m)) {
            *out = FromModel(which == Which::Name ? *m.name : *m.description);
            return AAFRESULT_SUCCESS;
        }
        return AAFRESULT_INVALID_OBJ;
    }
};

// Only queried, to be read as a meta definition.
class PropertyDef final : public Facet<IAAFPropertyDef> {
public:
    using Facet::Facet;
};

constexpr InterfaceEntry kRows[] = {
    Row<DefObject>(classes::kDefinitionObject),
    Row<MetaDefinition>(classes::kMetaDefinition),
    Row<PropertyDef>(classes::kPropertyDefinition),
};

}  // namespace

std::span<const InterfaceEntry> DefinitionInterfaceRows()
{
    return kRows;
}

HRESULT HandDefinition(const FilePtr& file, const StoredObject& owner, std::uint16_t pid, DefinitionKind kind,
                       const Auid& definitionClass, REFIID iid, void** out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    *out = nullptr;
    WeakReference weak;
    const HRESULT hr = ReadWeakReference(owner, pid, &weak);
    if (hr != AAFRESULT_SUCCESS)
        return hr;
    const ObjectId target = file->ResolvedObject(weak);
    // The definition classes are built in: the nearest built-in class of the target (found once per
    // object) derives from one exactly when the target's own class does.
    if (target != kNoObject && file->KnownClassOf(target).IsA(definitionClass))
        return ModelObject::Hand(file, Subject::Stored(target), iid, out);
    if (weak.key.size != 16)
        return AAFRESULT_BAD_PROP;
    // A definition the file does not store still answers by its AUID (an unknown one has no name).
    return ModelObject::Hand(file, Subject::OfDefinition(kind, Auid::FromBytes(weak.key.view())), iid, out);
}

}  // namespace aafsdk::com
