// Effect timing as run mode 2 writes it, for files built like the exports: keyframes rise in time
// whatever order the file stores its points in; an effect over several clips with a transition
// between them puts each clip's keyframes on that clip's own frames; a freeze's still lasts as long
// as the freeze.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "effects/EffectFixture.h"
#include "import/SourceFixtures.h"
#include "support/TestSupport.h"

// After the fixtures, whose AAF names Qt's keyword macros would otherwise rewrite.
#include "run/DocumentReadBack.h"

namespace {

using namespace readback;
using effecttest::EffectFile;
using effecttest::kPicture;
using effecttest::kSound;
namespace fixture = aafsdk::fixture;
using namespace aafsdk::literals;

constexpr const char* kGain = "9d2ea894-0968-11d3-8a38-0050040ef7d2";
constexpr aafsdk::Auid kAudioGain = "47c00f7d-fb55-11d3-9ff7-0004ac969f50"_auid;
constexpr aafsdk::Auid kPanValue = "e4962322-2267-11d3-8a4c-0050040ef7d2"_auid;
constexpr std::uint32_t kA = 21, kB = 22;  // master clips "A" and "B" over sound files

// A sound composition with masters A and B of 500 frames, and the gain and pan operations.
EffectFile SoundFile()
{
    EffectFile file(kSound);
    for (const std::uint32_t n : {kA, kB}) {
        const std::string name(1, static_cast<char>('A' + n - kA));
        importtest::AddMasterMob(file.f, n, name, 500, {{1, kSound, 10 + n}});
        importtest::AddSoundFile(file.f, 10 + n, name, 500, "file:///" + name + ".wav", {}, 25);
    }
    file.Operation(effecttest::kPan, "Audio Pan", kSound, 1);
    file.Operation(kGain, "Audio Gain", kSound, 1);
    return file;
}

// The group's varying parameter with a point per (time, value numerator) over the denominators.
void SetPoints(EffectFile& file, aafsdk::ObjectId group, const aafsdk::Auid& parameter, std::int32_t timeDenominator,
               const std::vector<std::pair<std::int32_t, std::int32_t>>& points, std::int32_t valueDenominator)
{
    const aafsdk::ObjectId varying = file.Varying(group, parameter, effecttest::kLinear);
    for (const auto& [time, value] : points)
        file.Point(varying, time, timeDenominator, effecttest::kRational,
                   effecttest::RationalBytes(value, valueDenominator));
}

std::optional<Element> Convert(const EffectFile& file, const testsupport::TempDir& dir)
{
    file.Save(dir, "in.aaf");
    const auto result = testsupport::RunConverter({"2", "in.aaf", "out.xml", "", "", "log.ini"}, dir.path());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    return ReadDocument(testsupport::ReadFile(dir / "out.xml"));
}

std::string Text(const Element& element, const std::string& child)
{
    const Element* found = element.Child(child);
    return found ? found->text : "?";
}

// Per item of the track: "clip NAME start..end in N" with " EFFECTID: when=value ..." per filter of a
// clip item, or "transition start..end".
std::vector<std::string> ItemsWithKeyframes(const Element& track)
{
    std::vector<std::string> items;
    for (const Element& item : track.children) {
        const std::string place = Text(item, "start") + ".." + Text(item, "end");
        if (item.name == "transitionitem") {
            items.push_back("transition " + place);
            continue;
        }
        if (item.name != "clipitem")
            continue;
        std::string text = "clip " + Text(item, "name") + " " + place + " in " + Text(item, "in");
        for (const Element& filter : item.children) {
            const Element* effect = filter.name == "filter" ? filter.Child("effect") : nullptr;
            if (!effect)
                continue;
            text.append(" ").append(Text(*effect, "effectid")).append(":");
            for (const Element& parameter : effect->children)
                for (const Element& keyframe : parameter.children)
                    if (keyframe.name == "keyframe")
                        text.append(" ").append(Text(keyframe, "when")).append("=").append(Text(keyframe, "value"));
        }
        items.push_back(text);
    }
    return items;
}

// The items of every track of the media, one list per track.
std::vector<std::vector<std::string>> TracksOf(const Element& document, const std::string& media)
{
    std::vector<std::vector<std::string>> tracks;
    if (const Element* sequence = FindSequence(document, "Effects"))
        for (const Element* track : Tracks(*sequence, media))
            tracks.push_back(ItemsWithKeyframes(*track));
    return tracks;
}

// A file may store a parameter's points in any order (transitions.aaf's track pan: 12, 11, 0, 68,
// 69, 117, 116); its keyframes are written rising in time.
TEST(EffectTimesInDocument, KeyframesRiseInTimeWhateverOrderTheFileStoresThem)
{
    // Pan values in eighths: 0 is hard left (-1), 4 the centre (0), 8 hard right (1).
    const std::vector<std::pair<std::int32_t, std::int32_t>> points = {{12, 2}, {11, 4}, {0, 0}, {68, 6},
                                                                        {69, 8}, {117, 1}, {116, 5}};
    const struct {
        const char* name;
        bool trackPan;  // else a gain on the sequence's one clip
        std::vector<std::vector<std::string>> tracks;
    } cases[] = {
        {"a track pan over a sequence",
         true,
         {{}, {"clip A 0..120 in 0 audiopan: 0=-1 11=0 12=-0.5 68=0.5 69=1 116=0.25 117=-0.75"}}},
        {"a gain on one clip",
         false,
         {{"clip A 0..120 in 0 audiolevels: 0=0 11=0.5 12=0.25 68=0.75 69=1 116=0.625 117=0.125"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EffectFile file = SoundFile();
        if (c.trackPan) {
            const aafsdk::ObjectId slot = file.f.AddTimelineSlot(file.mob, 2, "A2", 25, 1);
            const aafsdk::ObjectId pan = file.f.AddOperationGroup(slot, kSound, 120, effecttest::kPan);
            SetPoints(file, pan, kPanValue, 120, points, 8);
            const aafsdk::ObjectId input = file.Input(pan, kSound, 120);
            file.f.AddSourceClip(input, kSound, 120, fixture::MakeMobId(kA), 1, 0);
        } else {
            const aafsdk::ObjectId gain = file.Group(kGain, kSound, 120);
            SetPoints(file, gain, kAudioGain, 120, points, 8);
            file.InputClip(gain, kSound, 120, kA, 0);
        }
        testsupport::TempDir dir;
        const std::optional<Element> document = Convert(file, dir);
        ASSERT_TRUE(document);
        EXPECT_EQ(TracksOf(*document, "audio"), c.tracks);
    }
}

// A gain or pan over [A 40, a dissolve of 10 cut at 5, B 30] is 60 long, and B starts 30 into it,
// where the dissolve starts: the points at 30, 40 and 60 fall on B's frames 0, 10 and 30. A gain
// keeps every point on each clip; a pan gives each clip the points within its place. (The document
// writes a clip's edge at a transition as -1.)
TEST(EffectTimesInDocument, AnEffectOverClipsWithATransitionBetweenThemCountsEachClipsPlace)
{
    const struct {
        const char* name;
        const char* operation;
        aafsdk::Auid parameter;
        std::vector<std::string> items;
    } cases[] = {
        {"gain",
         kGain,
         kAudioGain,
         {"clip A 0..-1 in 0 audiolevels: 30=0.25 40=0.5 60=1", "transition 30..40",
          "clip B -1..60 in 0 audiolevels: 0=0.25 10=0.5 30=1"}},
        {"pan",
         effecttest::kPan,
         kPanValue,
         {"clip A 0..-1 in 0 audiopan: 30=-0.5 40=0", "transition 30..40",
          "clip B -1..60 in 0 audiopan: 0=-0.5 10=0 30=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EffectFile file = SoundFile();
        file.Operation(effecttest::kAudioDissolve, "Audio Dissolve", kSound, 2);
        const aafsdk::ObjectId group = file.Group(c.operation, kSound, 60);
        SetPoints(file, group, c.parameter, 60, {{30, 1}, {40, 2}, {60, 4}}, 4);
        const aafsdk::ObjectId input = file.Input(group, kSound, 60);
        file.f.AddSourceClip(input, kSound, 40, fixture::MakeMobId(kA), 1, 0);
        file.f.AddTransition(input, kSound, 10, 5, effecttest::kAudioDissolve);
        file.f.AddSourceClip(input, kSound, 30, fixture::MakeMobId(kB), 1, 0);
        testsupport::TempDir dir;
        const std::optional<Element> document = Convert(file, dir);
        ASSERT_TRUE(document);
        EXPECT_EQ(TracksOf(*document, "audio"), std::vector<std::vector<std::string>>{c.items});
    }
}

// A freeze plays a nested still of its source frame; the still lasts as long as the freeze, at
// least the 3600 frames of a short freeze's sequence.
TEST(EffectTimesInDocument, AFreezesStillLastsAsLongAsTheFreeze)
{
    const struct {
        std::int64_t length;
        std::string item, sequence, still;  // "in out duration"; the sequence's duration
    } cases[] = {
        {100, "0 100 3600", "3600", "0 3600 3600"},
        {5000, "0 5000 5000", "5000", "0 5000 5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EffectFile file;
        importtest::AddPictureFile(file.f, 11, "Shots.mov", 10000, "file:///media/Shots.mov");
        importtest::AddMasterMob(file.f, 10, "Shots", 10000, {{1, kPicture, 11}});
        file.Operation(effecttest::kRepeat, "Video Repeat", kPicture, 1, true);
        const aafsdk::ObjectId freeze = file.Group(effecttest::kRepeat, kPicture, c.length);
        file.InputClip(freeze, kPicture, c.length, 10, 45);
        testsupport::TempDir dir;
        const std::optional<Element> document = Convert(file, dir);
        ASSERT_TRUE(document);
        const Element* sequence = FindSequence(*document, "Effects");
        ASSERT_NE(sequence, nullptr);
        const std::vector<const Element*> tracks = Tracks(*sequence, "video");
        ASSERT_EQ(tracks.size(), 1u);
        const Element* item = tracks[0]->Child("clipitem");
        ASSERT_NE(item, nullptr);
        const auto timing = [](const Element& clip) {
            return Text(clip, "in") + " " + Text(clip, "out") + " " + Text(clip, "duration");
        };
        EXPECT_EQ(timing(*item), c.item);
        const Element* nested = item->Child("sequence");
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(Text(*nested, "duration"), c.sequence);
        const std::vector<const Element*> stillTracks = Tracks(*nested, "video");
        ASSERT_EQ(stillTracks.size(), 1u);
        const Element* still = stillTracks[0]->Child("clipitem");
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(Text(*still, "stillframe"), "TRUE");
        EXPECT_EQ(Text(*still, "stillframeoffset"), "45");
        EXPECT_EQ(timing(*still), c.still);
    }
}

}  // namespace
