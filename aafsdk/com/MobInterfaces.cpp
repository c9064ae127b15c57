// The file, its header and dictionary, and mobs.

#include <cerrno>
#include <exception>
#include <new>
#include <string>

#include "aafsdk/com/ComIds.h"
#include "aafsdk/com/InterfaceTables.h"
#include "aafsdk/com/MobKinds.h"
#include "aafsdk/com/ObjectEnumerator.h"
#include "aafsdk/com/StoredValues.h"

namespace aafsdk::com {
namespace {

// This is the property id under which the root object holds its strong reference to the Header.
constexpr std::uint16_t kPidRootHeader = 0x0002;

using MobEnumerator = ObjectEnumerator<IEnumAAFMobs, IAAFMob, AAFRESULT_NO_MORE_MOBS>;
using TaggedValueEnumerator = ObjectEnumerator<IEnumAAFTaggedValues, IAAFTaggedValue>;
using KLVDataEnumerator = ObjectEnumerator<IEnumAAFKLVData, IAAFKLVData>;

// The File owns a share of the FileState until Close. After Close, every accessor returns
// NOT_OPEN.
class File final : public Standalone<IAAFFile> {
public:
    explicit File(FilePtr file) : file_(std::move(file)) {}

    HRESULT GetHeader(IAAFHeader** ppHeader) override
    {
        if (!ppHeader)
            return AAFRESULT_NULL_PARAM;
        *ppHeader = nullptr;
        if (!file_)
            return AAFRESULT_NOT_OPEN;
        ObjectId header = kNoObject;
        // The header is looked up again from the root on each call. Nothing is cached in the File.
        const HRESULT hr = ReadStrongReference(file_->graph().object(StoredGraph::root()), kPidRootHeader, &header);
        return hr != AAFRESULT_SUCCESS ? hr : HandStored(file_, header, ppHeader);
    }

    HRESULT GetDictionary(IAAFDictionary** ppDictionary) override
    {
        if (!ppDictionary)
            return AAFRESULT_NULL_PARAM;
        *ppDictionary = nullptr;
        if (!file_)
            return AAFRESULT_NOT_OPEN;
        ObjectId header = kNoObject, dictionary = kNoObject;
        // The path runs root, then Header, then Dictionary. The first failing read's error is
        // returned and *ppDictionary stays null.
        HRESULT hr = ReadStrongReference(file_->graph().object(StoredGraph::root()), kPidRootHeader, &header);
        if (hr == AAFRESULT_SUCCESS)
            hr = ReadStrongReference(file_->graph().object(header), pids::kHeaderDictionary, &dictionary);
        return hr != AAFRESULT_SUCCESS ? hr : HandStored(file_, dictionary, ppDictionary);
    }

    // The objects the caller still holds stay readable; the file goes with the last of them.
    HRESULT Close() override
    {
        if (!file_)
            return AAFRESULT_NOT_OPEN;
        // Only this handle's share is released. A second Close finds file_ empty and returns
        // NOT_OPEN.
        file_.reset();
        return AAFRESULT_SUCCESS;
    }

private:
    // This is null once Close has run.
    FilePtr file_;
};

class Header final : public Facet<IAAFHeader> {
public:
    using Facet::Facet;

    HRESULT CountMobs(aafMobKind_t mobKind, aafNumSlots_t* pResult) override
    {
        if (!pResult)
            return AAFRESULT_NULL_PARAM;
        std::vector<ObjectId> mobs;
        // MobsOfKind may answer from the FileState's last-query cache, so repeated counts of one
        // kind do not rescan.
        const HRESULT hr = MobsOfKind(self(), mobKind, &mobs);
        if (hr == AAFRESULT_SUCCESS)
            *pResult = static_cast<aafNumSlots_t>(mobs.size());
        return hr;
    }

    HRESULT GetMobs(aafSearchCrit_t* pSearchCriteria, IEnumAAFMobs** ppEnum) override
    {
        if (!ppEnum)
            return AAFRESULT_NULL_PARAM;
        *ppEnum = nullptr;
        std::vector<ObjectId> mobs;
        HRESULT hr = AAFRESULT_SUCCESS;
        // A null criteria pointer and kAAFNoSearch both enumerate every mob.
        if (!pSearchCriteria || pSearchCriteria->searchTag == kAAFNoSearch) {
            hr = MobsOfKind(self(), kAAFAllMob, &mobs);
        } else if (pSearchCriteria->searchTag == kAAFByMobKind) {
            // An invalid or unsupported kind returns MobsOfKind's error.
            hr = MobsOfKind(self(), pSearchCriteria->tags.mobKind, &mobs);
        } else if (pSearchCriteria->searchTag == kAAFByMobID) {
            ObjectId mob = kNoObject;
            // An unknown id gives an empty enumerator and success, unlike LookupMob, which returns
            // MOB_NOT_FOUND.
            hr = FindMob(self(), pSearchCriteria->tags.mobID, &mob);
            if (hr == AAFRESULT_SUCCESS)
                mobs.push_back(mob);
            else if (hr == AAFRESULT_MOB_NOT_FOUND)
                hr = AAFRESULT_SUCCESS;
        } else {
            return AAFRESULT_INVALID_SEARCH_CRIT;
        }
        if (hr != AAFRESULT_SUCCESS)
            return hr;
        // The enumerator takes the id list and shares the file, so it works on its own after this
        // call returns.
        return MakeStandalone<MobEnumerator>(ppEnum, self().file(), std::move(mobs));
    }

    HRESULT LookupMob(const aafMobID_t& mobID, IAAFMob** ppMob) override
    {
        if (!ppMob)
            return AAFRESULT_NULL_PARAM;
        *ppMob = nullptr;
        ObjectId mob = kNoObject;
        // FindMob answers from an id index that is built once per header.
        const HRESULT hr = FindMob(self(), mobID, &mob);
        return hr != AAFRESULT_SUCCESS ? hr : HandStored(self().file(), mob, ppMob);
    }
};

class Dictionary final : public Facet<IAAFDictionary> {
public:
    using Facet::Facet;
};

class Mob final : public Facet<IAAFMob> {
public:
    using Facet::Facet;

    HRESULT GetMobID(aafMobID_t* pMobID) override { return ReadMobId(stored(), pids::kMobMobID, pMobID); }
    // The byte count includes the terminator, so a name "ab" needs 6 bytes.
    HRESULT GetNameBufLen(aafUInt32* pBufSize) override
    {
        return TextPropertyBufLen(stored(), pids::kMobName, pBufSize);
    }
    HRESULT GetName(aafCharacter* pName, aafUInt32 bufSize) override
    {
        return CopyTextProperty(stored(), pids::kMobName, pName, bufSize);
    }

    // A mob without slots is empty, not broken.
    HRESULT CountSlots(aafNumSlots_t* pNumSlots) override
    {
        return CountOptionalElements(stored(), pids::kMobSlots, pNumSlots);
    }

    HRESULT GetSlotAt(aafUInt32 index, IAAFMobSlot** ppSlot) override
    {
        if (!ppSlot)
            return AAFRESULT_NULL_PARAM;
        *ppSlot = nullptr;
        std::vector<ObjectId> slots;
        // Slots treats an absent list as empty, so a mob without slots fails here only through
        // CheckIndex.
        HRESULT hr = Slots(&slots);
        if (hr == AAFRESULT_SUCCESS)
            hr = CheckIndex(slots, index);
        // slots[index] is read only when both Slots and CheckIndex succeeded.
        return hr != AAFRESULT_SUCCESS ? hr : HandStored(self().file(), slots[index], ppSlot);
    }

    HRESULT LookupSlot(aafSlotID_t slotId, IAAFMobSlot** ppSlot) override
    {
        if (!ppSlot)
            return AAFRESULT_NULL_PARAM;
        *ppSlot = nullptr;
        std::vector<ObjectId> slots;
        const HRESULT hr = Slots(&slots);
        if (hr != AAFRESULT_SUCCESS)
            return hr;
        // The scan is linear and the first slot whose SlotID matches wins. Slots whose SlotID
        // cannot be read are skipped, not treated as errors.
        for (ObjectId slot : slots) {
            aafUInt32 id = 0;
            if (ReadInteger(self().graph().object(slot), pids::kMobSlotSlotID, &id) == AAFRESULT_SUCCESS && id == slotId)
                return HandStored(self().file(), slot, ppSlot);
        }
        return AAFRESULT_SLOT_NOT_FOUND;
    }

    HRESULT CountComments(aafUInt32* pNumComments) override
    {
        return CountOptionalElements(stored(), pids::kMobUserComments, pNumComments);
    }
    HRESULT GetComments(IEnumAAFTaggedValues** ppEnum) override
    {
        return EnumerateOptional<TaggedValueEnumerator>(self(), pids::kMobUserComments, ppEnum);
    }

private:
    // An absent Slots property gives an empty list with success. Other read errors are passed on.
    HRESULT Slots(std::vector<ObjectId>* slots) const
    {
        const HRESULT hr = ReadStrongElements(stored(), pids::kMobSlots, slots);
        return hr == AAFRESULT_PROP_NOT_PRESENT ? AAFRESULT_SUCCESS : hr;
    }
};

// Mob2 is listed for the same class as Mob in kRows, so one mob object serves both facets.
class Mob2 final : public Facet<IAAFMob2> {
public:
    using Facet::Facet;

    HRESULT GetUsageCode(aafUID_t* pUsageCode) override { return ReadUid(stored(), pids::kMobUsageCode, pUsageCode); }
    HRESULT CountKLVData(aafUInt32* pNumData) override
    {
        return CountOptionalElements(stored(), pids::kMobKLVData, pNumData);
    }
    HRESULT GetKLVData(IEnumAAFKLVData** ppEnum) override
    {
        return EnumerateOptional<KLVDataEnumerator>(self(), pids::kMobKLVData, ppEnum);
    }
    HRESULT CountAttributes(aafUInt32* pNumAttributes) override
    {
        return CountOptionalElements(stored(), pids::kMobAttributes, pNumAttributes);
    }
    HRESULT GetAttributes(IEnumAAFTaggedValues** ppEnum) override
    {
        return EnumerateOptional<TaggedValueEnumerator>(self(), pids::kMobAttributes, ppEnum);
    }
};

class MasterMob final : public Facet<IAAFMasterMob> {
public:
    using Facet::Facet;
};

class CompositionMob final : public Facet<IAAFCompositionMob> {
public:
    using Facet::Facet;
};

class SourceMob final : public Facet<IAAFSourceMob> {
public:
    using Facet::Facet;

    HRESULT GetEssenceDescriptor(IAAFEssenceDescriptor** ppEssence) override
    {
        if (!ppEssence)
            return AAFRESULT_NULL_PARAM;
        *ppEssence = nullptr;
        ObjectId descriptor = kNoObject;
        // A source mob without a descriptor returns the read error and *ppEssence stays null.
        const HRESULT hr = ReadStrongReference(stored(), pids::kSourceMobEssenceDescription, &descriptor);
        return hr != AAFRESULT_SUCCESS ? hr : HandStored(self().file(), descriptor, ppEssence);
    }
};

// File has no row here. It is made directly by OpenExistingRead, not picked by class.
constexpr InterfaceEntry kRows[] = {
    Row<Header>(classes::kHeader),
    Row<Dictionary>(classes::kDictionary),
    Row<Mob>(classes::kMob),
    Row<Mob2>(classes::kMob),
    Row<MasterMob>(classes::kMasterMob),
    Row<CompositionMob>(classes::kCompositionMob),
    Row<SourceMob>(classes::kSourceMob),
};

// UTF-16 to the bytes the file system takes: UTF-8, and a lone U+DC80..U+DCFF as the one byte
// 0x80..0xFF it stands for (a file name that is not UTF-8); false on any other lone surrogate.
bool PathBytes(const aafCharacter* wide, std::string* out)
{
    // The bytes go into a local string, so *out is unchanged when the function returns false.
    std::string bytes;
    for (const aafCharacter* p = wide; *p; ++p) {
        char32_t c = *p;
        // p[1] can always be read, because *p is nonzero and the terminator at worst follows it.
        // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is then
        // written as four bytes.
        if (c >= 0xd800 && c <= 0xdbff && p[1] >= 0xdc00 && p[1] <= 0xdfff) {
            c = 0x10000 + ((c - 0xd800) << 10) + (char32_t(p[1]) - 0xdc00);
            ++p;
        } else if (c >= 0xdc80 && c <= 0xdcff) {
            // For example, a lone U+DCE9 becomes the single byte 0xE9, with no UTF-8 encoding.
            bytes.push_back(char(c - 0xdc00));
            continue;
        } else if (c >= 0xd800 && c <= 0xdfff) {
            // This covers a high surrogate without a following low one, and a lone U+DC00..U+DC7F.
            return false;
        }
        if (c < 0x80) {
            bytes.push_back(char(c));
        } else if (c < 0x800) {
            // For example, U+00E9 gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
            bytes.push_back(char(0xc0 | c >> 6));
            bytes.push_back(char(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            bytes.push_back(char(0xe0 | c >> 12));
            bytes.push_back(char(0x80 | (c >> 6 & 0x3f)));
            bytes.push_back(char(0x80 | (c & 0x3f)));
        } else {
            bytes.push_back(char(0xf0 | c >> 18));
            bytes.push_back(char(0x80 | (c >> 12 & 0x3f)));
            bytes.push_back(char(0x80 | (c >> 6 & 0x3f)));
            bytes.push_back(char(0x80 | (c & 0x3f)));
        }
    }
    *out = std::move(bytes);
    return true;
}

// The open of AAFFileOpenExistingRead; a failure of the system's leaves its errno in *error.
HRESULT OpenExistingRead(const aafCharacter* pFileName, aafUInt32 modeFlags, IAAFFile** ppFile, int* error)
{
    if (!pFileName || !ppFile)
        return AAFRESULT_NULL_PARAM;
    *ppFile = nullptr;
    // No open flags are accepted; any nonzero value fails before the name is looked at.
    if (modeFlags != 0)
        return AAFRESULT_BAD_FLAGS;
    std::string path;
    // A name that cannot be converted is reported as not found, and *error stays 0.
    if (!PathBytes(pFileName, &path))
        return AAFRESULT_FILE_NOT_FOUND;
    try {
        std::unique_ptr<StoredGraph> graph;
        // ReadStoredGraph may store the system's errno in *error. Its failure result is returned
        // unchanged.
        const AafResult read = ReadStoredGraph(std::filesystem::path(path), &graph, error);
        if (read != kResultSuccess)
            return read;
        // A root without a Header is not an AAF file we can read anything from.
        ObjectId header = kNoObject;
        // The bounds check runs only when the read succeeded, and it comes before the header id is
        // used to index objects.
        if (ReadStrongReference(graph->object(StoredGraph::root()), kPidRootHeader, &header) != AAFRESULT_SUCCESS ||
            header >= graph->objects.size())
            return AAFRESULT_NOT_AAF_FILE;
        // The model is built only after the root is known to name a stored header object.
        std::unique_ptr<FileModel> model = FileModel::Build(*graph);
        if (!model->IsA(header, classes::kHeader))
            return AAFRESULT_NOT_AAF_FILE;
        // The File and every object handed out from it share this state.
        auto state = std::make_shared<FileState>(std::move(graph), std::move(model));
        return MakeStandalone<File>(ppFile, std::move(state));
    } catch (const std::bad_alloc&) {
        return AAFRESULT_NOMEMORY;
    } catch (const std::exception&) {
        return AAFRESULT_READ_FAILURE;
    }
}

}  // namespace

// Like the effect rows, this span views a static constant table.
std::span<const InterfaceEntry> MobInterfaceRows()
{
    return kRows;
}

}  // namespace aafsdk::com

HRESULT AAFFileOpenExistingRead(const aafCharacter* pFileName, aafUInt32 modeFlags, IAAFFile** ppFile)
{
    // error starts at 0, so errno is reset on every return where the system reported no failure.
    int error = 0;
    const HRESULT result = aafsdk::com::OpenExistingRead(pFileName, modeFlags, ppFile, &error);
    // Set last: the open's own cleanup could change it.
    errno = error;
    return result;
}
