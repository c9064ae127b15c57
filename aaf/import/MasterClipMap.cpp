#include "aaf/import/MasterClipMap.h"

std::unordered_map<std::string, FCPClipTag> MasterClipMap;
std::unordered_map<MobId, std::string, MobIdHash> MasterClipIdByMob;

void ClearMasterClipMaps()
{
    MasterClipMap.clear();
    MasterClipIdByMob.clear();
}
