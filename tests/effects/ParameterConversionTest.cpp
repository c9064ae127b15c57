// From a parameter record to an FCP parameter: the numeric rules, the value by parameter kind, the
// frame a control point falls on, keyframes on the current item, and layer values.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/ControlPointTime.h"

#include "aaf/Auid.h"
#include "aaf/import/TimelineBuilder.h"
#include "aaf/RegistryAuid.h"
#include "aaf/ValueMakers.h"
#include "effects/ApplyConversionRule.h"
#include "effects/ControlPointFrame.h"
#include "effects/ConvertParameterValue.h"
#include "effects/EffectFixture.h"
#include "effects/ParameterBinding.h"
#include "effects/ParameterLookup.h"
#include "effects/ResolveClipParameter.h"
#include "fcpxml/FCPClipTag.h"
#include "fcpxml/FCPFillerTag.h"
#include "fcpxml/FCPGeneratorItemTag.h"
#include "fcpxml/FCPTransitionItemTag.h"
#include "fcpxml/PluginParameterKind.h"
#include "records/FloatToInt.h"

namespace effecttest {
namespace {

// Each row gives a rule's a, b and kind, an input, and the value the rule must leave in place. The
// two rows with a of 0 show that such a rule leaves the input alone, even for kinds that change it
// otherwise. Read off the rows: kind 1 adds a (2 → 7), kind 2 subtracts it (2 → -3), kind 3 scales
// by a over b (8 × 3 / 4 = 6), kind 4 divides by a (2 / 4 = 0.5, and 0 stays 0), and kind 11 maps
// 0..1 onto -1..1 as 2x − 1 (0.25 → -0.5).
TEST(ConversionRules, EveryKind)
{
    const struct {
        float a, b;
        int kind;
        float x, expected;
    } cases[] = {
        {0, 0, 7, 123, 123},  // a of 0 changes nothing, whatever the kind
        {0, 0, 11, 0.3f, 0.3f},
        {5, 0, 1, 2, 7},
        {5, 0, 2, 2, -3},
        {3, 4, 3, 8, 6},
        {4, 0, 4, 2, 0.5f},
        {4, 0, 4, 0, 0},
        {1, 0, 7, 0, 50},
        {1, 0, 7, 1000, 0},
        {1, 0, 7, 1999, -49.95f},
        {1, 0, 7, 2000, 0},
        {1, 0, 7, 3000, -50},
        {1, 0, 7, -500, 25},
        {1, 0, 7, 500, 25},
        {1, 0, 11, 0, -1},
        {1, 0, 11, 0.05f, -0.95f},
        {1, 0, 11, 0.1f, -0.8f},
        {1, 0, 11, 0.25f, -0.5f},
        {1, 0, 11, 0.5f, 0},
        {1, 0, 11, 0.75f, 0.5f},
        {1, 0, 11, 1, 1},
        {1, 0, 9, 42, 42},
    };
    // The rule works on x in place, so each row copies its input first. The failure message names
    // both kind and input because many rows share a kind. Kind 7 is pinned only by its rows: 0
    // gives 50, while 1000 and 2000 both give 0.
    for (const auto& c : cases) {
        float x = c.x;
        ApplyConversionRule(x, ValueConversionRule{c.a, c.b, c.kind});
        EXPECT_FLOAT_EQ(x, c.expected) << "kind " << c.kind << " x " << c.x;
    }
    // Integers truncate toward zero and stay within range.
    int n = 7;
    // With a of 2 and kind 4 the integer is divided: 7 / 2 = 3.5 becomes 3 and -7 / 2 = -3.5
    // becomes -3, so the result is cut toward zero rather than rounded down.
    ApplyConversionRuleToInt(n, ValueConversionRule{2, 0, 4});
    EXPECT_EQ(n, 3);
    n = -7;
    ApplyConversionRuleToInt(n, ValueConversionRule{2, 0, 4});
    EXPECT_EQ(n, -3);
    // Kind 1 adds 1e9 to INT_MAX; the sum lies past the int range and is held at INT_MAX instead
    // of wrapping to a negative number.
    n = INT_MAX;
    ApplyConversionRuleToInt(n, ValueConversionRule{1e9f, 0, 1});
    EXPECT_EQ(n, INT_MAX);
}

// TowardZero and Down differ only on negative fractions (-2.7 gives -2 and -3). Values outside the
// int range clamp to the nearer end whatever the rounding, infinity counting as above the range,
// and NaN gives 0.
TEST(ConversionRules, FloatsBecomeIntegersWithinRange)
{
    const struct {
        double value;
        IntRounding rounding;
        int expected;
    } cases[] = {
        {2.7, IntRounding::TowardZero, 2},   {-2.7, IntRounding::TowardZero, -2}, {-2.7, IntRounding::Down, -3},
        {1e20, IntRounding::TowardZero, INT_MAX}, {-1e20, IntRounding::Down, INT_MIN},
        {NAN, IntRounding::TowardZero, 0},   {INFINITY, IntRounding::Down, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToInt(c.value, c.rounding), c.expected) << c.value;
}

class ParameterConversion : public EffectTest {};

// ConvertParameterValue picks its treatment from mapping.avid.kind and applies mapping.rule; empty
// text marks a value it will not convert. Traced from the rows: a menu takes 5, and kind 1 adds 2
// to give "7". A uint floors 5/2 to "2", and divides 5 by 2 under kind 4 to "2". INT_MAX plus 1e9
// is held at "2147483647". A double of 5/2 less 2 under kind 2 prints "0.5", and a flag of 1
// prints "TRUE". A ratio for a menu, an integer for a boolean and a color value all give empty
// text.
TEST_F(ParameterConversion, ValuesByParameterKind)
{
    const IntValue five(5);
    const RatioValue fiveHalves(5, 2);
    const RatioValue huge(INT_MAX, 1);
    const BoolValue yes(1);
    const struct {
        const char* name;
        int kind;
        const ValueBase* value;
        ValueConversionRule rule;
        bool rationalType;
        std::string text;
    } cases[] = {
        {"menu", PluginKindMenu, &five, {2, 0, 1}, false, "7"},
        {"menu takes integers only", PluginKindMenu, &fiveHalves, {}, false, ""},
        {"uint of a ratio is floored", PluginKindUint, &fiveHalves, {}, false, "2"},
        {"uint of an integer", PluginKindUint, &five, {2, 0, 4}, false, "2"},
        {"uint beyond the int range is held to it", PluginKindUint, &huge, {1e9f, 0, 1}, false, "2147483647"},
        {"double", PluginKindDouble, &fiveHalves, {2, 0, 2}, false, "0.5"},
        {"boolean", PluginKindBoolean, &yes, {}, false, "TRUE"},
        {"boolean takes flags only", PluginKindBoolean, &five, {}, false, ""},
        {"a kind without conversion", PluginKindColor, &five, {}, false, ""},
    };
    // A fresh mapping per row keeps one row's kind or rule from carrying into the next; only the
    // kind and the rule are set, and the rest stays default.
    for (const auto& c : cases) {
        ParameterMapping mapping;
        mapping.avid.kind = c.kind;
        mapping.rule = c.rule;
        EXPECT_EQ(ConvertParameterValue(c.value, mapping).text, c.text) << c.name;
    }
}

// Without a hint the rows treat the time as a fraction of the item: 1/2 gives 10 + 30 × 0.5 = 25
// and 2/2 gives 40, yet exactly 1/1 gives 39, the last frame. A zero denominator and the negative
// time -1/47 both fall back to frame 10, and INT_MAX/1 comes out as INT_MAX.
TEST_F(ParameterConversion, ControlPointFrames)
{
    const TrimValues item{100, 0, 30, 10, 40};
    const struct {
        int numerator, denominator, frame;
    } cases[] = {
        {1, 1, 39}, {1, 2, 25}, {2, 2, 40}, {0, 1, 10}, {-1, 47, 10}, {5, 0, 10}, {INT_MAX, 1, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControlPointFrame(item, c.numerator, c.denominator), c.frame) << c.numerator << "/" << c.denominator;
    // By the edit hint, on the 30 frames from 10: RelativeFixed counts frames from in, Proportional
    // runs from in (0) to the last frame (1), t x 29.
    const struct {
        // RelativeFixed drops the fraction of 7/2 (10 + 3.5 → 13) and does not clamp, so -3 lands
        // on 7, before the item. Proportional turns 1/2 into 10 + 14.5 → 24, and 30/29 reaches 40,
        // one past the last frame. Both hints keep 5/0 at 10 and INT_MAX/1 at INT_MAX.
        int hint, numerator, denominator, frame;
    } hinted[] = {
        {kRelativeFixedEditHint, 0, 1, 10},   {kRelativeFixedEditHint, 23, 1, 33},
        {kRelativeFixedEditHint, 1, 1, 11},   {kRelativeFixedEditHint, 7, 2, 13},
        {kRelativeFixedEditHint, -3, 1, 7},   {kRelativeFixedEditHint, 5, 0, 10},
        {kProportionalEditHint, 0, 1, 10},    {kProportionalEditHint, 1, 1, 39},
        {kProportionalEditHint, 1, 2, 24},    {kProportionalEditHint, 30, 29, 40},
        {kProportionalEditHint, -1, 29, 9},   {kProportionalEditHint, INT_MAX, 1, INT_MAX},
        {kRelativeFixedEditHint, INT_MAX, 1, INT_MAX},
    };
    for (const auto& c : hinted)
        EXPECT_EQ(ControlPointFrame(item, c.numerator, c.denominator, c.hint), c.frame)
            << "hint " << c.hint << " " << c.numerator << "/" << c.denominator;

    // CurrentItemFrame returns -1 while no item is pushed. Over the clip from 10 to 40, the same
    // 3/4 gives 32 with a second argument of 2, and -1 with 5, the latter leaving time untouched.
    // With 1 it gives 13 and writes that frame back into time.first, which is why that call comes
    // last.
    std::pair<int, int> time{3, 4};
    EXPECT_EQ(CurrentItemFrame(time, 2), -1);  // no current item
    FCPClipItemTag clip = Clip("A", 10, 40);
    PushClipItem(clip);
    EXPECT_EQ(CurrentItemFrame(time, 2), 32);
    EXPECT_EQ(CurrentItemFrame(time, 5), -1);
    EXPECT_EQ(time.first, 3);
    EXPECT_EQ(CurrentItemFrame(time, 1), 13);
    EXPECT_EQ(time.first, 13);
}

// Renders each keyframe as "frame=text" from its first value only, leaving nothing after "=" when
// the keyframe has no values, so a whole list can be compared in one expectation.
std::vector<std::string> KeyframeTexts(const ParameterInfo& parameter)
{
    std::vector<std::string> out;
    for (const KeyframeInfo& k : parameter.keyframes)
        out.push_back(std::to_string(k.when) + "=" + (k.values.empty() ? "" : k.values.front().text));
    return out;
}

TEST_F(ParameterConversion, RecordsIntoParameters)
{
    // The four points test what FillParameterValues keeps. Over the clip from 10 to 40, 0/1 falls
    // on 10 and 1/1 on 39, while the point without a value and the one at -1/2 add no keyframe.
    // The ratio 1/2 prints as "0.5" because the kind is double.
    ParameterRecord ramp;
    ramp.mapping.avid.kind = PluginKindDouble;
    ramp.controlPoints.push_back(ControlPointAt(0, 1, new RatioValue(1, 2)));
    ramp.controlPoints.push_back(ControlPointAt(1, 2, nullptr));  // no value: no keyframe
    ramp.controlPoints.push_back(ControlPointAt(-1, 2, new IntValue(3)));  // before the item: dropped
    ramp.controlPoints.push_back(ControlPointAt(1, 1, new IntValue(4)));

    // FillParameterValues places points by the current item, so with none pushed yet the binding
    // gets neither values nor keyframes.
    ParameterBinding none(&ramp, ParameterInfo("Opacity", "opacity"));
    FillParameterValues(none);
    EXPECT_FALSE(none.parameter.HasValuesOrKeyframes());  // no current item

    PushClipItem(Clip("A", 10, 40));
    ParameterBinding binding(&ramp, ParameterInfo("Opacity", "opacity"));
    FillParameterValues(binding);
    EXPECT_EQ(KeyframeTexts(binding.parameter), (std::vector<std::string>{"10=0.5", "39=4"}));
    // The two keyframes carry a single interpolation entry, and a ramp leaves the plain values
    // empty.
    EXPECT_EQ(binding.parameter.interpolations, (std::vector<std::string>{"FCPCurve"}));
    EXPECT_TRUE(binding.parameter.values.empty());

    // A constant value wins over control points.
    ParameterRecord both(ramp);
    // The copy still holds ramp's four control points, so the empty keyframes below come from the
    // constant taking precedence, not from points being absent.
    both.constantValues.push_back(new IntValue(8));
    ParameterBinding constant(&both, ParameterInfo("Opacity", "opacity"));
    FillParameterValues(constant);
    ASSERT_EQ(constant.parameter.values.size(), 1u);
    EXPECT_EQ(constant.parameter.values.front().text, "8");
    EXPECT_TRUE(constant.parameter.keyframes.empty());

    // The first parameter of an id stays in the item's Basic Motion.
    AddToCurrentItemMotion(binding.parameter);
    // The constant binding shares the id "opacity" with the first, so it does not replace it.
    // "Empty", with nothing in it, is not added either, as the map holds a single entry
    // afterwards.
    AddToCurrentItemMotion(constant.parameter);
    AddToCurrentItemMotion(ParameterInfo("Empty", "empty"));
    // The pushed clip sits at the front of ItemStack; the cast assumes that item is a clip item.
    const auto* item = dynamic_cast<const FCPClipItemTag*>(GlobalTimelineBuilder.ItemStack.front().get());
    ASSERT_EQ(item->motionParameters.size(), 1u);
    EXPECT_EQ(item->motionParameters.at("opacity").keyframes.size(), 2u);
}

// A layer value names a track of the current sequence from its end; the item that lies under the
// current item becomes a clip that is no master clip.
TEST_F(ParameterConversion, LayerValuesResolveToTheClipUnderTheItem)
{
    // The lower track holds a 20-frame filler and then Background over 20..80, so the current clip
    // at 30..60 lies over Background; the second track added stays empty.
    FCPSequenceTag& sequence = PushSequence();
    TrackInfo lower(2);
    lower.items.emplace_back();
    NewFillerCopy(lower.items.back(), FCPFillerTag(20));
    FCPClipItemTag under = Clip("Background", 0, 60);
    under.start = 20;
    under.end = 80;
    lower.items.emplace_back();
    NewClipItemCopy(lower.items.back(), under);
    sequence.AddVideoTrack(lower);
    sequence.AddVideoTrack(TrackInfo(2));

    FCPClipItemTag current = Clip("Key", 0, 30);
    current.start = 30;
    current.end = 60;
    PushClipItem(current);

    ParameterMapping mapping;
    mapping.avid.kind = PluginKindLayer;
    const struct {
        int layer;
        bool found;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, false}, {INT_MIN, false}};
    for (const auto& c : cases) {
        const IntValue layer(c.layer);
        const ValueInfo value = ConvertParameterValue(&layer, mapping);
        EXPECT_EQ(value.nested != nullptr, c.found) << c.layer;
        // A resolved clip is a non-master clip carrying the name of the clip under the item.
        if (const auto* clip = dynamic_cast<const FCPClipTag*>(value.nested)) {
            EXPECT_FALSE(clip->ismasterclip);
            EXPECT_EQ(clip->name, "Background");
        }
    }

    // A transition under the item gives a clip with nothing in it, still no master clip.
    FCPTransitionItemTag dissolve(20, 0);
    // The transition at 25..45 overlaps the current item at 30..60 and goes on the track that
    // layer 2 names.
    dissolve.start = 25;
    dissolve.end = 45;
    // Reaches the builder's first sequence and its last video track, the empty one added above;
    // this assumes the sequence pushed here is the front of SequenceStack.
    TrackInfo& last = GlobalTimelineBuilder.SequenceStack.front().video.front().tracks.back();
    last.items.emplace_back();
    NewTransitionItemCopy(last.items.back(), dissolve);
    const IntValue second(2);
    const ValueInfo empty = ConvertParameterValue(&second, mapping);
    const auto* clip = dynamic_cast<const FCPClipTag*>(empty.nested);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->ismasterclip);
    EXPECT_TRUE(clip->name.empty());

    // Over a transition item nothing is resolved.
    ClipParameterValue record;
    // Layer 3 still fills in a trackOffset of 2, but the transition slot yields no nested value.
    const IntValue layer(3);
    record.source = &layer;
    ItemSlot transition;
    NewTransitionItemCopy(transition, FCPTransitionItemTag(10, 0));
    ResolveClipParameter(transition, record);
    EXPECT_EQ(record.trackOffset, 2);
    EXPECT_EQ(record.value.nested, nullptr);
}

// Converters pick parameters by AUID: a mapped parameter carries the rule, also in the effect's own
// record, and replaces what the output held under that FCP name.
TEST_F(ParameterConversion, ParametersAreLookedUpByAuid)
{
    // Records are keyed by AuidToText of their id. Four ids get a record, each with a different
    // kind of value, while absent gets none.
    const Auid level = RegistryAuid("{E4962320-2267-11D3-8A4C-0050040EF7D2}");
    const Auid flag = RegistryAuid("{E4962321-2267-11D3-8A4C-0050040EF7D2}");
    const Auid number = RegistryAuid("{E4962322-2267-11D3-8A4C-0050040EF7D2}");
    const Auid varying = RegistryAuid("{E4962323-2267-11D3-8A4C-0050040EF7D2}");
    const Auid absent = RegistryAuid("{E4962324-2267-11D3-8A4C-0050040EF7D2}");
    ParameterMap parameters;
    parameters[AuidToText(level)].constantValues.push_back(new RatioValue(1, 2));
    parameters[AuidToText(flag)].constantValues.push_back(new BoolValue(1));
    parameters[AuidToText(number)].constantValues.push_back(new IntValue(1));
    parameters[AuidToText(varying)].controlPoints.push_back(ControlPointAt(0, 1, new BoolValue(1)));

    ParameterMap output;
    output["level"].constantValues.push_back(new IntValue(9));
    // A miss returns false and leaves output as it was, the earlier "level" record included.
    EXPECT_FALSE(MapParameter(parameters, output, absent, "level", {1, 1, 3}));
    ASSERT_EQ(output.size(), 1u);
    // A hit does three things checked below: the rule is also stored in the source record, the
    // output's "level" record is replaced, and its constant is a separate RatioValue object rather
    // than the source's pointer.
    EXPECT_TRUE(MapParameter(parameters, output, level, "level", {2, 0, 1}));
    EXPECT_EQ(parameters.at(AuidToText(level)).mapping.rule.a, 2.0f);
    const ParameterRecord& mapped = output.at("level");
    EXPECT_EQ(mapped.mapping.rule.kind, 1);
    ASSERT_EQ(mapped.constantValues.size(), 1u);
    EXPECT_NE(mapped.constantValues.front(), parameters.at(AuidToText(level)).constantValues.front());  // its own
    EXPECT_NE(dynamic_cast<const RatioValue*>(mapped.constantValues.front()), nullptr);

    const struct {
        Auid id;
        bool expected;
    } flags[] = {{flag, true}, {number, false}, {varying, false}, {absent, false}};
    // ReadBoolParameter is true only for a constant BoolValue of 1. An IntValue constant, a flag
    // given only as a control point, and a missing parameter all read false, whether looked up by
    // Auid or by its text.
    for (const auto& c : flags) {
        EXPECT_EQ(ReadBoolParameter(parameters, c.id), c.expected) << AuidToText(c.id);
        EXPECT_EQ(ReadBoolParameter(parameters, AuidToText(c.id)), c.expected) << AuidToText(c.id);
    }
}

}  // namespace
}  // namespace effecttest
