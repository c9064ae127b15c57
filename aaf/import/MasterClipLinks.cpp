/*
 * Walks the document's bins, their sequences and the sequences nested in clip items. It gathers
 * the master-clip ids of every clip and generator item, and the ids of clips filed in bins.
 * MarkMasterClipsNamedByItems uses the walk to flag the clips in MasterClipMap that items name.
 * ClearMasterClipIdsWithoutClip blanks each id an item holds that matches no filed clip, so it
 * only has meaning once clips are in bins.
 */
#include "aaf/import/MasterClipLinks.h"

#include <string>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_set.h>

#include "aaf/import/MasterClipMap.h"
#include "fcpxml/ChildrenInfo.h"
#include "fcpxml/FCPClipItemTag.h"
#include "fcpxml/FCPGeneratorItemTag.h"
#include "fcpxml/ItemKind.h"
#include "fcpxml/ItemSlot.h"
#include "fcpxml/XmemlDocument.h"

namespace {

// What the walk finds: the master-clip ids of every clip and generator item, and the ids of the
// clips the bins hold (views of the clips' own ids, which outlive the walk's answer).
struct DocumentLinks {
    // Pointers into the items the tracks hold; they stay valid only while those tracks are not
    // changed.
    std::vector<MasterIDTagBase*> names;
    // Views of the filed clips' id strings; a clip moved or renamed after the walk leaves them
    // dangling.
    absl::flat_hash_set<std::string_view> filedClipIds;
};

void CollectSequence(FCPSequenceTag& sequence, DocumentLinks& links);

void CollectTracks(std::vector<TrackInfo>& tracks, DocumentLinks& links)
{
    for (TrackInfo& track : tracks) {
        for (const ItemSlot& slot : track.items) {
            // The slot's kind test is cheaper than two casts across the item's bases.
            const int kind = GetItemKind(slot);
            if (kind == ItemKindClipItem) {
                auto* clipItem = static_cast<FCPClipItemTag*>(slot.get());
                links.names.push_back(clipItem);
                // Recursion follows the nesting, so a sequence inside a clip item inside a
                // sequence is walked too.
                for (FCPSequenceTag& nested : clipItem->nestedSequences)
                    CollectSequence(nested, links);
            } else if (kind == ItemKindGeneratorItem) {
                links.names.push_back(static_cast<FCPGeneratorItemTag*>(slot.get()));
            }
        }
    }
}

void CollectSequence(FCPSequenceTag& sequence, DocumentLinks& links)
{
    for (VideoInfo& video : sequence.video)
        CollectTracks(video.tracks, links);
    for (AudioInfo& audio : sequence.audio)
        CollectTracks(audio.tracks, links);
}

void CollectBin(BinInfo& bin, DocumentLinks& links)
{
    if (!bin.children)
        return;
    // Child bins come first, so the names list holds the deepest bins' items before their
    // parent's.
    for (BinInfo& child : bin.children->bins)
        CollectBin(child, links);
    for (FCPSequenceTag& sequence : bin.children->sequences)
        CollectSequence(sequence, links);
    for (const FCPClipTag& clip : bin.children->clips)
        links.filedClipIds.insert(clip.id);
}

DocumentLinks CollectDocumentLinks()
{
    DocumentLinks links;
    for (BinInfo& bin : XmemlDocument.bins)
        CollectBin(bin, links);
    return links;
}

void MarkReferenced(const std::string& id)
{
    // An item without a master clip holds an empty id and marks nothing.
    if (id.empty())
        return;
    const auto clip = MasterClipMap.find(id);
    if (clip != MasterClipMap.end())
        clip->second.referenced = true;
}

template <typename Text>
void ClearUnlessFiled(Text& id, const absl::flat_hash_set<std::string_view>& filed)
{
    // An id matching no filed clip is emptied, which keeps items from naming clips no bin holds.
    if (!filed.contains(static_cast<const std::string&>(id)))
        id.clear();
}

}  // namespace

void MarkMasterClipsNamedByItems()
{
    for (const MasterIDTagBase* names : CollectDocumentLinks().names) {
        MarkReferenced(names->masterclipid);
        MarkReferenced(names->subclipmasterid);
    }
}

void ClearMasterClipIdsWithoutClip()
{
    DocumentLinks links = CollectDocumentLinks();
    for (MasterIDTagBase* names : links.names) {
        ClearUnlessFiled(names->masterclipid, links.filedClipIds);
        ClearUnlessFiled(names->subclipmasterid, links.filedClipIds);
    }
}
