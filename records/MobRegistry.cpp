/*
 * Keeps every mob's entry in one static hash map by MobID; Find copies an entry, Lookup points
 * into the map, FindItemId reads one field.
 */
#include "records/MobRegistry.h"

MobIdMap<MobEntry> MobRegistry::entries;

MobEntry MobRegistry::Find(const MobId& id)
{
    const MobEntry* entry = Lookup(id);
    return entry != nullptr ? *entry : MobEntry();
}

const MobEntry* MobRegistry::Lookup(const MobId& id)
{
    const auto found = entries.find(id);
    return found != entries.end() ? &found->second : nullptr;
}

std::string MobRegistry::FindItemId(const MobId& id)
{
    const MobEntry* entry = Lookup(id);
    return entry != nullptr ? entry->itemId : std::string();
}

void MobRegistry::Register(const MobEntry& entry)
{
    // Assigns through operator[], so a repeated MobID overwrites the earlier entry.
    entries[entry.mobId] = entry;
}

void MobRegistry::Clear()
{
    entries.clear();
}
