// The compound-file reader: header checks, both sector sizes, FAT, DIFAT, mini stream, the
// directory walk, and every kind of damage taking an error path.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "aafsdk/cfb/CompoundFile.h"
#include "aafsdk/fixture/CompoundFileWriter.h"
#include "support/TestSupport.h"

namespace {

using aafsdk::AafResult;
using aafsdk::CfbEntryType;
using aafsdk::CompoundFile;
using aafsdk::fixture::CfbImage;
using aafsdk::fixture::CfbNode;
using aafsdk::fixture::CfbOptions;
using aafsdk::fixture::DirField;

// Written into a directory link, this value means no entry; it also marks lowest as not yet found.
constexpr std::uint32_t kNone = 0xffffffffu;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Without the i/251 term the bytes would repeat every 256, so two sectors swapped within a stream
// would read the same.
std::string Pattern(std::size_t size, unsigned seed)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 31 + seed * 7 + i / 251) & 0xff);
    return s;
}

// A storage with a small (mini-stream) stream, a large (FAT) stream and an empty one, and a stream
// at the root.
CfbNode SampleTree()
{
    CfbNode root = CfbNode::Storage("Root Entry");
    // These four clsid bytes come back in the text checked in the first test.
    CfbNode& storage = root.add(CfbNode::Storage("Header-2", {0x01, 0x01, 0x01, 0x0d}));
    storage.add(CfbNode::Stream("properties", Pattern(300, 1)));
    storage.add(CfbNode::Stream("big", Pattern(10000, 2)));
    storage.add(CfbNode::Stream("empty", ""));
    root.add(CfbNode::Stream("referenced properties", Pattern(59, 3)));
    return root;
}

// A shift of 9 gives 512-byte sectors and a shift of 12 gives 4096-byte sectors, checked below as
// major versions 3 and 4.
CfbImage Write(const CfbNode& root, unsigned shift = 9)
{
    CfbOptions options;
    options.sectorShift = shift;
    return aafsdk::fixture::WriteCompoundFile(root, options);
}

// The bytes are handed over as owned FileBytes; the status is stored even when no file comes back.
std::unique_ptr<CompoundFile> Open(const std::string& bytes, AafResult* result)
{
    std::unique_ptr<CompoundFile> file;
    *result = CompoundFile::Open(aafsdk::FileBytes::Own(Bytes(bytes)), &file);
    return file;
}

// Opens the file and reads every stream the directory reaches; the first failure, or success.
AafResult OpenAndReadAll(const std::string& bytes)
{
    AafResult result = 0;
    auto file = Open(bytes, &result);
    if (!file)
        return result;
    // Walks storages from the root entry, 0, with an explicit stack, pushing storages rather than
    // recursing into them and reading each stream it reaches.
    std::vector<std::uint32_t> pending{0};
    while (!pending.empty()) {
        const std::uint32_t storage = pending.back();
        pending.pop_back();
        for (std::uint32_t child : file->entry(storage).children) {
            if (file->entry(child).type == CfbEntryType::Storage) {
                pending.push_back(child);
                continue;
            }
            std::vector<std::uint8_t> content, scratch;
            std::span<const std::uint8_t> view;
            // The read's status is kept for the return, so a damaged stream reports its own
            // status.
            result = file->ReadStream(child, &content);
            // The view without a copy fails where the read does, and holds the same bytes otherwise.
            EXPECT_EQ(file->ViewStream(child, &scratch, &view), result);
            if (!aafsdk::Succeeded(result))
                return result;
            // A read that succeeds with the wrong length counts as a read failure.
            if (content.size() != file->entry(child).size)
                return aafsdk::kResultReadFailure;
            EXPECT_TRUE(std::equal(content.begin(), content.end(), view.begin(), view.end()));
        }
    }
    return aafsdk::kResultSuccess;
}

// Finds a named child of storage and reads it whole; a missing child or a failed read fails the
// test.
std::string Read(const CompoundFile& file, std::uint32_t storage, std::u16string_view name)
{
    const std::uint32_t id = file.FindChild(storage, name);
    EXPECT_NE(id, aafsdk::kNoEntry);
    std::vector<std::uint8_t> content;
    EXPECT_EQ(file.ReadStream(id, &content), aafsdk::kResultSuccess);
    return {content.begin(), content.end()};
}

TEST(Cfb, BothSectorSizesReadTheSameTree)
{
    // The same tree is written with each sector size and must read back the same.
    for (unsigned shift : {9u, 12u}) {
        SCOPED_TRACE(shift);
        AafResult result = 0;
        const auto file = Open(Write(SampleTree(), shift).bytes, &result);
        ASSERT_EQ(result, aafsdk::kResultSuccess);
        EXPECT_EQ(file->sectorSize(), 1u << shift);
        EXPECT_EQ(file->majorVersion(), shift == 9 ? 3 : 4);
        // Children come in tree order: shorter names first.
        ASSERT_EQ(file->entry(0).children.size(), 2u);
        const std::uint32_t header = file->entry(0).children[0];
        EXPECT_EQ(file->entry(header).name, u"Header-2");
        EXPECT_EQ(file->entry(header).type, CfbEntryType::Storage);
        // The clsid bytes 01 01 01 0d read as little-endian Data1 give 0d010101.
        EXPECT_EQ(file->entry(header).clsid.ToString(), "0d010101-0000-0000-0000-000000000000");
        std::vector<std::u16string> names;
        for (std::uint32_t child : file->entry(header).children)
            names.emplace_back(file->entry(child).name);
        // The names have three, five and ten units, so tree order puts them in this order.
        EXPECT_EQ(names, (std::vector<std::u16string>{u"big", u"empty", u"properties"}));
        EXPECT_EQ(Read(*file, header, u"properties"), Pattern(300, 1));
        EXPECT_EQ(Read(*file, header, u"big"), Pattern(10000, 2));
        EXPECT_EQ(Read(*file, header, u"empty"), "");
        EXPECT_EQ(Read(*file, 0, u"referenced properties"), Pattern(59, 3));
        // Look-up matches units exactly, so "Properties" is not found.
        EXPECT_EQ(file->FindChild(header, u"Properties"), aafsdk::kNoEntry);
    }
}

TEST(Cfb, FatBeyondTheHeaderIsReadThroughDifatSectors)
{
    // 512-byte sectors: 109 FAT sectors cover 6.8 MiB, so an 8 MiB stream needs DIFAT sectors.
    CfbNode root = CfbNode::Storage("Root Entry");
    root.add(CfbNode::Stream("essence", Pattern(8u << 20, 4)));
    const CfbImage image = Write(root, 9);
    // The writer must have needed DIFAT sectors, or the test would show nothing about them.
    ASSERT_FALSE(image.layout.difatSectors.empty());
    AafResult result = 0;
    const auto file = Open(image.bytes, &result);
    ASSERT_EQ(result, aafsdk::kResultSuccess);
    EXPECT_EQ(Read(*file, 0, u"essence"), Pattern(8u << 20, 4));
}

TEST(Cfb, HundredThousandChildrenOfOneStorage)
{
    constexpr std::uint32_t kChildren = 100000;
    CfbNode root = CfbNode::Storage("Root Entry");
    CfbNode& mobs = root.add(CfbNode::Storage("Mobs-1901"));
    for (std::uint32_t i = 0; i < kChildren; ++i)
        mobs.add(CfbNode::Stream(std::string(1, 'm').append(std::to_string(i)), i % 1000 == 0 ? "x" : ""));
    CfbImage image = Write(root, 12);
    const std::uint32_t storage = image.layout.find("/Mobs-1901");
    // The balanced tree's child link, kept to show that the chain's head is a different entry.
    const std::uint32_t first = image.layout.entries[storage].child;

    // Also as a degenerate tree, every child the right sibling of the one before, in the writer's
    // (sorted) order: a walk that recursed along sibling links would go 100,000 deep.
    CfbImage chain = image;
    // The first entry under /Mobs-1901/ is lowest, and the entries from there on are taken to be
    // numbered in turn.
    std::uint32_t lowest = kNone;
    for (std::uint32_t e = 0; e < chain.layout.entries.size(); ++e)
        if (chain.layout.path(e).rfind("/Mobs-1901/", 0) == 0 && lowest == kNone)
            lowest = e;
    for (std::uint32_t i = 0; i < kChildren; ++i) {
        // Each entry loses its left link and points right to the next one, and the last points to
        // none.
        chain.setDirectory(lowest + i, DirField::Left, kNone);
        chain.setDirectory(lowest + i, DirField::Right, i + 1 < kChildren ? lowest + i + 1 : kNone);
    }
    // The storage's child becomes the head of the chain.
    chain.setDirectory(storage, DirField::Child, lowest);
    ASSERT_NE(first, lowest);

    for (const CfbImage* each : {&image, &chain}) {
        AafResult result = 0;
        const auto file = Open(each->bytes, &result);
        ASSERT_EQ(result, aafsdk::kResultSuccess);
        const std::uint32_t id = file->FindChild(0, u"Mobs-1901");
        // Both shapes must give all 100,000 children, sorted, with their contents and their
        // parent.
        ASSERT_EQ(file->entry(id).children.size(), kChildren);
        EXPECT_EQ(file->entry(file->entry(id).children.front()).name, u"m0");  // shorter names first
        EXPECT_EQ(Read(*file, id, u"m99000"), "x");
        EXPECT_EQ(file->entry(file->FindChild(id, u"m12345")).parent, id);
    }
}

// One corruption of a good image, named for the trace, together with the status OpenAndReadAll
// must return for it.
struct Damage {
    const char* what;
    std::function<void(CfbImage&)> apply;
    AafResult expected;
};

TEST(Cfb, DamageTakesAnErrorPath)
{
    const auto entry = [](const CfbImage& image, const char* path) { return image.layout.find(path); };
    // Faults in the header are caught at open and give kResultNotAafFile. Faults in the FAT, the
    // directory or a chain give kResultReadFailure, either at open or at the first read.
    const Damage cases[] = {
        {"empty file", [](CfbImage& f) { f.truncate(0); }, aafsdk::kResultNotAafFile},
        {"shorter than a header", [](CfbImage& f) { f.truncate(300); }, aafsdk::kResultNotAafFile},
        {"signature", [](CfbImage& f) { f.setU8(7, 0xe0); }, aafsdk::kResultNotAafFile},
        {"byte-order mark", [](CfbImage& f) { f.setU16(0x1c, 0xfeff); }, aafsdk::kResultNotAafFile},
        {"sector shift", [](CfbImage& f) { f.setU16(0x1e, 10); }, aafsdk::kResultNotAafFile},
        {"shift against version", [](CfbImage& f) { f.setU16(0x1a, 4); }, aafsdk::kResultNotAafFile},
        {"mini sector shift", [](CfbImage& f) { f.setU16(0x20, 7); }, aafsdk::kResultNotAafFile},
        {"mini-stream cutoff", [](CfbImage& f) { f.setU32(0x38, 2048); }, aafsdk::kResultNotAafFile},
        {"more FAT sectors than the file", [](CfbImage& f) { f.setU32(0x2c, 1000000); }, aafsdk::kResultReadFailure},
        {"FAT sector out of range", [](CfbImage& f) { f.setU32(0x4c, 0x00ffffff); }, aafsdk::kResultReadFailure},
        {"FAT sector a marker", [](CfbImage& f) { f.setU32(0x4c, 0xfffffffe); }, aafsdk::kResultReadFailure},
        {"directory start out of range", [](CfbImage& f) { f.setU32(0x30, 0x00ffffff); }, aafsdk::kResultReadFailure},
        {"directory chain cycle",
         [](CfbImage& f) { f.setFat(f.layout.directorySectors.back(), f.layout.directorySectors.front()); },
         aafsdk::kResultReadFailure},
        {"directory ends in a sector the file cuts short",
         [](CfbImage& f) {
             // The second-last 512-byte sector is linked after the directory's last one and marked
             // as the chain's end. Half a sector is then cut off the file, so the directory ends
             // in a sector the file holds only in part.
             const auto last = static_cast<std::uint32_t>(f.bytes.size() / 512 - 2);
             f.setFat(f.layout.directorySectors.back(), last);
             f.setFat(last, 0xfffffffe);
             f.truncate(f.bytes.size() - 256);
         },
         aafsdk::kResultReadFailure},
        {"directory in the FAT's sector", [](CfbImage& f) { f.setU32(0x30, f.layout.fatSectors.front()); },
         aafsdk::kResultReadFailure},
        {"sibling cycle", [&](CfbImage& f) { f.setDirectory(entry(f, "/Header-2/big"), DirField::Left, entry(f, "/Header-2/big")); },
         aafsdk::kResultReadFailure},
        {"child back to the root", [&](CfbImage& f) { f.setDirectory(entry(f, "/Header-2"), DirField::Child, 0); },
         aafsdk::kResultReadFailure},
        {"two parents for one entry",
         [&](CfbImage& f) { f.setDirectory(entry(f, "/referenced properties"), DirField::Right, entry(f, "/Header-2/big")); },
         aafsdk::kResultReadFailure},
        {"sibling out of range", [&](CfbImage& f) { f.setDirectory(entry(f, "/Header-2/big"), DirField::Right, 5000); },
         aafsdk::kResultReadFailure},
        {"stream longer than the file",
         [&](CfbImage& f) { f.setDirectory(entry(f, "/Header-2/big"), DirField::SizeLow, 0x7fffffff); },
         aafsdk::kResultReadFailure},
        {"mini stream longer than the mini stream",
         [&](CfbImage& f) { f.setDirectory(entry(f, "/Header-2/properties"), DirField::SizeLow, 4000); },
         aafsdk::kResultReadFailure},
        {"stream chain cycle",
         [&](CfbImage& f) {
             // The last sector of big's chain links back to its first.
             const auto& chain = f.layout.entries[entry(f, "/Header-2/big")].chain;
             f.setFat(chain.back(), chain.front());
         },
         aafsdk::kResultReadFailure},
        {"stream chain short",
         [&](CfbImage& f) { f.setFat(f.layout.entries[entry(f, "/Header-2/big")].chain[5], 0xfffffffe); },
         aafsdk::kResultReadFailure},
        {"stream chain out of range",
         [&](CfbImage& f) { f.setFat(f.layout.entries[entry(f, "/Header-2/big")].chain[5], 0x00ffffff); },
         aafsdk::kResultReadFailure},
        {"stream start out of range",
         [&](CfbImage& f) { f.setDirectory(entry(f, "/Header-2/big"), DirField::StartSector, 0x00ffffff); },
         aafsdk::kResultReadFailure},
        {"mini chain cycle",
         [&](CfbImage& f) {
             const auto& chain = f.layout.entries[entry(f, "/Header-2/properties")].chain;
             f.setMiniFat(chain.back(), chain.front());
         },
         aafsdk::kResultReadFailure},
        {"mini start out of range",
         [&](CfbImage& f) { f.setDirectory(entry(f, "/Header-2/properties"), DirField::StartSector, 0x00ffffff); },
         aafsdk::kResultReadFailure},
        {"two streams share sectors",
         [&](CfbImage& f) {
             // The start of referenced properties is pointed at the first mini sector of
             // properties, so both streams claim it.
             f.setDirectory(entry(f, "/referenced properties"), DirField::StartSector,
                            f.layout.entries[entry(f, "/Header-2/properties")].chain.front());
         },
         aafsdk::kResultReadFailure},
        {"mini stream chain cycle",
         [&](CfbImage& f) { f.setFat(f.layout.miniStreamSectors.front(), f.layout.miniStreamSectors.front()); },
         aafsdk::kResultReadFailure},
        {"root not a root entry", [](CfbImage& f) { f.setDirectory(0, DirField::Type, 1); }, aafsdk::kResultReadFailure},
        {"truncated in the middle", [](CfbImage& f) { f.truncate(f.bytes.size() / 2); }, aafsdk::kResultReadFailure},
    };
    // The undamaged image must read in full, so each failure below comes from its own damage.
    const CfbImage good = Write(SampleTree(), 9);
    ASSERT_EQ(OpenAndReadAll(good.bytes), aafsdk::kResultSuccess);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy of the good image.
        CfbImage damaged = good;
        c.apply(damaged);
        EXPECT_EQ(OpenAndReadAll(damaged.bytes), c.expected);
    }
}

TEST(Cfb, EntryWithABadNameIsLeftOut)
{
    // Name lengths in bytes that are odd, that leave out big's terminator (3 units and a NUL are 8
    // bytes), that exceed the 64-byte field, or that are zero.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"odd byte count", 7}, {"no terminator counted", 6}, {"longer than the field", 66}, {"empty", 0}};
    for (const auto& [what, length] : cases) {
        SCOPED_TRACE(what);
        CfbImage image = Write(SampleTree(), 12);
        image.setDirectory(image.layout.find("/Header-2/big"), DirField::NameLength, length);
        AafResult result = 0;
        const auto file = Open(image.bytes, &result);
        ASSERT_EQ(result, aafsdk::kResultSuccess);
        const std::uint32_t header = file->FindChild(0, u"Header-2");
        EXPECT_EQ(file->FindChild(header, u"big"), aafsdk::kNoEntry);
        EXPECT_EQ(Read(*file, header, u"properties"), Pattern(300, 1));  // its siblings remain
    }
}

// Only the counted terminator may be NUL: a NUL unit anywhere before it (first, in a whole group of
// four units, in the units left over, last) leaves the entry out; the names around it stay.
TEST(Cfb, EntryWithANulInItsNameIsLeftOut)
{
    // 18 and 31 units; the longer name and its terminator fill the whole 32-unit field.
    const std::u16string names[] = {u"a-long-stream-name", u"thirty-one-units-in-this-name--"};
    for (const std::u16string& name : names) {
        CfbNode root = SampleTree();
        root.children.front().add(CfbNode::Stream(aafsdk::Utf16ToUtf8(name), Pattern(20, 4)));
        const CfbImage good = Write(root);
        const std::string path = "/Header-2/" + aafsdk::Utf16ToUtf8(name);
        // The last position, name.size(), is the terminator itself; nothing is written there, so
        // the entry must still be found.
        for (const std::size_t at : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{7}, name.size() - 2,
                                     name.size() - 1, name.size()}) {
            SCOPED_TRACE(aafsdk::Utf16ToUtf8(name) + " " + std::to_string(at));
            CfbImage image = good;
            // The name starts at the entry's first byte, at two bytes per unit.
            if (at < name.size())
                image.setU16(image.entryOffset(image.layout.find(path)) + 2 * at, 0);
            AafResult result = 0;
            const auto file = Open(image.bytes, &result);
            ASSERT_EQ(result, aafsdk::kResultSuccess);
            const std::uint32_t header = file->FindChild(0, u"Header-2");
            EXPECT_EQ(file->FindChild(header, name) == aafsdk::kNoEntry, at < name.size());
            EXPECT_EQ(Read(*file, header, u"big"), Pattern(10000, 2));
        }
    }
}

// A hinted look-up finds what the plain one does, whatever the order of the names and the hint.
TEST(Cfb, HintedChildLookUpFindsWhatThePlainOneDoes)
{
    CfbNode root = SampleTree();
    CfbNode& storage = root.children.front();
    std::vector<std::u16string> names;
    // Each key that leaves 3 when divided by 7 steps by 2, so keys 4, 11, 18, 25, 32 and 39 are
    // missing.
    for (unsigned key = 0; key < 40; key += key % 7 == 3 ? 2 : 1) {  // some keys missing
        char name[16];
        // %x writes the keys in hex, so from 10 on they use the letters a to f.
        std::snprintf(name, sizeof name, "E{%x}", key);
        storage.add(CfbNode::Stream(name, Pattern(8, 5)));
    }
    // Names for keys 0 to 41 include the missing keys and two past the end, so misses are mixed
    // among hits.
    for (unsigned key = 0; key < 42; ++key) {
        char name[16];
        std::snprintf(name, sizeof name, "E{%x}", key);
        names.push_back(std::u16string(name, name + std::strlen(name)));
    }
    storage.add(CfbNode::Stream("E index", Pattern(8, 6)));
    AafResult result = 0;
    const auto file = Open(Write(root).bytes, &result);
    ASSERT_EQ(result, aafsdk::kResultSuccess);
    const std::uint32_t header = file->FindChild(0, u"Header-2");
    std::vector<std::u16string> reversed(names.rbegin(), names.rend());
    std::vector<std::u16string> mixed = names;
    // A sibling from outside this family, a missing name, "E index" and a repeat of E{3} are put
    // in the middle.
    mixed.insert(mixed.begin() + 10, {u"big", u"nothing", u"E index", u"E{3}"});
    for (const auto* order : {&names, &reversed, &mixed}) {
        // The hint starts at the beginning, inside the child range, past the child count and at
        // SIZE_MAX, and every start must work.
        for (const std::size_t start : {std::size_t{0}, std::size_t{5}, std::size_t{1000}, SIZE_MAX}) {
            // One hint is carried from each look-up to the next, as it would be when reading names
            // in turn.
            std::size_t hint = start;
            for (const std::u16string& name : *order) {
                SCOPED_TRACE(aafsdk::Utf16ToUtf8(name) + " from " + std::to_string(start));
                EXPECT_EQ(file->FindChild(header, name, &hint), file->FindChild(header, name));
            }
        }
    }
    std::size_t hint = 0;
    // A storage id out of range gives kNoEntry with a hint too.
    EXPECT_EQ(file->FindChild(0xffffu, u"big", &hint), aafsdk::kNoEntry);
}

TEST(Cfb, StreamsOfTheSameNameInManyStoragesKeepTheirNames)
{
    // Names that repeat from storage to storage, more different ones than are shared at a time,
    // in an order that makes them come back after others.
    CfbNode root = CfbNode::Storage("Root Entry");
    // There are 12 storages of 11 streams each. Because 7 and 11 share no factor, (n*7+s) mod 11
    // gives every storage all eleven names, each storage in its own order.
    for (int s = 0; s < 12; ++s) {
        CfbNode& storage = root.add(CfbNode::Storage(std::string("S").append(std::to_string(s))));
        for (int n = 0; n < 11; ++n)
            storage.add(CfbNode::Stream(std::string("stream ").append(std::to_string((n * 7 + s) % 11)), Pattern(10 + n, n)));
    }
    AafResult result = 0;
    const auto file = Open(Write(root).bytes, &result);
    ASSERT_EQ(result, aafsdk::kResultSuccess);
    for (int s = 0; s < 12; ++s) {
        const std::uint32_t storage = file->FindChild(0, aafsdk::Utf8ToUtf16(std::string("S").append(std::to_string(s))));
        ASSERT_NE(storage, aafsdk::kNoEntry);
        ASSERT_EQ(file->entry(storage).children.size(), 11u);
        for (int n = 0; n < 11; ++n) {
            const std::string name = std::string("stream ").append(std::to_string((n * 7 + s) % 11));
            SCOPED_TRACE(name);
            EXPECT_EQ(Read(*file, storage, aafsdk::Utf8ToUtf16(name)), Pattern(10 + n, n));
        }
        // Every child's parent is the storage it was found in.
        for (std::uint32_t child : file->entry(storage).children)
            EXPECT_EQ(file->entry(child).parent, storage);
    }
}

TEST(Cfb, ManyChildrenWhoseTreeOrderIsNotTheLookUpOrderAreAllFound)
{
    // The tree orders letters of either case alike; look-ups order them by their units. Enough
    // children that they are sorted, not only checked.
    CfbNode root = CfbNode::Storage("Root Entry");
    CfbNode& storage = root.add(CfbNode::Storage("S"));
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        // Forty names such as a3x, a3Y, B3y and B3X, differing in case where tree order ignores
        // it.
        names.push_back(std::string("a").append(std::to_string(i % 10)).append(i < 10 ? "x" : "Y"));
        names.push_back(std::string("B").append(std::to_string(i % 10)).append(i < 10 ? "y" : "X"));
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        storage.add(CfbNode::Stream(names[i], Pattern(5, static_cast<unsigned>(i))));
    AafResult result = 0;
    const auto file = Open(Write(root).bytes, &result);
    ASSERT_EQ(result, aafsdk::kResultSuccess);
    const std::uint32_t s = file->FindChild(0, u"S");
    ASSERT_EQ(file->entry(s).children.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Read(*file, s, aafsdk::Utf8ToUtf16(names[i])), Pattern(5, static_cast<unsigned>(i))) << names[i];
    // An upper-case A does not find the lower-case a child.
    EXPECT_EQ(file->FindChild(s, u"A0x"), aafsdk::kNoEntry);
}

TEST(Cfb, MappedFileAndMissingFile)
{
    testsupport::TempDir dir;
    std::unique_ptr<aafsdk::FileBytes> bytes;
    for (unsigned shift : {9u, 12u}) {
        SCOPED_TRACE(shift);
        testsupport::WriteFile(dir / "a.aaf", Write(SampleTree(), shift).bytes);
        // Map takes the bytes from the file on disk; they then move into the CompoundFile.
        ASSERT_EQ(aafsdk::FileBytes::Map(dir / "a.aaf", &bytes), aafsdk::kResultSuccess);
        std::unique_ptr<CompoundFile> file;
        ASSERT_EQ(CompoundFile::Open(std::move(bytes), &file), aafsdk::kResultSuccess);
        const std::uint32_t header = file->FindChild(0, u"Header-2");
        EXPECT_EQ(Read(*file, header, u"big"), Pattern(10000, 2));
        // The directory's pages may leave memory; what is read from them afterwards is the same.
        file->ReleaseDirectory();
        EXPECT_EQ(file->entry(header).clsid.ToString(), "0d010101-0000-0000-0000-000000000000");
        EXPECT_EQ(Read(*file, header, u"big"), Pattern(10000, 2));
    }

    // A missing path gives kResultFileNotFound and a directory gives kResultNotReadable.
    EXPECT_EQ(aafsdk::FileBytes::Map(dir / "none.aaf", &bytes), aafsdk::kResultFileNotFound);
    EXPECT_EQ(aafsdk::FileBytes::Map(dir.path(), &bytes), aafsdk::kResultNotReadable);
    // A FIFO is opened without waiting for a writer, then refused like any file that is not regular.
    ASSERT_EQ(::mkfifo((dir / "fifo.aaf").c_str(), 0600), 0);
    EXPECT_EQ(aafsdk::FileBytes::Map(dir / "fifo.aaf", &bytes), aafsdk::kResultNotReadable);
}

TEST(Cfb, Utf16ToUtf8)
{
    // The astral character becomes four bytes, and a lone high surrogate becomes U+FFFD's three
    // bytes, followed by the x.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"Mobs-1901{10}", "Mobs-1901{10}"},
        {u"caf\u00e9", "caf\xc3\xa9"},
        {u"\u65e5\u672c", "\xe6\x97\xa5\xe6\x9c\xac"},
        {u"\U0001f3ac", "\xf0\x9f\x8e\xac"},
        {std::u16string(1, char16_t{0xd800}) + u"x", "\xef\xbf\xbdx"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(aafsdk::Utf16ToUtf8(in), out);
}

}  // namespace
