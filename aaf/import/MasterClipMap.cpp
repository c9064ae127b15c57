/*
 * Defines the per-run clip maps, keyed by clip id and by MobID, and empties both.
 */
#include "aaf/import/MasterClipMap.h"

absl::node_hash_map<std::string, FCPClipTag> MasterClipMap;
absl::flat_hash_map<MobId, std::string, MobIdHash, MobIdEqual> MasterClipIdByMob;

void ClearMasterClipMaps()
{
    MasterClipMap.clear();
    MasterClipIdByMob.clear();
}
