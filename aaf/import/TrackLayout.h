#pragma once

#include <cstdint>

#include "fcpxml/ItemSlot.h"
#include "fcpxml/TrackInfo.h"

// Gives every item of the track its place on the timeline: starts and ends, transitions over the
// cut they belong to (recorded on their neighbours), markers, the missing-effects marker, nested
// sequences re-timed, and last the layer parameters that name clips of earlier tracks. A track is
// laid out once; later calls change nothing.
void LayOutTrack(TrackInfo& track);

// The places LayOutTrack will give items that follow one another from position 0, reckoned before
// they reach their track (the items of an effect's input wait on the item stack while the effect is
// translated). Each call takes the next item and answers where it begins: where the item before it
// ends, or, after a transition, where the transition begins, since the transition overlaps the
// item before it.
class TrackPlaces {
public:
    std::int64_t Next(const ItemSlot& item);

private:
    std::int64_t position_ = 0;      // where the next item begins
    std::int64_t lastStart_ = 0;     // where the item or transition placed last begins
    std::int64_t lengthBefore_ = 0;  // the length of the clip or generator placed last
    int kindBefore_ = -1;
};
