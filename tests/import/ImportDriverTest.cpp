// The file open and the import driver: item ids and lists by kind and usage, the filing of files
// without usage codes, the bins, and the failures that end a run.
#include <cstdio>
#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "aaf/CheckHResult.h"
#include "aaf/import/ImportBins.h"
#include "aaf/import/ImportDriver.h"
#include "aaf/import/MediaPathQuery.h"
#include "aaf/import/ProjectFormatQuery.h"
#include "aaf/MobId.h"
#include "aafsdk/com/ComIds.h"
#include "fcpxml/ChildrenInfo.h"
#include "import/ImportFileSupport.h"
#include "records/MobInfo.h"
#include "support/AafMocks.h"
#include "support/CaptureRaise.h"
#include "support/DefinitionDoubles.h"

namespace {

using namespace importtest;
using fixture::MakeMobId;
using testing::_;
using testing::DoAll;
using testing::NiceMock;
using testing::Return;
using testing::SetArgPointee;
using testsupport::RaisedOutput;
namespace ids = fixture::ids;

// Usage codes written into composition mobs; the tests below file compositions into lists by which
// of these codes they carry.
constexpr const char* kTopLevel = "0d010102-0101-0700-060e-2b3404010101";
constexpr const char* kSubclip = "0d010102-0101-0500-060e-2b3404010101";
constexpr const char* kAdjusted = "0d010102-0101-0600-060e-2b3404010101";
constexpr const char* kLowerLevel = "0d010102-0101-0800-060e-2b3404010101";
constexpr const char* kTemplate = "0d010102-0101-0900-060e-2b3404010101";

// Keeps list order, so comparisons check filing order as well as membership.
std::vector<std::string> Names(const std::vector<MobEntry>& list)
{
    std::vector<std::string> names;
    for (const MobEntry& entry : list)
        names.push_back(entry.name);
    return names;
}

class ImportDriver : public ImportFileTest {};

// Each kind is numbered separately, in the order its mobs were added: masters with ids 1, 3 and 4
// become MASTER_MOB_1 to 3. Source mobs take their kind from the descriptor class: WAVE gives FILE
// (kind 2), Tape gives TAPE (3), Import gives PHYS (7).
TEST_F(ImportDriver, MobsAreRegisteredWithTheirKindWordAndNumber)
{
    fixture::AafFileBuilder f;
    f.AddMob("MasterMob", "m1", MakeMobId(1));
    f.AddMob("CompositionMob", "c1", MakeMobId(2));
    f.AddMob("MasterMob", "m2", MakeMobId(3));
    f.AddMob("MasterMob", "m3", MakeMobId(4));
    f.AddMob("CompositionMob", "c2", MakeMobId(5));
    const struct {
        std::uint32_t id;
        aafsdk::Auid descriptor;
    } sources[] = {{6, aafsdk::com::classes::kWAVEDescriptor},
                   {7, aafsdk::com::classes::kTapeDescriptor},
                   {8, aafsdk::com::classes::kImportDescriptor}};
    for (const auto& s : sources) {
        const auto mob = f.AddMob("SourceMob", "s", MakeMobId(s.id));
        // The descriptor is added as a TapeDescriptor and then given the case's class id, so the
        // class id alone decides the source mob's kind.
        f.graph().objects[f.AddDescriptor(mob, "TapeDescriptor")].classId = s.descriptor;
    }
    Open(f);

    MobLists lists;
    SortMobsByKind(lists);
    const struct {
        std::uint32_t id;
        const char* itemId;
        const char* word;
        std::int32_t kind;
    } expected[] = {
        {1, "MASTER_MOB_1", "MASTER", 1}, {3, "MASTER_MOB_2", "MASTER", 1}, {4, "MASTER_MOB_3", "MASTER", 1},
        {2, "COMP_MOB_1", "COMP", 0},     {5, "COMP_MOB_2", "COMP", 0},     {6, "FILE_MOB_1", "FILE", 2},
        {7, "TAPE_MOB_1", "TAPE", 3},     {8, "PHYS_MOB_1", "PHYS", 7},
    };
    // All eight mobs, masters, compositions and sources, are in the registry.
    EXPECT_EQ(MobRegistry::entries.size(), std::size(expected));
    for (const auto& e : expected) {
        const MobEntry entry = MobRegistry::Find(IdOf(e.id));
        EXPECT_EQ(entry.itemId, e.itemId);
        EXPECT_EQ(entry.kindWord, e.word);
        EXPECT_EQ(entry.kind, e.kind);
        EXPECT_EQ(entry.mobId, IdOf(e.id));
    }
    EXPECT_EQ(Names(lists.masters), (std::vector<std::string>{"m1", "m2", "m3"}));
    // These compositions carry no usage code and nothing references them, so both are filed as top
    // level in file order.
    EXPECT_EQ(Names(lists.topLevel), (std::vector<std::string>{"c1", "c2"}));

    // A mob read before the registry was filled finds its item id once it is.
    MobInfo early;
    // A MobInfo holding only a mob id looks up its item id from the registry when asked, and so
    // does a copy of it.
    early.mobId = IdOf(4);
    EXPECT_EQ(early.GetItemId(), "MASTER_MOB_3");
    MobInfo copy = early;
    EXPECT_EQ(copy.GetItemId(), "MASTER_MOB_3");
    MobInfo set;
    // SetMobId fills itemId and kind from the registry at once.
    set.SetMobId(IdOf(7));
    EXPECT_EQ(set.itemId, "TAPE_MOB_1");
    EXPECT_EQ(set.kind, 3);
    // An id the registry lacks gives empty item id and name, with kind word "Unknown".
    const MobEntry unknown = MobRegistry::Find(IdOf(99));
    EXPECT_EQ(unknown.itemId, "");
    EXPECT_EQ(unknown.name, "");
    EXPECT_EQ(unknown.kindWord, "Unknown");
}

TEST_F(ImportDriver, CompositionsAreFiledByUsage)
{
    fixture::AafFileBuilder f;
    const struct {
        const char* name;
        const char* usage;
    } mobs[] = {
        {"top", kTopLevel},    {"sub", kSubclip},    {"adjusted", kAdjusted},
        {"lower", kLowerLevel}, {"template", kTemplate}, {"none", ""},
        {"foreign", "0d010102-0101-0a00-060e-2b3404010101"},
        {"Precompute Sequence Container", kTopLevel},
    };
    // Gives each mob its own id, 1 to 8 in table order.
    std::uint32_t n = 1;
    for (const auto& m : mobs)
        SetUsage(f, f.AddMob("CompositionMob", m.name, MakeMobId(n++)), m.usage);
    Open(f);

    MobLists lists;
    SortMobsByKind(lists);
    // The name "Precompute Sequence Container" does not keep a composition with the top-level code
    // out of topLevel.
    EXPECT_EQ(Names(lists.topLevel), (std::vector<std::string>{"top", "Precompute Sequence Container"}));
    EXPECT_EQ(Names(lists.subclips), std::vector<std::string>{"sub"});
    EXPECT_EQ(Names(lists.adjustedClips), std::vector<std::string>{"adjusted"});
    EXPECT_EQ(Names(lists.lowerLevel), std::vector<std::string>{"lower"});
    EXPECT_EQ(Names(lists.templates), std::vector<std::string>{"template"});
    // With a Top Level composition in the file, one without usage stays where it is.
    EXPECT_EQ(Names(lists.other), (std::vector<std::string>{"none", "foreign"}));
}

TEST_F(ImportDriver, WithoutTopLevelUsageTheUnreferencedCompositionsAreTopLevel)
{
    fixture::AafFileBuilder f;
    // "edit" uses "stem" through a sequence, and "stem" uses the master mob; "self" names only
    // itself; "lower" carries a usage code and is no Top Level whatever names it.
    const auto edit = f.AddMob("CompositionMob", "edit", MakeMobId(1));
    const auto stem = f.AddMob("CompositionMob", "stem", MakeMobId(2));
    const auto self = f.AddMob("CompositionMob", "self", MakeMobId(3));
    const auto lower = f.AddMob("CompositionMob", "lower", MakeMobId(4));
    f.AddMob("MasterMob", "master", MakeMobId(5));
    // An empty usage string is stored, and the registry reads it back as the all-zero Auid
    // (checked at the end).
    SetUsage(f, edit, "");
    SetUsage(f, stem, "");
    SetUsage(f, self, "");
    SetUsage(f, lower, kLowerLevel);
    // edit's sound track is a sequence of 100 filler then 100 of stem, so stem is referenced and
    // is not top level.
    const auto track = f.AddSequence(f.AddTimelineSlot(edit, 1, "A1", 48000, 1), ids::kDataDefSound, 200);
    f.AddFiller(track, ids::kDataDefSound, 100);
    f.AddSourceClip(track, ids::kDataDefSound, 100, MakeMobId(2), 1, 0);
    f.AddSourceClip(f.AddTimelineSlot(stem, 1, "A1", 48000, 1), ids::kDataDefSound, 100, MakeMobId(5), 1, 0);
    // self's clip names its own mob, and a reference to itself still leaves it top level.
    f.AddSourceClip(f.AddTimelineSlot(self, 1, "A1", 48000, 1), ids::kDataDefSound, 100, MakeMobId(3), 1, 0);
    Open(f);

    MobLists lists;
    SortMobsByKind(lists);
    EXPECT_EQ(Names(lists.topLevel), (std::vector<std::string>{"edit", "self"}));
    EXPECT_EQ(Names(lists.other), std::vector<std::string>{"stem"});
    EXPECT_EQ(Names(lists.lowerLevel), std::vector<std::string>{"lower"});
    // The registry keeps what the file says.
    EXPECT_EQ(MobRegistry::Find(IdOf(1)).usageCode, Auid());
}

// Even a file with no mobs yields one "AAF Import" bin, which has a "Media" sub-bin only when
// addMediaToBin is set.
TEST_F(ImportDriver, FileWithoutMobsGivesTheImportBin)
{
    for (const bool mediaBin : {true, false}) {
        SCOPED_TRACE(mediaBin);
        // Clears the import state so the second round starts with no bins.
        ResetImport();
        ImportPrefs.addMediaToBin = mediaBin;
        Open(fixture::AafFileBuilder());
        ImportProject();
        ASSERT_EQ(XmemlDocument.bins.size(), 1u);
        const BinInfo& bin = XmemlDocument.bins.front();
        EXPECT_EQ(bin.name, "AAF Import");
        ASSERT_TRUE(bin.children);
        EXPECT_TRUE(bin.children->clips.empty());
        EXPECT_TRUE(bin.children->sequences.empty());
        if (mediaBin) {
            ASSERT_EQ(bin.children->bins.size(), 1u);
            EXPECT_EQ(bin.children->bins[0].name, "Media");
            EXPECT_TRUE(bin.children->bins[0].children->clips.empty());
        } else {
            EXPECT_TRUE(bin.children->bins.empty());
        }
        EXPECT_TRUE(XmemlDocument.sequences.empty());
        EXPECT_TRUE(XmemlDocument.clips.empty());
    }
}

TEST_F(ImportDriver, OnlyReferencedMasterClipsAreFiledInClipIdOrder)
{
    // Puts a tag straight into MasterClipMap, keyed by its id, as the import would.
    const auto clip = [](const std::string& id, bool referenced, bool master) {
        FCPClipTag tag;
        tag.id = id;
        tag.referenced = referenced;
        tag.ismasterclip = master;
        MasterClipMap[id] = tag;
    };
    for (const bool mediaBin : {true, false}) {
        // Filing moves the clips out of the map: each round files fresh ones.
        clip("MASTER_MOB_2", true, true);
        clip("MASTER_MOB_10", true, true);
        clip("MASTER_MOB_3", false, true);
        clip("SUBCLIP", true, false);
        ClearXmemlDocument();
        ImportPrefs.addMediaToBin = mediaBin;
        AddBin("AAF Import");
        AddMasterClipsToBin();
        const ChildrenInfo& first = *FirstBin().children;
        const ChildrenInfo& filed = mediaBin ? *first.bins.at(0).children : first;
        ASSERT_EQ(filed.clips.size(), 2u);
        // Clips sort by id as text, so "MASTER_MOB_10" comes before "MASTER_MOB_2". The
        // unreferenced MASTER_MOB_3 and the non-master SUBCLIP are not filed.
        EXPECT_EQ(filed.clips[0].id, "MASTER_MOB_10");
        EXPECT_EQ(filed.clips[1].id, "MASTER_MOB_2");
    }
    // Without a first bin the clips go nowhere.
    ClearXmemlDocument();
    AddMasterClipsToBin();
    EXPECT_TRUE(XmemlDocument.bins.empty());
    // An empty bin name gives "Avid Media".
    EXPECT_EQ(MakeBin("").name, "Avid Media");
}

TEST_F(ImportDriver, OpenFailuresRaiseAndLeaveNoHeader)
{
    // A plain text file and an AAF file cut to half its length give the not-AAF and read-failure
    // cases.
    testsupport::WriteFile(dir_ / "notes.aaf", "plain words, no compound file");
    const std::string whole = fixture::WriteAaf(fixture::AafFileBuilder().graph()).bytes;
    testsupport::WriteFile(dir_ / "cut.aaf", whole.substr(0, whole.size() / 2));
    // The reason the run reports ends in the system's words where the system refused the file.
    const struct {
        std::string file;
        const char* code;
        const char* reason;
    } cases[] = {
        {"missing.aaf", "AAFRESULT_FILE_NOT_FOUND", ": No such file or directory"},
        {"notes.aaf", "AAFRESULT_NOT_AAF_FILE", ""},
        {"cut.aaf", "AAFRESULT_READ_FAILURE", ""},
    };
    for (const auto& c : cases) {
        // RaisedOutput runs the open, expects kAafOpenFailed to be raised and returns what was
        // printed.
        const std::string out = RaisedOutput(kAafOpenFailed, [&] { OpenPath((dir_ / c.file).string()); });
        EXPECT_EQ(out, std::string("\n(AAFFileOpenExistingRead)**ERROR_HRESULT** : ") + c.code + "\n");
        EXPECT_EQ(LastErrorText, std::string(c.code) + " (AAFFileOpenExistingRead)" + c.reason);
        // A failed open leaves header, dictionary and file unset.
        EXPECT_EQ(FileHeader, nullptr);
        EXPECT_EQ(FileDictionary, nullptr);
        EXPECT_FALSE(file_);
    }
}

TEST_F(ImportDriver, HeaderStaysAfterTheCloseAndASecondCloseRaises)
{
    Open(fixture::AafFileBuilder());
    ASSERT_NE(FileHeader, nullptr);
    ASSERT_NE(FileDictionary, nullptr);
    // CloseFile clears the file pointer, but the header stays and still answers: CountMobs
    // succeeds with zero mobs.
    file_->CloseFile();
    EXPECT_EQ(file_->file, nullptr);
    EXPECT_NE(FileHeader, nullptr);
    // Starts at 9 so the check shows CountMobs wrote 0.
    aafNumSlots_t count = 9;
    EXPECT_EQ(FileHeader->CountMobs(kAAFAllMob, &count), 0);
    EXPECT_EQ(count, 0u);
    // The second close raises kAafCallFailed, printing the null-object message and recording the
    // call's name in LastErrorText.
    EXPECT_EQ(RaisedOutput(kAafCallFailed, [&] { file_->CloseFile(); }), "\n**ERROR_NULL_OBJECT**\n");
    EXPECT_EQ(LastErrorText, "Null object:  (FileT: CloseFile)");
    file_.reset();
    // ReleaseFileHeaderAndDictionary is what clears the header after the file is gone.
    ReleaseFileHeaderAndDictionary();
    EXPECT_EQ(FileHeader, nullptr);
    // Without a file the import and the queries do nothing.
    MobLists lists;
    BuildProjectFromMobs(lists);
    CollectMasterMobMedia(lists);
    EXPECT_TRUE(XmemlDocument.bins.empty());
}

TEST_F(ImportDriver, MediaQueryRegistersNoComposition)
{
    fixture::AafFileBuilder f;
    f.AddMob("CompositionMob", "c", MakeMobId(1));
    f.AddMob("MasterMob", "m", MakeMobId(2));
    Open(f);
    // Collecting media paths registers the master mob but not the composition.
    CollectMediaPaths(*file_);
    EXPECT_EQ(MobRegistry::entries.size(), 1u);
    EXPECT_EQ(MobRegistry::Find(IdOf(2)).itemId, "MASTER_MOB_1");
}

// A mob double that reads as a mob with a name and nothing else.
class MobDouble {
public:
    MobDouble(std::uint32_t n, const std::u16string& name)
    {
        aafMobID_t id{};
        const fixture::MobIdBytes bytes = MakeMobId(n);
        // The mob id is copied from the MakeMobId bytes, so IdOf(n) finds this double in the
        // registry.
        std::memcpy(&id, bytes.data(), sizeof id);
        // Every interface query is refused except IAAFMob2, which answers with mob2.
        aaftest::RefuseQueries(mob);
        aaftest::AnswerQuery(mob, IID_IAAFMob2, static_cast<IAAFMob2*>(&mob2));
        ON_CALL(mob, GetMobID(_)).WillByDefault(DoAll(SetArgPointee<0>(id), Return(AAFRESULT_SUCCESS)));
        ON_CALL(mob, GetNameBufLen(_)).WillByDefault(aaftest::TextLength(name));
        ON_CALL(mob, GetName(_, _)).WillByDefault(aaftest::TextCopy(name));
        ON_CALL(mob, CountSlots(_)).WillByDefault(DoAll(SetArgPointee<0>(0u), Return(AAFRESULT_SUCCESS)));
        ON_CALL(mob, CountComments(_)).WillByDefault(DoAll(SetArgPointee<0>(0u), Return(AAFRESULT_SUCCESS)));
        // Reports the usage code as missing, as a file without usage codes would.
        ON_CALL(mob2, GetUsageCode(_)).WillByDefault(Return(AAFRESULT_PROP_NOT_PRESENT));
        ON_CALL(mob2, CountKLVData(_)).WillByDefault(DoAll(SetArgPointee<0>(0u), Return(AAFRESULT_SUCCESS)));
        ON_CALL(mob2, CountAttributes(_)).WillByDefault(DoAll(SetArgPointee<0>(0u), Return(AAFRESULT_SUCCESS)));
    }
    IAAFMob* get() { return &mob; }

    // NiceMock keeps calls without a set action from warning.
    NiceMock<testsupport::MockIAAFMob> mob;
    NiceMock<testsupport::MockIAAFMob2> mob2;
};

class HeaderDouble : public ImportFileTest {
protected:
    void SetUp() override
    {
        ImportFileTest::SetUp();
        // GetMobs hands out the enumerator, whose NextOne reports no more mobs unless a test
        // overrides it.
        ON_CALL(header, GetMobs(_, _)).WillByDefault(testsupport::HandOut<1>(static_cast<IEnumAAFMobs*>(&mobs)));
        ON_CALL(mobs, NextOne(_)).WillByDefault(Return(AAFRESULT_NO_MORE_MOBS));
        // Import code reads FileHeader, so it is set to the mock here and nulled in TearDown
        // before the base teardown.
        FileHeader = &header;
    }
    void TearDown() override
    {
        FileHeader = nullptr;
        ImportFileTest::TearDown();
    }

    NiceMock<testsupport::MockIAAFHeader> header;
    NiceMock<testsupport::MockIEnumAAFMobs> mobs;
};

TEST_F(HeaderDouble, AnUnreadableMobUsesUpItsNumber)
{
    MobDouble first(1, u"first"), third(3, u"third");
    // The header counts three masters, but the second NextOne fails. The failed mob still uses up
    // number 2, so third becomes MASTER_MOB_3 and only two entries are registered.
    ON_CALL(header, CountMobs(kAAFMasterMob, _)).WillByDefault(DoAll(SetArgPointee<1>(3u), Return(AAFRESULT_SUCCESS)));
    EXPECT_CALL(mobs, NextOne(_))
        .WillOnce(testsupport::HandOut<0>(first.get()))
        .WillOnce(Return(AAFRESULT_INCONSISTENCY))
        .WillOnce(testsupport::HandOut<0>(third.get()));
    MobLists lists;
    CollectMobsOfKind(lists, kMobKindMaster, "MASTER");
    EXPECT_EQ(Names(lists.masters), (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(MobRegistry::Find(IdOf(1)).itemId, "MASTER_MOB_1");
    EXPECT_EQ(MobRegistry::Find(IdOf(3)).itemId, "MASTER_MOB_3");
    EXPECT_EQ(MobRegistry::entries.size(), 2u);
}

TEST_F(HeaderDouble, AFailingMobCountEndsTheRun)
{
    // A failing CountMobs raises kAafCallFailed with output naming the call and its code, and
    // builds no bins.
    ON_CALL(header, CountMobs(_, _)).WillByDefault(Return(AAFRESULT_INVALID_MOBTYPE));
    const char* expected = "\n(CountMobs)**ERROR_HRESULT** : AAFRESULT_INVALID_MOBTYPE\n";
    EXPECT_EQ(RaisedOutput(kAafCallFailed, [] { ImportProject(); }), expected);
    EXPECT_TRUE(XmemlDocument.bins.empty());
    EXPECT_EQ(RaisedOutput(kAafCallFailed, [] { ReadProjectFormat(); }), expected);
    // The media list of run mode 1 counts the source mobs first.
    EXPECT_EQ(RaisedOutput(kAafCallFailed, [] {
                  MobLists lists;
                  CollectMasterMobMedia(lists);
              }),
              expected);
    // None of the failed runs registered a mob.
    EXPECT_TRUE(MobRegistry::entries.empty());
    // With CountMobs now succeeding, the failure moves to GetMobs and the output names that call.
    ON_CALL(header, GetMobs(_, _)).WillByDefault(Return(AAFRESULT_INVALID_PARAM));
    ON_CALL(header, CountMobs(_, _)).WillByDefault(DoAll(SetArgPointee<1>(0u), Return(AAFRESULT_SUCCESS)));
    EXPECT_EQ(RaisedOutput(kAafCallFailed, [] { ImportProject(); }),
              "\n(GetMobs)**ERROR_HRESULT** : AAFRESULT_INVALID_PARAM\n");
}

// A name passes when it is part of either spelling; the match is case-sensitive, and text longer
// than the spelling fails.
TEST(ProjectFormat, SequenceFormatNamesArePartsOfEitherSpelling)
{
    const struct {
        const char* name;
        bool passes;
    } cases[] = {
        {"SEQUENCE_FORMAT_TYPE", true}, {"SEQUERNCE_FORMAT_TYPE", true}, {"FORMAT_TYPE", true}, {"", true},
        {"SEQUENCE_FORMAT_TYPES", false}, {"sequence_format_type", false}, {"_MOB_", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSequenceFormatName(c.name), c.passes) << c.name;
}

}  // namespace
