/*
 * Translates dissolve-like transitions into an FCP transition effect. One table row per operation
 * gives the FCP effect id, the FCP and Avid names, whether ratios fall back to 0 and 1, and
 * whether a dip colour is added. BuildDissolveTransition sets the effect and reads start and end
 * ratios from the level parameter's points at the first and last frames. It then adds a black dip
 * colour where the row asks for one and appends the effect to the transition item, logging it when
 * asked.
 */
#include "effects/DissolveTransition.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "aaf/Auid.h"
#include "effects/EffectIds.h"
#include "fcpxml/BasicMotionBase.h"
#include "fcpxml/FCPTransitionItemTag.h"
#include "records/ControlPointTime.h"
#include "records/ValueBase.h"

namespace {

struct DissolveRow {
    Auid operation;
    const char* fcpEffectId;
    const char* fcpName;
    const char* avidName;
    bool ratioDefaults;  // unset ratios become 0 to 1
    // When set, an opaque black dipcolor parameter is added to the effect.
    bool dipColor;
};

// The lookup scans in order and takes the first row whose operation matches. Several operations
// share one FCP effect.
constexpr DissolveRow kDissolveRows[] = {
    {kVideoDissolve, "Cross Dissolve", "Cross Dissolve", "Video Dissolve", true, false},
    {kVideoDissolve2, "Cross Dissolve", "Cross Dissolve", "Video Dissolve", true, false},
    {kMonoAudioDissolve, "KGAudioTransCrossFade0dB", "Cross Fade ( 0dB)", "Audio Dissolve", false, false},
    {kDipAvx1, "Dip to Color Dissolve", "Dip to Color Dissolve", "Dip to Color", true, true},
    {kDipAvx2, "Dip to Color Dissolve", "Dip to Color Dissolve", "Dip to Color", true, true},
    {kFadeUp2, "Dip to Color Dissolve", "Dip to Color Dissolve", "Fade to Color", true, true},
    {kFadeUp, "Dip to Color Dissolve", "Dip to Color Dissolve", "Fade to Color", true, true},
    {kFadeDown2, "Dip to Color Dissolve", "Dip to Color Dissolve", "Fade from Color", true, true},
};

const DissolveRow* FindRow(const Auid& operation)
{
    const auto row = std::find_if(std::begin(kDissolveRows), std::end(kDissolveRows),
                                  [&](const DissolveRow& r) { return r.operation == operation; });
    return row == std::end(kDissolveRows) ? nullptr : row;
}

// The integer quotient of a level, truncated toward zero; false for a level with no quotient.
bool LevelQuotient(const RatioValue& level, int& quotient)
{
    // A zero numerator gives 0 even when the denominator is also 0.
    if (level.numerator == 0) {
        quotient = 0;
        return true;
    }
    if (level.denominator == 0)
        return false;
    // INT_MIN / -1 does not fit in an int, so the quotient is held at INT_MAX.
    if (level.numerator == std::numeric_limits<int>::min() && level.denominator == -1) {
        quotient = std::numeric_limits<int>::max();
        return true;
    }
    // For example, 3/2 gives 1 and -3/2 gives -1, so any level strictly between 0 and 1 gives 0.
    quotient = level.numerator / level.denominator;
    return true;
}

// The level points that set the ratios: the one at the transition's first frame and the one at its
// end. Without a hint these are exactly 0/1 and 1/1, and so are Proportional ones, which run from
// the first frame to the last; RelativeFixed ones count frames: 0, and the last frame or the end.
bool AtFirstFrame(const ControlPointInfo& point, std::int64_t length)
{
    // For a RelativeFixed point, the first frame is an offset of 0 frames, whatever the
    // denominator.
    if (point.editHint == kRelativeFixedEditHint) {
        const PointOffset offset = OffsetFromEffectStart(point, length);
        return offset.numerator == 0;
    }
    return point.timeNumerator == 0 && point.timeDenominator == 1;
}

bool AtLastFrame(const ControlPointInfo& point, std::int64_t length)
{
    if (point.editHint == kRelativeFixedEditHint) {
        const PointOffset offset = OffsetFromEffectStart(point, length);
        // With length 30, offsets of 29 or 30 frames count as last (numerator 29 or 30 times the
        // denominator). A length of 1 or less has no last frame.
        return length > 1 && (offset.numerator == (length - 1) * offset.denominator ||
                              offset.numerator == length * offset.denominator);
    }
    return point.timeNumerator == 1 && point.timeDenominator == 1;
}

}  // namespace

bool IsDissolveTransition(const Auid& operation) { return FindRow(operation) != nullptr; }

bool IsFadeUpEffect(const Auid& operation) { return operation == kFadeUp2 || operation == kFadeUp; }

bool TranslateDissolveTransition(TransitionTranslator& translator) { return BuildDissolveTransition(translator, true); }

bool BuildDissolveTransition(TransitionTranslator& translator, bool log)
{
    const DissolveRow* row = FindRow(translator.operationId);
    if (!row)
        return false;
    // Rows with defaults go through SetDissolveEffect, which falls back to 0 and 1. The audio row
    // only reads ratios, and any ratio it does not read is left as it was.
    if (row->ratioDefaults) {
        SetDissolveEffect(translator, row->fcpEffectId);
    } else {
        translator.SetFCPEffect(row->fcpEffectId);
        ReadStartEndRatio(translator);
    }
    if (row->dipColor)
        AddDipColorParameter(translator);
    AddTransitionEffect(translator, log, row->fcpName, row->avidName);
    return true;
}

void ReadStartEndRatio(TransitionTranslator& translator)
{
    if (translator.parameters == nullptr)
        return;
    // The level parameter is found by the text of its Auid, and without it both ratios stay as
    // they were.
    const auto level = translator.parameters->find(AuidToText(kLevelParameter));
    if (level == translator.parameters->end())
        return;
    for (const ControlPointInfo& point : level->second.controlPoints) {
        const auto* ratio = dynamic_cast<const RatioValue*>(point.value);
        int quotient = 0;
        // Points whose value is not a ratio, or whose ratio has a zero denominator and a nonzero
        // numerator, are skipped.
        if (!ratio || !LevelQuotient(*ratio, quotient))
            continue;
        // If several points fall on the same end, the later one in the list sets that ratio.
        if (AtFirstFrame(point, translator.context.length))
            translator.effect.startratio = static_cast<float>(quotient);
        else if (AtLastFrame(point, translator.context.length))
            translator.effect.endratio = static_cast<float>(quotient);
    }
}

void SetDissolveEffect(TransitionTranslator& translator, const std::string& fcpEffectId)
{
    translator.SetFCPEffect(fcpEffectId);
    ReadStartEndRatio(translator);
    // -1 is taken as unset. If either end is still -1, both are reset to 0 and 1, which also drops
    // the one that was read.
    if (translator.effect.startratio == -1.0f || translator.effect.endratio == -1.0f) {
        translator.effect.startratio = 0.0f;
        translator.effect.endratio = 1.0f;
    }
}

void AddTransitionEffect(TransitionTranslator& translator, bool log, const std::string& fcpName,
                         const std::string& avidName)
{
    FCPTransitionItemTag* item = translator.transitionItem;
    // Without a transition item, nothing is added or logged.
    if (!item)
        return;
    item->effects.push_back(translator.effect);
    // Without log, the effect is still added, only without a source name or translation entry.
    if (!log)
        return;
    SetTransitionSourceName(*item, avidName);
    item->AddTranslation(fcpName, avidName, "Applied", kTranslationApplied);
}

void AddDipColorParameter(TransitionTranslator& translator)
{
    ParameterInfo color("Color", "dipcolor");
    ValueInfo black;
    // Alpha is 255 and every channel 0, so the dip colour is opaque black.
    black.colors.push_back(ColorInfo{255, 0, 0, 0});
    color.values.push_back(black);
    BasicMotionBase::AddParameterIfSet(color, translator.effect);
}
