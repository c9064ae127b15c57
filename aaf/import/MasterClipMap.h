#pragma once

#include <string>
#include <unordered_map>

#include "fcpxml/FCPClipTag.h"
#include "records/MobId.h"

// Per run: every master clip and subclip made, by clip id. Looked up by hash; whoever files the
// clips puts them in clip id order.
extern std::unordered_map<std::string, FCPClipTag> MasterClipMap;
// Per run: the clip id made for a mob, by the mob's MobID.
extern MobIdMap<std::string> MasterClipIdByMob;

// The per-run reset of both maps.
void ClearMasterClipMaps();
