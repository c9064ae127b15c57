/*
 * Fills a TimecodeInfo from a Timecode value, rebuilds its text from the record's own frame,
 * format, timebase and reel name, and writes the <timecode> element. Writing first computes an
 * empty text and keeps it. Fields at their unset values, frame -1 and empty texts, are left out.
 */
#include "fcpxml/TimecodeInfo.h"

#include <algorithm>
#include <cstdint>

#include "fcpxml/XmlWriter.h"

void TimecodeInfo::SetFromTimecode(const Timecode& tc)
{
    value = tc;
    rate.timebase = tc.framesPerSecond;
    rate.ntsc = tc.dropFrame != 0;
    displayformat = rate.ntsc ? "DF" : "NDF";
    // For example, a start frame of 4294967295 becomes -1, the same as "not set".
    frame = static_cast<int>(static_cast<uint32_t>(tc.startFrame));  // the low 32 bits
    text = TimecodeToText(tc);
    // Types other than 1, 3 and 4 leave the source as it was.
    switch (tc.type) {
    case 1: source = "source"; break;
    case 3: source = "aux1"; break;
    case 4: source = "aux2"; break;
    default: break;
    }
    reelname = tc.reelName;
}

std::string TimecodeInfo::ComputeText() const
{
    const bool drop = displayformat == "DF";
    // A timebase is a frame count per second; one beyond that range cannot name a rate.
    const int timebase = std::clamp(rate.timebase, 0, 65535);
    // A drop-frame timebase of 30 passes 30000 and 1001; without drop frame it passes 30000 and
    // 1000.
    Timecode tc(frame, drop ? 1 : 0, static_cast<uint16_t>(timebase), timebase * 1000,
                drop ? 1001 : 1000);
    tc.reelName = reelname.str();
    return TimecodeToText(tc);
}

void WriteTimecode(TimecodeInfo& tc)
{
    WriteXmlContainer("timecode", [&] {
        WriteRate(tc.rate);
        // The record is changed here, so the text is computed once and reused on later writes.
        if (tc.text.empty())
            tc.text = tc.ComputeText();
        if (!tc.text.empty())
            WriteXmlTextElement("string", tc.text);
        if (tc.frame != -1)
            WriteXmlIntElement("frame", tc.frame);
        if (!tc.source.empty())
            WriteXmlTextElement("source", tc.source);
        if (!tc.displayformat.empty())
            WriteXmlTextElement("displayformat", tc.displayformat);
        if (!tc.reelname.empty())
            WriteXmlContainer("reel", [&] { WriteXmlTextElement("name", tc.reelname); });
    });
}
