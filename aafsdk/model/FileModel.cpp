/*
 * Builds, from a stored object graph, the model needed to read a file's objects, and answers
 * questions about those objects with it. Build runs three passes in order: MetaDictionary class
 * and type definitions are merged into model_, Dictionary definitions go into dictionary_, and the
 * strong-reference sets that weak references name are located per tag in targets_. ClassOf,
 * FindProperty and Decode then interpret an object's stored properties through its class. Resolve
 * maps a weak reference to the stored object and to the model or Dictionary definition it names,
 * indexing each target set's keys on first use. A defective definition is skipped with a note.
 */
#include "aafsdk/model/FileModel.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "aafsdk/cfb/CompoundFile.h"

namespace aafsdk {
namespace {

// Pids of the root, the MetaDictionary and the meta definitions: fixed in every file.
constexpr std::uint16_t kPidRootMetaDictionary = 0x0001;
constexpr std::uint16_t kPidRootHeader = 0x0002;
constexpr std::uint16_t kPidClassDefinitions = 0x0003;
constexpr std::uint16_t kPidTypeDefinitions = 0x0004;
constexpr std::uint16_t kPidIdentification = 0x0005;
constexpr std::uint16_t kPidName = 0x0006;
constexpr std::uint16_t kPidDescription = 0x0007;
constexpr std::uint16_t kPidParentClass = 0x0008;
constexpr std::uint16_t kPidProperties = 0x0009;
constexpr std::uint16_t kPidIsConcrete = 0x000a;
constexpr std::uint16_t kPidPropertyType = 0x000b;
constexpr std::uint16_t kPidIsOptional = 0x000c;
constexpr std::uint16_t kPidLocalIdentification = 0x000d;
constexpr std::uint16_t kPidIsUniqueIdentifier = 0x000e;
constexpr std::uint16_t kPidIntSize = 0x000f;
constexpr std::uint16_t kPidIntIsSigned = 0x0010;
constexpr std::uint16_t kPidStrongReferencedType = 0x0011;
constexpr std::uint16_t kPidWeakReferencedType = 0x0012;
constexpr std::uint16_t kPidTargetSet = 0x0013;
constexpr std::uint16_t kPidEnumElementType = 0x0014;
constexpr std::uint16_t kPidEnumElementNames = 0x0015;
constexpr std::uint16_t kPidEnumElementValues = 0x0016;
constexpr std::uint16_t kPidFixedElementType = 0x0017;
constexpr std::uint16_t kPidFixedElementCount = 0x0018;
constexpr std::uint16_t kPidVariableElementType = 0x0019;
constexpr std::uint16_t kPidSetElementType = 0x001a;
constexpr std::uint16_t kPidStringElementType = 0x001b;
constexpr std::uint16_t kPidMemberTypes = 0x001c;
constexpr std::uint16_t kPidMemberNames = 0x001d;
constexpr std::uint16_t kPidRenamedType = 0x001e;
constexpr std::uint16_t kPidExtEnumElementNames = 0x001f;
constexpr std::uint16_t kPidExtEnumElementValues = 0x0020;
constexpr std::uint16_t kPidHeaderDictionary = 0x3b04;
constexpr std::uint16_t kPidDefinitionIdentification = 0x1b01;
constexpr std::uint16_t kPidDefinitionName = 0x1b02;
constexpr std::uint16_t kPidDefinitionDescription = 0x1b03;

// Pairs a Dictionary property pid with the kind of definition its elements hold. ReadDictionary
// walks the table to read each set, and Resolve uses it to turn a target path's last pid into a
// kind.
struct DictionarySet {
    std::uint16_t pid;
    DefinitionKind kind;
};

// The pids differ, so at most one entry matches a given path.
constexpr DictionarySet kDictionarySets[] = {
    {0x2603, DefinitionKind::Operation},     {0x2604, DefinitionKind::Parameter},
    {0x2605, DefinitionKind::Data},          {0x2606, DefinitionKind::Plugin},
    {0x2607, DefinitionKind::Codec},         {0x2608, DefinitionKind::Container},
    {0x2609, DefinitionKind::Interpolation}, {0x260a, DefinitionKind::KLVData},
    {0x260b, DefinitionKind::TaggedValue},
};

// A null property counts as not data, so callers can pass Find's result straight in.
bool IsData(const StoredProperty* p)
{
    return p && p->form() == StoredForm::Data;
}

// Reads a little-endian unsigned integer stored in exactly size bytes; a missing, non-data or
// differently sized property gives nullopt. The loop runs from the last byte down, so bytes 34 12
// with size 2 give 0x1234.
std::optional<std::uint64_t> ReadUnsigned(const StoredObject& o, std::uint16_t pid, std::size_t size)
{
    const StoredProperty* p = o.Find(pid);
    if (!IsData(p) || p->value.size() != size)
        return std::nullopt;
    std::uint64_t v = 0;
    for (std::size_t i = size; i-- > 0;)
        v = v << 8 | p->value[i];
    return v;
}

// Only an exact 16-byte value counts as an AUID.
std::optional<Auid> ReadAuid(const StoredObject& o, std::uint16_t pid)
{
    const StoredProperty* p = o.Find(pid);
    if (!IsData(p) || p->value.size() != 16)
        return std::nullopt;
    return Auid::FromBytes(p->value);
}

// NUL-terminated UTF-16 strings placed end to end (one for a String): calls each(bytes) for each,
// its UTF-16LE bytes without the terminator; false when the bytes do not end with a terminator.
template <class Each>
bool SplitStrings(const StoredProperty* p, Each each)
{
    // An odd byte count cannot be whole UTF-16 units. An empty value passes with no strings at
    // all, which callers wanting one string see as a count of zero.
    if (!IsData(p) || p->value.size() % 2 != 0)
        return false;
    const std::span<const std::uint8_t> bytes = p->value;
    std::size_t start = 0;
    // start marks where the current string began; i moves two bytes per unit, or eight at a time
    // while no terminator is near.
    for (std::size_t i = 0; i < bytes.size();) {
        // Four units at a time: a word none of whose 16-bit lanes is zero holds no terminator.
        std::size_t end = bytes.size();
        if (i + 8 <= end) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + i, 8);
            // Subtracting one from each lane borrows into the lane's top bit only when the lane
            // was zero or had that bit set, and ~word drops the latter case, so the test is
            // nonzero exactly when some lane is zero. Lanes sit at even byte offsets in either
            // native byte order, and a zero lane is zero in both.
            if (((word - 0x0001000100010001u) & ~word & 0x8000800080008000u) == 0) {
                i += 8;
                continue;
            }
            // A zero lane is among these eight bytes, so they are scanned unit by unit. With fewer
            // than eight bytes left, end stays at the size and the tail is scanned the same way.
            end = i + 8;
        }
        for (; i < end; i += 2) {
            // A unit is a terminator when both its bytes are zero. Bytes 41 00 00 00 42 00 00 00
            // give the texts at bytes 0-1 and 4-5, and start ends at 8, the size.
            if ((bytes[i] | bytes[i + 1]) == 0) {
                each(bytes.subspan(start, i - start));
                start = i + 2;
            }
        }
    }
    // Bytes after the last terminator leave start short of the size, which fails the whole
    // property even though the earlier strings were already passed to each.
    return start == bytes.size();  // else no terminator
}

std::optional<std::vector<std::string>> ReadStrings(const StoredObject& o, std::uint16_t pid)
{
    std::vector<std::string> result;
    // An unterminated value discards whatever was collected; an empty value gives an empty list.
    if (!SplitStrings(o.Find(pid), [&](std::span<const std::uint8_t> text) { result.push_back(Utf16LeToUtf8(text)); }))
        return std::nullopt;
    return result;
}

// A single string, straight to UTF-8.
std::optional<std::string> ReadString(const StoredObject& o, std::uint16_t pid)
{
    const StoredProperty* p = o.Find(pid);
    std::span<const std::uint8_t> only;
    std::size_t count = 0;
    // The comma expression keeps the last text and counts them all. Zero strings or several fail,
    // so an empty value is not a string, while a lone terminator is an empty one.
    if (!SplitStrings(p, [&](std::span<const std::uint8_t> text) { only = text, ++count; }) || count != 1)
        return std::nullopt;
    return Utf16LeToUtf8(only);
}

// How many strings the property holds, for names that are checked but not kept.
std::optional<std::size_t> CountStrings(const StoredObject& o, std::uint16_t pid)
{
    std::size_t count = 0;
    if (!SplitStrings(o.Find(pid), [&](std::span<const std::uint8_t>) { ++count; }))
        return std::nullopt;
    return count;
}

// Whether the property holds a single string, for a name that is checked but not kept.
bool HasString(const StoredObject& o, std::uint16_t pid)
{
    // A nullopt count compares unequal to one, so a malformed value is false here.
    return CountStrings(o, pid) == std::size_t{1};
}

// A single string kept as UTF-16.
std::optional<std::u16string> ReadString16(const StoredObject& o, std::uint16_t pid)
{
    const StoredProperty* p = o.Find(pid);
    std::span<const std::uint8_t> only;
    std::size_t count = 0;
    if (!SplitStrings(p, [&](std::span<const std::uint8_t> text) { only = text, ++count; }) || count != 1)
        return std::nullopt;
    std::u16string text(only.size() / 2, u'\0');
    // The stored bytes are UTF-16LE, so a little-endian host copies them as they are, and any
    // other host builds each unit low byte first: 41 00 gives u'A'.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(text.data(), only.data(), only.size());
    } else {
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(only[2 * i] | only[2 * i + 1] << 8);
    }
    return text;
}

std::optional<Auid> WeakKey(const StoredObject& o, std::uint16_t pid)
{
    const StoredProperty* p = o.Find(pid);
    // Requires the single weak-reference form with exactly one reference whose key is 16 bytes.
    if (!p || p->form() != StoredForm::WeakReference || p->weak.size() != 1 || p->weak[0].key.size != 16)
        return std::nullopt;
    return Auid::FromBytes(p->weak[0].key.view());
}

std::optional<std::vector<Auid>> WeakKeys(const StoredObject& o, std::uint16_t pid)
{
    const StoredProperty* p = o.Find(pid);
    // Accepts the vector or the set form. One key of another size fails the whole list, while no
    // references at all give an empty list.
    if (!p || (p->form() != StoredForm::WeakReferenceVector && p->form() != StoredForm::WeakReferenceSet))
        return std::nullopt;
    std::vector<Auid> keys;
    for (const auto& w : p->weak) {
        if (w.key.size != 16)
            return std::nullopt;
        keys.push_back(Auid::FromBytes(w.key.view()));
    }
    return keys;
}

std::optional<std::vector<Auid>> ReadAuidArray(const StoredObject& o, std::uint16_t pid)
{
    const StoredProperty* p = o.Find(pid);
    // The size must be a whole number of AUIDs; an empty value gives an empty list.
    if (!IsData(p) || p->value.size() % 16 != 0)
        return std::nullopt;
    std::vector<Auid> result;
    for (std::size_t i = 0; i < p->value.size(); i += 16)
        result.push_back(Auid::FromBytes(std::span(p->value).subspan(i, 16)));
    return result;
}

std::optional<std::vector<std::int64_t>> ReadInt64Array(const StoredObject& o, std::uint16_t pid)
{
    const StoredProperty* p = o.Find(pid);
    if (!IsData(p) || p->value.size() % 8 != 0)
        return std::nullopt;
    std::vector<std::int64_t> result;
    for (std::size_t i = 0; i < p->value.size(); i += 8) {
        std::uint64_t v = 0;
        // Each eight-byte group is read little-endian, then taken as signed: eight ff bytes give
        // -1.
        for (std::size_t b = 8; b-- > 0;)
            v = v << 8 | p->value[i + b];
        result.push_back(static_cast<std::int64_t>(v));
    }
    return result;
}

std::string Hex16(std::uint16_t v)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "0x0000";
    // Always four lowercase digits after "0x", filled from the last digit back: 0x3b04 gives
    // "0x3b04" and 0x1a gives "0x001a".
    for (int i = 0; i < 4; ++i)
        text[std::size_t(5 - i)] = kHex[(v >> (4 * i)) & 0xf];
    return text;
}

bool IsStrongForm(StoredForm f)
{
    return f == StoredForm::StrongReference || f == StoredForm::StrongReferenceVector ||
           f == StoredForm::StrongReferenceSet;
}

bool IsWeakForm(StoredForm f)
{
    return f == StoredForm::WeakReference || f == StoredForm::WeakReferenceVector ||
           f == StoredForm::WeakReferenceSet;
}

// Whether a type may be stored in a reference form of this family: a reference type, or an array
// or set of them (a declared vector stored as a set is accepted: writers do that).
bool FitsReferenceForm(const TypeDef* type, TypeCategory reference)
{
    // Follows the element chain through renames, variable arrays and sets; a fixed array, any
    // other category or a null element gives false. The bound of eight steps ends a cyclic chain
    // with false.
    for (int i = 0; type && i < 8; ++i) {
        if (type->category == reference)
            return true;
        if (type->category != TypeCategory::Rename && type->category != TypeCategory::VariableArray &&
            type->category != TypeCategory::Set)
            return false;
        type = type->element;
    }
    return false;
}

}  // namespace

std::unique_ptr<FileModel> FileModel::Build(const StoredGraph& graph)
{
    std::unique_ptr<FileModel> file(new FileModel(graph));
    // The MetaDictionary pass comes first, so model_ holds the file's classes and types before
    // anything else uses it; the target index follows both reading passes.
    file->ReadMetaDictionary();
    file->ReadDictionary();
    file->IndexWeakTargets();
    // model_'s own notes are appended after those the passes recorded.
    for (const auto& note : file->model_.notes())
        file->notes_.push_back(note);
    return file;
}

ObjectId FileModel::StrongChild(ObjectId object, std::uint16_t pid) const
{
    // Any id at or past the object count yields kNoObject, which lets ReadDictionary and
    // IndexWeakTargets chain calls without checking each step.
    if (object >= graph_.objects.size())
        return kNoObject;
    const StoredProperty* p = graph_.object(object).Find(pid);
    // Only a single strong reference with exactly one element counts, and a child id past the
    // object count also gives kNoObject.
    if (!p || p->form() != StoredForm::StrongReference || p->elements.size() != 1)
        return kNoObject;
    const ObjectId child = p->elements[0].object;
    return child < graph_.objects.size() ? child : kNoObject;
}

void FileModel::ReadMetaDictionary()
{
    const ObjectId meta = StrongChild(StoredGraph::root(), kPidRootMetaDictionary);
    if (meta == kNoObject) {
        notes_.push_back("the file has no MetaDictionary: only the built-in model is known");
        // The empty merge leaves the built-in model standing alone.
        model_.Merge({}, {});
        return;
    }
    // Collects the in-range element ids of one MetaDictionary property. A missing property gives
    // none, and out-of-range elements are dropped without a note.
    auto elements = [&](std::uint16_t pid) {
        std::vector<ObjectId> result;
        const StoredProperty* p = graph_.object(meta).Find(pid);
        if (p)
            for (const auto& e : p->elements)
                if (e.object < graph_.objects.size())
                    result.push_back(e.object);
        return result;
    };

    const auto classObjects = elements(kPidClassDefinitions);
    std::vector<FileClassDefinition> classes;
    classes.reserve(classObjects.size());
    for (ObjectId id : classObjects) {
        const StoredObject& o = graph_.object(id);
        const auto auid = ReadAuid(o, kPidIdentification);
        // The built-in model keeps its own name and description for a class or property it knows:
        // the file's restatement is only checked.
        const bool knownClass = auid && model_.FindClass(*auid);
        std::optional<std::string> name = knownClass ? std::nullopt : ReadString(o, kPidName);
        const bool hasName = knownClass ? HasString(o, kPidName) : name.has_value();
        const auto parent = WeakKey(o, kPidParentClass);
        // The class is dropped whole. A defective property below drops only that property.
        if (!auid || !hasName || !parent) {
            notes_.push_back("a class definition without identification, name or parent is skipped: " + graph_.Path(id));
            continue;
        }
        FileClassDefinition c;
        c.id = *auid;
        if (!knownClass) {
            c.name = std::move(*name);
            c.description = ReadString(o, kPidDescription).value_or(std::string());
        }
        c.parentId = *parent;
        // A flag that is absent or not one byte falls back to a default: concrete and uniqueId
        // become false, optional becomes true.
        c.concrete = ReadUnsigned(o, kPidIsConcrete, 1).value_or(0) != 0;
        if (const StoredProperty* props = o.Find(kPidProperties)) {
            c.properties.reserve(props->elements.size());
            for (const auto& e : props->elements) {
                // An element that points outside the graph is skipped without a note.
                if (e.object >= graph_.objects.size())
                    continue;
                const StoredObject& po = graph_.object(e.object);
                const auto pid = ReadUnsigned(po, kPidLocalIdentification, 2);
                const auto pauid = ReadAuid(po, kPidIdentification);
                const auto ptype = ReadAuid(po, kPidPropertyType);
                const bool knownProperty = pauid && model_.FindProperty(*pauid);
                auto pname = knownProperty ? std::nullopt : ReadString(po, kPidName);
                const bool hasPname = knownProperty ? HasString(po, kPidName) : pname.has_value();
                // Without a pid the property could not be matched to stored data, so it is skipped
                // while its class is kept.
                if (!pid || !pauid || !ptype || !hasPname) {
                    notes_.push_back("a property definition without pid, identification, type or name is skipped: " +
                                     graph_.Path(e.object));
                    continue;
                }
                FilePropertyDefinition p;
                p.id = *pauid;
                if (!knownProperty) {
                    p.name = std::move(*pname);
                    p.description = ReadString(po, kPidDescription).value_or(std::string());
                }
                p.typeId = *ptype;
                // The pid was read from exactly two bytes, so the cast loses nothing.
                p.pid = static_cast<std::uint16_t>(*pid);
                p.optional = ReadUnsigned(po, kPidIsOptional, 1).value_or(1) != 0;
                p.uniqueId = ReadUnsigned(po, kPidIsUniqueIdentifier, 1).value_or(0) != 0;
                c.properties.push_back(std::move(p));
            }
        }
        classes.push_back(std::move(c));
    }
    // A generic character type's size is found along its class's chain, which needs the classes
    // linked before the types are read; otherwise one link after both merges does.
    const auto typeObjects = elements(kPidTypeDefinitions);
    // One type of the generic character class is enough to have the classes linked at the first
    // merge.
    const bool genericCharacters = std::any_of(typeObjects.begin(), typeObjects.end(), [&](ObjectId id) {
        return graph_.object(id).classId == ids::kClassTypeDefinitionGenericCharacter;
    });
    // The classes are merged before the types are read, so that FindClass below sees the file's
    // generic character class and its properties.
    model_.Merge(classes, {}, genericCharacters);

    std::vector<TypeDef> types;
    for (ObjectId id : typeObjects) {
        const StoredObject& o = graph_.object(id);
        TypeDef t;
        const auto auid = ReadAuid(o, kPidIdentification);
        // The merge keeps the built-in definition of a type the model knows, so the file's
        // restatement is only checked, its names counted rather than made into text.
        const bool knownType = auid && model_.FindType(*auid);
        auto name = knownType ? std::nullopt : ReadString(o, kPidName);
        const bool hasName = knownType ? HasString(o, kPidName) : name.has_value();
        if (!auid || !hasName || !TypeCategoryOfClass(o.classId, &t.category)) {
            notes_.push_back("a type definition without identification, name or known meta-class is skipped: " +
                             graph_.Path(id));
            continue;
        }
        t.id = *auid;
        if (!knownType) {
            t.name = std::move(*name);
            t.description = ReadString(o, kPidDescription).value_or(std::string());
        }
        bool ok = true;
        // Unwraps an optional, turning a missing value into a default while clearing ok, so each
        // case reads on and the type is rejected once at the end.
        auto need = [&ok](auto&& value) {
            if (!value)
                ok = false;
            return value ? std::move(*value) : std::decay_t<decltype(*value)>{};
        };
        switch (t.category) {
        case TypeCategory::Integer:
            // The size and the sign flag must each be stored in exactly one byte, or the type
            // fails.
            t.size = std::uint32_t(need(ReadUnsigned(o, kPidIntSize, 1)));
            t.isSigned = need(ReadUnsigned(o, kPidIntIsSigned, 1)) != 0;
            break;
        case TypeCategory::Character:
            t.size = 2;
            if (o.classId == ids::kClassTypeDefinitionGenericCharacter) {
                const ClassDef* generic = model_.FindClass(o.classId);
                const PropertyDef* sizeDef = generic ? generic->FindProperty(ids::kPropertyCharacterSize) : nullptr;
                // The size lives under whatever pid the merged class gives kPropertyCharacterSize.
                // A missing definition, a pid of 0 or a stored 0 leaves size 0, which fails the
                // type.
                t.size = sizeDef && sizeDef->pid ? std::uint32_t(need(ReadUnsigned(o, sizeDef->pid, 1))) : 0;
                ok = ok && t.size != 0;
            }
            break;
        case TypeCategory::StrongObjectReference:
            t.referencedClassId = need(WeakKey(o, kPidStrongReferencedType));
            break;
        case TypeCategory::WeakObjectReference:
            t.referencedClassId = need(WeakKey(o, kPidWeakReferencedType));
            t.targetSet = need(ReadAuidArray(o, kPidTargetSet));
            break;
        case TypeCategory::Enumeration: {
            t.elementId = need(WeakKey(o, kPidEnumElementType));
            const auto values = need(ReadInt64Array(o, kPidEnumElementValues));
            // For a known type the names are only counted, and that count must match the values,
            // which are read in either case.
            if (knownType) {
                const std::size_t count = need(CountStrings(o, kPidEnumElementNames));
                ok = ok && count == values.size();
                break;
            }
            auto names = need(ReadStrings(o, kPidEnumElementNames));
            ok = ok && names.size() == values.size();
            for (std::size_t i = 0; ok && i < names.size(); ++i)
                t.enumMembers.push_back(EnumMember{std::move(names[i]), values[i]});
            break;
        }
        case TypeCategory::ExtendibleEnumeration: {
            const auto values = need(ReadAuidArray(o, kPidExtEnumElementValues));
            if (knownType) {
                const std::size_t count = need(CountStrings(o, kPidExtEnumElementNames));
                ok = ok && count == values.size();
                break;
            }
            auto names = need(ReadStrings(o, kPidExtEnumElementNames));
            ok = ok && names.size() == values.size();
            for (std::size_t i = 0; ok && i < names.size(); ++i)
                t.extEnumMembers.push_back(ExtEnumMember{std::move(names[i]), values[i]});
            break;
        }
        case TypeCategory::FixedArray:
            t.elementId = need(WeakKey(o, kPidFixedElementType));
            // The element count is kept in the size field and must be stored in exactly four
            // bytes.
            t.size = std::uint32_t(need(ReadUnsigned(o, kPidFixedElementCount, 4)));
            break;
        case TypeCategory::VariableArray:
            t.elementId = need(WeakKey(o, kPidVariableElementType));
            break;
        case TypeCategory::Set:
            t.elementId = need(WeakKey(o, kPidSetElementType));
            break;
        case TypeCategory::String:
            t.elementId = need(WeakKey(o, kPidStringElementType));
            break;
        case TypeCategory::Record: {
            const auto memberTypes = need(WeakKeys(o, kPidMemberTypes));
            if (knownType) {
                const std::size_t count = need(CountStrings(o, kPidMemberNames));
                ok = ok && count == memberTypes.size();
                break;
            }
            auto memberNames = need(ReadStrings(o, kPidMemberNames));
            ok = ok && memberTypes.size() == memberNames.size();
            for (std::size_t i = 0; ok && i < memberTypes.size(); ++i)
                t.members.push_back(RecordMember{std::move(memberNames[i]), memberTypes[i], nullptr});
            break;
        }
        case TypeCategory::Rename:
            t.elementId = need(WeakKey(o, kPidRenamedType));
            break;
        case TypeCategory::Indirect:
        case TypeCategory::Opaque:
        case TypeCategory::Stream:
            break;
        }
        if (!ok) {
            // A known type's name was never read above, so it is fetched now for the note; an
            // unreadable name leaves it empty.
            if (knownType)
                t.name = ReadString(o, kPidName).value_or(std::string());
            notes_.push_back("type definition " + t.name + " (" + t.id.ToString() + ") is incomplete and skipped");
            continue;
        }
        // A known type passed its checks but is not kept, since the built-in definition stays.
        if (!knownType)
            types.push_back(std::move(t));
    }
    // The second merge carries only the types the built-in model did not know.
    model_.Merge({}, types);
}

void FileModel::ReadDictionary()
{
    // The Dictionary hangs off the Header. A missing Header or Dictionary ends the pass quietly,
    // without the note the MetaDictionary pass records.
    const ObjectId dictionary = StrongChild(StrongChild(StoredGraph::root(), kPidRootHeader), kPidHeaderDictionary);
    if (dictionary == kNoObject)
        return;
    for (const auto& set : kDictionarySets) {
        const StoredProperty* p = graph_.object(dictionary).Find(set.pid);
        if (!p)
            continue;
        for (const auto& e : p->elements) {
            // An element that points outside the graph is skipped without a note.
            if (e.object >= graph_.objects.size())
                continue;
            const StoredObject& o = graph_.object(e.object);
            const auto id = ReadAuid(o, kPidDefinitionIdentification);
            if (!id) {
                notes_.push_back("a definition without identification is skipped: " + graph_.Path(e.object));
                continue;
            }
            Definition d;
            d.kind = set.kind;
            d.id = *id;
            // The name and description stay UTF-16. A missing or malformed one becomes empty
            // rather than dropping the definition.
            d.name = ReadString16(o, kPidDefinitionName).value_or(u"");
            d.description = ReadString16(o, kPidDefinitionDescription).value_or(u"");
            // Records which stored object holds the definition.
            d.object = e.object;
            dictionary_.Add(std::move(d));
        }
    }
}

void FileModel::IndexWeakTargets()
{
    // One entry per tag, at the tag's own index, so Resolve can index targets_ by a reference's
    // tag.
    targets_.resize(graph_.referencedProperties.size());
    for (std::size_t tag = 0; tag < targets_.size(); ++tag) {
        TargetSet& t = targets_[tag];
        t.path = graph_.referencedProperties[tag];
        if (t.path.empty())
            continue;
        ObjectId at = StoredGraph::root();
        // Every pid but the last is a single strong reference followed down from the root. For the
        // path {0x0001, 0x0003}, the root's MetaDictionary is reached and then its
        // ClassDefinitions property is taken.
        for (std::size_t i = 0; at != kNoObject && i + 1 < t.path.size(); ++i)
            at = StrongChild(at, t.path[i]);
        // An entry whose path breaks keeps its path but no set, and Resolve still uses that path
        // for the model and Dictionary lookups.
        if (at == kNoObject)
            continue;
        const StoredProperty* set = graph_.object(at).Find(t.path.back());
        if (!set || set->form() != StoredForm::StrongReferenceSet)
            continue;
        t.set = set;
    }
}

std::size_t FileModel::KeyHash::operator()(const PropertyKey& key) const noexcept
{
    // Eight bytes at a time, mixed; the bytes past the key's size do not count.
    std::uint64_t h = key.size;
    for (std::size_t at = 0; at < key.size; at += 8) {
        std::uint64_t word = 0;
        // A last partial chunk copies only the bytes left, with the rest of the word zero: a
        // 20-byte key mixes chunks of 8, 8 and 4 bytes.
        std::memcpy(&word, key.bytes.data() + at, std::min<std::size_t>(8, key.size - at));
        // Multiplying spreads each chunk over the high bits, and the shift folds them back down
        // into the low bits.
        h = (h ^ word) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

WeakTarget FileModel::Resolve(const WeakReference& reference) const
{
    WeakTarget target;
    target.reference = reference;
    // A tag with no entry gives a target that holds only the reference itself.
    if (reference.tag >= targets_.size())
        return target;
    TargetSet& t = targets_[reference.tag];
    // The stored set is searched only when its key pid matches the reference's.
    if (t.set && t.set->fields().keyPid == reference.keyPid) {
        // The key index is built on the first lookup and reused after that, which writes to
        // targets_ from within this const method.
        if (!t.indexed) {
            for (const auto& e : t.set->elements)
                t.byKey.emplace(e.key, e.object);
            t.indexed = true;
        }
        const auto it = t.byKey.find(reference.key);
        if (it != t.byKey.end())
            target.object = it->second;
    }
    // Only a 16-byte key is an AUID, so only such a key goes on to the definition lookups.
    if (reference.key.size != 16)
        return target;
    // Definitions of the model and the Dictionary are known by AUID, whether the file stores them
    // or not.
    const Auid key = Auid::FromBytes(reference.key.view());
    const auto& path = t.path;
    // The path shape chooses the lookup: a MetaDictionary class or type set has two pids, and the
    // class properties set has three.
    if (path.size() >= 2 && path[0] == kPidRootMetaDictionary) {
        if (path.size() == 2 && path[1] == kPidClassDefinitions)
            target.classDef = model_.FindClass(key);
        else if (path.size() == 2 && path[1] == kPidTypeDefinitions)
            target.typeDef = model_.FindType(key);
        else if (path.size() == 3 && path[1] == kPidClassDefinitions && path[2] == kPidProperties)
            target.propertyDef = model_.FindProperty(key);
    } else if (path.size() == 3 && path[0] == kPidRootHeader && path[1] == kPidHeaderDictionary) {
        // The third pid is matched against the Dictionary sets to find the kind, and then the
        // definition of that kind with this AUID.
        for (const auto& set : kDictionarySets)
            if (set.pid == path[2])
                target.definition = dictionary_.Find(set.kind, key);
    }
    return target;
}

const ClassDef* FileModel::ClassOf(ObjectId object) const
{
    if (object >= graph_.objects.size())
        return nullptr;
    return model_.FindClass(graph_.object(object).classId);
}

const ClassDef& FileModel::KnownClassOf(ObjectId object) const
{
    const ClassDef* c = ClassOf(object);
    // Falls back to the model's InterchangeObject, so callers always get a class, even for an
    // unknown class or an out-of-range id.
    return c && c->knownAncestor ? *c->knownAncestor : model_.InterchangeObject();
}

bool FileModel::IsA(ObjectId object, const Auid& classId) const
{
    const ClassDef* c = ClassOf(object);
    return c && c->IsA(classId);
}

const PropertyDef* FileModel::DefinitionOf(ObjectId object, const StoredProperty& property) const
{
    const ClassDef* c = ClassOf(object);
    return c ? c->FindProperty(property.pid) : nullptr;
}

const StoredProperty* FileModel::FindProperty(ObjectId object, const Auid& propertyId) const
{
    const ClassDef* c = ClassOf(object);
    // One definition an AUID: it is the class's when its owner is along the class's chain.
    const PropertyDef* def = c ? model_.FindProperty(propertyId) : nullptr;
    // A pid of 0 cannot be stored, and an owner that is not along the object's class chain means
    // the property is not the class's. Either case gives null, even if something is stored under
    // that pid.
    if (!def || def->pid == 0 || !c->Inherits(def->owner))
        return nullptr;
    return graph_.object(object).Find(def->pid);
}

bool FileModel::DecodeProperty(ObjectId object, const Auid& propertyId, Value* out, std::string* error) const
{
    const StoredProperty* p = FindProperty(object, propertyId);
    if (!p) {
        // Covers both a property the class does not have and one the object does not store.
        if (error)
            *error = "not present";
        return false;
    }
    return Decode(object, *p, out, error);
}

bool FileModel::Decode(ObjectId object, const StoredProperty& property, Value* out, std::string* error) const
{
    std::string scratch;
    // why binds to the caller's string or to a local one, so the failure paths can write to it
    // without a null check. *out is reset before any check, so every failure leaves an empty
    // Value.
    std::string& why = error ? *error : scratch;
    *out = Value{};
    if (object >= graph_.objects.size()) {
        why = "no such object";
        return false;
    }
    const ClassDef* c = ClassOf(object);
    if (!c) {
        why = "the object's class " + graph_.object(object).classId.ToString() + " is not defined";
        return false;
    }
    const PropertyDef* def = c->FindProperty(property.pid);
    if (!def) {
        why = "pid " + Hex16(property.pid) + " is not defined for class " + c->name;
        return false;
    }
    if (!def->type) {
        why = def->name + ": its type " + def->typeId.ToString() + " is not defined";
        return false;
    }
    const StoredForm form = property.form();
    // Data goes to DecodeData with the property's type. Every other form sets the type on *out
    // here.
    if (form == StoredForm::Data)
        return DecodeData(model_, *def->type, property.value, out, &why);
    out->type = def->type;
    if (IsStrongForm(form)) {
        if (!FitsReferenceForm(def->type, TypeCategory::StrongObjectReference)) {
            why = def->name + ": a strong reference does not fit its type " + def->type->name;
            return false;
        }
        out->kind = form == StoredForm::StrongReference         ? ValueKind::StrongReference
                    : form == StoredForm::StrongReferenceVector ? ValueKind::StrongReferenceVector
                                                                : ValueKind::StrongReferenceSet;
        // A single strong reference needs its one element, while a vector or a set may be empty.
        if (form == StoredForm::StrongReference && property.elements.size() != 1) {
            why = def->name + ": the referenced object is missing";
            return false;
        }
        for (const auto& e : property.elements)
            out->objects.push_back(e.object);
        out->count = out->objects.size();
        return true;
    }
    if (IsWeakForm(form)) {
        if (!FitsReferenceForm(def->type, TypeCategory::WeakObjectReference)) {
            why = def->name + ": a weak reference does not fit its type " + def->type->name;
            return false;
        }
        out->kind = form == StoredForm::WeakReference         ? ValueKind::WeakReference
                    : form == StoredForm::WeakReferenceVector ? ValueKind::WeakReferenceVector
                                                              : ValueKind::WeakReferenceSet;
        if (form == StoredForm::WeakReference && property.weak.size() != 1) {
            why = def->name + ": the weak reference is missing";
            return false;
        }
        for (const auto& w : property.weak)
            out->targets.push_back(Resolve(w));
        out->count = out->targets.size();
        return true;
    }
    if (form == StoredForm::DataStream) {
        const TypeDef* t = def->type;
        // Up to eight renames are stripped to reach the underlying type, which must be Stream.
        for (int i = 0; t && t->category == TypeCategory::Rename && i < 8; ++i)
            t = t->element;
        if (!t || t->category != TypeCategory::Stream) {
            why = def->name + ": a data stream does not fit its type " + def->type->name;
            return false;
        }
        out->kind = ValueKind::Stream;
        // The stream's contents are not read here: only its stored name, byte order and size are
        // recorded.
        out->text = StoredName(graph_.object(object), property);
        out->bits = property.streamByteOrder();
        out->count = static_cast<std::size_t>(property.fields().streamSize);
        return true;
    }
    // Any other stored form is reported with its code in hex.
    why = def->name + ": stored form " + Hex16(property.storedForm) + " is not supported";
    return false;
}

}  // namespace aafsdk
