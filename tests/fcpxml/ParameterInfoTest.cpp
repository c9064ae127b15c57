/*
 * Tests how ParameterInfo is written and how it handles values. WriteParameter output is captured
 * as text and compared with golden line lists. Keyframes are checked to come out sorted by time
 * while the stored list keeps its order. Default values, appended keyframes and
 * MakeInputParameterName are checked per case. Each table case builds its parameter through its
 * own lambda, so no case sees another's state.
 */
#include "fcpxml/ParameterInfo.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fcpxml/FCPValueType.h"
#include "records/ParameterMapping.h"
#include "WriteCapture.h"

using fcpxmltest::Capture;
using fcpxmltest::Lines;

// A parameter with only names and a range writes nothing. Once it has a keyframe or a value, it
// writes id, name and range, then keyframes, interpolations, value lists and values, in that
// order.
TEST(ParameterInfo, WriteParameterGolden)
{
    const struct {
        const char* label;
        // A factory rather than a stored ParameterInfo, so each case builds its parameter only
        // when the loop reaches it.
        std::function<ParameterInfo()> make;
        std::string expected;
    } cases[] = {
        {"range and names only: nothing",
         [] { return ParameterInfo("Opacity", "opacity", "0", "100"); }, ""},
        {"one keyframe, then both interpolations",
         [] {
             ParameterInfo p("Opacity", "opacity", "0", "100");
             p.keyframes.emplace_back(3);
             // These interpolations are written because a keyframe exists; the third case shows
             // interpolations are dropped when the parameter has only values.
             p.interpolations = {"linear", "bezier"};
             return p;
         },
         Lines({"<parameter>", "\t<parameterid>opacity</parameterid>", "\t<name>Opacity</name>",
                "\t<valuemin>0</valuemin>", "\t<valuemax>100</valuemax>", "\t<keyframe>",
                "\t\t<when>3</when>", "\t</keyframe>", "\t<interpolation>", "\t\t<name>linear</name>",
                "\t</interpolation>", "\t<interpolation>", "\t\t<name>bezier</name>",
                "\t</interpolation>", "</parameter>"})},
        {"values only: no interpolation; value lists before values; raw and escaped",
         [] {
             ParameterInfo p("Mode", "mode");
             p.interpolations = {"linear"};
             // Value-list entry names are escaped on output: "A&B" is written as "A&amp;B".
             p.valuelists.push_back({ValueEntryInfo("A&B", 1)});
             // AddValue escapes its text ("a&lt;b" in the output), while AddRawValue below writes
             // "<b>" exactly as given.
             p.AddValue("a<b");
             p.AddRawValue("<b>");
             return p;
         },
         Lines({"<parameter>", "\t<parameterid>mode</parameterid>", "\t<name>Mode</name>",
                "\t<valuelist>", "\t\t<valueentry>", "\t\t\t<name>A&amp;B</name>",
                "\t\t\t<value>1</value>", "\t\t</valueentry>", "\t</valuelist>",
                "\t<value>a&lt;b</value>", "\t<value><b></value>", "</parameter>"})},
    };
    for (const auto& c : cases) {
        const ParameterInfo parameter = c.make();
        // Capture returns everything WriteParameter wrote; the label names the failing case in the
        // test output.
        EXPECT_EQ(Capture([&] { WriteParameter(parameter); }), c.expected) << c.label;
    }
}

// Keyframes stored out of time order (as transitions.aaf stores its track pan: 12, 11, 0, 68, 69, 117,
// 116) are written rising in time; two at one time keep the order they were made in.
TEST(ParameterInfo, KeyframesAreWrittenByTime)
{
    ParameterInfo p("pan", "Pan");
    // Two keyframes share time 11, "b" made before "h", to show that equal times keep the order
    // they were made in.
    for (const auto& [when, value] : std::vector<std::pair<int, const char*>>{
             {12, "a"}, {11, "b"}, {0, "c"}, {68, "d"}, {69, "e"}, {117, "f"}, {116, "g"}, {11, "h"}}) {
        p.keyframes.emplace_back(when);
        p.keyframes.back().values.emplace_back(value);
    }
    const std::string written = Capture([&] { WriteParameter(p); });
    std::string pairs;
    // Pairs each <when> with the text of the next <value> after it; 6 and 7 are the lengths of
    // "<when>" and "<value>", so "<when>11</when>" yields "11".
    for (std::size_t at = written.find("<when>"); at != std::string::npos; at = written.find("<when>", at + 1)) {
        const std::size_t when = at + 6;
        const std::size_t value = written.find("<value>", when) + 7;
        pairs.append(" ").append(written.substr(when, written.find('<', when) - when)).append("=").append(
            written.substr(value, written.find('<', value) - value));
    }
    EXPECT_EQ(pairs, " 0=c 11=b 11=h 12=a 68=d 69=e 116=g 117=f");
    // The parameter itself keeps the order it was given.
    EXPECT_EQ(p.keyframes.front().when, 12);
}

TEST(ParameterInfo, ValueOperations)
{
    ParameterInfo p;
    // A range alone counts as neither a value nor a keyframe, as the next check shows.
    p.SetNameIdAndRange("Scale", "scale", "0", "1000");
    EXPECT_EQ(p.valuemax, "1000");
    EXPECT_FALSE(p.HasValuesOrKeyframes());
    // AddDefaultValue adds a non-raw value only while the parameter has neither values nor
    // keyframes, so the second call changes nothing.
    p.AddDefaultValue("100");
    p.AddDefaultValue("200");  // ignored: there is a value now
    ASSERT_EQ(p.values.size(), 1u);
    EXPECT_EQ(p.values[0].text, "100");
    EXPECT_FALSE(p.values[0].raw);

    ParameterInfo keyed;
    keyed.keyframes.emplace_back(1);
    // A keyframe also blocks the default value, leaving values empty.
    keyed.AddDefaultValue("100");
    EXPECT_TRUE(keyed.values.empty());
    // The pairs arrive in ascending time order (-2, 10, 30) and go after the keyframe already
    // present, which stays first: the list becomes 1, -2, 10, 30.
    keyed.AppendKeyframes({{30, KeyframeInfo(30)}, {-2, KeyframeInfo(-2)}, {10, KeyframeInfo(10)}});
    ASSERT_EQ(keyed.keyframes.size(), 4u);
    EXPECT_EQ(keyed.keyframes[1].when, -2);
    EXPECT_EQ(keyed.keyframes[3].when, 30);
}

TEST(ParameterInfo, MakeInputParameterName)
{
    // Only the point X and Y value types add "_X" or "_Y"; the double and no-data types give
    // "input_" plus the bare name.
    const struct {
        int type;
        const char* expected;
    } cases[] = {
        {FCPValuePointX, "input_Center_X"}, {FCPValuePointY, "input_Center_Y"},
        {FCPValueDouble, "input_Center"},   {FCPValueNoData, "input_Center"},
    };
    for (const auto& c : cases) {
        FCPParameterSpec spec;
        spec.name = "Center";
        spec.valueType = c.type;
        EXPECT_EQ(MakeInputParameterName(spec), c.expected);
    }
}
