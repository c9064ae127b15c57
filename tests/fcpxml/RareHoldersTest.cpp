/*
 * Tests four holder types through their public behaviour. RareMap and RareVector must read as
 * empty containers until something is inserted, and their copies must be independent.
 * SourceTrackList must keep tracks in order at every size from none to three, and copy deeply.
 * SharedText must act like a string while equal texts share one stored string. Each test fills a
 * holder, copies it, changes one side, then clears it and checks it is empty.
 */
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fcpxml/RareMap.h"
#include "fcpxml/RareVector.h"
#include "fcpxml/SharedText.h"
#include "fcpxml/SourceTrackList.h"

namespace {

TEST(RareMap, ReadsAsAnEmptyMapUntilAnEntryGoesInAndCopiesAreDeep)
{
    RareMap<int, std::string> map;
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.count(1), 0u);
    EXPECT_EQ(map.begin(), map.end());
    // On the empty map, at throws std::out_of_range, just as std::map::at does.
    EXPECT_THROW((void)map.at(1), std::out_of_range);
    EXPECT_TRUE(map.emplace(2, "two").second);
    // As with std::map, emplace on an existing key returns false and keeps the first value.
    EXPECT_FALSE(map.emplace(2, "again").second);  // the first one stays
    map[1] = "one";
    // RareMap converts to a const std::map reference, so it can be compared with a std::map
    // directly.
    const std::map<int, std::string>& read = map;
    EXPECT_EQ(read, (std::map<int, std::string>{{1, "one"}, {2, "two"}}));
    // The copy gets a third entry while the original must stay at two, which shows the copy is
    // deep.
    RareMap<int, std::string> copy = map;
    copy[3] = "three";
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(copy.at(3), "three");
    map = copy;
    EXPECT_EQ(map.map(), copy.map());
    // The moved-to map keeps all three entries.
    RareMap<int, std::string> moved = std::move(copy);
    EXPECT_EQ(moved.size(), 3u);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    // Assigning the cleared map empties the filled one.
    map = moved;
    EXPECT_TRUE(map.empty());
}

TEST(RareVector, ReadsAsAnEmptyListUntilAnElementGoesInAndCopiesAreDeep)
{
    RareVector<std::string> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
    // std::as_const makes this call the const overload of at, which must throw on the empty list.
    EXPECT_THROW((void)std::as_const(list).at(0), std::out_of_range);
    list.push_back("a");
    // emplace_back forwards its arguments to the string constructor, so (2, 'b') builds "bb".
    list.emplace_back(2, 'b');
    std::string c = "c";
    list.push_back(std::move(c));
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"a", "bb", "c"}));
    EXPECT_EQ(list.front(), "a");
    EXPECT_EQ(list.back(), "c");
    EXPECT_EQ(list[1], "bb");
    RareVector<std::string> copy = list;
    // Changing the copy through at must leave the original's first element "a".
    copy.at(0) = "changed";
    EXPECT_EQ(list.front(), "a");
    list = copy;
    EXPECT_EQ(list.front(), "changed");
    list.clear();
    EXPECT_TRUE(list.empty());
    copy = list;
    EXPECT_TRUE(copy.empty());
}

TEST(SourceTrackList, KeepsTracksInOrderWhereverTheyAreHeldAndCopiesAreDeep)
{
    const std::vector<SourceTrackInfo> tracks = {{2, 1}, {1, 2}, {1, 3}};
    // count runs from 0 to 3, so the list is tried empty and with one, two and three tracks.
    for (std::size_t count = 0; count <= tracks.size(); ++count) {
        SCOPED_TRACE(count);
        SourceTrackList list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(tracks[i]);
        EXPECT_EQ(list.size(), count);
        EXPECT_EQ(list.empty(), count == 0);
        const SourceTrackList copy = list;
        // assign replaces the list with one track after the copy was taken, so the copy must still
        // hold count tracks in the original order.
        list.assign(1, {2, 9});
        ASSERT_EQ(copy.size(), count);
        std::size_t i = 0;
        for (const SourceTrackInfo& track : copy) {
            EXPECT_EQ(track.mediatype, tracks[i].mediatype);
            EXPECT_EQ(track.trackindex, tracks[i].trackindex);
            ++i;
        }
        // i == count shows iteration visits every track exactly once.
        EXPECT_EQ(i, count);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].trackindex, 9);
        EXPECT_EQ(list.front().mediatype, 2);
        list.clear();
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.begin(), list.end());
    }
}

TEST(SharedText, HoldsTextLikeAStringAndEqualTextsShareOneCopy)
{
    const struct {
        const char* label;
        SharedText text;
        std::string expected;
    } cases[] = {
        {"default", SharedText(), ""},
        {"from a literal", SharedText("NTSC-601"), "NTSC-601"},
        {"from a string", SharedText(std::string(40, 'x')), std::string(40, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.text, c.expected);
        EXPECT_EQ(c.text.empty(), c.expected.empty());
        EXPECT_EQ(c.text.size(), c.expected.size());
        EXPECT_STREQ(c.text.c_str(), c.expected.c_str());
        std::ostringstream out;
        // operator<< writes the held text unchanged.
        out << c.text;
        EXPECT_EQ(out.str(), c.expected);
    }
    SharedText a("lower");
    SharedText b(std::string("lower"));
    // One text built from a literal and one from a std::string with equal contents return the same
    // str() object, so equal texts are stored once.
    EXPECT_EQ(&a.str(), &b.str());
    // Assigning new text to b must not change a, even though the two shared one string.
    b = "upper";
    EXPECT_EQ(a, "lower");
    EXPECT_EQ(b, std::string("upper"));
    a = b;
    EXPECT_EQ(a, b);
    a.clear();
    EXPECT_TRUE(a.empty());
}

}  // namespace
