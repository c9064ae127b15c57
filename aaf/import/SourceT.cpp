/*
 * Turns one AAF source clip into timeline items. The first constructor queries the segment for a
 * source-clip interface and reads its reference, fades and fallback length. The second takes a
 * reference read elsewhere and holds no interface. Import branches on the context's parent kind:
 * it builds the item directly, parks the reference in the pending list, or puts the item in a
 * track, opening and closing that track itself in the default case. ImportClip picks the item by
 * sub-kind. MakeClipItem and MakeTitleClipItem copy the master clip's slot item when one is found,
 * and PlayRange sets in and out from the reference, refusing ranges outside 32-bit frames.
 */
#include "aaf/import/SourceT.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "aaf/CheckHResult.h"
#include "aaf/import/MasterClipLookup.h"
#include "aaf/import/ParentKind.h"
#include "aaf/import/TimelineBuilder.h"
#include "aaf/MobId.h"
#include "fcpxml/FCPGeneratorItemTag.h"

SourceT::SourceT(IUnknown* segment, const ComponentContext& componentContext) : context(componentContext)
{
    reference.length = context.length;
    reference.dataKind = context.dataKind;
    // On failure the reference keeps only the context's length and data kind, and Import returns
    // this status without pushing anything.
    status = GetInterface(&sourceClip, IID_IAAFSourceClip, "IID_IAAFSourceClip", segment);
    if (status < 0)
        return;
    // A constructor that throws never runs its destructor, so the interface is released here
    // before rethrowing.
    try {
        GetSourceReference();
    } catch (...) {
        ReleaseInterface(sourceClip);
        throw;
    }
}

SourceT::SourceT(const SourceReference& sourceReference, const ComponentContext& componentContext)
    : context(componentContext), reference(sourceReference)
{
}

SourceT::~SourceT()
{
    ReleaseInterface(sourceClip);
}

void SourceT::GetSourceReference()
{
    aafSourceRef_t source{};
    CheckHResult("GetSourceReference",
                 CheckNotNull(sourceClip, "SourceT: GetSourceReference")->GetSourceReference(&source), kAafCallFailed);
    reference.sourceMobId = ToMobId(source.sourceID);
    reference.sourceSlotId = static_cast<std::int32_t>(source.sourceSlotID);
    // The start goes through the context's frame conversion, while the fade lengths below use
    // OffsetInFrames.
    reference.startTime = context.frames.Frame(source.startTime);

    aafLength_t fadeInLength = 0, fadeOutLength = 0;
    aafFadeType_t fadeInType = 0, fadeOutType = 0;
    aafBoolean_t fadeInPresent = kAAFFalse, fadeOutPresent = kAAFFalse;
    // Only a return of exactly 0 fills the fades; any other result leaves the reference's fade
    // fields as they were, and the clip is still read.
    if (sourceClip->GetFade(&fadeInLength, &fadeInType, &fadeInPresent, &fadeOutLength, &fadeOutType,
                            &fadeOutPresent) == 0) {
        reference.fadeInLength = context.OffsetInFrames(fadeInLength);
        reference.fadeInType = fadeInType;
        // The AAF boolean is stored as 0 or 1.
        reference.fadeInPresent = fadeInPresent != kAAFFalse ? 1 : 0;
        reference.fadeOutLength = context.OffsetInFrames(fadeOutLength);
        reference.fadeOutType = fadeOutType;
        reference.fadeOutPresent = fadeOutPresent != kAAFFalse ? 1 : 0;
    }

    // A length of 0 is filled in order: with an enclosing length of 120 the clip gets 120; with
    // none, a clip on a timeline slot takes the slot's length; otherwise it stays 0.
    if (reference.length == 0) {
        if (context.enclosingLength > 0)
            reference.length = context.enclosingLength;
        else if (context.parentKind == kParentTimelineSlot)
            reference.length = context.slot.length;
    }
}

namespace {

// The item plays the reference's range of its source; a range beyond the document's 32-bit frame
// numbers is damage, never a wrap.
void PlayRange(FCPClipItemTag& item, const SourceReference& reference)
{
    // The start is the file's own 64-bit value: it is checked before anything is added to it.
    const std::int64_t in = reference.startTime;
    // A negative length counts as 0, so out is never before in.
    const std::int64_t length = std::max<std::int64_t>(reference.length, 0);
    // The test subtracts from the maximum rather than adding to in, so it cannot itself overflow.
    // For example, in 2147483000 with length 1000 exceeds 2147482647 and throws.
    if (in < std::numeric_limits<std::int32_t>::min() || in > std::numeric_limits<std::int32_t>::max() - length)
        throw std::runtime_error("A source range of " + std::to_string(length) + " frames from frame " +
                                 std::to_string(in) + " is beyond what the document holds: the AAF file is damaged");
    item.in = static_cast<int>(in);
    // The sum is formed in 64 bits, and the check above keeps it within int.
    item.out = static_cast<int>(in + length);
}

}  // namespace

std::int32_t SourceT::Import()
{
    if (status < 0)
        return status;
    switch (context.parentKind) {
    case kParentEffectInput:
    case kParentSequenceComponent: ImportClip(); break;
    // No item is pushed; the reference waits in the pending list for the adjusted clip or subclip
    // being read.
    case kParentClipMobSlot: PushPendingSourceReference(reference); break;
    case kParentEffectInputOwnTrack: {
        // A Submaster layer has opened its track already: the clip fills it, as a sequence would.
        const std::size_t depth = ItemStackDepth();
        ImportClip();
        MoveItemsToTrack(depth);
        break;
    }
    default: {
        // The clip gets a track of its own, which is closed again once its items are moved in.
        OpenTrack(context);
        const std::size_t depth = ItemStackDepth();
        ImportClip();
        MoveItemsToTrack(depth);
        CloseTrack();
        break;
    }
    }
    return status;
}

void SourceT::ImportClip()
{
    switch (context.subKind) {
    case kSubKindGap: {
        // The gap uses the reference's length, which GetSourceReference may have filled from the
        // enclosing component or the slot.
        ComponentContext gap = context;
        gap.length = reference.length;
        AddGapFiller(gap);
        break;
    }
    // The heap-built item goes to the overload that takes ownership, so it is not copied again.
    case kSubKindClipItem: PushClipItem(MakeClipItem()); break;
    case kSubKindGeneratorItem: {
        FCPGeneratorItemTag generator = ToGeneratorItem(*MakeClipItem());
        // It takes an id from its name once more (made from a clip item named Clip it becomes
        // Clip 1), and its log entry follows.
        generator.SetUniqueId(generator.name);
        // The log entry's id is updated to the generator's new id.
        TranslationLogEntry::SetItemId(generator.id, generator.log);
        PushGeneratorItem(generator);
        break;
    }
    case kSubKindTitle: PushClipItem(MakeTitleClipItem()); break;
    default: break;
    }
    // A SourceT made from a reference alone has no source clip, so it stops here and adds no
    // comments.
    if (sourceClip == nullptr)
        return;
    ReleaseObject();
    // From here status is this query's result, and Import returns it.
    status = GetInterface(&object, IID_IAAFObject, "IID_IAAFObject", sourceClip);
    if (status >= 0)
        CountProperties();
    // The comments are added even when the object query failed.
    AddCommentsToCurrentItem(CurrentItemSlot());
}

std::unique_ptr<FCPClipItemTag> SourceT::MakeClipItem()
{
    // Copied straight from the master clip's slot item: most clips have one.
    const FCPClipItemTag* slotItem = FindMasterSlotItem(reference);
    std::unique_ptr<FCPClipItemTag> item =
        slotItem != nullptr ? std::make_unique<FCPClipItemTag>(*slotItem, FCPClipItemTag::WithoutId())
                            : std::make_unique<FCPClipItemTag>();
    if (slotItem != nullptr) {
        item->AssignIdFromName();
        PlayRange(*item, reference);
    } else {
        // Without a master slot item the slug is built by MakeUnknownMobSlug, and PlayRange is not
        // applied.
        MakeUnknownMobSlug(reference, context, *item);
    }
    item->layerIndex = context.layerIndex;
    return item;
}

FCPClipItemTag SourceT::MakeTitleClipItem()
{
    FCPClipItemTag item;
    item.SetAlphaType("straight");
    if (FindMasterClipItem(reference, item)) {
        // A found master item loses its files, and its reference is passed to
        // UnmarkLowerLevelClip.
        item.ClearFiles();
        UnmarkLowerLevelClip(reference);
    } else {
        item.name = "Title";
    }
    item.AssignIdFromName();
    item.mediaType = context.dataKind;
    // The master clip's slot item brings a source track of its own; an item plays one track.
    item.sourcetracks.assign(1, SourceTrackInfo{item.mediaType, 1});
    item.layerIndex = context.layerIndex;
    // The duration is the reference's length, and PlayRange then sets in and out from the
    // reference's start.
    item.duration = reference.length;
    PlayRange(item, reference);
    return item;
}
