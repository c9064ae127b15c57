// The run modes in-process, with the AAF side replaced: failures, per-run state and the C locale.

#include <clocale>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <QSettings>
#include <QStringList>

#include "aaf/CheckHResult.h"
#include "aaf/import/EditRateConversion.h"
#include "aaf/import/EventMarkers.h"
#include "aaf/import/FileT.h"
#include "aaf/import/MasterClipMap.h"
#include "aaf/import/TimelineBuilder.h"
#include "aafsdk/fixture/AafFileBuilder.h"
#include "aafsdk/fixture/AafWriter.h"
#include "config/ImportPreferences.h"
#include "config/MediaSettings.h"
#include "config/NamedParameters.h"
#include "config/ProjectFormat.h"
#include "config/SourcePaths.h"
#include "config/TranslationLog.h"
#include "effects/FCPEffectCatalogue.h"
#include "effects/FxPlugUuidMap.h"
#include "fcpxml/CodecColorSpaceMap.h"
#include "fcpxml/FCPFileTag.h"
#include "fcpxml/IDTagBase.h"
#include "fcpxml/MarkerColorTables.h"
#include "fcpxml/QtCodecTable.h"
#include "fcpxml/XmemlDocument.h"
#include "fcpxml/XmlWriter.h"
#include "records/MobRegistry.h"
#include "run/ConversionJob.h"
#include "run/Converter.h"
#include "run/RunState.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Fixture that runs the converter's main body in-process on files in a temporary directory, with
// the AAF open, import, query and close steps swapped for test lambdas through
// DocumentImportSource and JobQuerySource.
class InProcessRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sources are saved so that TearDown can put them back; the test lambdas capture
        // locals by reference and must not outlive their test.
        savedImport_ = DocumentImportSource;
        savedQuery_ = JobQuerySource;
        // Only in.aaf and media.ini exist at the start, so a clean directory holds exactly these
        // two files.
        testsupport::WriteFile(dir / "in.aaf", "input");
        testsupport::WriteFile(dir / "media.ini", "[General]\nOther=1\n");
    }
    void TearDown() override
    {
        DocumentImportSource = savedImport_;
        JobQuerySource = savedQuery_;
        ResetRunState();
        // Puts the locale back to "C" after CLocaleIsTheSameAfterEveryJob switches it, so later
        // tests do not inherit a different locale.
        std::setlocale(LC_ALL, "C");
    }

    // Runs the program's main body on the five paths in dir; the exit code as main returns it.
    int Run(const std::string& mode)
    {
        // Cleared so that each call starts with no named parameters, whatever an earlier call in
        // the same test left behind.
        NamedParameters.clear();
        // Seven arguments: the program name, the mode, then input, output, preferences, media
        // settings and log paths; prefs.ini is never created by this fixture.
        std::vector<std::string> args = {"aaf2xmeml", mode, Path("in.aaf"), Path("out.xml"),
                                         Path("prefs.ini"), Path("media.ini"), Path("log.ini")};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // A null entry ends the argv array as it does for a real main, while argc still counts
        // seven.
        argv.push_back(nullptr);
        return RunConverterMain(static_cast<int>(args.size()), argv.data());
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

    // True only when every list, map, counter, table and held AAF pointer that a run fills is
    // empty or null again.
    static bool PerRunStateIsEmpty()
    {
        return XmemlDocument.bins.empty() && XmemlDocument.clips.empty() &&
               XmemlDocument.projects.empty() && XmemlDocument.sequences.empty() &&
               TranslationLog.empty() && SourcePathMap.empty() && XmlIndentDepth == 0 &&
               GlobalTimelineBuilder.TrackStack.empty() && GlobalImportTraversalLists.PendingSourceReferences.empty() &&
               EventMarkerMap.empty() && UsedItemIds.empty() && UsedNameCounts.empty() &&
               WrittenFileIds.empty() && TranslationTablesAreEmpty() && MobRegistry::entries.empty() &&
               MasterClipMap.empty() && MasterClipIdByMob.empty() && FileHeader == nullptr &&
               FileDictionary == nullptr;
    }
    // The six translation tables a job builds afresh; kept apart so that the tests can check them
    // on their own.
    static bool TranslationTablesAreEmpty()
    {
        return FCPEffectCatalogue.empty() && LabelColorTable.empty() && AvidMarkerColorTable.empty() &&
               AvidToFcpColorNames.empty() && QtCodecTable.empty() && CodecColorSpaceMap.empty();
    }
    // The header and dictionary of a file that was opened and closed, as a run holds them.
    void HoldAFileHeader() const
    {
        const fs::path path = dir / "held.aaf";
        // A minimal AAF file written from an empty builder graph, so a real header and dictionary
        // can be taken from it.
        aafsdk::fixture::SaveBytes(path, aafsdk::fixture::WriteAaf(aafsdk::fixture::AafFileBuilder().graph()).bytes);
        IAAFFile* file = nullptr;
        ASSERT_EQ(AAFFileOpenExistingRead(path.u16string().c_str(), 0, &file), 0);
        // Drops any header and dictionary already held before the two pointers are assigned below.
        ReleaseFileHeaderAndDictionary();
        EXPECT_EQ(file->GetHeader(&FileHeader), 0);
        EXPECT_EQ(file->GetDictionary(&FileDictionary), 0);
        // The file is closed and released while FileHeader and FileDictionary keep their
        // references, which is the state a run leaves behind.
        EXPECT_EQ(file->Close(), 0);
        file->Release();
    }
    // Puts one entry into most of the per-run state; the keys "stale" and "codec" mark table
    // entries that a rebuild must drop.
    void FillPerRunState() const
    {
        HoldAFileHeader();
        MobRegistry::entries[MobId()] = MobEntry();
        MasterClipMap["MASTER_MOB_1"] = FCPClipTag();
        MasterClipIdByMob[MobId()] = "MASTER_MOB_1";
        XmemlDocument.bins.emplace_back("AAF Import", ChildrenInfo());
        XmemlDocument.projects.emplace_back();
        TranslationLog.emplace_back();
        SourcePathMap["a"] = "b";
        XmlIndentDepth = 3;
        GlobalTimelineBuilder.TrackStack.emplace_back();
        GlobalImportTraversalLists.PendingSourceReferences.emplace_back();
        EventMarkerMap[1][1].emplace_back();
        UsedItemIds["clip"] = true;
        UsedNameCounts["clip"] = 1;
        WrittenFileIds["file"] = true;
        QtCodecTable["codec"] = {};
        CodecColorSpaceMap["codec"] = "RGB";
        FCPEffectCatalogue["stale"] = {};
        LabelColorTable["stale"] = {};
        AvidMarkerColorTable["stale"] = {};
        AvidToFcpColorNames["stale"] = "Red";
    }

    testsupport::TempDir dir;

private:
    AafImportSource savedImport_;
    AafQuerySource savedQuery_;
};

// A failed conversion leaves both output paths as they were: an older file keeps its bytes, a path
// that held nothing still holds nothing, and no temporary file is left beside them. (The document and
// the log are written into temporary files and moved into place only once the whole run is done.)
TEST_F(InProcessRun, FailedConversionsLeaveTheOutputPathsAsTheyWere)
{
    // One failure scenario: an empty open, import or close function means that step succeeds, and
    // a non-empty one throws.
    struct Case {
        const char* label;
        std::function<void()> open, import, close;
    };
    // The throws cover an int, a std::string and std::bad_alloc, so each exception type the run
    // may catch is reached at least once.
    const Case cases[] = {
        {"the AAF file cannot be opened", [] { throw -38; }, {}, {}},
        {"a failing AAF call", {}, [] { throw -50; }, {}},
        {"bad title data", {}, [] { throw std::string("title"); }, {}},
        {"no memory", {}, [] { throw std::bad_alloc(); }, {}},
        {"import and close fail", {}, [] { throw -50; }, [] { throw -50; }},
        {"close fails after the write", {}, {}, [] { throw -50; }},
    };
    for (const auto& c : cases) {
        // Each case runs once over existing output files and once over paths that do not exist
        // yet.
        for (bool older : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (older ? ", over older outputs" : ", on new paths"));
            fs::remove(dir / "out.xml");
            fs::remove(dir / "log.ini");
            if (older) {
                testsupport::WriteFile(dir / "out.xml", "an older, longer output file");
                testsupport::WriteFile(dir / "log.ini", "[General]\nLog_Num=0\n");
            }
            // The lambdas capture c by reference; this is safe because the cases array outlives
            // the whole loop.
            DocumentImportSource.open = [&c](const std::string&) {
                if (c.open)
                    c.open();
            };
            // The import adds a log entry and a source path before it may throw, so the failure
            // happens with per-run state already filled.
            DocumentImportSource.importProject = [&c] {
                TranslationLog.emplace_back();
                RememberSourcePath("a.mov");
                if (c.import)
                    c.import();
            };
            // Assigned directly; for most cases this is an empty function, meaning close succeeds.
            DocumentImportSource.close = c.close;
            EXPECT_EQ(Run("2"), kExitFailure);
            if (older) {
                EXPECT_EQ(testsupport::ReadFile(dir / "out.xml"), "an older, longer output file");
                EXPECT_EQ(testsupport::ReadFile(dir / "log.ini"), "[General]\nLog_Num=0\n");
            } else {
                EXPECT_FALSE(fs::exists(dir / "out.xml"));
                EXPECT_FALSE(fs::exists(dir / "log.ini"));
            }
            // Worked count: over older outputs the directory holds in.aaf, media.ini, out.xml and
            // log.ini (4); on new paths only in.aaf and media.ini (2). Any extra entry is a
            // leftover temporary file.
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), older ? 4 : 2)
                << "a temporary file was left";
            // Even after a failure, the job's end must have cleared what the import added.
            EXPECT_TRUE(PerRunStateIsEmpty());
        }
    }
}

TEST_F(InProcessRun, ConversionStartsAndEndsWithEmptyPerRunState)
{
    // One relink entry, old.mov to new.mov, which the job is expected to load into SourcePathMap
    // before the import runs.
    testsupport::WriteFile(dir / "media.ini",
                           "[General]\nNumber_of_File=1\n[File_0]\nOrigFilePath=old.mov\nNewFilePath=new.mov\n");
    // Stale state from an earlier run, which building the job must clear.
    FillPerRunState();
    SourcePathMap.clear();  // a process starts with none; only the job's end and mode 1 empty it
    bool imported = false;
    DocumentImportSource.importProject = [&] {
        imported = true;
        // Reset when the job was built; the relink list is in.
        EXPECT_TRUE(XmemlDocument.bins.empty() && XmemlDocument.projects.empty() &&
                    TranslationLog.empty() && XmlIndentDepth == 0);
        EXPECT_EQ(SourcePathMap, (std::map<std::string, std::string>{{"old.mov", "new.mov"}}));
        // The translation tables were emptied and built afresh.
        EXPECT_EQ(FCPEffectCatalogue.size(), 69u);
        for (const auto* table : {&LabelColorTable, &AvidMarkerColorTable})
            EXPECT_FALSE(table->empty() || table->contains("stale"));
        EXPECT_FALSE(AvidToFcpColorNames.empty() || AvidToFcpColorNames.contains("stale"));
        EXPECT_FALSE(QtCodecTable.empty() || QtCodecTable.contains("codec"));
        EXPECT_FALSE(CodecColorSpaceMap.empty() || CodecColorSpaceMap.contains("codec"));
        EXPECT_FALSE(FCPEffectCatalogue.contains("stale"));
        // Refilled mid-run so that the check after Run proves the job's end, and not only its
        // start, empties the state.
        FillPerRunState();
        // The indent depth alone is put back to zero before the document is written; the rest
        // stays filled for the job's end to clear.
        XmlIndentDepth = 0;
    };
    EXPECT_EQ(Run("2"), kExitSuccess);
    EXPECT_TRUE(imported);
    const std::string written = testsupport::ReadFile(dir / "out.xml");
    // rfind at position 0 returning 0 is a starts-with check for the XML declaration.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << written;
    EXPECT_TRUE(written.ends_with("\n</xmeml>\n")) << written;
    EXPECT_TRUE(fs::exists(dir / "log.ini"));
    EXPECT_TRUE(PerRunStateIsEmpty());
    // The output file object must be closed as well as the data emptied.
    EXPECT_FALSE(XmlOutputFile.isOpen());
}

// The job's own reset empties the lists and rebuilds the tables, and keeps the settings the driver
// read before it built the job.
TEST_F(InProcessRun, EveryConversionJobEmptiesAndRebuildsTheTranslationTables)
{
    // Two jobs in a row, so that a second job in the same process also starts from rebuilt tables.
    for (int job = 0; job < 2; ++job) {
        SCOPED_TRACE(job);
        FillPerRunState();
        ImportPrefs.ignoreAudio = true;
        // The preset width is a string; the check below expects the job to turn "1920" into the
        // integer 1920 in OutputMediaSettings.
        ImportPrefs.mediaPreset.width = "1920";
        {
            ConversionJob conversion(Path("in.aaf").c_str(), Path("out.xml").c_str());
            EXPECT_TRUE(XmemlDocument.bins.empty() && TranslationLog.empty() && MobRegistry::entries.empty() &&
                        UsedItemIds.empty() && FileHeader == nullptr);
            EXPECT_EQ(FCPEffectCatalogue.size(), 69u);
            EXPECT_FALSE(FCPEffectCatalogue.contains("stale") || LabelColorTable.contains("stale") ||
                         AvidMarkerColorTable.contains("stale") || AvidToFcpColorNames.contains("stale") ||
                         QtCodecTable.contains("codec"));
            EXPECT_FALSE(LabelColorTable.empty() || AvidMarkerColorTable.empty() || AvidToFcpColorNames.empty() ||
                         QtCodecTable.empty() || CodecColorSpaceMap.empty());
            // Preferences set before the job was built must survive the job's own reset.
            EXPECT_TRUE(ImportPrefs.ignoreAudio);
            EXPECT_EQ(OutputMediaSettings.width, 1920);
        }
        EXPECT_TRUE(PerRunStateIsEmpty());
    }
}

// A run begins where a fresh process begins, settings included.
TEST_F(InProcessRun, ARunStartsFromTheStartUpStateOfEveryLayer)
{
    FillPerRunState();
    // ItemStack is not covered by PerRunStateIsEmpty, so it is filled and checked on its own.
    GlobalTimelineBuilder.ItemStack.emplace_back();
    ImportPrefs.ignoreAudio = true;
    ImportPrefs.addMediaToBin = false;
    ImportPrefs.projectFormatCode = 7;
    ImportPrefs.mediaPreset.width = "1920";
    OutputMediaSettings.width = 1920;
    OutputMediaSettings.sampleRate = 96000;
    NamedParameters["xmlFilePath"] = "old.xml";
    PrefFilePath = "old.ini";
    LastErrorText = "GetHeader (FileT: GetHeader)";
    FcpFormatNameMap["stale"] = "x";
    FxPlugUuidMap["stale"] = "x";
    // An uncommon 7/3 rate; after the reset the project rate must again match the timecode rate in
    // the default media settings.
    SlotInfo::EditRate oddRate;
    oddRate.numerator = 7;
    oddRate.denominator = 3;
    SetProjectFrameRate(oddRate);
    XmlOutputFile.setFileName(QString::fromStdString(Path("old.xml")));
    // An open output file, so the reset can be shown to close it and clear its name.
    ASSERT_TRUE(XmlOutputFile.open(QIODevice::WriteOnly));

    // Unlike a job's reset, this one also returns preferences, media settings, parameters and
    // paths to their start-up values.
    ResetRunState();

    EXPECT_TRUE(PerRunStateIsEmpty());
    EXPECT_TRUE(GlobalTimelineBuilder.ItemStack.empty() && GlobalTimelineBuilder.SequenceStack.empty());
    const ImportPreferences defaults;
    EXPECT_EQ(ImportPrefs.ignoreAudio, defaults.ignoreAudio);
    EXPECT_EQ(ImportPrefs.addMediaToBin, defaults.addMediaToBin);
    EXPECT_EQ(ImportPrefs.projectFormatCode, defaults.projectFormatCode);
    EXPECT_EQ(ImportPrefs.GetWidth(), defaults.GetWidth());
    EXPECT_EQ(OutputMediaSettings.width, MediaSettings().width);
    EXPECT_EQ(OutputMediaSettings.sampleRate, MediaSettings().sampleRate);
    EXPECT_TRUE(NamedParameters.empty() && PrefFilePath.empty() && LastErrorText.empty());
    EXPECT_TRUE(FcpFormatNameMap.empty() && FxPlugUuidMap.empty());
    EXPECT_FALSE(XmlOutputFile.isOpen());
    EXPECT_TRUE(XmlOutputFile.fileName().isEmpty());
    // The document version after a reset is expected to be 5.
    EXPECT_EQ(XmemlDocument.version, 5);
    EXPECT_EQ(ProjectFrameRate().numerator, OutputMediaSettings.timecode.rateNumerator);
    EXPECT_EQ(ProjectFrameRate().denominator, OutputMediaSettings.timecode.rateDenominator);
}

TEST_F(InProcessRun, ProjectFormatQueryReplacesTheMediaSettings)
{
    std::vector<std::string> calls;
    JobQuerySource.open = [&](const std::string& path) { calls.push_back("open " + path); };
    JobQuerySource.close = [&] { calls.push_back("close"); };
    const struct {
        int stored;
        int written;
    } cases[] = {{7, 7}, {23, 23}, {99, 3}, {0, 3}};
    for (const auto& c : cases) {
        calls.clear();
        // The extra key and the FileName0 section are expected to vanish: mode 0 leaves only the
        // project format under General.
        testsupport::WriteFile(dir / "media.ini", "[General]\nOther=1\n[FileName0]\nFilePath=x\n");
        JobQuerySource.readProjectFormat = [&] { SetProjectFormatCode(c.stored); };
        EXPECT_EQ(Run("0"), kExitSuccess) << c.stored;
        EXPECT_EQ(testsupport::ReadFile(dir / "media.ini"),
                  "[General]\nAAFProjectFormat=" + std::to_string(c.written) + "\n")
            << c.stored;
        // Each query run opens the input file once and closes it once.
        EXPECT_EQ(calls, (std::vector<std::string>{"open " + Path("in.aaf"), "close"}));
    }

    // A failing query closes the file and leaves the media settings as they were.
    calls.clear();
    testsupport::WriteFile(dir / "media.ini", "[General]\nOther=1\n[FileName0]\nFilePath=x\n");
    // The query throws after the open, so close must still run and media.ini must keep its earlier
    // contents.
    JobQuerySource.readProjectFormat = [] { throw -50; };
    EXPECT_EQ(Run("0"), kExitFailure);
    EXPECT_EQ(calls, (std::vector<std::string>{"open " + Path("in.aaf"), "close"}));
    EXPECT_EQ(testsupport::ReadFile(dir / "media.ini"),
              "[General]\nOther=1\n[FileName0]\nFilePath=x\n");
}

// A close that fails too while a failed query unwinds must not turn the run into a success, nor
// let either query write the media settings.
TEST_F(InProcessRun, AFailingCloseAfterAFailedQueryStillFailsTheRun)
{
    const std::string before = "[General]\nOther=1\n[FileName0]\nFilePath=x\n";
    int closes = 0;
    JobQuerySource.open = [](const std::string&) {};
    // Close throws as well, and it is counted to show it runs only once while the failed query
    // unwinds.
    JobQuerySource.close = [&] {
        ++closes;
        throw -50;
    };
    JobQuerySource.readProjectFormat = [] {
        SetProjectFormatCode(7);
        throw -50;
    };
    JobQuerySource.collectMediaPaths = [] {
        RememberSourcePath("/media/clip 1.mov");
        throw -50;
    };
    // Mode 0 fails in readProjectFormat and mode 1 in collectMediaPaths; neither may write the
    // media settings.
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        closes = 0;
        testsupport::WriteFile(dir / "media.ini", before);
        EXPECT_EQ(Run(mode), kExitFailure);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(testsupport::ReadFile(dir / "media.ini"), before);
        // A path remembered before the throw must not be left behind in SourcePathMap.
        EXPECT_TRUE(SourcePathMap.empty());
    }
}

TEST_F(InProcessRun, MediaListLeavesSourcePathsEmpty)
{
    // The successful run comes first; the failed run after it must leave that run's media.ini
    // untouched, as the checks after the loop show.
    for (bool fail : {false, true}) {
        JobQuerySource.collectMediaPaths = [fail] {
            RememberSourcePath("/media/clip 1.mov");
            if (fail)
                throw -50;
        };
        EXPECT_EQ(Run("1"), fail ? kExitFailure : kExitSuccess);
        // Mode 1 writes its paths to media.ini and empties SourcePathMap at the end, whether or
        // not it succeeds.
        EXPECT_TRUE(SourcePathMap.empty());
    }
    QSettings media(QString::fromStdString(Path("media.ini")), QSettings::IniFormat);
    // The collected path is written as entry 0 with a count of 1, and the unrelated Other key is
    // kept.
    EXPECT_EQ(media.value("Number_of_File").toInt(), 1);
    EXPECT_EQ(media.value("FileName0/FilePath").toString(), "/media/clip 1.mov");
    EXPECT_EQ(media.value("Other").toInt(), 1);
}

TEST_F(InProcessRun, CLocaleIsTheSameAfterEveryJob)
{
    // The test stops here on systems without a C.UTF-8 locale.
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const auto expectLocale = [&](const char* where) {
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before) << where;
    };
    // The locale is also checked while a run is in progress, at the point where the AAF side opens
    // the file.
    DocumentImportSource.open = [&](const std::string&) { expectLocale("at the AAF file open"); };
    JobQuerySource.open = [&](const std::string&) { expectLocale("at the AAF file open"); };
    for (const char* mode : {"0", "1", "2"}) {
        EXPECT_EQ(Run(mode), kExitSuccess) << mode;
        expectLocale(mode);
    }
    // After the three successful modes, a failed conversion must not leave the locale changed
    // either.
    DocumentImportSource.importProject = [] { throw -50; };
    EXPECT_EQ(Run("2"), kExitFailure);
    expectLocale("after a failed conversion");
}

TEST_F(InProcessRun, FailedWriteOfTheOutputFileRaises)
{
    // Writes to /dev/full fail, which makes a failing output write reproducible; the test is
    // skipped where that device is absent.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ConversionJob job((dir / "in.aaf").c_str(), "/dev/full");
    // The failed write must surface as std::runtime_error from Convert and not be swallowed.
    EXPECT_THROW(job.Convert(), std::runtime_error);
}

}  // namespace
