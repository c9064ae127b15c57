// The title parser over picture streams made in code: the OS tag and header, the opcode walk, the
// long comments and each sub-record, and every way a damaged stream ends the parse.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/TitleParser.h"
#include "effects/TitleBytes.h"

namespace titletest {
namespace {

// What one parse leaves: the outcome, the items, the error text and the last Rect's width and
// height, copied out after Parse.
struct Parsed {
    TitleParseOutcome outcome;
    std::vector<TitleTextItem> items;
    std::string error;
    std::int32_t rectWidth = 0;
    std::int32_t rectHeight = 0;
};

// The parser reads one text per byte; the empty second argument is passed as is, and Parse runs
// once.
Parsed Parse(const std::vector<std::string>& texts)
{
    TitleParser parser(texts, {});
    const TitleParseOutcome outcome = parser.Parse();
    return {outcome, parser.items, parser.errorText, parser.rectWidth, parser.rectHeight};
}

// ByteTexts gives one text per byte, the list the damaged-byte test edits directly.
Parsed Parse(const Bytes& bytes) { return Parse(ByteTexts(bytes.data)); }

// One text box with the body given.
Parsed ParseBox(const Body& body, const std::string& os = "MAC") { return Parse(Title(os).TextBox(body).End()); }

TEST(TitleParser, OsTagDecidesTheHeader)
{
    struct Case {
        const char* name;
        Bytes bytes;
        TitleParseOutcome outcome;
        std::size_t items;
    };
    // The tag sits at offset 54, but the stream ends at 60, where a MAC title's first opcode would
    // start, so the parse fails with the OS message.
    Bytes short60;
    short60.Zeros(54).Text("MAC").Zeros(3);  // 60 bytes: too short for a "MAC" title
    Bytes noTag;
    noTag.Zeros(100);
    const Case cases[] = {
        {"MAC, first opcode at 60", Title("MAC").TextBox(Body()).End(), TitleParseOutcome::Finished, 1},
        {"WIN, first opcode at 72", Title("WIN").TextBox(Body()).End(), TitleParseOutcome::Finished, 1},
        {"MAC then end at once", Title("MAC").End(), TitleParseOutcome::Finished, 0},
        {"60 bytes", short60, TitleParseOutcome::Failed, 0},
        {"no tag", noTag, TitleParseOutcome::Failed, 0},
        {"nothing", Bytes(), TitleParseOutcome::Failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = Parse(c.bytes);
        EXPECT_EQ(p.outcome, c.outcome);
        EXPECT_EQ(p.items.size(), c.items);
        // Each failure here reports the OS-type message; the finished cases leave the error empty.
        EXPECT_EQ(p.error, c.outcome == TitleParseOutcome::Failed ? "Cannot determine the OS type for Title" : "");
    }
}

TEST(TitleParser, PageRecordsNameFontsAndTextRecordsMakeItems)
{
    Body page;
    // Id 21 is named twice, and id 9, used by the second box, never.
    page.FontNames({{21, "Helvetica"}, {3, "Times"}, {21, "Geneva"}}).Rect(1, 2, 3, 4);
    Body first, second;
    first.TextAndStyle({.text = "One", .fontId = 21});
    second.TextAndStyle({.text = "Two", .fontId = 9});
    // The seven-byte comment record between the boxes is skipped without making an item.
    const Parsed p = Parse(Title().Page(page).TextBox(first).Comment("Misc", Bytes().Zeros(7)).TextBox(second).End());
    ASSERT_EQ(p.outcome, TitleParseOutcome::Finished) << p.error;
    ASSERT_EQ(p.items.size(), 2u);
    EXPECT_EQ(p.items[0].text, "One");
    EXPECT_EQ(p.items[0].fontName, "Geneva");  // the later entry of an id wins
    EXPECT_EQ(p.items[1].fontName, "");        // an id no Page named
    // A Rect inside a Page record is skipped: the item keeps the default origin.
    EXPECT_EQ(p.items[0].originX, 0.0f);
}

TEST(TitleParser, ATextRecordWithoutSubRecordsKeepsTheDefaults)
{
    // An empty body still makes one item, every field at the parser's default.
    const Parsed p = ParseBox(Body());
    ASSERT_EQ(p.items.size(), 1u);
    const TitleTextItem& t = p.items[0];
    EXPECT_EQ(t.text, "TITLES NOT YET SUPPORTED");
    EXPECT_EQ(t.fontName, "Lucida Grande");
    EXPECT_EQ(t.fontSize, 36);
    EXPECT_EQ(t.style, 1);
    EXPECT_EQ(t.alignment, 2);
    EXPECT_EQ(t.red, 255.0);
    EXPECT_EQ(t.leading, 0);
}

TEST(TitleParser, RectPlacesTheOriginAndAlignMovesIt)
{
    struct Case {
        const char* name;
        Body body;
        float x, y;
        int width, height, alignment;
    };
    // Arguments are top, left, bottom, right. The values fit width right-left (400), height
    // bottom-top (200), originY (centre-243)/486 ((200-243)/486 = -0.0884774) and originX
    // (x-400)/800, x being the left edge, centre or right edge by alignment (200, 400, 600 give
    // -0.25, 0, 0.25). A bottom of 500 counts as 485. Align 0xFFFF, 0, 0xFFFE and 1 give 3, 1, 1,
    // 2; a later Rect recentres the origin but keeps the alignment.
    const Case cases[] = {
        {"rect", Body().Rect(100, 200, 300, 600), 0.0f, -0.0884774f, 400, 200, 2},
        {"bottom 500 is 485", Body().Rect(100, 200, 500, 600), 0.0f, 0.101852f, 400, 385, 2},
        {"top and left clamped", Body().Rect(900, 900, 900, 900), 0.499375f, 0.498971f, -1, -1, 2},
        {"right", Body().Rect(100, 200, 300, 600).Align(0xFFFF), 0.25f, -0.0884774f, 400, 200, 3},
        {"left", Body().Rect(100, 200, 300, 600).Align(0), -0.25f, -0.0884774f, 400, 200, 1},
        {"forced left", Body().Rect(100, 200, 300, 600).Align(0xFFFE), -0.25f, -0.0884774f, 400, 200, 1},
        {"centre", Body().Rect(100, 200, 300, 600).Align(1), 0.0f, -0.0884774f, 400, 200, 2},
        {"a later rect overwrites", Body().Rect(0, 0, 0, 0).Align(0xFFFF).Rect(100, 200, 300, 600), 0.0f,
         -0.0884774f, 400, 200, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = ParseBox(c.body);
        ASSERT_EQ(p.outcome, TitleParseOutcome::Finished) << p.error;
        EXPECT_NEAR(p.items[0].originX, c.x, 1e-5);
        EXPECT_NEAR(p.items[0].originY, c.y, 1e-5);
        EXPECT_EQ(p.rectWidth, c.width);
        EXPECT_EQ(p.rectHeight, c.height);
        EXPECT_EQ(p.items[0].alignment, c.alignment);
    }
}

TEST(TitleParser, FontRecordReadsTextStyleAndSize)
{
    // The record's text, face, size and style runs as stored; the rest of the record as Body::Font has it.
    // (Fonts are made in the loop: g++ 12 at -O2 wrongly finds an array of designated-initialised
    // fonts' strings uninitialised when they are destroyed.)
    struct Case {
        const char* name;
        std::string stored;
        unsigned face, storedSize, runs;
        std::string text;
        int style, size;
    };
    // Stored size 48 gives 36 and 10 gives 7, three quarters with the fraction dropped; face bits
    // 1, 2 and 3 raise style 1 to 2, 3 and 4; text is XML-escaped with CR as a character
    // reference, other control bytes dropped, and a zero byte ends it.
    const Case cases[] = {
        {"escaped, CR as a reference", "A<B\rC", 0, 48, 1, "A&lt;B&#13;C", 1, 36},
        {"cut at a zero byte, odd length padded", std::string("ab\0cd", 5), 0, 48, 1, "ab", 1, 36},
        {"bold", "Hi", 1, 10, 1, "Hi", 2, 7},
        {"italic", "Hi", 2, 48, 1, "Hi", 3, 36},
        {"bold italic, three style runs", "Hi", 3, 48, 3, "Hi", 4, 36},
        {"other controls dropped", "a\tb\nc\x7f", 0, 48, 1, "abc", 1, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body::Font font;
        font.text = c.stored;
        font.face = c.face;
        font.size = c.storedSize;
        font.runs = c.runs;
        // Every case expects Helvetica, the one name this Page gives, for a Font whose id is left
        // as Body::Font has it.
        const Parsed p = Parse(Title().Page(Body().FontNames({{21, "Helvetica"}})).TextBox(Body().TextAndStyle(font)).End());
        ASSERT_EQ(p.outcome, TitleParseOutcome::Finished) << p.error;
        EXPECT_EQ(p.items[0].text, c.text);
        EXPECT_EQ(p.items[0].style, c.style);
        EXPECT_EQ(p.items[0].fontSize, c.size);
        EXPECT_EQ(p.items[0].fontName, "Helvetica");
    }
}

TEST(TitleParser, TextIsTranscodedByTheTitlesSystem)
{
    // "Café" and a font name with an accent, in each system's character set.
    const std::string mac = "Caf\x8e", win = "Caf\xe9";
    // 0x8E in the Mac character set and 0xE9 in the Windows one are both é, and both come out as
    // its UTF-8 bytes; text is XML-escaped, plainText is not, and the font name is transcoded too.
    for (const auto& [os, text] : {std::pair{std::string("MAC"), mac}, std::pair{std::string("WIN"), win}}) {
        SCOPED_TRACE(os);
        const Parsed p = Parse(Title(os)
                                   .Page(Body().FontNames({{1, text}}))
                                   .TextBox(Body().TextAndStyle({.text = text + "&", .fontId = 1}))
                                   .End());
        ASSERT_EQ(p.outcome, TitleParseOutcome::Finished) << p.error;
        EXPECT_EQ(p.items[0].text, "Caf\xc3\xa9&amp;");
        EXPECT_EQ(p.items[0].plainText, "Caf\xc3\xa9&");
        EXPECT_EQ(p.items[0].fontName, "Caf\xc3\xa9");
    }
}

TEST(TitleParser, VerticalAdjustmentMovesToTheFirstBaselineWhenALineFits)
{
    struct Case {
        const char* name;
        unsigned top, bottom, lineHeight, ascent;
        double shift;  // originY minus the box centre's
    };
    const Case cases[] = {
        // H 48, P 48, Q 37: one line; ((0.5 - 1) * 48 + 11) / 486.
        {"one line", 205, 253, 48, 37, 13.0 / 486},
        // H 200, P 48, Q 37: 4 lines; ((2 - 1) * 50 + 11) / 486.
        {"four lines", 100, 300, 48, 37, -61.0 / 486},
        {"no line height", 100, 300, 0, 0, 0.0},
        {"ascent above the line height", 100, 300, 10, 11, 0.0},
        {"no whole line fits", 100, 120, 48, 37, 0.0},
        {"upside-down rect", 300, 100, 48, 37, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing the box without and then with the text record isolates the baseline move from
        // the box's own placement.
        const Parsed box = ParseBox(Body().Rect(c.top, 0, c.bottom, 0));
        const Parsed p = ParseBox(
            Body().Rect(c.top, 0, c.bottom, 0).TextAndStyle({.lineHeight = c.lineHeight, .ascent = c.ascent}));
        ASSERT_EQ(p.outcome, TitleParseOutcome::Finished) << p.error;
        EXPECT_NEAR(p.items[0].originY - box.items[0].originY, c.shift, 1e-6);
    }
}

TEST(TitleParser, LeadingIsASignedIntegerLimitedTo100)
{
    struct Case {
        Bytes value;
        int leading;
    };
    // The bytes are read as a big-endian signed integer of their length and clamped to -100..100:
    // 0xFF38 is -200, 0x7F is 127, eight bytes ending 0xFFFE are -2, and none give 0.
    const Case cases[] = {
        {Bytes().U8(0xFF).U8(0x38), -100},  // -200
        {Bytes().U8(0x00).U8(0x38), 56},
        {Bytes().U8(0xFB), -5},
        {Bytes().U8(0x7F), 100},
        {Bytes(), 0},
        {Bytes().U16(0xFFFF).U16(0xFFFF).U16(0xFFFF).U16(0xFFFE), -2},
        {Bytes().U16(0x7FFF).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.size());
        const Parsed p = ParseBox(Body().Leading(c.value));
        ASSERT_EQ(p.outcome, TitleParseOutcome::Finished) << p.error;
        EXPECT_EQ(p.items[0].leading, c.leading);
    }
}

TEST(TitleParser, ColorTakesTheHighByteOfEachChannel)
{
    // 0x80FF keeps only its high byte 0x80, 128, and 0x00FF gives 0.
    const Parsed p = ParseBox(Body().Color(0xFFFF, 0x80FF, 0x00FF));
    ASSERT_EQ(p.outcome, TitleParseOutcome::Finished) << p.error;
    EXPECT_EQ(p.items[0].red, 255.0);
    EXPECT_EQ(p.items[0].green, 128.0);
    EXPECT_EQ(p.items[0].blue, 0.0);
}

TEST(TitleParser, DamagedStreamsFailWithTheirMessageAndKeepTheItemsBefore)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
        std::size_t items;
    };
    const Body box = Body().Rect(1, 2, 3, 4);
    Body::Font noRuns;
    noRuns.runs = 0;
    // A declared comment length of 118, past the data, fails at the skip, while 17, below the
    // comment's fixed part, fails as unexpected text; record lengths other than Rect, Color and
    // Align expect fail with their own messages, as do Align 2, face 4 and a leading over eight
    // bytes.
    const Case cases[] = {
        {"unknown opcode", Title().TextBox(box).U16(0x0001), "Unexpected Title Text", 1},
        {"no end", Title().TextBox(box), "Byte size exceeds the end of vector", 1},
        {"cut inside a record", Title().TextBox(Body().U16(4).U16(8).U16(1)), "Byte size exceeds the end of vector", 1},
        {"skip past the data", Title().CommentOfLength("Misc", Bytes().Zeros(4), 118).End(), "SkipBytes exceeds the end of vector", 0},
        {"sub-record past the data", Title().TextBox(Body().U16(8).U16(100).Zeros(4)), "SkipBytes exceeds the end of vector", 1},
        {"body longer than the data", Title().CommentOfLength("Text", box, 5000), "Byte size exceeds the end of vector", 1},
        {"comment length below its fixed part", Title().CommentOfLength("Text", Bytes(), 17).End(), "Unexpected Title Text", 0},
        {"no style run", Title().TextBox(Body().TextAndStyle(noRuns)).End(), "Unexpected Title Text", 1},
        {"Rect length", Title().TextBox(Body().Record(4, Bytes().Zeros(6))).End(), "Unexpected byte value of length (Rect)", 1},
        {"Color length", Title().TextBox(Body().Record(5, Bytes().Zeros(8))).End(), "Unexpected byte value of length (Color)", 1},
        {"Align length", Title().TextBox(Body().Record(36, Bytes().Zeros(4))).End(), "Unexpected byte value for length (Align)", 1},
        {"Align value", Title().TextBox(Body().Align(2)).End(), "Unexpected byte value for alignment (Align)", 1},
        {"underline face", Title().TextBox(Body().TextAndStyle({.face = 4})).End(), "nexpected byte value for style (Font)", 1},
        {"leading of 9 bytes", Title().TextBox(Body().Leading(Bytes().Zeros(9))).End(), "Byte Size must be smaller or equal to 8", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = Parse(c.bytes);
        EXPECT_EQ(p.outcome, TitleParseOutcome::Failed);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.items.size(), c.items);
    }
}

TEST(TitleParser, ATextThatIsNoByteEndsTheParseWhereItIsRead)
{
    Title title;
    title.TextBox(Body().TextAndStyle({.text = "Kept"}));
    // The first box's size plus 8 lands in the second box's fixed part, a byte the parser reads.
    const std::size_t secondBox = title.size() + 8;  // inside the second box's fixed part
    title.TextBox(Body().Rect(1, 2, 3, 4)).End();
    struct Case {
        const char* name;
        std::size_t at;
        std::string text;
        TitleParseOutcome outcome;
        std::size_t items;
    };
    // Only bytes the parser reads matter: a text there that is not two hex digits gives InvalidHex
    // with earlier items kept and no error text, while bytes 0 and 10 are never read and the parse
    // finishes; upper-case digits are accepted.
    const Case cases[] = {
        {"in the second box", secondBox, "zz", TitleParseOutcome::InvalidHex, 1},
        {"a single digit", secondBox, "4", TitleParseOutcome::InvalidHex, 1},
        {"a third character", secondBox, "41x", TitleParseOutcome::InvalidHex, 1},
        {"at the OS tag", 54, "M", TitleParseOutcome::InvalidHex, 0},
        {"in the skipped header", 10, "??", TitleParseOutcome::Finished, 2},
        {"the first byte, never read", 0, "", TitleParseOutcome::Finished, 2},
        {"upper case digits", secondBox, "0A", TitleParseOutcome::Finished, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts = ByteTexts(title.data);
        // Each case edits a fresh copy, so only one byte's text differs.
        texts[c.at] = c.text;
        const Parsed p = Parse(texts);
        EXPECT_EQ(p.outcome, c.outcome);
        EXPECT_EQ(p.items.size(), c.items);
        EXPECT_EQ(p.error, "");
        if (!p.items.empty()) {
            EXPECT_EQ(p.items[0].text, "Kept");
        }
    }
}

}  // namespace
}  // namespace titletest
