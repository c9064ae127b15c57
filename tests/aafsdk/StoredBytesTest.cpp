/*
 * Checks the value types that hold stored property data: StoredBytes, StoredList and
 * StoredProperty. StoredBytes is either a view over bytes it does not own or an owned buffer.
 * Copies of a view share the viewed bytes until an edit, which gives the edited copy its own
 * storage and leaves the viewed buffer unchanged. StoredList behaves like a vector and also
 * carries a collection's index fields. Each test builds its own values, so the tests share no
 * state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "aafsdk/stored/StoredBytes.h"
#include "aafsdk/stored/StoredList.h"
#include "aafsdk/stored/StoredGraph.h"

namespace {

using aafsdk::StoredBytes;
using aafsdk::StoredList;

TEST(StoredBytes, AViewReadsItsBytesInPlaceAndAnEditCopiesThemFirst)
{
    const std::vector<std::uint8_t> file{1, 2, 3, 4};
    // subspan(1, 2) selects {2, 3} starting at offset 1 of file, so the view's data() must be
    // file.data() + 1.
    StoredBytes view = StoredBytes::View(std::span(file).subspan(1, 2));
    EXPECT_EQ(view.data(), file.data() + 1);  // no copy
    EXPECT_EQ(view, (std::vector<std::uint8_t>{2, 3}));

    StoredBytes copy = view;
    EXPECT_EQ(copy.data(), view.data());  // a view's copy views the same bytes
    // push_back is an edit, so copy must first take its own storage before appending; the next
    // check sees this because the address no longer points into file.
    copy.push_back(9);
    EXPECT_NE(copy.data(), file.data() + 1);
    EXPECT_EQ(copy, (std::vector<std::uint8_t>{2, 3, 9}));
    EXPECT_EQ(file, (std::vector<std::uint8_t>{1, 2, 3, 4}));  // the viewed bytes are never changed
    EXPECT_EQ(view, (std::vector<std::uint8_t>{2, 3}));
}

TEST(StoredBytes, OwnedBytesCopyAndMoveAsValues)
{
    StoredBytes a = std::vector<std::uint8_t>{5, 6};
    StoredBytes b = a;
    // Edit() on an owned copy changes only b, so a still holds {5, 6}.
    b.Edit()[0] = 7;
    EXPECT_EQ(a, (std::vector<std::uint8_t>{5, 6}));
    EXPECT_EQ(b, (std::vector<std::uint8_t>{7, 6}));
    StoredBytes c = std::move(b);
    // A moved-from StoredBytes is expected to be empty, not in some unspecified state.
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(c, (std::vector<std::uint8_t>{7, 6}));
    // Assigning {} empties c. The insert then appends a's bytes {5, 6}, and pop_back drops the 6,
    // leaving {5}.
    c = {};
    EXPECT_TRUE(c.empty());
    c.insert(c.end(), a.begin(), a.end());
    c.pop_back();
    EXPECT_EQ(c, (std::vector<std::uint8_t>{5}));
    EXPECT_EQ(c, StoredBytes({5}));
    EXPECT_FALSE(c == a);
}

TEST(StoredList, GrowsCopiesAndErasesLikeAVector)
{
    StoredList<aafsdk::StrongElement> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    // The 100 pushes take the list through several growths. Element i has object i and localKey
    // 1000 + i, so the last key is 1099.
    for (std::uint32_t i = 0; i < 100; ++i) {
        aafsdk::StrongElement e;
        e.object = i;
        e.localKey = 1000 + i;
        list.push_back(e);
    }
    ASSERT_EQ(list.size(), 100u);
    // The copy is taken before the erase and must keep all 100 elements, with copy[1].object still
    // 1.
    StoredList<aafsdk::StrongElement> copy = list;
    // Erasing index 1 shifts later elements down, so list[1] now holds object 2.
    list.erase(list.begin() + 1);
    ASSERT_EQ(list.size(), 99u);
    EXPECT_EQ(list[1].object, 2u);
    EXPECT_EQ(list.back().localKey, 1099u);
    EXPECT_EQ(copy.size(), 100u);
    EXPECT_EQ(copy[1].object, 1u);
    EXPECT_FALSE(copy == list);
    // After the erase the valid indexes are 0 to 98, so at(99) must throw rather than read past
    // the end.
    EXPECT_THROW((void)list.at(99), std::out_of_range);

    StoredList<aafsdk::WeakReference> weak;
    // resize fills the new slots with default-constructed records, whose key size is 0.
    weak.resize(3);
    EXPECT_EQ(weak.size(), 3u);
    EXPECT_EQ(weak[2].key.size, 0u);  // made as default records
    weak.clear();
    EXPECT_TRUE(weak.empty());
    EXPECT_TRUE(weak == StoredList<aafsdk::WeakReference>());
}

TEST(StoredList, KeepsItsFieldsThroughGrowthAndCopies)
{
    // A new StrongElements starts with default FormFields beside its elements.
    aafsdk::StrongElements list;
    EXPECT_EQ(list.fields(), aafsdk::FormFields{});
    // An empty collection's index fields are kept too.
    list.editFields().lastFreeKey = 7;
    list.editFields().keySize = 16;
    EXPECT_TRUE(list.empty());
    // Copying an empty collection must keep its fields, not only its elements.
    const aafsdk::StrongElements empty = list;
    EXPECT_EQ(empty.fields().lastFreeKey, 7u);
    for (std::uint32_t i = 0; i < 40; ++i)
        list.push_back({i, i, 1, {}});
    EXPECT_EQ(list.fields().lastFreeKey, 7u);
    EXPECT_EQ(list.fields().keySize, 16u);
    EXPECT_EQ(list.size(), 40u);
    list.clear();
    // clear removes the elements but keeps the fields, so list equals the empty copy with
    // lastFreeKey 7 and differs from a default StrongElements.
    EXPECT_TRUE(list == empty);
    EXPECT_FALSE(list == aafsdk::StrongElements());
}

TEST(StoredProperty, KeepsItsRecordCompact)
{
    // A file holds a dozen properties for every clip: their records are most of an open graph.
    EXPECT_LE(sizeof(aafsdk::StoredProperty), 40u);
}

}  // namespace
