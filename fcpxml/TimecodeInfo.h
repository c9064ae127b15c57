#pragma once

#include <string>

#include "config/Timecode.h"
#include "fcpxml/RareText.h"
#include "fcpxml/RateInfo.h"
#include "fcpxml/SharedText.h"

// The "timecode" element of sequences, files and parameter values.
struct TimecodeInfo {
    // Fills the record from a timecode value.
    void SetFromTimecode(const Timecode& tc);
    // The timecode text of the record's own frame, display format, timebase and reel name.
    std::string ComputeText() const;

    // The format and source are one of a few texts and the reel name is mostly empty: each takes
    // one pointer.
    int frame = -1;            // -1: not set
    SharedText displayformat;  // "DF" or "NDF"
    SharedText source;         // "source", "aux1" or "aux2"
    std::string text;          // written as "string"
    RareText reelname;
    RateInfo rate;
    Timecode value;  // the timecode last given to SetFromTimecode; never written
};

// Writes the element; an empty text is computed first and kept in the record.
void WriteTimecode(TimecodeInfo& tc);
