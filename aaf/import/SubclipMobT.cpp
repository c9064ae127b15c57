/*
 * Builds the clip for a subclip mob and files it in the per-run master clip maps. Import reads the
 * mob's event markers, gathers one source reference per picture or sound slot, and builds the clip
 * from the mob's info, comments and markers. It then adds one item per gathered slot. Each item is
 * a copy of the master clip item its reference names, renamed and made a subclip with start and
 * end offsets. Slots of other kinds, and slots whose reference or master item cannot be found, are
 * skipped.
 */
#include "aaf/import/SubclipMobT.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "aaf/import/DataT.h"
#include "aaf/import/MasterClipLookup.h"
#include "aaf/import/MasterClipMap.h"
#include "aaf/import/ReadEventMarkers.h"
#include "aaf/import/SlotPendingReference.h"
#include "aaf/import/TimelineMobSlotT.h"

SubclipMobT::SubclipMobT(const MobEntry& entry) : CompositionMobT(entry) {}

void SubclipMobT::Import()
{
    // A mob that failed to open files nothing in either map.
    if (status < 0)
        return;
    ReadEventMarkers(slotCount, markers, mob, frameRate);
    ReadSlots();
    BuildClip();
    // Both maps are keyed by this clip's id; assigning with brackets replaces any earlier entry
    // under the same key.
    MasterClipIdByMob[info.mobId] = clip.id;
    MasterClipMap[clip.id] = clip;
    // Cleared only after BuildClip has collected the markers from it.
    ClearEventMarkerMap();
}

void SubclipMobT::ReadSlots()
{
    for (std::int32_t i = 0; i < slotCount; ++i) {
        TimelineMobSlotT slot(mob, static_cast<aafUInt32>(i));
        SourceReference reference;
        if (!ImportSlotReference(slot, frameRate, reference))
            continue;
        // The references sit in maps keyed by slot id, so a repeated slot id keeps the last
        // reference, and items are later added in ascending slot id.
        if (slot.info.dataKind == kDataKindPicture)
            pictureRefs[slot.info.slotId] = reference;
        else if (slot.info.dataKind == kDataKindSound)
            soundRefs[slot.info.slotId] = reference;
    }
}

void SubclipMobT::BuildClip()
{
    clip.FillFromMobInfo(info, info.GetItemId());
    // A subclip names itself as its subclip master.
    clip.SetSubclipMasterId(clip.id);
    clip.AddAafCommentColumns(info.comments);
    clip.markers = CollectMarkers(markers);
    // Picture items are added before sound items.
    AddSubclipItems(*this, pictureRefs);
    AddSubclipItems(*this, soundRefs);
}

void AddSubclipItems(SubclipMobT& subclip, const std::map<std::int32_t, SourceReference>& refs)
{
    for (const auto& [slotId, reference] : refs) {
        FCPClipItemTag item;
        if (!MakeSubclipItem(subclip, reference, slotId, item))
            continue;
        if (item.mediaType == kDataKindPicture)
            subclip.clip.videoSlots[slotId] = std::move(item);
        else if (item.mediaType == kDataKindSound)
            subclip.clip.audioSlots[slotId] = std::move(item);
    }
}

bool MakeSubclipItem(SubclipMobT& subclip, SourceReference reference, std::int32_t slotId, FCPClipItemTag& item)
{
    if (!FindMasterClipItem(reference, item))
        return false;
    const FCPClipTag& clip = subclip.clip;
    // The item takes the subclip's slot id and item id.
    item.AssignSlotId(slotId, subclip.info.GetItemId());
    item.name = subclip.info.name;
    item.AppendMasterComments(clip.comments.mastercomment1, clip.comments.mastercomment2,
                              clip.comments.mastercomment3, clip.comments.mastercomment4);
    SubclipInfo info;
    // The start is the file's 64-bit value, and what lies after the subclip is worked out from it:
    // offsets beyond the document's 32-bit frame numbers are damage, never a wrap.
    const std::int64_t start = reference.startTime;
    // Example: a file duration of 1000 frames, a start of 100 and a clip duration of 300 give an
    // end offset of 600.
    const std::int64_t end = std::int64_t{item.GetFileDuration()} - start - clip.duration;
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    // Both offsets are checked in 64 bits before being narrowed to int.
    if (start < kLowest || start > kHighest || end < kLowest || end > kHighest)
        throw std::runtime_error("A subclip starting at frame " + std::to_string(start) +
                                 " is beyond what the document holds: the AAF file is damaged");
    info.startoffset = static_cast<int>(start);
    info.endoffset = static_cast<int>(end);
    info.length = clip.duration;
    item.MakeSubclip(info, clip.id);
    return true;
}
