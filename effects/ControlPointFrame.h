#pragma once

#include <utility>
#include <vector>

#include "records/ComponentContext.h"
#include "records/ControlPointInfo.h"

#include "fcpxml/TrimTagBase.h"

// The frame of an item that a control point's time falls on, the item spanning the effect. By the
// edit hint: RelativeFixed counts frames from in, Proportional runs from in (0) to the last frame
// before out (1). Without such a hint the time is a fraction of the effect's length: 1/1 is the last
// frame before out, other times lie from in onward. A time with denominator 0 is the effect's start,
// the item's in point.
int ControlPointFrame(const TrimValues& item, int numerator, int denominator, int editHint = 0);

// The frame of the current item for a control point time: a time read by its edit hint, and any
// time in mode 2 (video), is placed with ControlPointFrame; otherwise mode 1 (audio) adds the item's
// in point to the numerator in place and returns the sum. Any other mode, or no current item,
// gives -1 and leaves the time as it was.
int CurrentItemFrame(std::pair<int, int>& time, int mode, int editHint = 0);

// Points whose times count from the effect's start (gain and pan on sound tracks: numerators in edit
// units of the effect's slot without a hint, or times read by their edit hint) count frames from
// there instead, as whole numerators. On a slot that counts samples several points can meet on one
// frame: the later one stays.
void CountPointsInFrames(const ComponentContext& effect, std::vector<ControlPointInfo>& points);
