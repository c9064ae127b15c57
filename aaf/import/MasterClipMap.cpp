#include "aaf/import/MasterClipMap.h"

std::unordered_map<std::string, FCPClipTag> MasterClipMap;
MobIdMap<std::string> MasterClipIdByMob;

void ClearMasterClipMaps()
{
    MasterClipMap.clear();
    MasterClipIdByMob.clear();
}
