#pragma once

#include <string>

#include "records/MobEntry.h"
#include "records/MobId.h"

// Every mob of the file by its MobID, filled before any mob is imported and emptied by the per-run
// reset.
struct MobRegistry {
    static MobIdMap<MobEntry> entries;

    // A copy of the registered entry, or a default entry (empty name and item id, kind word
    // "Unknown", kind -1) when the mob is not registered.
    static MobEntry Find(const MobId& id);
    // The registered entry itself, or null: for a caller that reads a field or two, without a copy.
    // Valid until the registry changes.
    static const MobEntry* Lookup(const MobId& id);
    static std::string FindItemId(const MobId& id);
    // A later entry of the same MobID replaces the earlier one.
    static void Register(const MobEntry& entry);
    static void Clear();
};
