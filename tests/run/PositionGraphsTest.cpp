// Position graphs end to end: a file of three time warps whose offset maps are linear, Bezier with
// handles, and automatic Bezier, converted by the program and read back; the keyframes and their
// handles are worked out by hand below.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aafsdk/fixture/AafWriter.h"
#include "run/CaseFiles.h"
#include "run/DocumentReadBack.h"
#include "support/TestSupport.h"

namespace {

using readback::Element;

std::string Handle(const Element* handle)
{
    if (!handle)
        return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%.4f %.4f", std::stod(handle->Child("horiz")->text),
                  std::stod(handle->Child("vert")->text));
    return text;
}

// Each clip item's time-remap keyframes: "when->value", then the in- and out-handle when present.
void CollectKeyframes(const Element& element, std::vector<std::vector<std::string>>& clips)
{
    if (element.name == "clipitem")
        clips.emplace_back();
    if (element.name == "keyframe" && !clips.empty()) {
        std::string text = element.Child("when")->text + "->" + element.Child("value")->text;
        if (element.Child("inbez"))
            text += " in " + Handle(element.Child("inbez")) + " out " + Handle(element.Child("outbez"));
        clips.back().push_back(text);
    }
    for (const Element& child : element.children)
        CollectKeyframes(child, clips);
}

// The time-remap keyframes of every clip item of the case file's conversion that has any.
std::vector<std::vector<std::string>> ConvertedKeyframes(const std::string& caseFile)
{
    testsupport::TempDir dir;
    aafsdk::fixture::SaveBytes(dir / "in.aaf", aafsdk::fixture::WriteAaf(*casefiles::BuildCaseFile(caseFile)).bytes);
    testsupport::WriteFile(dir / "pref.ini", "[General]\nImport_FrameRate=25\n");
    const auto result = testsupport::RunConverter({"2", "in.aaf", "out.xml", "pref.ini", "", "log.ini"}, dir.path());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const auto document = readback::ReadDocument(testsupport::ReadFile(dir / "out.xml"));
    EXPECT_TRUE(document.has_value());
    std::vector<std::vector<std::string>> clips;
    if (!document)
        return clips;
    CollectKeyframes(*document, clips);
    // The master clips of the bin have no time remap.
    std::erase_if(clips, [](const std::vector<std::string>& keyframes) { return keyframes.empty(); });
    return clips;
}

TEST(PositionGraphs, OffsetMapsBecomeKeyframesWithTheirHandles)
{
    const std::vector<std::vector<std::string>> clips = ConvertedKeyframes("position-graphs");
    // Each keyframe shows the source frame at a record frame of the warp: the clip's source start
    // plus the point's offset. The last keyframe of each is the end of the master's file.
    const std::vector<std::vector<std::string>> expected = {
        // Linear, from source frame 100: the point on the in shows the frame before its own.
        {"0->99", "25->110", "50->150", "500->500"},
        // Bezier, from 20: handles (-10, -10) and (10, 10) are half their length, 7.0711, at
        // atan(1) - pi and that plus pi; (-10, -5) and (10, 5) give 5.5902 at atan(0.5) - pi. The
        // point off the in shows the frame before its own.
        {"0->20 in 7.0711 -2.3562 out 7.0711 0.7854", "40->59 in 5.5902 -2.6779 out 5.5902 0.4636", "400->400"},
        // Automatic, from 10, over 60 frames: the points at frames 0, 30 and 60 give handles 0.4 of
        // the 30-frame segments, (-12, -12), (-12, -12) and (-12, -24) with their opposites.
        {"0->10 in 8.4853 -2.3562 out 8.4853 0.7854", "30->39 in 8.4853 -2.3562 out 8.4853 0.7854",
         "60->99 in 13.4164 -2.0344 out 13.4164 1.1072", "300->300"},
    };
    EXPECT_EQ(clips, expected);
}

TEST(PositionGraphs, MapsTimedFromTheFirstFrameToTheLastShowTheMappedFrames)
{
    const std::vector<std::vector<std::string>> clips = ConvertedKeyframes("position-maps");
    // The tangents (-39.6, -39.2) and (39.6, 39.2) are polar 27.8604 at atan(0.99) - pi, held to
    // the rising curve, and that plus pi.
    const std::string handles = " in 27.8604 -2.3613 out 27.8604 0.7803";
    const std::vector<std::vector<std::string>> expected = {
        // A: the map's points lie on the group's first frame, 0 showing source frame 0, and its
        // last, 99 showing 98 (a Bezier point off the in shows the frame before its own); the out
        // keyframe at 100 goes on along the last point's in-handle. Then the master's end.
        {"0->0" + handles, "99->97" + handles, "100->98", "500->500"},
        // B: the points at frames -32 and 67 draw a straight line, 31 + (f + 32) x 98/99 - 31: the
        // clip's first frame shows 31.68 and its out, frame 9, 40.58 (so its last frame 39.6). The
        // point before the clip gives no keyframe; the one past it (67, one less) shapes the curve.
        {"0->31", "9->40", "67->97" + handles, "400->400"},
        // The held frame: speed 0 with offsets of 0 shows source frame 50 from the first frame to
        // the out, no reverse.
        {"0->50", "10->50", "300->300"},
    };
    EXPECT_EQ(clips, expected);
}

}  // namespace
