// The interfaces over small files built in code: open errors, absent optional values, mob kinds
// (by class and by descriptor, extension classes included), descriptors and locators.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "aafsdk/com/ComIds.h"
#include "aafsdk/fixture/AafFileBuilder.h"
#include "aafsdk/fixture/AafWriter.h"
#include "aafsdk/include/AAF.h"
#include "support/TestSupport.h"

namespace {

using namespace aafsdk;
using namespace aafsdk::fixture;
namespace classes = aafsdk::com::classes;

// Owns one reference to an interface pointer and releases it on destruction. Copying is deleted so
// each acquired reference is released exactly once. out() hands the slot to out-parameter calls,
// which fill it in while the Ref is still empty.
template <class I>
struct Ref {
    I* p = nullptr;
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref()
    {
        if (p)
            p->Release();
    }
    I** out() { return &p; }
    I* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

template <class I>
HRESULT Query(IUnknown* from, REFIID iid, Ref<I>* to)
{
    // QueryInterface writes straight into the Ref. On success the Ref owns the added reference. On
    // failure the Ref stays empty, so nothing is released.
    return from->QueryInterface(iid, reinterpret_cast<void**>(to->out()));
}

// Gives the textual form of a class id for failure messages.
std::string ClassName(const Auid& id)
{
    return id.ToString();
}

// An extension class in the file's MetaDictionary, deriving from a baseline class.
void AddExtensionClass(AafFileBuilder& f, const Auid& id, std::string_view name, const Auid& parent)
{
    GraphBuilder& b = f.builder();
    // Finds the object referred to by the first element of the root's property 0x0001, which this
    // helper treats as the MetaDictionary.
    const ObjectId meta = b.graph().object(StoredGraph::root()).Find(0x0001)->elements[0].object;
    // Creates the set only when it is absent, so a second extension class goes into the same set
    // instead of adding a second property with that pid.
    if (!b.graph().object(meta).Find(0x0003))
        b.AddStrongSet(meta, 0x0003, "ClassDefinitions-3", 0x0005, 16);
    // The new class definition is keyed in the set by its own id bytes.
    const ObjectId c = b.AddSetElement(meta, 0x0003, classes::kClassDefinition, id.bytes);
    b.AddString(c, 0x0006, name);
    b.AddU8(c, 0x000a, 1);
    // The weak reference names the parent by its id, resolved along the path from the root through
    // 0x0001 and then 0x0003. AddReferencedPath returns the tag that stands for that path.
    const std::uint16_t tag = b.AddReferencedPath({0x0001, 0x0003});
    b.AddWeakReference(c, 0x0008, tag, 0x0005, parent.bytes);
}

// Fixture for the tests: Open writes a built file into a temporary directory and keeps the opened
// file and its header, which FirstMob and the tests then use. Members are destroyed in reverse
// order, so the header is released before the file and both before the directory goes.
class ComFixture : public ::testing::Test {
protected:
    // Writes the built file and opens it through the interfaces.
    void Open(AafFileBuilder& f)
    {
        const auto path = dir_ / "file.aaf";
        SaveBytes(path, WriteAaf(f.graph()).bytes);
        const std::u16string wide = path.u16string();
        // A fatal failure here returns from Open only, not from the calling test.
        ASSERT_EQ(AAFFileOpenExistingRead(wide.c_str(), 0, file_.out()), 0);
        ASSERT_EQ(file_->GetHeader(header_.out()), 0);
    }

    // The first mob of a kind.
    HRESULT FirstMob(aafMobKind_t kind, Ref<IAAFMob>* mob)
    {
        // Searches by mob kind only. The zero-initialised criteria leave the other tags unset.
        aafSearchCrit_t criteria{};
        criteria.searchTag = kAAFByMobKind;
        criteria.tags.mobKind = kind;
        Ref<IEnumAAFMobs> e;
        const HRESULT hr = header_->GetMobs(&criteria, e.out());
        // If GetMobs fails, its code is returned and e is never used. Otherwise the result is
        // NextOne's, for example AAFRESULT_NO_MORE_MOBS when no mob has that kind. The enumerator
        // is released on return, while mob keeps its own reference.
        return hr != 0 ? hr : e->NextOne(mob->out());
    }

    testsupport::TempDir dir_;
    Ref<IAAFFile> file_;
    Ref<IAAFHeader> header_;
};

// A failure of the system's leaves its errno, any other 0, whatever errno held before the call.
TEST_F(ComFixture, OpenFailuresGiveTheirCodes)
{
    // This is a regular file of plain text, so a path below it fails with ENOTDIR, and opening it
    // directly fails as not AAF.
    const auto text = dir_ / "notes.aaf";
    testsupport::WriteFile(text, "this is not a compound file at all, just some words");
    const auto empty = dir_ / "empty.aaf";
    testsupport::WriteFile(empty, "");
    const struct {
        std::filesystem::path path;
        HRESULT expected;
        int error;
    } cases[] = {
        {dir_ / "missing.aaf", AAFRESULT_FILE_NOT_FOUND, ENOENT},
        {text / "inside.aaf", AAFRESULT_FILE_NOT_FOUND, ENOTDIR},
        {text, AAFRESULT_NOT_AAF_FILE, 0},
        {empty, AAFRESULT_NOT_AAF_FILE, 0},
        {dir_.path(), AAFRESULT_NOT_READABLE, 0},  // opens, but is no regular file
    };
    for (const auto& c : cases) {
        IAAFFile* file = nullptr;
        // errno is preset to EMFILE so each case shows the open either set it to the system's
        // error or cleared it to 0, rather than leaving the old value.
        errno = EMFILE;
        EXPECT_EQ(AAFFileOpenExistingRead(c.path.u16string().c_str(), 0, &file), c.expected) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
        // On every failure the out pointer stays null, so the caller has nothing to release.
        EXPECT_EQ(file, nullptr);
    }
    IAAFFile* file = nullptr;
    EXPECT_EQ(AAFFileOpenExistingRead(nullptr, 0, &file), AAFRESULT_NULL_PARAM);
    // A high surrogate followed directly by the terminator is not valid UTF-16. The test requires
    // only some failure code, not a particular one.
    const char16_t lone[] = {u'a', 0xd800, 0};
    EXPECT_LT(AAFFileOpenExistingRead(lone, 0, &file), 0);
}

TEST_F(ComFixture, NonAsciiPathOpensAndCloseLeavesHeldObjects)
{
    AafFileBuilder f;
    f.AddMob("CompositionMob", "Cut", MakeMobId(1));
    // The name holds non-ASCII characters and reaches the library through its UTF-16 form, as
    // every other path does.
    const auto path = dir_.path() / std::filesystem::path(u"Schnitt \u00e4 \u6f22.aaf");
    SaveBytes(path, WriteAaf(f.graph()).bytes);
    IAAFFile* file = nullptr;
    ASSERT_EQ(AAFFileOpenExistingRead(path.u16string().c_str(), 0, &file), 0);
    IAAFHeader* held = nullptr;
    ASSERT_EQ(file->GetHeader(&held), 0);
    // The first Close succeeds. The second, and any GetHeader after it, report AAFRESULT_NOT_OPEN.
    EXPECT_EQ(file->Close(), 0);
    EXPECT_EQ(file->Close(), AAFRESULT_NOT_OPEN);
    IAAFHeader* header = nullptr;
    EXPECT_EQ(file->GetHeader(&header), AAFRESULT_NOT_OPEN);
    file->Release();
    // What the caller still holds stays readable; the file goes with its last release.
    aafNumSlots_t count = 0;
    // The header obtained before Close still counts the one composition mob after the file itself
    // was released.
    EXPECT_EQ(held->CountMobs(kAAFCompMob, &count), 0);
    EXPECT_EQ(count, 1u);
    held->Release();
}

TEST_F(ComFixture, AbsentOptionalValuesAndBadIndexes)
{
    AafFileBuilder f;
    const ObjectId mob = f.AddMob("CompositionMob", "", MakeMobId(7));
    // Without the optional name and usage code the builder writes.
    std::erase_if(f.graph().objects[mob].properties,
                  [](const StoredProperty& p) { return p.pid == 0x4402 || p.pid == 0x4408; });
    const ObjectId slot = f.AddTimelineSlot(mob, 3, "V1", 25, 1);
    f.AddSourceClip(slot, ids::kDataDefPicture, 10, MakeMobId(9), 1, 0);
    Open(f);

    Ref<IAAFMob> m;
    ASSERT_EQ(FirstMob(kAAFCompMob, &m), 0);
    // Counts are preset to 99 so a reported 0 proves the call wrote the value.
    aafUInt32 n = 99, len = 0;
    EXPECT_EQ(m->GetNameBufLen(&len), AAFRESULT_PROP_NOT_PRESENT);
    EXPECT_EQ(m->CountComments(&n), 0);
    EXPECT_EQ(n, 0u);
    Ref<IAAFMob2> m2;
    ASSERT_EQ(Query(m.p, IID_IAAFMob2, &m2), 0);
    n = 99;
    EXPECT_EQ(m2->CountKLVData(&n), 0);
    EXPECT_EQ(n, 0u);
    n = 99;
    EXPECT_EQ(m2->CountAttributes(&n), 0);
    EXPECT_EQ(n, 0u);
    aafUID_t usage{};
    EXPECT_EQ(m2->GetUsageCode(&usage), AAFRESULT_PROP_NOT_PRESENT);

    Ref<IAAFMobSlot> s, missing, byId;
    // The mob has a single slot with id 3. Index 1 is out of range, and id 4 is unknown, so each
    // fails with its own code.
    EXPECT_EQ(m->GetSlotAt(1, missing.out()), AAFRESULT_BADINDEX);
    EXPECT_EQ(m->LookupSlot(4, missing.out()), AAFRESULT_SLOT_NOT_FOUND);
    ASSERT_EQ(m->LookupSlot(3, byId.out()), 0);
    ASSERT_EQ(m->GetSlotAt(0, s.out()), 0);
    // The pointers are compared as IUnknown*, so the same underlying object must be handed out for
    // the lookup by id and the lookup by index.
    EXPECT_EQ(static_cast<IUnknown*>(s.p), static_cast<IUnknown*>(byId.p)) << "one object per AAF object";
    aafUInt32 physical = 0;
    EXPECT_EQ(s->GetPhysicalNum(&physical), AAFRESULT_PROP_NOT_PRESENT);
    ASSERT_EQ(s->GetNameBufLen(&len), 0);
    // "V1" is two UTF-16 units plus the terminator: 3 × 2 = 6 bytes.
    EXPECT_EQ(len, 6u);
    aafCharacter small[2];
    // sizeof small is 4 bytes, below the 6 needed. name[3] is exactly 6 bytes, so it succeeds.
    EXPECT_EQ(s->GetName(small, sizeof small), AAFRESULT_SMALLBUF);
    aafCharacter name[3];
    ASSERT_EQ(s->GetName(name, sizeof name), 0);
    EXPECT_EQ(std::u16string(name), u"V1");
    Ref<IAAFTimelineMobSlot2> t2;
    ASSERT_EQ(Query(s.p, IID_IAAFTimelineMobSlot2, &t2), 0);
    aafPosition_t mark = 0;
    EXPECT_EQ(t2->GetMarkIn(&mark), AAFRESULT_PROP_NOT_PRESENT);
    Ref<IAAFEventMobSlot> notEvents;
    // A timeline slot does not answer the event slot interface.
    EXPECT_LT(Query(s.p, IID_IAAFEventMobSlot, &notEvents), 0);

    Ref<IAAFSegment> seg;
    ASSERT_EQ(s->GetSegment(seg.out()), 0);
    Ref<IAAFSourceClip> clip;
    ASSERT_EQ(Query(seg.p, IID_IAAFSourceClip, &clip), 0);
    aafSourceRef_t ref{};
    ASSERT_EQ(clip->GetSourceReference(&ref), 0);
    // The clip was built with source slot 1.
    EXPECT_EQ(ref.sourceSlotID, 1u);
    // The outputs are preset to 1 so the kAAFFalse fade presence flags show GetFade wrote them.
    aafLength_t fin = 1, fout = 1;
    aafFadeType_t tin = 1, tout = 1;
    aafBoolean_t pin = 1, pout = 1;
    ASSERT_EQ(clip->GetFade(&fin, &tin, &pin, &fout, &tout, &pout), 0);
    EXPECT_EQ(pin, kAAFFalse);
    EXPECT_EQ(pout, kAAFFalse);
    Ref<IAAFDataDef> dd;
    ASSERT_EQ(s->GetDataDef(dd.out()), 0);
    // sound starts at 1 so a written kAAFFalse is visible.
    aafBoolean_t picture = 0, sound = 1;
    ASSERT_EQ(dd->IsPictureKind(&picture), 0);
    ASSERT_EQ(dd->IsSoundKind(&sound), 0);
    EXPECT_EQ(picture, kAAFTrue);
    EXPECT_EQ(sound, kAAFFalse);

    Ref<IAAFMob> none;
    aafMobID_t unknown{};
    EXPECT_EQ(header_->LookupMob(unknown, none.out()), AAFRESULT_MOB_NOT_FOUND);
    aafSearchCrit_t criteria{};
    criteria.searchTag = kAAFByMobKind;
    // The file holds no master mob, so the enumerator yields nothing and NextOne reports
    // AAFRESULT_NO_MORE_MOBS at once.
    criteria.tags.mobKind = kAAFMasterMob;
    Ref<IEnumAAFMobs> e;
    ASSERT_EQ(header_->GetMobs(&criteria, e.out()), 0);
    EXPECT_EQ(e->NextOne(none.out()), AAFRESULT_NO_MORE_MOBS);
}

// Lookups go through an index of the mobs: a mob of an id stated twice is the first in the content's
// order, and an id the file does not hold stays unfound however many lookups came before.
TEST_F(ComFixture, MobLookupFindsTheFirstMobOfAnIdAndNothingForOthers)
{
    AafFileBuilder f;
    // Material 7 is used twice. Lookups of 7 must give "first", the mob added earlier, never
    // "second".
    f.AddMob("CompositionMob", "first", MakeMobId(7));
    f.AddMob("MasterMob", "other", MakeMobId(8));
    f.AddMob("MasterMob", "second", MakeMobId(7));
    Open(f);
    const auto name = [](IAAFMob* mob) {
        aafCharacter text[32] = {};
        EXPECT_EQ(mob->GetName(text, sizeof text), 0);
        return std::u16string(text);
    };
    // Two rounds show that answers do not change once the index has served earlier lookups,
    // including the failed lookup of 9.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [material, expected] : {std::pair{7u, u"first"}, std::pair{8u, u"other"}}) {
            aafMobID_t id{};
            const MobIdBytes bytes = MakeMobId(material);
            // The builder's id bytes are copied into the structure laid out the way the library
            // reads a mob id.
            std::memcpy(&id, bytes.data(), sizeof id);
            Ref<IAAFMob> mob;
            ASSERT_EQ(header_->LookupMob(id, mob.out()), 0);
            EXPECT_EQ(name(mob.p), expected);
        }
        aafMobID_t missing{};
        const MobIdBytes bytes = MakeMobId(9);
        std::memcpy(&missing, bytes.data(), sizeof missing);
        Ref<IAAFMob> none;
        EXPECT_EQ(header_->LookupMob(missing, none.out()), AAFRESULT_MOB_NOT_FOUND);
        // A failed lookup leaves the out pointer null.
        EXPECT_EQ(none.p, nullptr);
    }
}

// Released objects are kept a while and handed out again: whether kept or made anew, an object
// asked for again reads as before and hands out its parts, also after the file was released.
TEST_F(ComFixture, ObjectsAskedForAgainAfterTheirReleaseReadAndHandOutTheirParts)
{
    // Mob i is named "mob i", has material 100 + i and has one slot with id 1 + i. check relies on
    // this to verify each mob it gets back.
    constexpr aafUInt32 kMobs = 100;  // more than are kept
    AafFileBuilder f;
    for (aafUInt32 i = 0; i < kMobs; ++i) {
        const ObjectId mob = f.AddMob("MasterMob", "mob " + std::to_string(i), MakeMobId(100 + i));
        f.AddTimelineSlot(mob, 1 + i, std::string("A").append(std::to_string(i)), 25, 1);
    }
    Open(f);
    const auto check = [](IAAFHeader* header, aafUInt32 i) {
        aafMobID_t id{};
        const MobIdBytes bytes = MakeMobId(100 + i);
        std::memcpy(&id, bytes.data(), sizeof id);
        Ref<IAAFMob> mob;
        ASSERT_EQ(header->LookupMob(id, mob.out()), 0);
        aafCharacter text[32] = {};
        ASSERT_EQ(mob->GetName(text, sizeof text), 0);
        const std::string number = std::to_string(i);
        // The ASCII digits are widened unit by unit to UTF-16, for example "mob 42".
        EXPECT_EQ(std::u16string(text), u"mob " + std::u16string(number.begin(), number.end()));
        Ref<IAAFMobSlot> slot;
        ASSERT_EQ(mob->GetSlotAt(0, slot.out()), 0);
        aafSlotID_t slotId = 0;
        ASSERT_EQ(slot->GetSlotID(&slotId), 0);
        EXPECT_EQ(slotId, 1 + i);
    };
    // Asks for the same two mobs again right after each was released, so objects kept after
    // release are handed out again.
    for (const aafUInt32 i : {0u, 1u, 0u, 1u})
        check(header_.p, i);
    // Two full passes over all 100 mobs cycle through more objects than are kept, so some must be
    // made anew and still read correctly.
    for (int round = 0; round < 2; ++round)
        for (aafUInt32 i = 0; i < kMobs; ++i)
            check(header_.p, i);
    // The header alone holds the file now.
    file_->Release();
    // Cleared so the fixture's destructor does not release the file a second time.
    file_.p = nullptr;
    // Lookups after the file's release, from both ends of the mobs, must still read names and
    // slots through the header alone.
    for (const aafUInt32 i : {kMobs - 1, 0u, kMobs - 1})
        check(header_.p, i);
}

TEST_F(ComFixture, MobKindsByClassAndByDescriptorThroughAncestry)
{
    const Auid extComposition = "a1b2c3d4-0000-0000-0000-000000000001"_auid;
    const Auid extDescriptor = "a1b2c3d4-0000-0000-0000-000000000002"_auid;
    AafFileBuilder f;
    // Each extension class derives from a baseline class. The test expects the mob kind and
    // interfaces to follow that ancestry.
    AddExtensionClass(f, extComposition, "HouseCompositionMob", classes::kCompositionMob);
    AddExtensionClass(f, extDescriptor, "HouseCDCIDescriptor", classes::kCDCIDescriptor);
    const struct {
        Auid mobClass;
        // Each row's mob gets material equal to its 1-based position: 1 to 8 in table order.
        Auid descriptor;  // empty: none
        aafMobKind_t kind;
    } mobs[] = {
        {classes::kCompositionMob, {}, kAAFCompMob},
        {extComposition, {}, kAAFCompMob},
        {classes::kMasterMob, {}, kAAFMasterMob},
        {classes::kSourceMob, classes::kWAVEDescriptor, kAAFFileMob},
        {classes::kSourceMob, extDescriptor, kAAFFileMob},
        {classes::kSourceMob, classes::kTapeDescriptor, kAAFTapeMob},
        {classes::kSourceMob, classes::kFilmDescriptor, kAAFFilmMob},
        {classes::kSourceMob, classes::kImportDescriptor, kAAFPhysicalMob},
    };
    std::uint32_t n = 1;
    for (const auto& m : mobs) {
        // Every mob is built as a composition mob and then has its class overwritten. Its
        // descriptor, when a row has one, is likewise built as a tape descriptor and then retyped.
        const ObjectId mob = f.AddMob("CompositionMob", "m", MakeMobId(n++));
        f.graph().objects[mob].classId = m.mobClass;
        if (m.descriptor != Auid{})
            f.graph().objects[f.AddDescriptor(mob, "TapeDescriptor")].classId = m.descriptor;
    }
    Open(f);
    const struct {
        aafMobKind_t kind;
        std::vector<std::uint32_t> materials;  // in index order
    } expected[] = {
        {kAAFCompMob, {1, 2}}, {kAAFMasterMob, {3}},  {kAAFFileMob, {4, 5}},
        {kAAFTapeMob, {6}},    {kAAFFilmMob, {7}},    {kAAFPhysicalMob, {8}},
        {kAAFAllMob, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& k : expected) {
        aafNumSlots_t count = 0;
        ASSERT_EQ(header_->CountMobs(k.kind, &count), 0);
        EXPECT_EQ(count, k.materials.size()) << "kind " << k.kind;
        aafSearchCrit_t criteria{};
        criteria.searchTag = kAAFByMobKind;
        criteria.tags.mobKind = k.kind;
        Ref<IEnumAAFMobs> e;
        ASSERT_EQ(header_->GetMobs(&criteria, e.out()), 0);
        std::vector<std::uint32_t> seen;
        IAAFMob* raw = nullptr;
        // Each raw pointer is wrapped at once so its reference is released at the end of the
        // iteration, whatever the checks decide.
        while (e->NextOne(&raw) == 0) {
            Ref<IAAFMob> mob;
            mob.p = raw;
            Ref<IAAFMob2> mob2;
            EXPECT_EQ(Query(mob.p, IID_IAAFMob2, &mob2), 0);
            aafMobID_t id{};
            ASSERT_EQ(mob->GetMobID(&id), 0);
            Ref<IAAFMob> again;
            ASSERT_EQ(header_->LookupMob(id, again.out()), 0);
            // Looking the mob up by its id gives the same pointer the enumerator gave.
            EXPECT_EQ(again.p, mob.p);
            seen.push_back(id.material.Data1);
        }
        std::vector<std::uint32_t> want;
        for (std::uint32_t i : k.materials) {
            const MobIdBytes bytes = MakeMobId(i);
            // Reads bytes 16 to 19 of the built id as a little-endian number, for comparison with
            // material.Data1 as GetMobID reports it.
            want.push_back(std::uint32_t(bytes[16] | bytes[17] << 8 | bytes[18] << 16 | std::uint32_t(bytes[19]) << 24));
        }
        EXPECT_EQ(seen, want) << "kind " << k.kind;
    }
    // Counted again in another order, each kind its own count.
    for (auto k = std::rbegin(expected); k != std::rend(expected); ++k) {
        aafNumSlots_t again = 0;
        ASSERT_EQ(header_->CountMobs(k->kind, &again), 0);
        EXPECT_EQ(again, k->materials.size()) << "kind " << k->kind;
    }
    aafNumSlots_t count = 0;
    // 42 is not a mob kind, so CountMobs rejects it with AAFRESULT_INVALID_MOBTYPE.
    EXPECT_EQ(header_->CountMobs(42, &count), AAFRESULT_INVALID_MOBTYPE);

    // The extension composition answers as a composition, the extension descriptor as CDCI.
    Ref<IAAFMob> ext;
    aafSearchCrit_t criteria{};
    criteria.searchTag = kAAFByMobKind;
    criteria.tags.mobKind = kAAFFileMob;
    Ref<IEnumAAFMobs> e;
    ASSERT_EQ(header_->GetMobs(&criteria, e.out()), 0);
    Ref<IAAFMob> wave, house;
    // File mobs come in index order: the WAVE one (material 4) first, then the one with the
    // extension descriptor (material 5).
    ASSERT_EQ(e->NextOne(wave.out()), 0);
    ASSERT_EQ(e->NextOne(house.out()), 0);
    Ref<IAAFSourceMob> source;
    ASSERT_EQ(Query(house.p, IID_IAAFSourceMob, &source), 0);
    Ref<IAAFEssenceDescriptor> d;
    ASSERT_EQ(source->GetEssenceDescriptor(d.out()), 0);
    Ref<IAAFCDCIDescriptor> cdci;
    EXPECT_EQ(Query(d.p, IID_IAAFCDCIDescriptor, &cdci), 0);
}

TEST_F(ComFixture, DescriptorsAnswerTheirClassInterfaces)
{
    const IID* all[] = {&IID_IAAFEssenceDescriptor,  &IID_IAAFFileDescriptor,   &IID_IAAFDigitalImageDescriptor,
                        &IID_IAAFDigitalImageDescriptor2, &IID_IAAFCDCIDescriptor, &IID_IAAFCDCIDescriptor2,
                        &IID_IAAFRGBADescriptor,     &IID_IAAFRGBADescriptor2,  &IID_IAAFSoundDescriptor,
                        &IID_IAAFPCMDescriptor,      &IID_IAAFTapeDescriptor};
    const struct {
        Auid descriptor;
        // For example, the PCM descriptor answers the essence, file, sound and PCM interfaces (0,
        // 1, 8, 9), and the import descriptor answers only the essence descriptor interface.
        std::vector<int> answers;  // indexes into all
    } cases[] = {
        {classes::kCDCIDescriptor, {0, 1, 2, 3, 4, 5}},
        {classes::kRGBADescriptor, {0, 1, 2, 3, 6, 7}},
        {classes::kSoundDescriptor, {0, 1, 8}},
        {classes::kPCMDescriptor, {0, 1, 8, 9}},
        {classes::kWAVEDescriptor, {0, 1}},
        {classes::kTapeDescriptor, {0, 10}},
        {classes::kImportDescriptor, {0}},
    };
    AafFileBuilder f;
    std::uint32_t n = 1;
    for (const auto& c : cases) {
        // One source mob per row, each with a descriptor retyped to the row's class, added in
        // table order.
        const ObjectId mob = f.AddMob("SourceMob", "s", MakeMobId(n++));
        f.graph().objects[f.AddDescriptor(mob, "TapeDescriptor")].classId = c.descriptor;
    }
    Open(f);
    aafSearchCrit_t criteria{};
    criteria.searchTag = kAAFByMobKind;
    criteria.tags.mobKind = kAAFAllMob;
    Ref<IEnumAAFMobs> e;
    ASSERT_EQ(header_->GetMobs(&criteria, e.out()), 0);
    // Enumerating all mobs yields them in the order added, so the nth mob pairs with the nth row.
    for (const auto& c : cases) {
        Ref<IAAFMob> mob;
        ASSERT_EQ(e->NextOne(mob.out()), 0);
        Ref<IAAFSourceMob> source;
        ASSERT_EQ(Query(mob.p, IID_IAAFSourceMob, &source), 0);
        Ref<IAAFEssenceDescriptor> d;
        ASSERT_EQ(source->GetEssenceDescriptor(d.out()), 0);
        for (int i = 0; i < int(std::size(all)); ++i) {
            Ref<IUnknown> facet;
            const bool answers = std::find(c.answers.begin(), c.answers.end(), i) != c.answers.end();
            // Each interface must be answered exactly when the row lists its index, so a wrongly
            // answered interface fails too.
            EXPECT_EQ(Query(d.p, *all[i], &facet) == 0, answers) << ClassName(c.descriptor) << " interface " << i;
        }
    }
}

TEST_F(ComFixture, DescriptorValuesAndLocatorsOfBothKinds)
{
    AafFileBuilder f;
    GraphBuilder& b = f.builder();
    const ObjectId mob = f.AddMob("SourceMob", "s", MakeMobId(1));
    const ObjectId d = f.AddDescriptor(mob, "TapeDescriptor");
    f.graph().objects[d].classId = classes::kRGBADescriptor;
    // The stored height is 1080 and the width is 1920, as GetStoredView later reports them.
    b.AddU32(d, 0x3202, 1080);
    b.AddU32(d, 0x3203, 1920);
    // Two 4-byte little-endian values: 21 and 0x0140 = 320. Hence a map size of 2 and map[1] ==
    // 320.
    b.AddData(d, 0x320d, {21, 0, 0, 0, 0x40, 1, 0, 0});
    // Four code and depth pairs, from R 8 to A 8, then zero bytes. This gives four layout
    // elements, the last of them alpha.
    b.AddData(d, 0x3401, {'R', 8, 'G', 8, 'B', 8, 'A', 8, 0, 0, 0, 0, 0, 0, 0, 0});
    f.AddNetworkLocator(d, "file:///media/clip.mxf");
    // The text locator is appended after the network locator, so it sits at index 1.
    const ObjectId text = b.AddVectorElement(d, 0x2f01, classes::kTextLocator);
    b.AddString(text, 0x4101, "Shelf 4");
    Open(f);

    Ref<IAAFMob> m;
    ASSERT_EQ(FirstMob(kAAFFileMob, &m), 0);
    Ref<IAAFSourceMob> source;
    ASSERT_EQ(Query(m.p, IID_IAAFSourceMob, &source), 0);
    Ref<IAAFEssenceDescriptor> ed;
    ASSERT_EQ(source->GetEssenceDescriptor(ed.out()), 0);
    Ref<IAAFDigitalImageDescriptor> image;
    ASSERT_EQ(Query(ed.p, IID_IAAFDigitalImageDescriptor, &image), 0);
    aafUInt32 h = 0, w = 0, lines = 0;
    ASSERT_EQ(image->GetStoredView(&h, &w), 0);
    EXPECT_EQ(h, 1080u);
    EXPECT_EQ(w, 1920u);
    ASSERT_EQ(image->GetVideoLineMapSize(&lines), 0);
    ASSERT_EQ(lines, 2u);
    aafInt32 map[2] = {};
    // Room for one entry is less than the two stored, so the call gives AAFRESULT_SMALLBUF.
    EXPECT_EQ(image->GetVideoLineMap(1, map), AAFRESULT_SMALLBUF);
    ASSERT_EQ(image->GetVideoLineMap(2, map), 0);
    EXPECT_EQ(map[1], 320);
    aafRational_t aspect{};
    EXPECT_EQ(image->GetImageAspectRatio(&aspect), AAFRESULT_PROP_NOT_PRESENT);
    Ref<IAAFRGBADescriptor> rgba;
    ASSERT_EQ(Query(ed.p, IID_IAAFRGBADescriptor, &rgba), 0);
    aafUInt32 count = 0;
    ASSERT_EQ(rgba->CountPixelLayoutElements(&count), 0);
    ASSERT_EQ(count, 4u);
    aafRGBAComponent_t layout[4] = {};
    ASSERT_EQ(rgba->GetPixelLayout(4, layout), 0);
    EXPECT_EQ(layout[3].Code, kAAFCompAlpha);
    EXPECT_EQ(rgba->CountPaletteLayoutElements(&count), AAFRESULT_PROP_NOT_PRESENT);

    ASSERT_EQ(ed->CountLocators(&count), 0);
    ASSERT_EQ(count, 2u);
    Ref<IAAFLocator> network, textual, beyond;
    ASSERT_EQ(ed->GetLocatorAt(0, network.out()), 0);
    ASSERT_EQ(ed->GetLocatorAt(1, textual.out()), 0);
    EXPECT_EQ(ed->GetLocatorAt(2, beyond.out()), AAFRESULT_BADINDEX);
    aafUInt32 len = 0;
    ASSERT_EQ(network->GetPathBufLen(&len), 0);
    // The length is in bytes and includes the terminator, so the string is sized len / 2 units and
    // compared with a trailing '\0'.
    std::u16string path(len / 2, u'\0');
    ASSERT_EQ(network->GetPath(path.data(), len), 0);
    EXPECT_EQ(path, std::u16string(u"file:///media/clip.mxf") + u'\0');
    EXPECT_LT(textual->GetPathBufLen(&len), 0) << "a text locator has no path";
    Ref<IAAFTextLocator> t;
    ASSERT_EQ(Query(textual.p, IID_IAAFTextLocator, &t), 0);
    Ref<IAAFTextLocator> notText;
    EXPECT_LT(Query(network.p, IID_IAAFTextLocator, &notText), 0);
    ASSERT_EQ(t->GetNameBufLen(&len), 0);
    // "Shelf 4" is 7 UTF-16 units plus the terminator: 8 × 2 = 16 bytes.
    EXPECT_EQ(len, 16u);
}

}  // namespace

namespace {

// Builds one lead byte, then the 16 type id bytes, then the value from offset 17. For a 4-byte
// value that is 21 bytes. The fill value survives only in the lead byte, since everything after it
// is overwritten. type.bytes must be 16 bytes long for the fixed offset 17 to hold.
std::vector<std::uint8_t> TypedValue(const Auid& type, std::vector<std::uint8_t> value)
{
    std::vector<std::uint8_t> bytes(1 + type.bytes.size() + value.size(), 0x4c);
    std::copy(type.bytes.begin(), type.bytes.end(), bytes.begin() + 1);
    std::copy(value.begin(), value.end(), bytes.begin() + 17);
    return bytes;
}

TEST_F(ComFixture, TaggedValuesAndKlvData)
{
    AafFileBuilder f;
    GraphBuilder& b = f.builder();
    const ObjectId mob = f.AddMob("MasterMob", "m", MakeMobId(1));
    b.AddStrongVector(mob, 0x4406, "UserComments-4406");
    const ObjectId comment = b.AddVectorElement(mob, 0x4406, classes::kTaggedValue);
    b.AddString(comment, 0x5001, "Scene");
    // The value "12" in UTF-16 with a terminator is 6 bytes, read back with the string category.
    b.AddData(comment, 0x5003, TypedValue("01100200-0000-0000-060e-2b3401040101"_auid, {'1', 0, '2', 0, 0, 0}));
    b.AddStrongVector(mob, 0x4409, "Attributes-4409");
    const ObjectId attribute = b.AddVectorElement(mob, 0x4409, classes::kTaggedValue);
    b.AddString(attribute, 0x5001, "Take");
    // A 4-byte value of 7, read back as 4 bytes with the integer category.
    b.AddData(attribute, 0x5003, TypedValue("01010700-0000-0000-060e-2b3401040101"_auid, {7, 0, 0, 0}));
    b.AddStrongVector(mob, 0x4407, "KLVData-4407");
    const ObjectId klv = b.AddVectorElement(mob, 0x4407, classes::kKLVData);
    b.AddData(klv, 0x5101, TypedValue("0f0e0d0c-0b0a-0908-0706-050403020100"_auid, {'a', 0, 0, 0}));
    Open(f);

    Ref<IAAFMob> m;
    ASSERT_EQ(FirstMob(kAAFMasterMob, &m), 0);
    Ref<IAAFMob2> m2;
    ASSERT_EQ(Query(m.p, IID_IAAFMob2, &m2), 0);
    const struct {
        const char* what;
        std::uint8_t expectedSize;
        eAAFTypeCategory_t category;
    } values[] = {{"comment", 6, kAAFTypeCatString}, {"attribute", 4, kAAFTypeCatInt}};
    for (const auto& v : values) {
        Ref<IEnumAAFTaggedValues> e;
        aafUInt32 count = 0;
        if (std::string(v.what) == "comment") {
            ASSERT_EQ(m->CountComments(&count), 0);
            ASSERT_EQ(m->GetComments(e.out()), 0);
        } else {
            ASSERT_EQ(m2->CountAttributes(&count), 0);
            ASSERT_EQ(m2->GetAttributes(e.out()), 0);
        }
        EXPECT_EQ(count, 1u) << v.what;
        Ref<IAAFTaggedValue> tv, past;
        ASSERT_EQ(e->NextOne(tv.out()), 0);
        // Each list has one element, so a second NextOne reports AAFRESULT_NO_MORE_OBJECTS.
        EXPECT_EQ(e->NextOne(past.out()), AAFRESULT_NO_MORE_OBJECTS);
        aafUInt32 size = 0, read = 0;
        ASSERT_EQ(tv->GetValueBufLen(&size), 0);
        EXPECT_EQ(size, v.expectedSize) << v.what;
        std::vector<aafUInt8> buffer(size);
        // One byte short of the reported size gives AAFRESULT_SMALLBUF. The exact size succeeds
        // and reads every byte.
        EXPECT_EQ(tv->GetValue(size - 1, buffer.data(), &read), AAFRESULT_SMALLBUF);
        ASSERT_EQ(tv->GetValue(size, buffer.data(), &read), 0);
        EXPECT_EQ(read, size);
        Ref<IAAFTypeDef> type;
        ASSERT_EQ(tv->GetTypeDefinition(type.out()), 0);
        eAAFTypeCategory_t category = kAAFTypeCatUnknown;
        ASSERT_EQ(type->GetTypeCategory(&category), 0);
        EXPECT_EQ(category, v.category) << v.what;
    }
    aafUInt32 count = 0;
    ASSERT_EQ(m2->CountKLVData(&count), 0);
    EXPECT_EQ(count, 1u);
    Ref<IEnumAAFKLVData> e;
    ASSERT_EQ(m2->GetKLVData(e.out()), 0);
    Ref<IAAFKLVData> item;
    ASSERT_EQ(e->NextOne(item.out()), 0);
    aafUInt32 size = 0, read = 0;
    ASSERT_EQ(item->GetValueBufLen(&size), 0);
    // The KLV value was stored as four bytes, the first of them 'a'.
    ASSERT_EQ(size, 4u);
    aafUInt8 buffer[4] = {};
    ASSERT_EQ(item->GetValue(4, buffer, &read), 0);
    EXPECT_EQ(buffer[0], 'a');
}

TEST_F(ComFixture, DataDefinitionKindsIncludingLegacyAndUnknown)
{
    const struct {
        const char* dataDef;
        const char* kind;
    } cases[] = {
        {"01030202-0100-0000-060e-2b3404010101", "picture"}, {"6f3c8ce1-6cef-11d2-807d-006008143e6f", "picture"},
        {"01030202-0200-0000-060e-2b3404010101", "sound"},   {"78e1ebe1-6cef-11d2-807d-006008143e6f", "sound"},
        {"01030201-0100-0000-060e-2b3404010101", "timecode"}, {"7f275e81-77e5-11d2-807f-006008143e6f", "timecode"},
        {"d2bb2af0-d234-11d2-89ee-006097116212", "edgecode"}, {"05cba731-1daa-11d3-80ad-006008143e6f", "matte"},
        {"01030203-0100-0000-060e-2b3404010105", "auxiliary"}, {"12345678-0000-0000-0000-000000000000", "none"},
    };
    AafFileBuilder f;
    const ObjectId mob = f.AddMob("CompositionMob", "c", MakeMobId(1));
    std::uint32_t id = 1;
    for (const auto& c : cases)
        f.AddFiller(f.AddTimelineSlot(mob, id++, "", 25, 1), c.dataDef, 1);
    Open(f);
    Ref<IAAFMob> m;
    ASSERT_EQ(FirstMob(kAAFCompMob, &m), 0);
    for (aafUInt32 i = 0; i < std::size(cases); ++i) {
        Ref<IAAFMobSlot> slot;
        ASSERT_EQ(m->GetSlotAt(i, slot.out()), 0);
        Ref<IAAFDataDef> d;
        ASSERT_EQ(slot->GetDataDef(d.out()), 0) << cases[i].dataDef;
        Ref<IAAFDataDef2> d2;
        Ref<IAAFDataDef3> d3;
        ASSERT_EQ(Query(d.p, IID_IAAFDataDef2, &d2), 0);
        ASSERT_EQ(Query(d.p, IID_IAAFDataDef3, &d3), 0);
        aafBoolean_t picture, sound, timecode, edgecode, matte, auxiliary;
        ASSERT_EQ(d->IsPictureKind(&picture), 0);
        ASSERT_EQ(d->IsSoundKind(&sound), 0);
        ASSERT_EQ(d->IsMatteKind(&matte), 0);
        ASSERT_EQ(d2->IsTimecodeKind(&timecode), 0);
        ASSERT_EQ(d2->IsEdgecodeKind(&edgecode), 0);
        ASSERT_EQ(d3->IsAuxiliaryKind(&auxiliary), 0);
        // The first flag set, checked in picture, sound, timecode, edgecode, matte, auxiliary
        // order, names the kind. "none" is used when no flag is set.
        const std::string kind = picture     ? "picture"
                                 : sound     ? "sound"
                                 : timecode  ? "timecode"
                                 : edgecode  ? "edgecode"
                                 : matte     ? "matte"
                                 : auxiliary ? "auxiliary"
                                             : "none";
        EXPECT_EQ(kind, cases[i].kind) << cases[i].dataDef;
    }
}

}  // namespace
