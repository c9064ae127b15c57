#pragma once

#include <vector>

#include "records/ControlPointInfo.h"

// A speed or offset map read as fractions of the component, the form the speed graphs take. Points
// timed by their edit hint (the editing system's maps: RelativeFixed frames that reach before the
// start and past the end, Proportional ones from the first frame to the last) become exact
// fractions; the others are fractions already. Points before the component's start or past its end
// only shape the curve outside the clip (and would take the place of its first frame, or give
// keyframes where the map has no source frame), so they are left out.
void ReadFrameTimedMap(std::vector<ControlPointInfo>& points, int componentLength);
