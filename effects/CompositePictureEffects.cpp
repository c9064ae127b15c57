/*
 * Translates picture effects (3D Warp, Picture-In-Picture, Superimpose, Resize, Matte Key and
 * Flip/Flop) onto the current item. Each translate function handles the effect's features in a
 * fixed order. Features with an FCP counterpart go to shared Map helpers, and features FCP lacks
 * are logged as not supported, most of them through LogIfFlagged only when their switch parameter
 * is on. A border is gathered into a ParameterMap under the names the border filter reads, then
 * run on a second translator that shares the caller's context, operation and name.
 */
#include "effects/CompositePictureEffects.h"

#include <string>

#include "aaf/import/TimelineBuilder.h"
#include "aaf/RegistryAuid.h"
#include "config/TranslationLog.h"
#include "effects/EffectIds.h"
#include "effects/PictureFeatureFilters.h"
#include "effects/PictureFeatureFrontEnds.h"
#include "fcpxml/BasicMotionBase.h"
#include "fcpxml/FCPClipItemTag.h"
#include "fcpxml/FCPGeneratorItemTag.h"
#include "fcpxml/NumberText.h"

namespace {

// This is the rule for every mapping in this file except the two Picture-In-Picture widths.
constexpr ValueConversionRule kAsIs{1, 1, 0};

void LogNotSupported(const std::string& feature)
{
    // Each entry goes to the current item's translation log under the ignored kind.
    AddTranslationToCurrentItem(kTranslationIgnored, "Not Supported", feature, "Ignored");
}

// A feature FCP cannot express, logged when the operation turns it on.
void LogIfFlagged(const EffectTranslator& translator, const Auid& flag, const std::string& feature)
{
    // A translator without parameters, or a flag that reads false, logs nothing.
    if (translator.parameters != nullptr && ReadBoolParameter(*translator.parameters, flag))
        LogNotSupported(feature);
}

// A border group on a translator loaded with the catalogue's border effect.
void RunBorder(const EffectTranslator& caller, ParameterMap& border, const std::string& name)
{
    // The second translator reads border instead of the caller's parameters, while keeping the
    // caller's context and operation id. The caller's own map is left untouched.
    EffectTranslator translator(caller.context, caller.operationId, &border);
    translator.SetName(caller.name);
    translator.SetFCPEffect("Basic Border");
    TranslateBorderFilter(translator, name);
}

// The border's switch is its own flag (DVE_BORDER_ENABLED_U), not the highlight softness beside it.
void WarpBorder(EffectTranslator& translator)
{
    // Each Auid maps to a border name TranslateBorderFilter reads, with values passed through
    // kAsIs. An empty result means no border is translated.
    ParameterMap border = MapFeatureParameters(translator, {
        {RegistryAuid("{8D5681D0-847E-11D5-935A-50F857C10000}"), "enabled", kAsIs},
        {RegistryAuid("{8D5681D1-847E-11D5-935A-50F857C10000}"), "bordertype", kAsIs},
        {RegistryAuid("{8D5681D3-847E-11D5-935A-50F857C10000}"), "bordersoft", kAsIs},
        {RegistryAuid("{8D5681D2-847E-11D5-935A-50F857C10000}"), "borderwidth", kAsIs},
        {RegistryAuid("{8D5681D4-847E-11D5-935A-50F857C10000}"), "border_h", kAsIs},
        {RegistryAuid("{8D5681D5-847E-11D5-935A-50F857C10000}"), "border_s", kAsIs},
        {RegistryAuid("{8D5681D6-847E-11D5-935A-50F857C10000}"), "border_l", kAsIs},
    });
    // The border is translated only when the map is not empty and its enabled entry is on.
    if (!border.empty() && FeatureEnabled(border))
        RunBorder(translator, border, "3D Warp: Border");
}

// FCP has no background colour for a warp: an enabled one is always logged as not supported.
void WarpBackgroundColor(EffectTranslator& translator)
{
    // The colour values are mapped only so that the enabled switch can be read; nothing from this
    // map reaches the output.
    const ParameterMap color = MapFeatureParameters(translator, {
        {RegistryAuid("{8D568206-847E-11D5-935A-50F857C10000}"), "enabled", kAsIs},
        {RegistryAuid("{8D568207-847E-11D5-935A-50F857C10000}"), "color_h", kAsIs},
        {RegistryAuid("{8D568208-847E-11D5-935A-50F857C10000}"), "color_s", kAsIs},
        {RegistryAuid("{8D568209-847E-11D5-935A-50F857C10000}"), "color_l", kAsIs},
    });
    // The colour is only logged; no parameter is written for it.
    if (!color.empty() && FeatureEnabled(color))
        LogNotSupported("3D Warp: Background Color");
}

void PictureInPictureBorder(EffectTranslator& translator)
{
    // Both the softness and the width convert with this rule instead of kAsIs.
    constexpr ValueConversionRule kWidth{100, 63, 3};
    ParameterMap border = MapFeatureParameters(translator, {
        {RegistryAuid("{8D568135-847E-11D5-935A-50F857C10000}"), "border_h", kAsIs},
        {RegistryAuid("{8D568136-847E-11D5-935A-50F857C10000}"), "border_s", kAsIs},
        {RegistryAuid("{8D568137-847E-11D5-935A-50F857C10000}"), "border_l", kAsIs},
        {RegistryAuid("{8D568134-847E-11D5-935A-50F857C10000}"), "border_soft", kWidth},
        {RegistryAuid("{8D568133-847E-11D5-935A-50F857C10000}"), "borderwidth", kWidth},
        {RegistryAuid("{8D568138-847E-11D5-935A-50F857C10000}"), "blend_h", kAsIs},
        {RegistryAuid("{8D568139-847E-11D5-935A-50F857C10000}"), "blend_s", kAsIs},
        {RegistryAuid("{8D56813A-847E-11D5-935A-50F857C10000}"), "blend_l", kAsIs},
    });
    // Unlike the warp border, this one has no enabled switch: it runs whenever any entry was
    // mapped.
    if (!border.empty())
        RunBorder(translator, border, "Picture-In-Picture: Border (Color and Width only)");
}

}  // namespace

// Features are handled in this fixed order, so log entries for one warp follow it. An unsupported
// feature is logged only when its own flag is set.
void Translate3DWarp(EffectTranslator& translator)
{
    LogIfFlagged(translator, RegistryAuid("{8D568196-847E-11D5-935A-50F857C10000}"), "3D Warp: Shape");
    LogIfFlagged(translator, RegistryAuid("{8D56820A-847E-11D5-935A-50F857C10000}"), "3D Warp: Corner Pin");
    // Crop is mapped only when its switch parameter reads true. Scaling, rotation, foreground and
    // position are handed to their helpers on every call.
    if (translator.parameters != nullptr &&
        ReadBoolParameter(*translator.parameters, RegistryAuid("{8D5681CB-847E-11D5-935A-50F857C10000}")))
        MapCropParameters(translator, "3D Warp: Crop", CropParameterSet::Warp);
    MapWarpScaleParameters(translator, "3D Warp: Scaling");
    LogIfFlagged(translator, RegistryAuid("{8D5681BC-847E-11D5-935A-50F857C10000}"), "3D Warp: Axis");
    LogIfFlagged(translator, RegistryAuid("{8D5681C8-847E-11D5-935A-50F857C10000}"), "3D Warp: Skew");
    MapWarpRotationParameters(translator, "3D Warp: Rotation");
    MapForegroundParameters(translator, "3D Warp: Foreground");
    MapWarpPositionParameters(translator, "3D Warp: Position");
    LogIfFlagged(translator, RegistryAuid("{8D5681C4-847E-11D5-935A-50F857C10000}"), "3D Warp: Perspective");
    LogIfFlagged(translator, RegistryAuid("{8D5681C0-847E-11D5-935A-50F857C10000}"), "3D Warp: Target");
    WarpBorder(translator);
    LogIfFlagged(translator, RegistryAuid("{8D5681D7-847E-11D5-935A-50F857C10000}"), "3D Warp: Highlight");
    LogIfFlagged(translator, RegistryAuid("{8D568222-847E-11D5-935A-50F857C10000}"), "3D Warp: Highlight Color");
    LogIfFlagged(translator, RegistryAuid("{8D568226-847E-11D5-935A-50F857C10000}"), "3D Warp: Lowlight Color");
    LogIfFlagged(translator, RegistryAuid("{8D5681DF-847E-11D5-935A-50F857C10000}"), "3D Warp: Defocus");
    LogIfFlagged(translator, RegistryAuid("{8D5681E2-847E-11D5-935A-50F857C10000}"), "3D Warp: Shadow");
    LogIfFlagged(translator, RegistryAuid("{8D5681E7-847E-11D5-935A-50F857C10000}"), "3D Warp: Trail");
    LogIfFlagged(translator, RegistryAuid("{8D5681EB-847E-11D5-935A-50F857C10000}"), "3D Warp: Stamp");
    LogIfFlagged(translator, RegistryAuid("{8D56822A-847E-11D5-935A-50F857C10000}"), "3D Warp: Spill Supression");
    LogIfFlagged(translator, RegistryAuid("{8D568232-847E-11D5-935A-50F857C10000}"), "3D Warp: Erode/Expand");
    WarpBackgroundColor(translator);
}

// The border is translated first, before opacity, scale, position and the first crop set.
void TranslatePictureInPicture(EffectTranslator& translator)
{
    PictureInPictureBorder(translator);
    MapOpacityParameters(translator, "Picture-In-Picture: Foreground");
    MapScaleParameters(translator, "Picture-In-Picture: Scaling");
    MapCenterParameters(translator, "Picture-In-Picture: Position");
    MapCropParameters(translator, "Picture-In-Picture: Crop", CropParameterSet::First);
}

// Superimpose carries only its foreground opacity.
void TranslateSuperimpose(EffectTranslator& translator) { MapOpacityParameters(translator, "Superimpose: Foreground"); }

// Resize maps crop, scale and position, with the crop from the first parameter set, as
// Picture-In-Picture does.
void TranslateResize(EffectTranslator& translator)
{
    MapCropParameters(translator, "Resize - Crop", CropParameterSet::First);
    MapScaleParameters(translator, "Resize - Scale");
    MapCenterParameters(translator, "Resize - Position");
}

void TranslateMatteKey(EffectTranslator& translator)
{
    // Both flags stay false when the effect has no parameters, which leaves alpha not reversed.
    bool alphaFlagA = false;
    bool alphaFlagB = false;
    if (translator.parameters != nullptr) {
        alphaFlagA = ReadBoolParameter(*translator.parameters, RegistryAuid("{8D56813E-847E-11D5-935A-50F857C10000}"));
        alphaFlagB = ReadBoolParameter(*translator.parameters, RegistryAuid("{8D56813F-847E-11D5-935A-50F857C10000}"));
    }
    // Alpha is touched, and Applied logged, only when an item is on the stack.
    if (auto& items = GlobalTimelineBuilder.ItemStack; !items.empty()) {
        // The key reverses the alpha of a clip or generator item; whatever is on top takes the record.
        const bool reverse = alphaFlagA != alphaFlagB;
        // An item that is neither a clip nor a generator keeps its alpha, but Applied is still
        // logged for it.
        if (auto* clip = dynamic_cast<FCPClipItemTag*>(items.front().get()))
            clip->alphareverse = reverse;
        else if (auto* generator = dynamic_cast<FCPGeneratorItemTag*>(items.front().get()))
            generator->alphareverse = reverse;
        AddTranslationToCurrentItem(kTranslationApplied, "Alpha", "Matte Key", "Applied");
    }
    MapCenterParameters(translator, "Matte Key: Position");
    MapScaleParameters(translator, "Matte Key: Scaling");
    // The crop set follows the operation: the 3D matte keys use the first set, the 2D ones the
    // second, and any other operation gets no crop.
    const Auid& operation = translator.operationId;
    if (operation == k3DMatteKey || operation == k3DMatteKey2 || operation == k3DMatteKey3)
        MapCropParameters(translator, "Matte Key: Crop", CropParameterSet::First);
    else if (operation == k2DMatteKey2 || operation == k2DMatteKey)
        MapCropParameters(translator, "Matte Key: Crop", CropParameterSet::Second);
    MapOpacityParameters(translator, "Matte Key: Foreground");
}

void TranslateFlipFlop(EffectTranslator& translator)
{
    // The mode is written as the flop parameter's value: Flop 1, Flip 2, Flip-Flop 3.
    const char* avidName = nullptr;
    int mode = 0;
    if (translator.operationId == kFlip) {
        avidName = "Flip";
        mode = 2;
    } else if (translator.operationId == kFlop) {
        avidName = "Flop";
        mode = 1;
    } else if (translator.operationId == kFlipFlop) {
        avidName = "Flip-Flop";
        mode = 3;
    } else {
        // Any other operation adds no effect and logs nothing.
        return;
    }
    translator.SetFCPEffect("Flop");
    ParameterInfo flop("Flop", "flop", "1", "3");
    flop.AddValue(IntToString(mode));
    // The parameter is added to the translator's effect before the filter is attached.
    BasicMotionBase::AddParameterIfSet(flop, translator.effect);
    // Applied is logged only when the filter was attached to the current item.
    if (AttachFilterToCurrentItem(translator))
        AddTranslationToCurrentItem(kTranslationApplied, "Flop", avidName, "Applied");
}
