/*
 * Reads definitions through either typed interface and names AUIDs from one table of rows. Read
 * holds the steps both full readers share, while ReadMetaDefinitionId fetches the AUID alone.
 * GetDefinitionName searches the rows by AUID and falls back to the AUID's text.
 * GetDefinitionNameText and AssignDefinitionName both go through it.
 */
#include "aaf/DefinitionT.h"

#include <algorithm>

#include "aaf/Auid.h"
#include "aaf/DefinitionNameRows.h"
#include "aaf/TextConversion.h"
#include "records/ParameterRecord.h"

template <class Interface>
std::int32_t DefinitionT::Read(Interface*& slot, REFIID iid, const char* iidName, IUnknown* holder)
{
    // The slot holds one reference. Letting the earlier one go first keeps a second read from
    // leaking it.
    ReleaseInterface(slot);
    status = GetInterface(&slot, iid, iidName, holder);
    if (status < 0)
        return status;
    name = ReadText(slot, "CommonT: GetName", &Interface::GetNameBufLen, &Interface::GetName);
    description =
        ReadText(slot, "CommonT: GetDescription", &Interface::GetDescriptionBufLen, &Interface::GetDescription);
    aafUID_t auid{};
    status = slot->GetAUID(&auid);
    if (status >= 0)
        id = ToAuid(auid);
    // Set even when GetAUID fails. IdText then gives the text of whatever id held before: an
    // earlier read's, or the default.
    hasIdText_ = true;
    idTextOf_ = id;
    // The fallback is the dictionary's name, or the AUID's text when the dictionary does not know
    // it.
    if (name.empty())
        name = GetDefinitionNameText(id);
    return status;
}

std::string DefinitionT::IdText() const
{
    return hasIdText_ ? AuidToText(idTextOf_) : std::string();
}

DefinitionT::~DefinitionT()
{
    ReleaseInterface(metaDefinition);
    ReleaseInterface(defObject);
}

std::int32_t DefinitionT::ReadDefObject(IUnknown* holder)
{
    return Read(defObject, IID_IAAFDefObject, "IID_IAAFDefObject", holder);
}

std::int32_t DefinitionT::ReadMetaDefinition(IUnknown* holder)
{
    return Read(metaDefinition, IID_IAAFMetaDefinition, "IID_IAAFMetaDefinition", holder);
}

std::int32_t DefinitionT::ReadMetaDefinitionId(IUnknown* holder)
{
    // hasIdText_ is left as it was, so IdText still gives the text of the last full read.
    ReleaseInterface(metaDefinition);
    status = GetInterface(&metaDefinition, IID_IAAFMetaDefinition, "IID_IAAFMetaDefinition", holder);
    if (status < 0)
        return status;
    aafUID_t auid{};
    status = metaDefinition->GetAUID(&auid);
    if (status >= 0)
        id = ToAuid(auid);
    return status;
}

std::string GetDefinitionName(const Auid& id, bool& known)
{
    // The tables merged once: asking each in turn was most of the cost of naming a value's type.
    const std::span<const NamedAuid> rows = DefinitionNamesInLookupOrder();
    // lower_bound needs the rows ascending by id. It returns the first row not less than the key,
    // so equality is tested next to tell a match from the insertion point.
    const auto row =
        std::lower_bound(rows.begin(), rows.end(), id, [](const NamedAuid& r, const Auid& key) { return r.id < key; });
    known = row != rows.end() && row->id == id;
    if (known)
        return std::string(row->name);
    return AuidToText(id);
}

std::string GetDefinitionNameText(const Auid& id)
{
    bool known = false;
    return GetDefinitionName(id, known);
}

void AssignDefinitionName(const Auid& id, ParameterRecord& record)
{
    record.mapping.avid.name = GetDefinitionNameText(id);
}
