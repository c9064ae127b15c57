/*
 * This file turns properties of stored objects into SDK values. Each reader finds the property by
 * pid and checks its stored form, and for fixed-size data its exact byte count. It returns
 * PROP_NOT_PRESENT when the property is absent and BAD_PROP when it is malformed, before
 * converting from the object's byte order. Text is UTF-16 located in place and decoded straight
 * into the caller's buffer, so a length call followed by a copy call never builds a string. The
 * UID, mob-id and text helpers supply the shared conversions and buffer checks.
 */
#include "aafsdk/com/StoredValues.h"

#include <bit>
#include <cstring>

namespace aafsdk::com {
namespace {

// Objects with any other byte-order value are read as little-endian.
constexpr std::uint8_t kBigEndian = 0x42;

bool Big(const StoredObject& object)
{
    return object.byteOrder == kBigEndian;
}

std::uint64_t Load(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    // For example, bytes 01 02 load as 0x0102 when big-endian and as 0x0201 when little-endian.
    std::uint64_t v = 0;
    // Most files are little-endian, as the machine is: the value is its bytes as they lie.
    if constexpr (std::endian::native == std::endian::little)
        if (!bigEndian && bytes.size() <= sizeof v) {
            std::memcpy(&v, bytes.data(), bytes.size());
            return v;
        }
    if (bigEndian)
        for (std::uint8_t b : bytes)
            v = v << 8 | b;
    else
        for (std::size_t i = bytes.size(); i-- > 0;)
            v = v << 8 | bytes[i];
    return v;
}

HRESULT DataOfSize(const StoredObject& object, std::uint16_t pid, std::size_t size, std::span<const std::uint8_t>* out)
{
    const StoredProperty* p = object.Find(pid);
    if (!p)
        return AAFRESULT_PROP_NOT_PRESENT;
    // A Data property whose byte count differs from the requested size, even by one, is BAD_PROP.
    if (p->form() != StoredForm::Data || p->value.size() != size)
        return AAFRESULT_BAD_PROP;
    *out = p->value;
    return AAFRESULT_SUCCESS;
}

// A stored text property in place: its units up to the terminator (writers that pad after it are
// read the same), decoded only where a caller wants them. Names and comments are read for every
// object, twice (length, then text), so neither read copies the text.
struct StoredText {
    // This points into the property's stored bytes, so it is valid only while the graph lives.
    const std::uint8_t* at = nullptr;
    std::size_t length = 0;
    // The value is 1 for little-endian objects, where the high byte comes second, and 0 for
    // big-endian.
    int high = 1;  // the index of each unit's high byte

    void DecodeInto(aafCharacter* units) const
    {
        for (std::size_t i = 0; i < length; ++i)
            units[i] = static_cast<char16_t>((at[2 * i + high] << 8) | at[2 * i + 1 - high]);
    }
};

HRESULT FindText(const StoredObject& object, std::uint16_t pid, StoredText* out)
{
    const StoredProperty* p = object.Find(pid);
    if (!p)
        return AAFRESULT_PROP_NOT_PRESENT;
    // An odd byte count cannot hold whole UTF-16 units, so it is BAD_PROP.
    if (p->form() != StoredForm::Data || p->value.size() % 2 != 0)
        return AAFRESULT_BAD_PROP;
    const std::uint8_t* at = p->value.data();
    const std::size_t units = p->value.size() / 2;
    std::size_t length = 0;
    // The length stops at the first zero unit, or at the end when no terminator is stored.
    while (length < units && (at[2 * length] | at[2 * length + 1]) != 0)
        ++length;
    *out = StoredText{at, length, Big(object) ? 0 : 1};
    return AAFRESULT_SUCCESS;
}

}  // namespace

HRESULT ReadUnsigned(const StoredObject& object, std::uint16_t pid, unsigned size, std::uint64_t* out)
{
    std::span<const std::uint8_t> bytes;
    const HRESULT hr = DataOfSize(object, pid, size, &bytes);
    if (hr != AAFRESULT_SUCCESS)
        return hr;
    *out = Load(bytes, Big(object));
    return AAFRESULT_SUCCESS;
}

HRESULT ReadSigned(const StoredObject& object, std::uint16_t pid, unsigned size, std::int64_t* out)
{
    std::uint64_t v = 0;
    const HRESULT hr = ReadUnsigned(object, pid, size, &v);
    if (hr != AAFRESULT_SUCCESS)
        return hr;
    // For example, a 2-byte 0xFFFE has bit 15 set, so the upper 48 bits are filled and the result
    // is -2. A full 8-byte value needs no extension.
    if (size < 8 && (v >> (size * 8 - 1)) & 1)
        v |= ~std::uint64_t(0) << (size * 8);
    *out = static_cast<std::int64_t>(v);
    return AAFRESULT_SUCCESS;
}

HRESULT ReadUid(const StoredObject& object, std::uint16_t pid, aafUID_t* out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    std::span<const std::uint8_t> bytes;
    const HRESULT hr = DataOfSize(object, pid, 16, &bytes);
    if (hr == AAFRESULT_SUCCESS)
        *out = UidFromBytes(bytes, Big(object));
    return hr;
}

HRESULT ReadMobId(const StoredObject& object, std::uint16_t pid, aafMobID_t* out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    std::span<const std::uint8_t> bytes;
    // A mob id is 32 bytes: a 12-byte label, four single bytes, then a 16-byte UID in the object's
    // byte order.
    const HRESULT hr = DataOfSize(object, pid, 32, &bytes);
    if (hr == AAFRESULT_SUCCESS)
        *out = MobIdFromBytes(bytes, Big(object));
    return hr;
}

HRESULT ReadRational(const StoredObject& object, std::uint16_t pid, aafRational_t* out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    std::span<const std::uint8_t> bytes;
    const HRESULT hr = DataOfSize(object, pid, 8, &bytes);
    if (hr == AAFRESULT_SUCCESS) {
        // The numerator and denominator are each 4 bytes, read in that order in the object's byte
        // order.
        out->numerator = static_cast<aafInt32>(Load(bytes.subspan(0, 4), Big(object)));
        out->denominator = static_cast<aafInt32>(Load(bytes.subspan(4, 4), Big(object)));
    }
    return hr;
}

HRESULT ReadText(const StoredObject& object, std::uint16_t pid, std::u16string* out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    StoredText text;
    const HRESULT hr = FindText(object, pid, &text);
    if (hr != AAFRESULT_SUCCESS)
        return hr;
    std::u16string units(text.length, u'\0');
    text.DecodeInto(units.data());
    *out = std::move(units);
    return AAFRESULT_SUCCESS;
}

HRESULT ReadBytes(const StoredObject& object, std::uint16_t pid, std::span<const std::uint8_t>* out)
{
    const StoredProperty* p = object.Find(pid);
    if (!p)
        return AAFRESULT_PROP_NOT_PRESENT;
    if (p->form() != StoredForm::Data)
        return AAFRESULT_BAD_PROP;
    *out = p->value;
    return AAFRESULT_SUCCESS;
}

HRESULT ReadStrongReference(const StoredObject& object, std::uint16_t pid, ObjectId* out)
{
    const StoredProperty* p = object.Find(pid);
    if (!p)
        return AAFRESULT_PROP_NOT_PRESENT;
    // The property must hold exactly one element, and that element must be a loaded object.
    if (p->form() != StoredForm::StrongReference || p->elements.size() != 1 || p->elements[0].object == kNoObject)
        return AAFRESULT_BAD_PROP;
    *out = p->elements[0].object;
    return AAFRESULT_SUCCESS;
}

HRESULT ReadStrongElements(const StoredObject& object, std::uint16_t pid, std::vector<ObjectId>* out)
{
    const StoredProperty* p = object.Find(pid);
    if (!p)
        return AAFRESULT_PROP_NOT_PRESENT;
    if (p->form() != StoredForm::StrongReferenceVector && p->form() != StoredForm::StrongReferenceSet)
        return AAFRESULT_BAD_PROP;
    // out is cleared only after the form check, so a failed read leaves the caller's list
    // untouched.
    out->clear();
    for (const auto& e : p->elements)
        if (e.object != kNoObject)
            out->push_back(e.object);
    return AAFRESULT_SUCCESS;
}

namespace {

// The elements of a strong-reference vector or set, in place.
HRESULT StrongCollection(const StoredObject& object, std::uint16_t pid, const StrongElements** out)
{
    const StoredProperty* p = object.Find(pid);
    if (!p)
        return AAFRESULT_PROP_NOT_PRESENT;
    if (p->form() != StoredForm::StrongReferenceVector && p->form() != StoredForm::StrongReferenceSet)
        return AAFRESULT_BAD_PROP;
    *out = &p->elements;
    return AAFRESULT_SUCCESS;
}

}  // namespace

HRESULT ReadStrongElementAt(const StoredObject& object, std::uint16_t pid, aafUInt32 index, ObjectId* out)
{
    const StrongElements* elements = nullptr;
    const HRESULT hr = StrongCollection(object, pid, &elements);
    if (hr != AAFRESULT_SUCCESS)
        return hr;
    // The reader leaves out the elements it could not load, so every stored element is an object
    // and the index is the position in the list.
    if (index >= elements->size() || (*elements)[index].object == kNoObject)
        return AAFRESULT_BADINDEX;
    *out = (*elements)[index].object;
    return AAFRESULT_SUCCESS;
}

HRESULT CountOptionalElements(const StoredObject& object, std::uint16_t pid, aafUInt32* out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    const StrongElements* elements = nullptr;
    const HRESULT hr = StrongCollection(object, pid, &elements);
    // An absent collection counts 0 with success. A wrong form still returns BAD_PROP.
    if (hr == AAFRESULT_PROP_NOT_PRESENT) {
        *out = 0;
        return AAFRESULT_SUCCESS;
    }
    if (hr == AAFRESULT_SUCCESS)
        *out = static_cast<aafUInt32>(elements->size());
    return hr;
}

HRESULT ReadWeakReference(const StoredObject& object, std::uint16_t pid, WeakReference* out)
{
    const StoredProperty* p = object.Find(pid);
    if (!p)
        return AAFRESULT_PROP_NOT_PRESENT;
    // A single weak reference must hold exactly one entry.
    if (p->form() != StoredForm::WeakReference || p->weak.size() != 1)
        return AAFRESULT_BAD_PROP;
    *out = p->weak[0];
    return AAFRESULT_SUCCESS;
}

aafUID_t UidFromBytes(std::span<const std::uint8_t> b, bool bigEndian)
{
    aafUID_t uid{};
    // Data1, Data2 and Data3 follow the given byte order. The last eight bytes are copied as they
    // lie.
    uid.Data1 = static_cast<aafUInt32>(Load(b.subspan(0, 4), bigEndian));
    uid.Data2 = static_cast<aafUInt16>(Load(b.subspan(4, 2), bigEndian));
    uid.Data3 = static_cast<aafUInt16>(Load(b.subspan(6, 2), bigEndian));
    std::memcpy(uid.Data4, b.data() + 8, 8);
    return uid;
}

aafMobID_t MobIdFromBytes(std::span<const std::uint8_t> b, bool bigEndian)
{
    aafMobID_t id{};
    std::memcpy(id.label, b.data(), 12);
    id.length = b[12];
    id.instanceHigh = b[13];
    id.instanceMid = b[14];
    id.instanceLow = b[15];
    id.material = UidFromBytes(b.subspan(16, 16), bigEndian);
    return id;
}

Auid AuidFromUid(const aafUID_t& uid)
{
    Auid a;
    // Data1, Data2 and Data3 are written least significant byte first. For example, Data1
    // 0x01020304 becomes bytes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        a.bytes[std::size_t(i)] = std::uint8_t(uid.Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        a.bytes[std::size_t(4 + i)] = std::uint8_t(uid.Data2 >> (8 * i));
        a.bytes[std::size_t(6 + i)] = std::uint8_t(uid.Data3 >> (8 * i));
    }
    std::memcpy(a.bytes.data() + 8, uid.Data4, 8);
    return a;
}

aafUID_t UidFromAuid(const Auid& auid)
{
    return UidFromBytes(auid.bytes);
}

HRESULT TextBufLen(const std::u16string& text, aafUInt32* out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    *out = static_cast<aafUInt32>((text.size() + 1) * sizeof(aafCharacter));
    return AAFRESULT_SUCCESS;
}

HRESULT CopyText(const std::u16string& text, aafCharacter* buffer, aafUInt32 bufSize)
{
    if (!buffer)
        return AAFRESULT_NULL_PARAM;
    // The comparison is in whole units, so an odd bufSize rounds down. For example, a 7-byte
    // buffer holds 3 units, which is too few for 3 units plus the terminator.
    if (bufSize / sizeof(aafCharacter) < text.size() + 1)
        return AAFRESULT_SMALLBUF;
    std::memcpy(buffer, text.data(), text.size() * sizeof(aafCharacter));
    buffer[text.size()] = 0;
    return AAFRESULT_SUCCESS;
}

HRESULT CopyBytes(std::span<const std::uint8_t> bytes, aafDataBuffer_t buffer, aafUInt32 bufSize, aafUInt32* bytesRead)
{
    if (!buffer || !bytesRead)
        return AAFRESULT_NULL_PARAM;
    // A short buffer returns SMALLBUF without writing the buffer or *bytesRead.
    if (bufSize < bytes.size())
        return AAFRESULT_SMALLBUF;
    // The copy is skipped for empty data, whose data() may be null.
    if (!bytes.empty())
        std::memcpy(buffer, bytes.data(), bytes.size());
    *bytesRead = static_cast<aafUInt32>(bytes.size());
    return AAFRESULT_SUCCESS;
}

}  // namespace aafsdk::com

namespace aafsdk::com {

HRESULT TextPropertyBufLen(const StoredObject& object, std::uint16_t pid, aafUInt32* out)
{
    if (!out)
        return AAFRESULT_NULL_PARAM;
    StoredText text;
    const HRESULT hr = FindText(object, pid, &text);
    if (hr != AAFRESULT_SUCCESS)
        return hr;
    *out = static_cast<aafUInt32>((text.length + 1) * sizeof(aafCharacter));
    return AAFRESULT_SUCCESS;
}

HRESULT CopyTextProperty(const StoredObject& object, std::uint16_t pid, aafCharacter* buffer, aafUInt32 bufSize)
{
    if (!buffer)
        return AAFRESULT_NULL_PARAM;
    StoredText text;
    const HRESULT hr = FindText(object, pid, &text);
    if (hr != AAFRESULT_SUCCESS)
        return hr;
    // The size check comes before decoding, so nothing is written when SMALLBUF is returned.
    if (bufSize / sizeof(aafCharacter) < text.length + 1)
        return AAFRESULT_SMALLBUF;
    text.DecodeInto(buffer);
    buffer[text.length] = 0;
    return AAFRESULT_SUCCESS;
}

}  // namespace aafsdk::com
