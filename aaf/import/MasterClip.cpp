/*
 * Builds the clip of a master mob and files it in MasterClipMap under its id, with
 * MasterClipIdByMob mapping the mob to that id. One file tag serves every slot item. It is made
 * from the mob's name, length, mapped media path and sources. Picture sources become items in the
 * clip's video slots and sound sources items in its audio slots, each keyed by slot id.
 */
#include "aaf/import/MasterClip.h"

#include <string>
#include <utility>

#include "aaf/import/MasterClipMap.h"
#include "aaf/import/MasterMobT.h"
#include "config/SourcePaths.h"

namespace {

constexpr const char* kStraightAlpha = "straight";

}  // namespace

void MasterMobT::BuildMasterClip()
{
    if (status < 0)
        return;
    // Every slot item, and every timeline item copied from one, holds this one file.
    const FileList files(MakeMasterFile(*this));
    FCPClipTag clip = MakeMasterClip(*this, files);
    // The id is copied out before the clip is moved into the map, so the key does not come from a
    // moved-from clip.
    MasterClipIdByMob[info.mobId] = clip.id;
    const std::string id = clip.id;
    MasterClipMap[id] = std::move(clip);
}

FCPFileTag MakeMasterFile(MasterMobT& master)
{
    FCPFileTag file(master.info.name);
    file.AssignIdFromTagName();
    file.duration = master.info.length;
    std::string path = master.mediaPath;
    MapSourcePath(path);
    file.pathurl = path;
    // Any alpha slot id of 1 or more marks the file as straight alpha.
    if (master.info.alphaSlotId >= 1)
        file.alphatype = kStraightAlpha;
    file.SetTimecodesFromSources(master.pictureSources, master.soundSources);
    file.AddVideoFromSources(master.pictureSources);
    file.AddAudioFromSources(master.soundSources, static_cast<int>(master.pictureSources.size()));
    return file;
}

FCPClipTag MakeMasterClip(MasterMobT& master, const FileList& files)
{
    FCPClipTag clip;
    clip.FillFromMobInfo(master.info, master.info.GetItemId());
    clip.AddAafCommentColumns(master.info.comments);
    clip.markers = CollectMarkers(master.markers);
    AddSlotClipItems(master, clip, files, master.pictureSources, 2);
    AddSlotClipItems(master, clip, files, master.soundSources, 1);
    return clip;
}

void AddSlotClipItems(MasterMobT& master, FCPClipTag& clip, const FileList& files,
                      const std::vector<MobSourceInfo>& sources, int mediaType)
{
    // n numbers the sources of one kind from 1 as their source track. The third sound source gets
    // track 3.
    int n = 1;
    for (const MobSourceInfo& source : sources) {
        FCPClipItemTag item = MakeSlotClipItem(master, mediaType, clip, files, source, n++);
        // The map is chosen by the item's final mediaType, which is the source slot's data kind.
        // An item of any other kind is dropped, and a repeated slot id keeps the later source.
        if (item.mediaType == 2)
            clip.videoSlots.insert_or_assign(source.slotId, std::move(item));
        else if (item.mediaType == 1)
            clip.audioSlots.insert_or_assign(source.slotId, std::move(item));
    }
}

FCPClipItemTag MakeSlotClipItem(MasterMobT& master, int mediaType, const FCPClipTag& clip, const FileList& files,
                                const MobSourceInfo& source, int n)
{
    FCPClipItemTag item(master.info.name);
    item.mediaType = mediaType;
    item.sourcetracks.push_back(SourceTrackInfo{mediaType, n});
    item.AssignSlotId(source.slotId, master.info.GetItemId());
    item.masterclipid = clip.id;
    item.mediaType = source.slot.dataKind;
    item.out = item.end = item.duration = master.info.length;
    item.in = item.start = 0;
    // files is never empty here: BuildMasterClip makes it from one file.
    const FCPFileTag& file = files.front();
    item.alphatype = file.GetAlphaType();
    item.AppendMasterComments(clip.comments.mastercomment1, clip.comments.mastercomment2,
                              clip.comments.mastercomment3, clip.comments.mastercomment4);
    item.files = files;
    item.duration = file.duration;
    return item;
}
