/*
 * Implements the timeline builder's operations on the single global builder, together with the
 * traversal lists. Items are pushed onto the front of the item stack and moved into the track at
 * the front of the track stack. CloseTrack lays that track out and hands it to the sequence at the
 * front of the sequence stack. CloseNestedSequence instead stores the top sequence in the clip
 * item on top. A component's reader takes ItemStackDepth first, so MoveItemsToTrack and
 * ForEachItemPushedSince touch only that component's items. Gaps become fillers, shortened after a
 * transition that ends the current track.
 */
#include "aaf/import/TimelineBuilder.h"

#include <iterator>
#include <utility>
#include <vector>

#include "aaf/import/NestedSequences.h"
#include "aaf/import/TrackLayout.h"
#include "aaf/import/TranslationLogCollection.h"
#include "config/ImportPreferences.h"
#include "fcpxml/FCPClipItemTag.h"
#include "fcpxml/FCPFillerTag.h"
#include "fcpxml/FCPGeneratorItemTag.h"
#include "fcpxml/FCPSequenceTag.h"
#include "fcpxml/FCPTransitionItemTag.h"

TimelineBuilder GlobalTimelineBuilder;
ImportTraversalLists GlobalImportTraversalLists;

namespace {

TimelineBuilder& Builder() { return GlobalTimelineBuilder; }

// An empty slot is placed on top first; the copy function then fills it from the item.
template <typename Item, typename Copy>
void PushItemCopy(const Item& item, Copy copy)
{
    Builder().ItemStack.emplace_front();
    copy(Builder().ItemStack.front(), item);
}

}  // namespace

void ResetTimelineBuilder()
{
    // The item stack is left as it is.
    Builder().SequenceStack.clear();
    Builder().TrackStack.clear();
}

void EmptyTimelineBuilderStacks()
{
    ResetTimelineBuilder();
    Builder().ItemStack.clear();
}

void ClearImportTraversalLists()
{
    GlobalImportTraversalLists.PendingSourceReferences.clear();
    GlobalImportTraversalLists.TaggedValueMaps.clear();
}

void OpenTrack(const ComponentContext& context)
{
    TrackInfo track(context.dataKind);
    const auto& sequences = Builder().SequenceStack;
    // The track is numbered from the sequence on top, or from nothing when no sequence is open.
    SetTrackIndexFromSequence(track, sequences.empty() ? nullptr : &sequences.front());
    track.slot = context.slot;
    Builder().TrackStack.push_front(std::move(track));
}

void CloseTrack()
{
    TimelineBuilder& builder = Builder();
    // Without both a sequence and a track this returns at once, and any open track stays on its
    // stack.
    if (builder.SequenceStack.empty() || builder.TrackStack.empty())
        return;
    TrackInfo& track = builder.TrackStack.front();
    FCPSequenceTag& sequence = builder.SequenceStack.front();
    // The track is dropped below, so the sequence takes it over rather than a copy.
    if (track.mediaType == 1) {
        if (!ImportPrefs.ignoreAudio) {
            LayOutTrack(track);
            sequence.AddAudioTrack(std::move(track));
        }
    } else if (track.mediaType == 2) {
        if (!ImportPrefs.ignoreVideo) {
            LayOutTrack(track);
            sequence.AddVideoTrack(std::move(track));
        }
    } else {
        LayOutTrack(track);
    }
    builder.TrackStack.pop_front();
}

void PushClipItem(const FCPClipItemTag& item) { PushItemCopy(item, NewClipItemCopy); }
void PushClipItem(FCPClipItemTag&& item)
{
    Builder().ItemStack.emplace_front(new FCPClipItemTag(std::move(item)));
}
// The slot takes ownership of the released pointer.
void PushClipItem(std::unique_ptr<FCPClipItemTag> item) { Builder().ItemStack.emplace_front(item.release()); }
void PushGeneratorItem(const FCPGeneratorItemTag& item) { PushItemCopy(item, NewGeneratorItemCopy); }
void PushTransitionItem(const FCPTransitionItemTag& item) { PushItemCopy(item, NewTransitionItemCopy); }
void PushFillerItem(const FCPFillerTag& item) { PushItemCopy(item, NewFillerCopy); }

void MoveItemToTrack()
{
    TimelineBuilder& builder = Builder();
    if (builder.TrackStack.empty() || builder.ItemStack.empty())
        return;
    // The newest item goes to the end of the track's items.
    builder.TrackStack.front().items.push_back(std::move(builder.ItemStack.front()));
    builder.ItemStack.pop_front();
}

void MoveCurrentItemToTrack() { MoveItemToTrack(); }

std::size_t ItemStackDepth() { return Builder().ItemStack.size(); }

std::size_t ItemsPushedSince(std::size_t depth)
{
    const std::size_t size = ItemStackDepth();
    // Items may have been moved away below the recorded depth, so the count never goes below 0.
    return size > depth ? size - depth : 0;
}

void MoveItemsToTrack(std::size_t depth)
{
    TimelineBuilder& builder = Builder();
    if (builder.TrackStack.empty())
        return;
    std::list<ItemSlot> pushed;
    // The newest N nodes are spliced off without copying; for example, with depth 2 and five items
    // on the stack, the top three move.
    pushed.splice(pushed.begin(), builder.ItemStack, builder.ItemStack.begin(),
                  std::next(builder.ItemStack.begin(), static_cast<std::ptrdiff_t>(ItemsPushedSince(depth))));
    std::vector<ItemSlot>& items = builder.TrackStack.front().items;
    // The oldest lies deepest.
    for (auto item = pushed.rbegin(); item != pushed.rend(); ++item)
        items.push_back(std::move(*item));
}

void ForEachItemPushedSince(std::size_t depth, const std::function<void()>& apply)
{
    std::list<ItemSlot>& stack = Builder().ItemStack;
    std::vector<std::list<ItemSlot>::iterator> pushed;
    // The iterators are gathered from the top down, newest first.
    for (auto item = stack.begin(); pushed.size() < ItemsPushedSince(depth); ++item)
        pushed.push_back(item);
    // Oldest first, each item is spliced to the top so that apply sees it as current, then spliced
    // back before its old successor. Splicing keeps iterators valid, so the remaining ones still
    // point at their items.
    for (auto item = pushed.rbegin(); item != pushed.rend(); ++item) {
        const auto after = std::next(*item);
        const ItemSlot* current = &**item;
        stack.splice(stack.begin(), stack, *item);
        apply();
        // Once apply leaves another item on top, the walk stops without restoring that item's
        // place.
        if (stack.empty() || &stack.front() != current)
            return;
        stack.splice(after, stack, stack.begin());
    }
}

void CloseNestedSequence()
{
    TimelineBuilder& builder = Builder();
    if (builder.ItemStack.empty() || builder.SequenceStack.empty())
        return;
    // Only a clip item on top can take the sequence; with any other item on top the sequence
    // stays.
    auto* item = dynamic_cast<FCPClipItemTag*>(builder.ItemStack.front().get());
    if (!item)
        return;
    // Logged first, as PopSequence would, so that the sequence moves into the item.
    LogTopSequence();
    // The sequence is moved into the item and then popped, after it was logged above.
    item->nestedSequences.push_back(std::move(builder.SequenceStack.front()));
    builder.SequenceStack.pop_front();
}

void PopSequence()
{
    if (Builder().SequenceStack.empty())
        return;
    LogTopSequence();
    Builder().SequenceStack.pop_front();
}

ItemSlot* CurrentItemSlot()
{
    auto& items = Builder().ItemStack;
    return items.empty() ? nullptr : &items.front();
}

void AddTranslationToCurrentItem(TranslationStatus status, const std::string& fcpName,
                                 const std::string& avidName, const std::string& action)
{
    if (Builder().ItemStack.empty())
        return;
    AddItemTranslation(fcpName, avidName, action, Builder().ItemStack.front(), status);
}

void AddGapFiller(const ComponentContext& context)
{
    TimelineBuilder& builder = Builder();
    if (builder.TrackStack.empty())
        return;
    int length = context.length;
    std::vector<ItemSlot>& items = builder.TrackStack.front().items;
    if (!items.empty()) {
        // Only a transition that is already the last item of the current track shortens the gap;
        // items still waiting on the item stack are not looked at.
        if (auto* transition = dynamic_cast<FCPTransitionItemTag*>(items.back().get())) {
            // The transition already covers that much of the gap.
            length -= transition->duration;
            if (transition->alignment == kAlignCentre)
                SetTransitionCutPoint(transition->duration, *transition);
            // A gap no longer than the transition fills nothing, but it stays as an empty filler:
            // it keeps the transition ending at the cut, where a following clip would otherwise
            // pull it over its own head and start early.
            if (length < 0)
                length = 0;
        }
    }
    FCPFillerTag filler(length);
    filler.mediaType = context.dataKind;
    filler.layerIndex = context.layerIndex;
    // The filler goes on the item stack, not straight into the track; the caller moves it, as
    // AddGapTrack does.
    PushFillerItem(filler);
}

void AddGapTrack(const ComponentContext& context)
{
    OpenTrack(context);
    // The filler must be pushed before MoveItemToTrack, which takes the top item into the track
    // just opened.
    AddGapFiller(context);
    MoveItemToTrack();
    CloseTrack();
}

void PushFillerClipItem(const ComponentContext& context)
{
    PushClipItem(MakeSlugClipItem(context, "Filler"));
}

void SetTransitionCutPoint(int cutPoint, FCPTransitionItemTag& transition)
{
    transition.alignment = TransitionAlignmentFromCutPoint(transition.duration, cutPoint);
}

void PushPendingSourceReference(const SourceReference& reference)
{
    // The newest reference is at the front.
    GlobalImportTraversalLists.PendingSourceReferences.push_front(reference);
}
