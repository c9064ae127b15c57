#pragma once

#include <string>

#include <absl/container/flat_hash_map.h>
#include <absl/container/node_hash_map.h>

#include "fcpxml/FCPClipTag.h"
#include "records/MobId.h"

// Per run: every master clip and subclip made, by clip id. Looked up by hash; whoever files the
// clips puts them in clip id order. A clip stays where it was made, so a slot item found in it
// stays valid while clips are added.
extern absl::node_hash_map<std::string, FCPClipTag> MasterClipMap;
// Per run: the clip id made for a mob, by the mob's MobID: key and id share one cache line.
extern absl::flat_hash_map<MobId, std::string, MobIdHash, MobIdEqual> MasterClipIdByMob;

// The per-run reset of both maps.
void ClearMasterClipMaps();
