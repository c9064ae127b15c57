// Picture effects split into features: crop and opacity filters and the Basic Motion's scale, centre
// and rotation on the current clip item, the features FCP has no counterpart for logged as not
// supported, matte keys' alpha, and flips.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "aaf/Auid.h"
#include "aaf/import/TimelineBuilder.h"
#include "aaf/RegistryAuid.h"
#include "effects/CompositePictureEffects.h"
#include "effects/EffectFixture.h"
#include "effects/EffectIds.h"
#include "effects/ParameterLookup.h"
#include "effects/PictureFeatureFilters.h"
#include "fcpxml/FCPClipItemTag.h"
#include "fcpxml/FCPGeneratorItemTag.h"
#include "fcpxml/FCPTransitionItemTag.h"
#include "fcpxml/NumberText.h"
#include "fcpxml/XmlWriter.h"
#include "records/ValueBase.h"
#include "support/XmemlValidation.h"

namespace effecttest {
namespace {

// Parameters of the features, by the AUID the operation carries them under.
constexpr Auid kCropLeft = RegistryAuid("{8D56812E-847E-11D5-935A-50F857C10000}");
// Picture-in-picture crops with this and kCropLeft, while the 2D matte-key case ignores kCropLeft.
// Only kMatteCropTop's 500 reaches its crop filter, as top=50.
constexpr Auid kCropRight = RegistryAuid("{8D56812F-847E-11D5-935A-50F857C10000}");
constexpr Auid kMatteCropTop = RegistryAuid("{1F99097E-13B8-4AE8-98FD-C3512850EDFF}");
// Switches the 3D Warp crop group: kWarpCropLeft and kWarpCropTop give a crop filter while it is
// set, and nothing when it is given as false.
constexpr Auid kWarpCropFlag = RegistryAuid("{8D5681CB-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpCropLeft = RegistryAuid("{8D5681CC-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpCropTop = RegistryAuid("{8D5681CE-847E-11D5-935A-50F857C10000}");
// The foreground opacity of picture-in-picture, superimpose and matte keys. A value of 70 is
// written unchanged as the opacity filter's opacity=70.
constexpr Auid kOpacity = RegistryAuid("{8D56813D-847E-11D5-935A-50F857C10000}");
constexpr Auid kScaleX = RegistryAuid("{8D568129-847E-11D5-935A-50F857C10000}");
constexpr Auid kScaleY = RegistryAuid("{8D56812A-847E-11D5-935A-50F857C10000}");
constexpr Auid kCenterX = RegistryAuid("{8D568125-847E-11D5-935A-50F857C10000}");
constexpr Auid kCenterY = RegistryAuid("{8D568126-847E-11D5-935A-50F857C10000}");
// A width of 0 writes nothing. A non-zero width logs the border as not supported, and the other
// features still apply.
constexpr Auid kPipBorderWidth = RegistryAuid("{8D568133-847E-11D5-935A-50F857C10000}");
// A matte key reverses alpha when exactly one of kAlphaA and kAlphaB is set. Both set, or neither
// set, leaves alpha as it is.
constexpr Auid kAlphaA = RegistryAuid("{8D56813E-847E-11D5-935A-50F857C10000}");
constexpr Auid kAlphaB = RegistryAuid("{8D56813F-847E-11D5-935A-50F857C10000}");
// 3D Warp's groups and flags.
constexpr Auid kWarpShape = RegistryAuid("{8D568196-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpAxis = RegistryAuid("{8D5681BC-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpShadow = RegistryAuid("{8D5681E2-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpScaleOn = RegistryAuid("{8D5681B2-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpScaleX = RegistryAuid("{8D5681B3-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpRotationOn = RegistryAuid("{8D5681B7-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpRx = RegistryAuid("{8D5681B8-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpRz = RegistryAuid("{8D5681BA-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpForegroundOn = RegistryAuid("{8D5681F2-847E-11D5-935A-50F857C10000}");
// A set flag is only logged as not supported. It does not stop the opacity filter that
// kWarpForegroundOn gives.
constexpr Auid kWarpSwapSources = RegistryAuid("{8D568153-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpPositionOn = RegistryAuid("{8D5681A9-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpCenterX = RegistryAuid("{8D5681AA-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpCenterY = RegistryAuid("{8D5681AB-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpBorderOn = RegistryAuid("{8D5681D0-847E-11D5-935A-50F857C10000}");
// Set next to kWarpBorderWidth 5, this flag alone gives no records, so only kWarpBorderOn turns
// the border group on.
constexpr Auid kWarpHighlightSoft = RegistryAuid("{8D5681DE-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpBorderWidth = RegistryAuid("{8D5681D2-847E-11D5-935A-50F857C10000}");
constexpr Auid kWarpBackgroundOn = RegistryAuid("{8D568206-847E-11D5-935A-50F857C10000}");

// One parameter: a constant rational, a constant flag, or varying from `value` at the start to
// `end` at the end.
struct Param {
    Auid id;
    // For Ratio the numerator over 1, for Flag 1 or 0, and for Varying the value at the start.
    int value;
    // Defaults to Ratio, so the brace form {id, value} used throughout the cases gives a constant
    // rational.
    enum { Ratio, Flag, Varying } form = Ratio;
    // Read only for Varying, as the value at the end.
    int end = 0;
};

// Passing false still builds a record, holding a false BoolValue. The cases use this to show a
// group that is present but switched off.
Param Flag(const Auid& id, bool set = true) { return {id, set ? 1 : 0, Param::Flag}; }

// Builds the map the translator reads: one record per Param, keyed by the text of its AUID. A
// second Param with the same id replaces the first record.
ParameterMap Parameters(const std::vector<Param>& params)
{
    ParameterMap map;
    for (const Param& p : params) {
        ParameterRecord record;
        record.mapping.avid.parameterDefId = p.id;
        if (p.form == Param::Flag) {
            record.constantValues.push_back(new BoolValue(p.value));
        } else if (p.form == Param::Ratio) {
            record.constantValues.push_back(new RatioValue(p.value, 1));
        } else {
            // Varying gives two control points at times 0/1 and 1/1. For example, {kScaleX, 80,
            // Varying, 40} on the 20-frame clip comes out as keyframes @0:80 and @19:40.
            for (const auto& [n, v] : {std::pair{0, p.value}, std::pair{1, p.end}}) {
                ControlPointInfo point;
                point.timeNumerator = n;
                point.timeDenominator = 1;
                point.value = new RatioValue(v, 1);
                record.controlPoints.push_back(point);
            }
        }
        // The record carries its AUID in its mapping and is also keyed by its text, so both must
        // come from the same id.
        map[AuidToText(p.id)] = record;
    }
    return map;
}

// A point-valued value prints only its first point as "(h,v)". For example, a centre of 500 and
// -250 shows as (0.5,-0.25). Any other value prints its text.
std::string ValueText(const ValueInfo& v)
{
    if (v.points.empty())
        return v.text;
    return std::string("(").append(FloatToString(v.points[0].horiz)).append(",").append(FloatToString(v.points[0].vert)).append(")");
}

// Lists the constant values first, then each keyframe as "@frame:value", joined by single spaces.
// A parameter with neither prints an empty string.
std::string Values(const ParameterInfo& parameter)
{
    std::vector<std::string> parts;
    for (const ValueInfo& v : parameter.values)
        parts.push_back(ValueText(v));
    for (const KeyframeInfo& k : parameter.keyframes)
        parts.push_back(std::string("@").append(std::to_string(k.when)).append(":").append(k.values.empty() ? "" : ValueText(k.values.front())));
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : " ") + part;
    return out;
}

// What the clip item holds afterwards: its records, filters with their parameters, Basic Motion.
std::vector<std::string> Describe(const FCPClipItemTag& clip)
{
    std::vector<std::string> out;
    for (const TranslationRecord& r : clip.log.translations)
        out.push_back(std::to_string(r.status) + " " + r.fcpName + " / " + r.avidName + " / " + r.action);
    for (const FilterInfo& f : clip.filters) {
        std::string line = "filter " + f.effect.effectid;
        for (const ParameterInfo& p : f.effect.parameters)
            line += " " + p.parameterid + "=" + Values(p);
        out.push_back(line);
    }
    // The expected lists give motion parameters in this iteration order (center, rotation, scale).
    // Empty bounds, as on center, print "[,]".
    for (const auto& [id, p] : clip.motionParameters)
        out.push_back("motion " + id + "=" + Values(p) + " [" + p.valuemin + "," + p.valuemax + "]");
    if (clip.alphareverse)
        out.push_back("alphareverse");
    return out;
}

using Translate = void (*)(EffectTranslator&);

// Each test starts with one clip item "A" spanning frames 0 to 20 on the builder's item stack.
class PictureFeatures : public EffectTest {
protected:
    void SetUp() override
    {
        EffectTest::SetUp();
        PushClipItem(Clip("A", 0, 20));
    }

    // The map is a local, and the translator holds only its address, so translate must finish with
    // it before Run returns.
    static void Run(Translate translate, const Auid& operation, const std::vector<Param>& params)
    {
        ParameterMap map = Parameters(params);
        EffectTranslator translator(Context(20, 2, 26), operation, &map);
        translate(translator);
    }

    // Dereferences the front of the stack without a null check, so callers must know the front is
    // a clip item.
    static const FCPClipItemTag& Item()
    {
        return *dynamic_cast<const FCPClipItemTag*>(GlobalTimelineBuilder.ItemStack.front().get());
    }
};

TEST_F(PictureFeatures, EachEffectBecomesFiltersMotionAndRecords)
{
    // Every picture-in-picture case logs this line, even with no parameters, because the
    // translator falls back to a scale of 50.
    const std::string pipScale = "2 Basic Motion - Scale / Picture-In-Picture: Scaling (Fixed Aspect Only) / Applied";
    const struct {
        const char* name;
        Translate translate;
        Auid operation;
        std::vector<Param> params;
        std::vector<std::string> expected;
    } cases[] = {
        {"picture-in-picture without parameters still scales to half", TranslatePictureInPicture,
         kPictureInPictureV2, {}, {pipScale, "motion scale=50 [0,1000]"}},
        {"picture-in-picture crop sides face their own ways; position in thousandths",
         TranslatePictureInPicture,
         kPictureInPictureV2,
         {{kCropLeft, 500}, {kCropRight, -500}, {kCenterX, 500}, {kCenterY, -250}, {kOpacity, 70}},
         {"2 Opacity / Picture-In-Picture: Foreground / Applied", pipScale,
          "2 Basic Motion - Center / Picture-In-Picture: Position / Applied",
          "2 Crop / Picture-In-Picture: Crop / Applied", "filter opacity opacity=70",
          "filter crop left=50 right=50", "motion center=(0.5,-0.25) [,]", "motion scale=50 [0,1000]"}},
        {"scale_x wins over scale_y, keyframed on the item's frames", TranslatePictureInPicture,
         kPictureInPictureV2,
         {{kScaleX, 80, Param::Varying, 40}, {kScaleY, 120}},
         {pipScale, "motion scale=@0:80 @19:40 [0,1000]"}},
        {"a border of width 0 writes nothing", TranslatePictureInPicture, kPictureInPictureV2,
         {{kPipBorderWidth, 0}, {kScaleX, 100}}, {pipScale, "motion scale=100 [0,1000]"}},
        {"a border with a width is not supported", TranslatePictureInPicture, kPictureInPictureV2,
         {{kPipBorderWidth, 5}, {kScaleX, 100}},
         {"1 Not Supported / Picture-In-Picture: Border (Color and Width only) / Ignored", pipScale,
          "motion scale=100 [0,1000]"}},
        {"superimpose", TranslateSuperimpose, kSuperimpose, {{kOpacity, 40}},
         {"2 Opacity / Superimpose: Foreground / Applied", "filter opacity opacity=40"}},
        {"resize without scale has no default", TranslateResize, kResize, {{kCenterX, 100}},
         {"2 Basic Motion - Center / Resize - Position / Applied", "motion center=(0.1,0) [,]"}},
        {"3D Warp: flags in table order, warp crop, scale, z rotation, foreground, upward position",
         Translate3DWarp,
         kSBlendV2,
         {Flag(kWarpShadow), Flag(kWarpAxis), Flag(kWarpShape), Flag(kWarpCropFlag), {kWarpCropLeft, 0},
          {kWarpCropTop, 1000}, Flag(kWarpScaleOn), {kWarpScaleX, 80}, Flag(kWarpRotationOn), {kWarpRx, 45},
          {kWarpRz, 90}, Flag(kWarpForegroundOn), Flag(kWarpSwapSources), Flag(kWarpPositionOn),
          {kWarpCenterX, 500}, {kWarpCenterY, -250}},
         {"1 Not Supported / 3D Warp: Shape / Ignored", "2 Crop / 3D Warp: Crop / Applied",
          "2 Basic Motion - Scale / 3D Warp: Scaling (Fixed Aspect Only) / Applied",
          "1 Not Supported / 3D Warp: Axis / Ignored",
          "2 Basic Motion - Rotation / 3D Warp: Rotation - Z value only / Applied",
          "1 Not Supported / 3D Warp: Foreground- Swap Sources / Ignored",
          "2 Opacity / 3D Warp: Foreground / Applied", "2 Basic Motion - Center / 3D Warp: Position / Applied",
          "1 Not Supported / 3D Warp: Shadow / Ignored", "filter crop left=50 top=0", "filter opacity",
          "motion center=(0.5,0.25) [,]", "motion rotation=90 [-8640,8640]", "motion scale=80 [0,1000]"}},
        {"3D Warp groups that are off do nothing", Translate3DWarp, kSBlend,
         {Flag(kWarpScaleOn, false), {kWarpScaleX, 80}, Flag(kWarpCropFlag, false), {kWarpCropLeft, 0}},
         {}},
        {"3D Warp border and background are not supported", Translate3DWarp, k3DMatteKeyPromoted,
         {Flag(kWarpBorderOn), {kWarpBorderWidth, 5}, Flag(kWarpBackgroundOn)},
         {"1 Not Supported / 3D Warp: Border / Ignored", "1 Not Supported / 3D Warp: Background Color / Ignored"}},
        {"3D Warp border switched off: nothing", Translate3DWarp, kSBlendV2,
         {Flag(kWarpBorderOn, false), {kWarpBorderWidth, 5}}, {}},
        {"the highlight softness beside the border switch does not turn the border on", Translate3DWarp, kSBlendV2,
         {Flag(kWarpHighlightSoft), {kWarpBorderWidth, 5}}, {}},
        {"3D Warp border switched on with width 0: nothing", Translate3DWarp, kSBlendV2,
         {Flag(kWarpBorderOn), {kWarpBorderWidth, 0}}, {}},
        {"a matte key with one alpha flag reverses alpha; 2D keys crop by the second set",
         TranslateMatteKey,
         k2DMatteKey,
         {Flag(kAlphaA), {kMatteCropTop, 500}, {kCropLeft, 500}},
         {"2 Alpha / Matte Key / Applied", "2 Crop / Matte Key: Crop / Applied", "filter crop top=50",
          "alphareverse"}},
        {"a matte key with both flags keeps alpha", TranslateMatteKey, k3DMatteKey,
         {Flag(kAlphaA), Flag(kAlphaB)}, {"2 Alpha / Matte Key / Applied"}},
        {"3DMatteKey_3 is refused by every feature builder", TranslateMatteKey, k3DMatteKey3,
         {{kCenterX, 1}, {kScaleX, 1}, {kCropLeft, 1}, {kOpacity, 1}},
         {"2 Alpha / Matte Key / Applied", "3 Basic Motion - Center / Matte Key: Position / Error: Unsupported UID",
          "3 Basic Motion - Scale / Matte Key: Scaling / Error: Unsupported UID",
          "3 Crop / Matte Key: Crop / Error: Unsupported UID",
          "3 Opacity / Matte Key: Foreground / Error: Unsupported UID"}},
        {"flip", TranslateFlipFlop, kFlip, {}, {"2 Flop / Flip / Applied", "filter Flop flop=2"}},
        {"flop", TranslateFlipFlop, kFlop, {}, {"2 Flop / Flop / Applied", "filter Flop flop=1"}},
        {"flip and flop", TranslateFlipFlop, kFlipFlop, {}, {"2 Flop / Flip-Flop / Applied", "filter Flop flop=3"}},
    };
    // Each case rebuilds what SetUp gave: the entry points and a fresh clip "A". Each expected
    // list then holds only that case's records.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        UseEffectEntryPoints(EffectTranslationEntryPoints());
        PushClipItem(Clip("A", 0, 20));
        Run(c.translate, c.operation, c.params);
        // Compares the whole description, so the order of records, filters and motion parameters
        // is part of what is checked.
        EXPECT_EQ(Describe(Item()), c.expected);
    }
}

// The first Scale on an item stays; a later one is neither stored nor logged as applied.
TEST_F(PictureFeatures, ASecondScaleOnTheItemIsNotApplied)
{
    // The first scale of 80 is stored and logged. The resize's 30 on the same item then leaves no
    // motion value and no record.
    Run(TranslatePictureInPicture, kPictureInPictureV2, {{kScaleX, 80}});
    Run(TranslateResize, kResize, {{kScaleX, 30}});
    EXPECT_EQ(Describe(Item()),
              (std::vector<std::string>{
                  "2 Basic Motion - Scale / Picture-In-Picture: Scaling (Fixed Aspect Only) / Applied",
                  "motion scale=80 [0,1000]"}));
}

// Without an item that can take them, nothing is stored and nothing claims to be applied.
TEST_F(PictureFeatures, ATransitionOrAnEmptyStackTakesNothing)
{
    Reset();
    UseEffectEntryPoints(EffectTranslationEntryPoints());
    // With an empty stack, both translations must return without storing anything. The assertion
    // after them checks that no item appeared.
    Run(TranslatePictureInPicture, kPictureInPictureV2, {{kCropLeft, 500}});
    Run(TranslateMatteKey, k3DMatteKey, {Flag(kAlphaA)});
    EXPECT_TRUE(GlobalTimelineBuilder.ItemStack.empty());
    // A transition item takes none of the features: crop, opacity and flip all leave its
    // translation log empty.
    PushTransitionItem(FCPTransitionItemTag(10, 5));
    Run(TranslatePictureInPicture, kPictureInPictureV2, {{kCropLeft, 500}, {kOpacity, 50}});
    Run(TranslateFlipFlop, kFlip, {});
    EXPECT_TRUE(GlobalTimelineBuilder.ItemStack.front().get()->log.translations.empty());
}

// A matte key reverses the alpha of a generator item (a title's text) as it does a clip item's.
TEST_F(PictureFeatures, AMatteKeyReversesAGeneratorItemsAlpha)
{
    // The same flag rule as for clip items: only one flag set reverses alpha.
    const struct {
        const char* name;
        std::vector<Param> params;
        bool reversed;
    } cases[] = {
        {"one flag", {Flag(kAlphaA)}, true},
        {"the other flag", {Flag(kAlphaB)}, true},
        {"both flags", {Flag(kAlphaA), Flag(kAlphaB)}, false},
        {"no flag", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        UseEffectEntryPoints(EffectTranslationEntryPoints());
        PushGeneratorItem(FCPGeneratorItemTag::FromClipItem(Clip("Title", 0, 20)));
        Run(TranslateMatteKey, k3DMatteKey, c.params);
        // ASSERT_NE ends the case if the front item is not a generator, before its fields are
        // read.
        const auto* generator = dynamic_cast<const FCPGeneratorItemTag*>(GlobalTimelineBuilder.ItemStack.front().get());
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->alphareverse, c.reversed);
        // Exactly one Alpha record is logged in every case, including the case with no flag,
        // whether or not alpha is reversed.
        ASSERT_EQ(generator->log.translations.size(), 1u);
        EXPECT_EQ(generator->log.translations[0].fcpName, "Alpha");
        EXPECT_EQ(generator->log.translations[0].avidName, "Matte Key");
        EXPECT_EQ(generator->log.translations[0].action, "Applied");
    }
}

// Crop, opacity and flop filters and a keyframed, point-valued Basic Motion, as the format allows them.
TEST_F(PictureFeatures, TheFiltersAndBasicMotionAreValidXmeml)
{
    // Varying crop, rotation and centre make keyframed and point-valued motion, so the written XML
    // includes keyframes for the validator to check.
    Run(Translate3DWarp, kSBlendV2,
        {Flag(kWarpCropFlag), {kWarpCropLeft, 0, Param::Varying, 1000}, Flag(kWarpScaleOn), {kWarpScaleX, 80},
         Flag(kWarpRotationOn), {kWarpRz, 0, Param::Varying, 90}, Flag(kWarpForegroundOn), Flag(kWarpPositionOn),
         {kWarpCenterX, 0, Param::Varying, 500}, {kWarpCenterY, -250}});
    Run(TranslatePictureInPicture, kPictureInPictureV2, {{kOpacity, 50}});
    Run(TranslateFlipFlop, kFlipFlop, {});
    // Four filters: the warp's crop and opacity, the picture-in-picture opacity, and the flop.
    ASSERT_EQ(Item().filters.size(), 4u);
    // Three motion parameters (center, rotation, scale): picture-in-picture's default scale is not
    // added over the warp's.
    ASSERT_EQ(Item().motionParameters.size(), 3u);
    XmlStringSink sink;
    {
        // The sink is redirected only inside this block, so nothing else written by the test lands
        // in sink.
        ScopedXmlSink redirect(sink);
        // Indentation starts and ends at depth 0, so the text is predictable and later writers are
        // not left indented.
        XmlIndentDepth = 0;
        // The write is done on a copy, so the stacked item is left untouched by it.
        FCPClipItemTag copy = Item();
        copy.WriteClipItem();
        XmlIndentDepth = 0;
    }
    // The clip item is wrapped in sequence, media, video and track elements so the validator sees
    // it in a place the format allows.
    EXPECT_VALID_XMEML("<sequence><media><video><track>" + sink.text() + "</track></video></media></sequence>");
}

}  // namespace
}  // namespace effecttest
