#pragma once

#include <vector>

#include "fcpxml/RareMap.h"
#include "records/ParameterRecord.h"

// Layer parameters of an item's effects, held until the track is laid out and the clips they name
// are known; keyed by the index of the filter (of the effect, for a transition) they belong to.
// Items are found as one by a cast from ItemTagBase, whose table serves the cast: this part carries
// no table of its own and is never deleted through.
struct WellLayerBase {
    RareMap<int, std::vector<ParameterRecord>> layerParameters;
};
