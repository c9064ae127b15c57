/*
 * Tests LayOutTrack, which turns a track of clip, generator, transition and filler items into
 * track places. It sets each item's start and end, the transition edges of clips and generators,
 * each transition's alignment, source outs where a place changes them, and each item's markers and
 * deferred layer parameters. Each test builds a TrackInfo, mostly through MakeTrack, sets a field
 * or a global such as EventMarkerMap, ImportPrefs or the effect entry points, then lays the track
 * out and reads the items back. TrackPlaces must give the same starts before layout, and the
 * written track must show -1 for the edges under a transition. The last test builds tracks through
 * the sequence stack.
 */
#include "aaf/import/TrackLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "aaf/import/EffectEntryPoints.h"
#include "ImportTestSupport.h"
#include "records/ValueBase.h"
#include "tests/fcpxml/WriteCapture.h"

using namespace importtest;

namespace {

using TrackLayoutTest = ImportTest;

// One item of a track: C clip and G generator of length n, T transition of duration n with the
// cut point given, F filler of length n.
struct Planned {
    // One of C, G, T or F; MakeTrack also turns any other letter into filler.
    char kind;
    int length;
    // Used only by transitions: the cut point counted from the transition's start, so 0 is at the
    // start and a value equal to the length is at the end.
    int cut = 0;
};

// Where an item lands, and for clips and generators the transitions over their edges.
struct Placed {
    int start;
    int end;
    // An edge holds an alignment and a length; in the cases, 1, 2 and 3 appear alongside
    // kAlignStart, kAlignCentre and kAlignEnd transitions.
    TransitionEdge startTransition = {};
    TransitionEdge endTransition = {};
};

// Names each item by its letter and position (C0, T1, C2). Clips take source in 100 and out 100
// plus their length, and generators 0 to their length.
TrackInfo MakeTrack(const std::vector<Planned>& planned)
{
    TrackInfo track(2);
    int n = 0;
    for (const Planned& p : planned) {
        track.items.emplace_back();
        const std::string name = std::string(1, p.kind) + std::to_string(n++);
        switch (p.kind) {
        case 'C': NewClipItemCopy(track.items.back(), Clip(name, 100, 100 + p.length)); break;
        case 'G': NewGeneratorItemCopy(track.items.back(), ToGeneratorItem(Clip(name, 0, p.length))); break;
        case 'T': NewTransitionItemCopy(track.items.back(), FCPTransitionItemTag(p.length, p.cut)); break;
        default: NewFillerCopy(track.items.back(), FCPFillerTag(p.length)); break;
        }
        track.items.back().get()->name = name;
        // Clip ids come from the name, which is why the written track shows id="C0".
        if (auto* clip = dynamic_cast<FCPClipItemTag*>(track.items.back().get()))
            clip->AssignIdFromName();
    }
    return track;
}

// Every kind MakeTrack makes is read as a TrimTagBase for its places; an item of any other type
// gives null.
const TrimTagBase* TrimOf(const ItemSlot& slot)
{
    return dynamic_cast<const TrimTagBase*>(slot.get());
}

bool operator==(const TransitionEdge& a, const TransitionEdge& b)
{
    // Compares only alignment and length.
    return a.alignment == b.alignment && a.length == b.length;
}

TEST_F(TrackLayoutTest, ItemsAndTransitionsLandWhereTheCutsAre)
{
    struct Case {
        const char* what;
        std::vector<Planned> items;
        std::vector<Placed> placed;
        std::vector<int> alignments;  // of the transitions, in order, after the layout
    };
    // An empty edge, for edges that no transition covers.
    const TransitionEdge none{};
    // With the cut at the transition's start, the clip before ends at 40 and only the clip after
    // gets a start edge. A cut inside or at the end keeps 50 and gives both clips centre edges. A
    // one-frame transition counts as cut at its start. A cut at the end with nothing after gives
    // an end edge on the clip before only.
    const Case cases[] = {
        {"two clips", {{'C', 50}, {'C', 30}}, {{0, 50}, {50, 80}}, {}},
        // The clip before ends at the cut, the transition's start: the file overlaps its tail.
        {"cut at the transition's start",
         {{'C', 50}, {'T', 10, 0}, {'C', 30}},
         {{0, 40, none, none}, {40, 50}, {40, 70, {1, 10}, none}},
         {kAlignStart}},
        {"cut inside",
         {{'C', 50}, {'T', 10, 5}, {'C', 30}},
         {{0, 50, none, {2, 10}}, {40, 50}, {40, 70, {2, 10}, none}},
         {kAlignCentre}},
        {"cut at the end moves to the middle",
         {{'C', 50}, {'T', 10, 10}, {'C', 30}},
         {{0, 50, none, {2, 10}}, {40, 50}, {40, 70, {2, 10}, none}},
         {kAlignCentre}},
        {"a one-frame transition's middle is its start",
         {{'C', 50}, {'T', 1, 1}, {'C', 30}},
         {{0, 49, none, none}, {49, 50}, {49, 79, {1, 1}, none}},
         {kAlignStart}},
        {"cut at the end, last on the track",
         {{'C', 50}, {'T', 10, 10}},
         {{0, 50, none, {3, 10}}, {40, 50}},
         {kAlignEnd}},
        {"into a generator",
         {{'C', 50}, {'T', 10, 5}, {'G', 30}},
         {{0, 50, none, {2, 10}}, {40, 50}, {40, 70, {2, 10}, none}},
         {kAlignCentre}},
        {"clip, gap, clip", {{'C', 10}, {'F', 20}, {'C', 10}}, {{0, 10}, {10, 30}, {30, 40}}, {}},
        {"gap after a transition that ends at it",
         {{'C', 50}, {'T', 10, 10}, {'F', 20}, {'C', 30}},
         {{0, 50, none, {3, 10}}, {40, 50}, {50, 70}, {70, 100}},
         {kAlignEnd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackInfo track = MakeTrack(c.items);
        LayOutTrack(track);
        // Layout sets this flag; the twice-laid test relies on it.
        EXPECT_TRUE(track.laidOut);
        ASSERT_EQ(track.items.size(), c.placed.size());
        std::vector<int> alignments;
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            SCOPED_TRACE(i);
            const TrimTagBase* trim = TrimOf(track.items[i]);
            EXPECT_EQ(trim->start, c.placed[i].start);
            EXPECT_EQ(trim->end, c.placed[i].end);
            const int kind = GetItemKind(track.items[i]);
            // Edges are compared only for clips and generators, the kinds that carry them.
            if (kind == ItemKindClipItem || kind == ItemKindGeneratorItem) {
                EXPECT_TRUE(trim->startTransition == c.placed[i].startTransition);
                EXPECT_TRUE(trim->endTransition == c.placed[i].endTransition);
            }
            if (auto* t = dynamic_cast<const FCPTransitionItemTag*>(track.items[i].get()))
                alignments.push_back(t->alignment);
        }
        EXPECT_EQ(alignments, c.alignments);
    }
}

// In the file a transition of length t overlaps the tail of the segment before it and the head of
// the one after it, so the next segment starts t before the previous one ends, wherever the cut
// lies: clip 50, transition 10, clip 40, clip 30 is 110 long. A transition that opens the track
// has nothing before it to overlap and lies over the head of the clip after it.
TEST_F(TrackLayoutTest, ItemsAfterATransitionLandWhereTheFileHasThem)
{
    struct Case {
        const char* what;
        std::vector<Planned> items;
        std::vector<std::pair<int, int>> placed;  // start, end
        int alignment;
        int clipBeforeOut;  // the first clip's out (from 100); -1 when it opens no track
    };
    // For example, with the cut at the start the first clip ends at 40 and its out becomes 100 +
    // 40 = 140, while a centre cut keeps 50 and 150. A one-frame transition ends the clip at 49,
    // so the next clips lie at 49..89 and 89..119. An opening transition lies at 0..10 over the
    // head of a clip that starts at 0.
    const Case cases[] = {
        {"cut at the start", {{'C', 50}, {'T', 10, 0}, {'C', 40}, {'C', 30}},
         {{0, 40}, {40, 50}, {40, 80}, {80, 110}}, kAlignStart, 140},
        {"cut in the middle", {{'C', 50}, {'T', 10, 5}, {'C', 40}, {'C', 30}},
         {{0, 50}, {40, 50}, {40, 80}, {80, 110}}, kAlignCentre, 150},
        {"cut at the end", {{'C', 50}, {'T', 10, 10}, {'C', 40}, {'C', 30}},
         {{0, 50}, {40, 50}, {40, 80}, {80, 110}}, kAlignCentre, 150},
        {"a one-frame transition", {{'C', 50}, {'T', 1, 0}, {'C', 40}, {'C', 30}},
         {{0, 49}, {49, 50}, {49, 89}, {89, 119}}, kAlignStart, 149},
        {"into a generator", {{'G', 50}, {'T', 10, 0}, {'G', 40}, {'C', 30}},
         {{0, 40}, {40, 50}, {40, 80}, {80, 110}}, kAlignStart, -1},
        {"opening the track, cut at the start", {{'T', 10, 0}, {'C', 40}, {'C', 30}},
         {{0, 10}, {0, 40}, {40, 70}}, kAlignStart, -1},
        {"opening the track, cut in the middle", {{'T', 10, 5}, {'C', 40}, {'C', 30}},
         {{0, 10}, {0, 40}, {40, 70}}, kAlignStart, -1},
        {"opening the track, cut at the end", {{'T', 10, 10}, {'C', 40}, {'C', 30}},
         {{0, 10}, {0, 40}, {40, 70}}, kAlignStart, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackInfo track = MakeTrack(c.items);
        LayOutTrack(track);
        ASSERT_EQ(track.items.size(), c.placed.size());
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(TrimOf(track.items[i])->start, c.placed[i].first);
            EXPECT_EQ(TrimOf(track.items[i])->end, c.placed[i].second);
            if (auto* t = dynamic_cast<const FCPTransitionItemTag*>(track.items[i].get())) {
                EXPECT_EQ(t->alignment, c.alignment);
            }
        }
        // Generators keep no source range, so only cases that open with a clip check the first
        // item's out.
        if (c.clipBeforeOut != -1) {
            EXPECT_EQ(TrimOf(track.items[0])->out, c.clipBeforeOut);
        }
    }
}

// A clip under a speed change shows a source range of another length than the group it fills;
// the clips after it land where the file has them either way.
TEST_F(TrackLayoutTest, ASpeedChangedClipLiesWhereItsGroupDoes)
{
    struct Case {
        const char* what;
        std::vector<Planned> items;
        int recordLength;  // of the first clip
        std::vector<std::pair<int, int>> placed;
        int firstOut;  // the first clip's source out (from 100), unchanged by its place
    };
    // recordLength sets the length the first clip takes on the track: 40 or 121 source frames
    // given 100 both fill 0..100, with out left at 140 or 221. A transition cut at its start ends
    // the clip 10 earlier at 90 and lowers out by 10 to 211. A length of 0 puts the next clip at
    // 0.
    const Case cases[] = {
        {"slowed down: less source than track", {{'C', 40}, {'C', 30}}, 100, {{0, 100}, {100, 130}}, 140},
        {"sped up: more source than track", {{'C', 121}, {'C', 30}}, 100, {{0, 100}, {100, 130}}, 221},
        {"into a transition cut at its start", {{'C', 121}, {'T', 10, 0}, {'C', 30}}, 100,
         {{0, 90}, {90, 100}, {90, 120}}, 211},
        {"a group of no length", {{'C', 20}, {'C', 30}}, 0, {{0, 0}, {0, 30}}, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackInfo track = MakeTrack(c.items);
        // Set on the laid-out item after MakeTrack and before layout, since only the place length
        // is meant to change.
        dynamic_cast<TrimTagBase*>(track.items[0].get())->recordLength = c.recordLength;
        LayOutTrack(track);
        ASSERT_EQ(track.items.size(), c.placed.size());
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(TrimOf(track.items[i])->start, c.placed[i].first);
            EXPECT_EQ(TrimOf(track.items[i])->end, c.placed[i].second);
        }
        // The source in stays at 100 in every case.
        EXPECT_EQ(TrimOf(track.items[0])->in, 100);
        EXPECT_EQ(TrimOf(track.items[0])->out, c.firstOut);
    }
}

// Items still waiting on the item stack (an effect's input while the effect is translated) are
// given, before their track is laid out, the starts the layout then gives them.
TEST_F(TrackLayoutTest, TrackPlacesAreTheStartsTheLayoutGives)
{
    const struct {
        const char* what;
        std::vector<Planned> items;
        // -1 leaves the first item as MakeTrack made it.
        int recordLength = -1;  // of the first item
    } cases[] = {
        {"clips", {{'C', 50}, {'C', 30}, {'G', 20}}},
        {"cut at the transition's start", {{'C', 50}, {'T', 10, 0}, {'C', 40}, {'C', 30}}},
        {"cut inside", {{'C', 50}, {'T', 10, 5}, {'C', 40}, {'C', 30}}},
        {"cut at the end", {{'C', 50}, {'T', 10, 10}, {'C', 40}, {'C', 30}}},
        {"one-frame transitions", {{'C', 50}, {'T', 1, 0}, {'C', 40}, {'T', 1, 1}, {'C', 30}}},
        {"between generators", {{'G', 50}, {'T', 10, 5}, {'G', 40}, {'C', 30}}},
        {"a transition longer than the clip before it", {{'C', 4}, {'T', 10, 0}, {'C', 40}}},
        {"clip, gap, clip", {{'C', 10}, {'F', 20}, {'C', 10}}},
        {"a gap after a transition that ends at it", {{'C', 50}, {'T', 10, 10}, {'F', 20}, {'C', 30}}},
        {"a transition after a gap", {{'F', 20}, {'T', 10, 0}, {'C', 30}, {'C', 10}}},
        {"opening the track", {{'T', 10, 5}, {'C', 40}, {'C', 30}}},
        {"after a speed change", {{'C', 121}, {'T', 10, 0}, {'C', 30}}, 100},
        {"after a slowed clip", {{'C', 40}, {'T', 10, 5}, {'C', 30}}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrackInfo track = MakeTrack(c.items);
        if (c.recordLength >= 0)
            dynamic_cast<TrimTagBase*>(track.items[0].get())->recordLength = c.recordLength;
        // Next is called once per item, in track order, before the layout, and must give the start
        // that LayOutTrack later sets.
        TrackPlaces places;
        std::vector<std::int64_t> reckoned;
        for (const ItemSlot& item : track.items)
            reckoned.push_back(places.Next(item));
        LayOutTrack(track);
        std::vector<std::int64_t> laidOut;
        for (const ItemSlot& item : track.items)
            laidOut.push_back(TrimOf(item)->start);
        EXPECT_EQ(reckoned, laidOut);
    }
}

TEST_F(TrackLayoutTest, LayingOutTwiceChangesNothing)
{
    TrackInfo track = MakeTrack({{'C', 50}, {'T', 10, 10}, {'C', 30}});
    LayOutTrack(track);
    auto* last = dynamic_cast<FCPClipItemTag*>(track.items[2].get());
    // Grows the source after the first layout; the second call must leave places and alignment as
    // they were, so a laid-out track is not worked out again from its sources.
    last->out += 100;
    LayOutTrack(track);
    EXPECT_EQ(last->start, 40);
    EXPECT_EQ(last->end, 70);
    // A cut at the end of a transition that has a clip after it stays centre-aligned.
    EXPECT_EQ(dynamic_cast<const FCPTransitionItemTag*>(track.items[1].get())->alignment, kAlignCentre);
}

TEST_F(TrackLayoutTest, AWrittenTrackLeavesEdgesUnderATransitionOpen)
{
    TrackInfo track = MakeTrack({{'C', 50}, {'T', 10, 5}, {'C', 30}});
    LayOutTrack(track);
    // Only the start, end and transition lines of the written track matter here.
    const std::string text = fcpxmltest::Capture([&] { WriteTrack(track); });
    std::string timing;
    std::size_t from = 0;
    // Walks the captured text line by line, keeping each line's newline, so the result is whole
    // lines joined together.
    for (std::size_t to; (to = text.find('\n', from)) != std::string::npos; from = to + 1) {
        const std::string line = text.substr(from, to + 1 - from);
        for (const char* tag : {"<start>", "<end>", "<clipitem", "<transitionitem"})
            if (line.find(tag) != std::string::npos)
                timing += line;
    }
    // C0's end and C2's start, the edges that lie inside the 40..50 transition, are written as -1.
    EXPECT_EQ(timing, fcpxmltest::Lines({
                          "><clipitem id=\"C0\">",
                          ">><start>0</start>",
                          ">><end>-1</end>",
                          "><transitionitem>",
                          ">><start>40</start>",
                          ">><end>50</end>",
                          "><clipitem id=\"C2\">",
                          ">><start>-1</start>",
                          ">><end>70</end>",
                      }));
}

TEST_F(TrackLayoutTest, EventMarkersLandOnTheItemsTheyFallOn)
{
    // Two clips on the track of slot 3: 0..40 (in 100) and 40..60 (in 100).
    TrackInfo track = MakeTrack({{'C', 40}, {'C', 20}});
    // The slot id picks EventMarkerMap[3]; layer 1 is the one used, not layer 2, and slot 4 is
    // left out.
    track.slot.slotId = 3;
    EventMarker inside;
    inside.position = 50;
    inside.name = "inside";
    inside.comment = "note";
    EventMarker boundary;
    boundary.position = 40;
    boundary.name = "boundary";
    EventMarker after;
    after.position = 61;
    EventMarkerMap[3][1] = {inside, boundary, after};
    EventMarker otherLayer;
    otherLayer.position = 10;
    EventMarkerMap[3][2] = {otherLayer};
    EventMarkerMap[4][1] = {otherLayer};

    // The marker at 50 falls in the second clip, 40..60, at 50 - 40 + 100 = 110 in source. The
    // boundary marker at 40 goes on both clips: at 140, the end of the first, and at 100, the
    // start of the second. The marker at 61 lies past the track and is dropped.
    LayOutTrack(track);
    const auto& first = dynamic_cast<const FCPClipItemTag*>(track.items[0].get())->markers;
    const auto& second = dynamic_cast<const FCPClipItemTag*>(track.items[1].get())->markers;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].name, "boundary");
    EXPECT_EQ(first[0].in, 140);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].name, "inside");
    EXPECT_EQ(second[0].comment, "note");
    EXPECT_EQ(second[0].in, 110);
    EXPECT_EQ(second[1].name, "boundary");
    EXPECT_EQ(second[1].in, 100);
}

TEST_F(TrackLayoutTest, AStillTakesNoMarkers)
{
    ImportPrefs.markMissingEffects = true;
    EventMarker marker;
    marker.position = 5;
    EventMarkerMap[1][1] = {marker};
    // A still, whether flagged or set by an offset, gets no markers: neither the slot marker at 5
    // nor the Missing Effects marker its ignored translation would otherwise add.
    for (const bool byOffset : {false, true}) {
        FCPClipItemTag still = Clip("S", 0, 20);
        still.AddTranslation("", "Blur", "Ignored", kTranslationIgnored);
        if (byOffset)
            still.stillframeoffset = 3;
        else
            still.stillframe = true;
        TrackInfo track(2);
        track.items.emplace_back();
        NewClipItemCopy(track.items.back(), still);
        LayOutTrack(track);
        EXPECT_TRUE(dynamic_cast<const FCPClipItemTag*>(track.items[0].get())->markers.empty());
    }
}

TEST_F(TrackLayoutTest, IgnoredEffectsGetAMissingEffectsMarker)
{
    ImportPrefs.markMissingEffects = true;
    // The clip has one ignored and one applied translation, so it gets one marker naming only the
    // ignored effect, placed at the clip's in, 25. The generator gets one as well, and the plain
    // clip none.
    FCPClipItemTag clip = Clip("A", 25, 75);
    clip.AddTranslation("", "Blur", "Ignored", kTranslationIgnored);
    clip.AddTranslation("Cross Dissolve", "Dissolve", "Applied", kTranslationApplied);
    FCPGeneratorItemTag generator = ToGeneratorItem(Clip("G", 0, 10));
    generator.AddTranslation("", "Glow", "Ignored", kTranslationIgnored);
    TrackInfo track(2);
    track.items.resize(3);
    NewClipItemCopy(track.items[0], clip);
    NewGeneratorItemCopy(track.items[1], generator);
    NewClipItemCopy(track.items[2], Clip("Plain", 0, 10));
    LayOutTrack(track);

    const auto& marked = dynamic_cast<const FCPClipItemTag*>(track.items[0].get())->markers;
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].name, "Missing Effects");
    EXPECT_EQ(marked[0].comment, "Blur");
    EXPECT_EQ(marked[0].in, 25);
    EXPECT_EQ(dynamic_cast<const FCPGeneratorItemTag*>(track.items[1].get())->markers.size(), 1u);
    EXPECT_TRUE(dynamic_cast<const FCPClipItemTag*>(track.items[2].get())->markers.empty());
}

TEST_F(TrackLayoutTest, AnItemHoldingANestedSequencePlaysItFromZero)
{
    // Unfrozen, the item plays its nested sequence from 0, as in 0 and out 50, and the nested
    // sequence takes the marker. Frozen, it keeps 10..60 and the nested sequence gets no marker.
    // Both span 50 on the track.
    for (const bool frozen : {false, true}) {
        FCPClipItemTag nested = Clip("N", 10, 60);
        nested.freezeFrame = frozen;
        nested.markers.emplace_back(12, "m", "");
        nested.nestedSequences.emplace_back(OutputMediaSettings);
        TrackInfo track(2);
        track.items.emplace_back();
        NewClipItemCopy(track.items.back(), nested);
        LayOutTrack(track);
        const auto* item = dynamic_cast<const FCPClipItemTag*>(track.items[0].get());
        SCOPED_TRACE(frozen);
        EXPECT_EQ(item->end, 50);
        EXPECT_EQ(item->in, frozen ? 10 : 0);
        EXPECT_EQ(item->out, frozen ? 60 : 50);
        EXPECT_EQ(item->duration, 50);
        EXPECT_EQ(item->nestedSequences[0].markers.size(), frozen ? 0u : 1u);
    }
}

// Stands in for the effect translation: names the clip as the parameter's value.
void ResolveToText(ItemSlot& item, ClipParameterValue& record)
{
    record.value.text = item.get()->name + " layer " +
                        std::to_string(dynamic_cast<const IntValue*>(record.source)->value);
}

// A record with one constant IntValue and the FCP name Layer; the resolved parameter is expected
// to get the id input_Layer.
ParameterRecord LayerRecord(int layer)
{
    ParameterRecord record;
    record.constantValues.push_back(new IntValue(layer));
    record.mapping.fcp.name = "Layer";
    return record;
}

TEST_F(TrackLayoutTest, DeferredLayerParametersAreResolvedAfterThePlacement)
{
    // Registered before the layout and reset right after it, so no other test runs with this
    // resolver.
    RegisteredEffectEntryPoints.resolveClipParameter = ResolveToText;
    FCPClipItemTag clip = Clip("A", 0, 10);
    clip.filters.emplace_back(EffectInfo());
    clip.layerParameters[0] = {LayerRecord(2), ParameterRecord()};  // no value: nothing
    clip.layerParameters[1] = {LayerRecord(3)};                     // no such filter
    clip.layerParameters[-1] = {LayerRecord(4)};
    FCPTransitionItemTag bare(10, 0);
    bare.layerParameters[0] = {LayerRecord(2)};
    FCPTransitionItemTag withEffect(10, 0);
    withEffect.name = "T2";
    withEffect.effects.emplace_back();
    withEffect.layerParameters[0] = {LayerRecord(5)};
    FCPClipItemTag unflagged = Clip("U", 0, 10);
    unflagged.filters.emplace_back(EffectInfo());
    unflagged.layerParameters[0] = {LayerRecord(2)};

    TrackInfo track(2);
    track.items.resize(4);
    NewClipItemCopy(track.items[0], clip);
    NewTransitionItemCopy(track.items[1], bare);
    NewTransitionItemCopy(track.items[2], withEffect);
    NewClipItemCopy(track.items[3], unflagged);
    // Items 0, 1 and 2 are flagged, item 3 is not, and index 9 has no item. Only item 0's first
    // filter and the transition with an effect get a value. The bare transition has no effect to
    // take one, and item 3's filter stays empty.
    track.parameterItems = {{0, true}, {1, true}, {2, true}, {3, false}, {9, true}};
    LayOutTrack(track);
    RegisteredEffectEntryPoints.resolveClipParameter = nullptr;

    const auto& parameters =
        dynamic_cast<const FCPClipItemTag*>(track.items[0].get())->filters[0].effect.parameters;
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].name, "Layer");
    EXPECT_EQ(parameters[0].parameterid, "input_Layer");
    ASSERT_EQ(parameters[0].values.size(), 1u);
    EXPECT_EQ(parameters[0].values[0].text, "A layer 2");
    const auto& transitionParameters =
        dynamic_cast<const FCPTransitionItemTag*>(track.items[2].get())->effects[0].parameters;
    ASSERT_EQ(transitionParameters.size(), 1u);
    EXPECT_EQ(transitionParameters[0].values[0].text, "T2 layer 5");
    EXPECT_TRUE(dynamic_cast<const FCPClipItemTag*>(track.items[3].get())
                    ->filters[0].effect.parameters.empty());
}

TEST_F(TrackLayoutTest, AnUnresolvedLayerParameterAddsNothing)
{
    FCPClipItemTag clip = Clip("A", 0, 10);
    clip.filters.emplace_back(EffectInfo());
    clip.layerParameters[0] = {LayerRecord(2)};
    TrackInfo track(2);
    track.items.emplace_back();
    NewClipItemCopy(track.items.back(), clip);
    // No resolver is registered here, so even a flagged item's filter gets no parameter.
    track.parameterItems[0] = true;
    LayOutTrack(track);
    EXPECT_TRUE(dynamic_cast<const FCPClipItemTag*>(track.items[0].get())->filters[0].effect.parameters.empty());
}

}  // namespace

namespace {

// The layers of a nested scope each build a track whose items carry the layer's index; markers
// are looked up by that index, so each layer's track gets only its own.
TEST_F(TrackLayoutTest, NestedScopeLayersTakeTheMarkersOfTheirLayerIndex)
{
    PushSequence("S");
    for (const int layer : {-1, 0, 1}) {
        EventMarker marker;
        marker.position = 5;
        marker.name = "layer " + std::to_string(layer);
        EventMarkerMap[1][layer] = {marker};
    }
    for (const int layer : {-1, 0, 1}) {
        // The third argument becomes the context's layerIndex, which the clip copies so its
        // markers can be looked up under that layer.
        const ComponentContext context = Context(20, 2, layer);
        // The clip has to be pushed and moved onto the open track before CloseTrack. Each layer
        // repeats the cycle, which gives three tracks, numbered 1 to 3.
        OpenTrack(context);
        FCPClipItemTag clip = Clip("L", 0, 20);
        clip.layerIndex = context.layerIndex;
        PushClipItem(clip);
        MoveItemToTrack();
        CloseTrack();
    }
    // A fourth track, whose gap item must carry layer index 7 from its context.
    AddGapTrack(Context(20, 2, 7));
    // The tracks are read from the first video group of the first sequence on the stack, the one
    // PushSequence opened.
    const auto& tracks = GlobalTimelineBuilder.SequenceStack.front().video.front().tracks;
    ASSERT_EQ(tracks.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tracks[i].index, i + 1);
        const auto* clip = dynamic_cast<const FCPClipItemTag*>(tracks[i].items.at(0).get());
        EXPECT_EQ(clip->layerIndex, i - 1);
        ASSERT_EQ(clip->markers.size(), 1u);
        EXPECT_EQ(clip->markers[0].name, "layer " + std::to_string(i - 1));
    }
    EXPECT_EQ(tracks[3].items.at(0).get()->layerIndex, 7);
}

}  // namespace
