/*
 * Exercises FCPClipItemTag through its public helpers and its XML writers, mostly by comparing
 * captured output with expected text. The tests cover golden track output, settings read at
 * construction, nested, subclip and slot ids, conversion from a file tag, element order around
 * files and nested sequences, and copying without an id. The fixture saves OutputMediaSettings and
 * clears UsedNameCounts and UsedItemIds before and after each test, so the name suffixes start
 * fresh. Tests that build marker color tables or write files clear those globals themselves before
 * they end.
 */
#include "fcpxml/FCPClipItemTag.h"

#include <gtest/gtest.h>

#include "config/MediaSettings.h"
#include "fcpxml/FCPFileTag.h"
#include "fcpxml/FCPSequenceTag.h"
#include "fcpxml/MarkerColorTables.h"
#include "fcpxml/TrackInfo.h"
#include "WriteCapture.h"

using fcpxmltest::Capture;
using fcpxmltest::Lines;

namespace {

class ClipItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so TearDown can restore the global after a test, such as
        // SettingsAreTakenWhenTheItemIsBuilt, changes it.
        saved_ = OutputMediaSettings;
        // Clearing the counters makes the first AssignIdFromName for a name get the bare name, so
        // expected ids such as "Shot &amp; 1" do not depend on earlier tests.
        UsedNameCounts.clear();
        UsedItemIds.clear();
    }
    void TearDown() override
    {
        OutputMediaSettings = saved_;
        UsedNameCounts.clear();
        UsedItemIds.clear();
    }

private:
    MediaSettings saved_;
};

// The single keyframe decides whether AddFilter keeps the filter. For an item with in 10 and out
// 40, a keyframe at 40 is kept and one at 41 is dropped.
EffectInfo Filter(const char* name, int mediaType, int keyframeAt)
{
    EffectInfo effect(name, name, "", "filter", -1, mediaType);
    ParameterInfo level("Level", "level");
    level.keyframes.emplace_back(keyframeAt);
    effect.parameters.push_back(level);
    return effect;
}

// The lines of a filter made by Filter(), at the depth of a clip item's children in a track.
std::string FilterLines(const char* name, const char* mediaType, const char* when)
{
    // n is built so the concatenations have a std::string operand. Each c_str() points into a
    // temporary that lives until the end of the full expression, which lasts through the Lines
    // call.
    const std::string n = name;
    return Lines({"\t\t<filter>", "\t\t\t<enabled>TRUE</enabled>", "\t\t\t<effect>",
                  ("\t\t\t\t<name>" + n + "</name>").c_str(),
                  ("\t\t\t\t<effectid>" + n + "</effectid>").c_str(),
                  "\t\t\t\t<effecttype>filter</effecttype>",
                  (std::string("\t\t\t\t<mediatype>") + mediaType + "</mediatype>").c_str(),
                  "\t\t\t\t<parameter>", "\t\t\t\t\t<parameterid>level</parameterid>",
                  "\t\t\t\t\t<name>Level</name>", "\t\t\t\t\t<keyframe>",
                  (std::string("\t\t\t\t\t\t<when>") + when + "</when>").c_str(),
                  "\t\t\t\t\t</keyframe>", "\t\t\t\t</parameter>", "\t\t\t</effect>",
                  "\t\t</filter>"});
}

// Takes the item by value and returns the changed copy. Duration 30 equals out 40 minus in 10, and
// end 130 equals start 100 plus 30.
FCPClipItemTag Timed(FCPClipItemTag item)
{
    item.duration = 30;
    item.in = 10;
    item.out = 40;
    item.start = 100;
    item.end = 130;
    return item;
}

}  // namespace

TEST_F(ClipItemTest, VideoAndAudioItemsInsideATrackGolden)
{
    // The tables are cleared at the end of this test, so later tests do not see them.
    BuildMarkerColorTables();
    FCPClipItemTag video = Timed(FCPClipItemTag("Shot & 1"));
    video.mediaType = 2;
    // The first id for "Shot & 1" is the name itself. The audio item's call below gets "Shot & 1
    // 1" because the name is already counted.
    video.AssignIdFromName();
    video.SetMasterClipId("Master 1");
    video.labels.label2 = "Blue";
    // The expected text writes this marker with in 12 and out -1, since no out is given.
    video.markers.emplace_back(12, "Cue", "");
    ParameterInfo scale("Scale", "scale");
    scale.AddValue("50");
    video.AddMotionParameter(scale);
    video.AddFilter(Filter("A", 2, 0));
    // The expected text lists B before A, so in this written track the later-added filter comes
    // first.
    video.AddFilter(Filter("B", 2, 0));
    // For this source track the expected text has no trackindex element, while the audio item's
    // track index 2 is written.
    video.sourcetracks.push_back({2, 1});

    FCPClipItemTag audio = Timed(FCPClipItemTag("Shot & 1"));
    audio.mediaType = 1;
    audio.AssignIdFromName();
    // With a start transition set, the expected audio text writes start as -1 instead of 100.
    audio.startTransition = {2, 10};
    EXPECT_TRUE(audio.AddFilter(Filter("Inside", 1, 40)));
    EXPECT_FALSE(audio.AddFilter(Filter("Outside", 1, 41)));  // no data within 10..40: dropped
    audio.sourcetracks.push_back({1, 2});

    TrackInfo track(2);
    track.items.resize(2);
    NewClipItemCopy(track.items[0], video);
    NewClipItemCopy(track.items[1], audio);

    // Each piece of expected text below is built with Lines and joined in the order the writer
    // emits them.
    const std::string head = Lines({"<track>"});
    // Only the id and the start line differ between the two items. The "&" in the name is written
    // escaped as "&amp;".
    auto itemHead = [](const char* id, const char* start) {
        return Lines({(std::string("\t<clipitem id=\"") + id + "\">").c_str(),
                      "\t\t<name>Shot &amp; 1</name>", "\t\t<duration>30</duration>", "\t\t<rate>",
                      "\t\t\t<ntsc>TRUE</ntsc>", "\t\t\t<timebase>30</timebase>", "\t\t</rate>",
                      "\t\t<in>10</in>", "\t\t<out>40</out>", start, "\t\t<end>130</end>",
                      "\t\t<pixelaspectratio>NTSC-601</pixelaspectratio>",
                      "\t\t<anamorphic>FALSE</anamorphic>"});
    };
    // The logging block is written even when every field is empty. It ends on the opening labels
    // tag so each item can append its own label2 line.
    const std::string annotations = Lines(
        {"\t\t<logginginfo>", "\t\t\t<description/>", "\t\t\t<scene/>", "\t\t\t<shottake/>",
         "\t\t\t<lognote/>", "\t\t\t<good>FALSE</good>", "\t\t</logginginfo>", "\t\t<labels>"});
    const std::string comments =
        Lines({"\t\t<comments>", "\t\t\t<mastercomment1/>", "\t\t\t<mastercomment2/>",
               "\t\t\t<mastercomment3/>", "\t\t\t<mastercomment4/>", "\t\t</comments>"});
    // The video item adds masterclipid, a marker, a Basic Motion filter built from the motion
    // parameter, and a fielddominance line. None of these appear in the audio text.
    const std::string videoText =
        itemHead("Shot &amp; 1", "\t\t<start>100</start>") +
        Lines({"\t\t<ismasterclip>FALSE</ismasterclip>", "\t\t<masterclipid>Master 1</masterclipid>"}) +
        annotations + Lines({"\t\t\t<label2>Blue</label2>", "\t\t</labels>"}) + comments +
        Lines({"\t\t<marker>", "\t\t\t<name>Cue</name>", "\t\t\t<comment/>", "\t\t\t<in>12</in>",
               "\t\t\t<out>-1</out>", "\t\t</marker>", "\t\t<filter>", "\t\t\t<enabled>TRUE</enabled>",
               "\t\t\t<effect>", "\t\t\t\t<name>Basic Motion</name>",
               "\t\t\t\t<effectid>basic</effectid>", "\t\t\t\t<effectcategory>motion</effectcategory>",
               "\t\t\t\t<effecttype>motion</effecttype>", "\t\t\t\t<mediatype>video</mediatype>",
               "\t\t\t\t<parameter>", "\t\t\t\t\t<parameterid>scale</parameterid>",
               "\t\t\t\t\t<name>Scale</name>", "\t\t\t\t\t<value>50</value>", "\t\t\t\t</parameter>",
               "\t\t\t</effect>", "\t\t</filter>"}) +
        FilterLines("B", "video", "0") + FilterLines("A", "video", "0") +
        Lines({"\t\t<sourcetrack>", "\t\t\t<mediatype>video</mediatype>", "\t\t</sourcetrack>",
               "\t\t<fielddominance>lower</fielddominance>", "\t</clipitem>"});
    // The audio item has no masterclipid, an empty label2, no fielddominance, and only the
    // "Inside" filter.
    const std::string audioText =
        itemHead("Shot &amp; 1 1", "\t\t<start>-1</start>") +
        Lines({"\t\t<ismasterclip>FALSE</ismasterclip>"}) + annotations +
        Lines({"\t\t\t<label2/>", "\t\t</labels>"}) + comments +
        FilterLines("Inside", "audio", "40") +
        Lines({"\t\t<sourcetrack>", "\t\t\t<mediatype>audio</mediatype>",
               "\t\t\t<trackindex>2</trackindex>", "\t\t</sourcetrack>", "\t</clipitem>"});
    const std::string tail = Lines({"\t<enabled>TRUE</enabled>", "\t<locked>FALSE</locked>", "</track>"});
    // Capture returns what WriteTrack writes, so it can be compared as one string.
    const std::string written = Capture([&] { WriteTrack(track); });
    EXPECT_EQ(written, head + videoText + audioText + tail);

    LabelColorTable.clear();
    AvidMarkerColorTable.clear();
    AvidToFcpColorNames.clear();
}

// The item copies the output settings when it is constructed. Settings changed afterwards must not
// reach it, and every timing field starts at -1.
TEST_F(ClipItemTest, SettingsAreTakenWhenTheItemIsBuilt)
{
    OutputMediaSettings.pixelAspectRatio = "PAL-601";
    OutputMediaSettings.fieldDominance = "upper";
    OutputMediaSettings.anamorphic = true;
    FCPClipItemTag item;
    OutputMediaSettings.pixelAspectRatio = "Square";
    OutputMediaSettings.fieldDominance = "none";
    EXPECT_EQ(item.pixelaspectratio, "PAL-601");
    EXPECT_EQ(item.fielddominance, "upper");
    EXPECT_TRUE(item.anamorphic);
    EXPECT_EQ(item.kind, ItemKindClipItem);
    EXPECT_EQ(item.mediaType, 0);
    EXPECT_EQ((std::array{item.duration, item.start, item.end, item.in, item.out}),
              (std::array{-1, -1, -1, -1, -1}));
    EXPECT_EQ(item.startTransition.length, -1);
}

// Two InitNested calls with one context show the name counter at work: "Nested", then "Nested 1",
// with id and log.itemId following the name.
TEST_F(ClipItemTest, NestedSubclipAndSlotOperations)
{
    ComponentContext context;
    context.dataKind = 2;
    context.length = 75;
    FCPClipItemTag first;
    first.InitNested(context);
    FCPClipItemTag second;
    second.InitNested(context);
    EXPECT_EQ(first.name, "Nested");
    EXPECT_EQ(second.name, "Nested 1");
    EXPECT_EQ(second.id, "Nested 1");
    EXPECT_EQ(second.log.itemId, "Nested 1");
    // The media type comes from dataKind 2. The context length 75 gives out and duration, and in
    // is 0.
    EXPECT_EQ((std::array{second.mediaType, second.in, second.out, second.duration}),
              (std::array{2, 0, 75, 75}));

    FCPClipItemTag sub;
    // After one call the given id becomes masterclipid and subclipmasterid stays empty. The third
    // value, 60, sets duration, end and out, while start, in and syncoffset are 0.
    sub.MakeSubclip({5, 10, 60}, "Sub Master");
    EXPECT_EQ(sub.subclipmasterid, "");
    EXPECT_EQ(sub.masterclipid, "Sub Master");
    EXPECT_EQ((std::array{sub.duration, sub.end, sub.out, sub.start, sub.in, sub.syncoffset}),
              (std::array{60, 60, 60, 0, 0, 0}));
    // A second call moves the first master id into subclipmasterid and adds a second subclip info.
    sub.MakeSubclip({0, 0, 20}, "Second");
    EXPECT_EQ(sub.subclipmasterid, "Sub Master");
    EXPECT_EQ(sub.subclipinfos.size(), 2u);

    FCPClipItemTag slot("Kept");
    // The slot id is built from the slot number and the mob name, and the name is left as it was.
    slot.AssignSlotId(3, "Mob A");
    EXPECT_EQ(slot.id, "Slot: 3 for Mob A");
    EXPECT_EQ(slot.log.itemId, slot.id);
    EXPECT_EQ(slot.name, "Kept");
}

TEST_F(ClipItemTest, FileConversionAndDurations)
{
    FCPFileTag file("Slug");
    file.duration = 3600;
    file.alphatype = "straight";
    file.width = 1920;
    file.height = 1080;
    file.rate.SetFromRate(25, 1);
    // The second argument gives the media type, and the rate comes from the file. The file
    // duration 3600 sets duration, end and out, and start and in are 0.
    FCPClipItemTag item = ToClipItem(file, 1);
    EXPECT_EQ(item.name, "Slug");
    EXPECT_EQ(item.mediaType, 1);
    EXPECT_EQ(item.rate.timebase, 25);
    EXPECT_EQ((std::array{item.duration, item.end, item.out, item.start, item.in}),
              (std::array{3600, 3600, 3600, 0, 0}));
    EXPECT_EQ(item.alphatype, "straight");
    ASSERT_EQ(item.files.size(), 1u);
    EXPECT_EQ(item.GetFileDuration(), 3600);
    EXPECT_EQ(item.GetSourceDuration(), 3600);
    EXPECT_EQ(item.GetFrameSize().width, 1920);
    // Once the files are gone, the file duration reads -1, but the source duration still gives
    // 3600 from the item's own duration. The frame size falls back to OutputMediaSettings.
    item.ClearFiles();
    EXPECT_EQ(item.GetFileDuration(), -1);
    EXPECT_EQ(item.GetSourceDuration(), 3600);
    EXPECT_EQ(item.GetFrameSize().height, OutputMediaSettings.height);
}

TEST_F(ClipItemTest, FilesAndNestedSequencesKeepTheirPlace)
{
    // Cleared so the first write of file id "Media" emits the full file element.
    WrittenFileIds.clear();
    FCPFileTag file("Media");
    file.id = "Media";
    FCPClipItemTag first("One");
    first.files.push_back(file);
    first.markers.emplace_back(1, "M", "");
    first.nestedSequences.emplace_back(OutputMediaSettings);
    first.nestedSequences.back().id = "Inner";
    first.AddFilter(EffectInfo("Blur", "blur", "", "filter", -1, 2));
    // Copies the item's one marker into the nested sequence, which the assert below checks.
    first.CopyMarkersToNestedSequences();
    ASSERT_EQ(first.nestedSequences.back().markers.size(), 1u);
    FCPClipItemTag second("Two");
    second.files.push_back(file);

    const std::string one = Capture([&] { first.WriteClipItem(); });
    const std::string two = Capture([&] { second.WriteClipItem(); });
    WrittenFileIds.clear();

    const auto at = [&](const char* text) { return one.find(text); };
    ASSERT_NE(at("\t<file id=\"Media\">\n"), std::string::npos);  // in full the first time
    // The order checks together require comments, file, marker, nested sequence, then filter in
    // the written item.
    EXPECT_LT(at("</comments>"), at("<file id=\"Media\">"));
    EXPECT_LT(at("</file>"), at("\t<marker>"));
    EXPECT_LT(at("\t</marker>"), at("<sequence id=\"Inner\""));
    EXPECT_LT(at("</sequence>"), at("\t<filter>"));
    // The item's media type is 0, not video, so no fielddominance line is written.
    EXPECT_EQ(one.find("\n\t<fielddominance>"), std::string::npos);  // media type 0 is not video
    // The second item reuses file id "Media", which is already recorded, so only a self-closing
    // reference is written and no pathurl appears.
    EXPECT_NE(two.find("\t<file id=\"Media\"/>\n"), std::string::npos);  // a reference afterwards
    EXPECT_EQ(two.find("<pathurl>"), std::string::npos);
}

TEST_F(ClipItemTest, ACopyWithoutIdIsTheItemOnceItTakesAnId)
{
    BuildMarkerColorTables();
    WrittenFileIds.clear();
    FCPClipItemTag item = Timed(FCPClipItemTag("Full"));
    item.mediaType = 2;
    item.AssignSlotId(2, "Mob B");
    item.SetMasterClipId("Master 2");
    item.MakeSubclip({3, 4, 50}, "Sub Master");
    item.alphatype = "straight";
    item.alphareverse = true;
    item.stillframe = true;
    item.stillframeoffset = 7;
    item.comments.mastercomment2 = "Note";
    item.logginginfo.scene = "12";
    item.labels.label2 = "Red";
    item.markers.emplace_back(5, "Cue", "");
    ParameterInfo scale("Scale", "scale");
    scale.AddValue("80");
    item.AddMotionParameter(scale);
    item.layerParameters[0] = {ParameterRecord()};
    item.AddFilter(Filter("Blur", 2, 0));
    item.nestedSequences.emplace_back(OutputMediaSettings);
    item.nestedSequences.back().id = "Inner";
    item.sourcetracks.push_back({2, 1});
    item.files.push_back(FCPFileTag("Media"));
    item.layerIndex = 3;
    item.AddTranslation("a", "b", "c", kTranslationError);

    // The WithoutId copy keeps everything but id and log.itemId, as the checks on translations,
    // layerIndex, kind and layerParameters show.
    const FCPClipItemTag copy(item, FCPClipItemTag::WithoutId());
    EXPECT_TRUE(copy.id.empty());
    EXPECT_TRUE(copy.log.itemId.empty());
    EXPECT_EQ(copy.log.translations.size(), 1u);
    EXPECT_EQ(copy.layerIndex, 3);
    EXPECT_EQ(copy.kind, ItemKindClipItem);
    EXPECT_EQ(copy.layerParameters.size(), 1u);
    FCPClipItemTag full(item);
    // full takes "Full" from its name, so the AssignIdFromName call on fresh below gets "Full 1".
    full.AssignIdFromName();
    FCPClipItemTag fresh(copy);
    fresh.AssignIdFromName();
    EXPECT_EQ(fresh.log.itemId, "Full 1");
    const std::string fullText = Capture([&] { full.WriteClipItem(); });
    // Cleared between the writes so both items write their file element from the same state.
    WrittenFileIds.clear();
    const std::string freshText = Capture([&] { fresh.WriteClipItem(); });
    WrittenFileIds.clear();
    // The two outputs may differ only in the opening clipitem line, which proves the id-less copy
    // writes like the original once it has an id.
    EXPECT_EQ(freshText, Lines({"<clipitem id=\"Full 1\">"}) + fullText.substr(fullText.find('\n') + 1));

    LabelColorTable.clear();
    AvidMarkerColorTable.clear();
    AvidToFcpColorNames.clear();
}
