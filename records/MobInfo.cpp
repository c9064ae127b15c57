/*
 * Copies a MobInfo field by field except its item id, which GetItemId fetches from MobRegistry
 * when next asked; SetMobId takes the item id and kind from the registry entry.
 */
#include "records/MobInfo.h"

#include "records/MobRegistry.h"

MobInfo::MobInfo(const MobInfo& other) { *this = other; }

MobInfo& MobInfo::operator=(const MobInfo& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    // Cleared instead of copied; GetItemId refills it from the registry on first use.
    itemId.clear();
    mediaPath = other.mediaPath;
    mobId = other.mobId;
    usageCode = other.usageCode;
    kind = other.kind;
    comments = other.comments;
    klvData = other.klvData;
    attributes = other.attributes;
    alphaSlotId = other.alphaSlotId;
    length = other.length;
    markIn = other.markIn;
    markOut = other.markOut;
    startTimecode = other.startTimecode;
    otherTimecodes = other.otherTimecodes;
    return *this;
}

void MobInfo::SetMobId(const MobId& id)
{
    mobId = id;
    const MobEntry* entry = MobRegistry::Lookup(id);
    itemId = entry != nullptr ? entry->itemId : std::string();
    // An unregistered id takes a default entry's kind.
    kind = entry != nullptr ? entry->kind : MobEntry().kind;
}

std::string MobInfo::GetItemId()
{
    // An empty item id, unfetched or empty in the registry, is looked up again on every call.
    if (itemId.empty())
        itemId = MobRegistry::FindItemId(mobId);
    return itemId;
}
