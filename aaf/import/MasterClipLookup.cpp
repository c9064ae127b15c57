/*
 * Resolves a timeline source reference to a master clip's slot item. MasterClipIdByMob gives the
 * clip id for the referenced mob, and MasterClipMap gives the clip. FindMasterSlotItem marks each
 * clip it finds as referenced, and UnmarkLowerLevelClip clears that mark for clips of Lower Level
 * mobs. A reference whose mob has no clip becomes a slug carrying an error record.
 */
#include "aaf/import/MasterClipLookup.h"

#include "aaf/DefinitionNameTables.h"
#include "aaf/import/MasterClipMap.h"
#include "aaf/import/NestedSequences.h"
#include "aaf/import/UsageCodes.h"
#include "config/TranslationLog.h"
#include "records/MobRegistry.h"

const std::string& LookupMasterClipId(const SourceReference& reference)
{
    // Static, so the reference returned for a miss outlives the call.
    static const std::string none;
    const auto found = MasterClipIdByMob.find(reference.sourceMobId);
    return found == MasterClipIdByMob.end() ? none : found->second;
}

void RemapAlphaSlot(const FCPClipTag& clip, SourceReference& reference)
{
    // videoSlots is ordered by slot id. With alphaSlotId 3, a reference to slot 3 and video slots
    // {1, 2}, the reference moves to slot 1.
    if (clip.alphaSlotId != -1 && clip.alphaSlotId == reference.sourceSlotId && !clip.videoSlots.empty())
        reference.sourceSlotId = clip.videoSlots.begin()->first;
}

bool FindSlotItem(const std::map<int, FCPClipItemTag>& slots, FCPClipItemTag& out, int slotId)
{
    const auto found = slots.find(slotId);
    if (found == slots.end())
        return false;
    out = found->second;
    return true;
}

const FCPClipItemTag* FindMasterSlotItem(SourceReference& reference)
{
    const auto clip = MasterClipMap.find(LookupMasterClipId(reference));
    if (clip == MasterClipMap.end())
        return nullptr;
    clip->second.referenced = true;
    RemapAlphaSlot(clip->second, reference);
    const std::map<int, FCPClipItemTag>* slots = nullptr;
    // Kinds other than 2 and 1 find no item, though the clip stays marked as referenced.
    switch (reference.dataKind) {
    case 2: slots = &clip->second.videoSlots; break;
    case 1: slots = &clip->second.audioSlots; break;
    default: return nullptr;
    }
    const auto found = slots->find(reference.sourceSlotId);
    // The pointer is into the map's entry and stays valid until that entry is erased.
    return found == slots->end() ? nullptr : &found->second;
}

bool FindMasterClipItem(SourceReference& reference, FCPClipItemTag& out)
{
    const FCPClipItemTag* item = FindMasterSlotItem(reference);
    if (item == nullptr)
        return false;
    out = *item;
    return true;
}

void UnmarkLowerLevelClip(const SourceReference& reference)
{
    const MobEntry* entry = MobRegistry::Lookup(reference.sourceMobId);
    if (entry == nullptr || entry->usageCode != kUsageLowerLevel)
        return;
    const auto clip = MasterClipMap.find(LookupMasterClipId(reference));
    if (clip != MasterClipMap.end())
        clip->second.referenced = false;
}

void MakeUnknownMobSlug(const SourceReference& reference, const ComponentContext& context, FCPClipItemTag& out)
{
    const MobEntry entry = MobRegistry::Find(reference.sourceMobId);
    // A mob without a name still gives the slug a visible name.
    out = MakeSlugClipItem(context, entry.name.empty() ? "Unknown" : entry.name);
    std::string usage = GetMobUsageName(entry.usageCode);
    // The table's "UNKNOWN" is reworded to match the casing of the error text.
    if (usage == "UNKNOWN")
        usage = "Unknown";
    out.AddTranslation("---", "Error: Unknown Mob Ref (type: " + entry.kindWord + ", usage: " + usage + ")",
                       "Clip replaced with Slug", kTranslationError);
}
