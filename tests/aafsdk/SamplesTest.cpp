// Every real AAF file of the shared sample set reads into a graph that holds every storage of its
// directory, without damage, the same way on every read.

#include <algorithm>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "aafsdk/cfb/CompoundFile.h"
#include "aafsdk/stored/StoredGraph.h"
#include "support/TestSupport.h"

namespace {

using aafsdk::StoredForm;
using aafsdk::StoredGraph;
using AafResultPair = std::pair<aafsdk::AafResult, aafsdk::AafResult>;

// Tallies objects per class ID in an ordered map, so the tallies of two reads can be compared with
// == and a mismatch shows which class differs.
std::map<aafsdk::Auid, std::size_t> ClassCounts(const StoredGraph& graph)
{
    std::map<aafsdk::Auid, std::size_t> counts;
    for (const auto& object : graph.objects)
        ++counts[object.classId];
    return counts;
}

// Counts directory entries that are storages, the root entry included; streams are skipped. For
// example, a directory of a root, three storages and five streams gives 4, since each matching
// test adds a bool worth 1.
std::size_t Storages(const aafsdk::CompoundFile& file)
{
    std::size_t storages = 0;
    for (std::uint32_t id = 0; id < file.entryCount(); ++id)
        storages += file.entry(id).type == aafsdk::CfbEntryType::Storage || file.entry(id).type == aafsdk::CfbEntryType::Root;
    return storages;
}

TEST(Samples, EveryFileReadsWholeAndTheSameEveryTime)
{
    REQUIRE_SHARED_DIR();
    const auto files = testsupport::SampleFiles();
    ASSERT_EQ(files.size(), 82u);
    std::size_t objects = 0, weak = 0, unresolved = 0, dataStreams = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        // The same file is read twice into separate graphs so that the two results can be compared
        // for sameness across reads.
        std::unique_ptr<StoredGraph> graph, again;
        ASSERT_EQ(aafsdk::ReadStoredGraph(path, &graph), aafsdk::kResultSuccess);
        ASSERT_EQ(aafsdk::ReadStoredGraph(path, &again), aafsdk::kResultSuccess);
        // The message is only streamed when the check fails, so front() is reached only when
        // damage holds at least one entry.
        EXPECT_TRUE(graph->damage.empty()) << graph->damage.front().path;
        // Each storage, the root included, must yield exactly one object in the graph.
        EXPECT_EQ(graph->objects.size(), Storages(*graph->file()));
        // Class tallies are compared before full equality so that a failure names the differing
        // classes rather than just reporting unequal graphs.
        EXPECT_EQ(ClassCounts(*graph), ClassCounts(*again));
        EXPECT_TRUE(*graph == *again);
        EXPECT_FALSE(graph->referencedProperties.empty());
        const auto& root = graph->object(StoredGraph::root());
        ASSERT_NE(root.Find(0x0002), nullptr);
        // The root's property tagged 0x0002 must exist, and its first element must resolve to the
        // object at path /Header-2.
        EXPECT_EQ(graph->Path(root.Find(0x0002)->elements.at(0).object), "/Header-2");
        objects += graph->objects.size();
        for (const auto& object : graph->objects) {
            for (const auto& property : object.properties) {
                for (const auto& reference : property.weak) {
                    ++weak;
                    // A weak reference that resolves to kNoObject names no object in this graph
                    // and is counted as unresolved.
                    unresolved += graph->ResolveWeak(reference) == aafsdk::kNoObject;
                }
                if (property.form() == StoredForm::DataStream) {
                    ++dataStreams;
                    std::vector<std::uint8_t> bytes;
                    EXPECT_EQ(graph->ReadDataStream(property, &bytes), aafsdk::kResultSuccess);
                    // The bytes actually read must match the size the property declares for its
                    // stream.
                    EXPECT_EQ(bytes.size(), property.fields().streamSize);
                }
            }
        }
    }
    // Totals over the set: every storage is an object; weak references name existing objects but for
    // one baseline type that a Pro Tools file leaves out of its MetaDictionary.
    EXPECT_EQ(objects, 80234u);
    EXPECT_GT(weak, 20000u);
    EXPECT_EQ(unresolved, 1u) << "of " << weak;
    EXPECT_EQ(dataStreams, 7u);
}

TEST(Samples, EveryStreamViewsAsItReads)
{
    REQUIRE_SHARED_DIR();
    std::size_t inPlace = 0, copied = 0;
    for (const auto& path : testsupport::SampleFiles()) {
        SCOPED_TRACE(path.filename().string());
        std::unique_ptr<aafsdk::FileBytes> bytes;
        ASSERT_EQ(aafsdk::FileBytes::Map(path, &bytes), aafsdk::kResultSuccess);
        std::unique_ptr<aafsdk::CompoundFile> file;
        ASSERT_EQ(aafsdk::CompoundFile::Open(std::move(bytes), &file), aafsdk::kResultSuccess);
        const auto whole = file->fileBytes();
        std::vector<std::uint8_t> scratch;
        for (std::uint32_t id = 0; id < file->entryCount(); ++id) {
            if (file->entry(id).type != aafsdk::CfbEntryType::Stream)
                continue;
            std::vector<std::uint8_t> read;
            std::span<const std::uint8_t> view;
            // Both access paths run on every stream and must agree on the result code before their
            // contents are compared.
            const AafResultPair results{file->ReadStream(id, &read), file->ViewStream(id, &scratch, &view)};
            EXPECT_EQ(results.first, results.second) << id;
            if (!aafsdk::Succeeded(results.first))
                continue;
            EXPECT_TRUE(std::equal(read.begin(), read.end(), view.begin(), view.end())) << id;
            // An empty view has no bytes whose address could be placed, so it counts as neither in
            // place nor copied.
            if (view.empty())
                continue;
            // A view lying wholly within the file's own bytes counts as in place; any other view
            // counts as copied.
            const bool inFile = view.data() >= whole.data() && view.data() + view.size() <= whole.data() + whole.size();
            ++(inFile ? inPlace : copied);
        }
    }
    // Most streams lie in one stretch of their file; real files have some that do not.
    EXPECT_GT(inPlace, 10u * copied);
    // Requires at least one copied stream, so the copying path of ViewStream is exercised by real
    // files.
    EXPECT_GT(copied, 0u);
}

TEST(Samples, ObjectCountsOfSomeFiles)
{
    REQUIRE_SHARED_DIR();
    // Pairs a sample file name with its expected object count; new cases are added as further
    // rows.
    const std::pair<const char*, std::size_t> cases[] = {
        {"simple.aaf", 1243},
    };
    for (const auto& [name, count] : cases) {
        SCOPED_TRACE(name);
        std::unique_ptr<StoredGraph> graph;
        ASSERT_EQ(aafsdk::ReadStoredGraph(testsupport::SharedDir() / "aaf-samples" / name, &graph), aafsdk::kResultSuccess);
        EXPECT_EQ(graph->objects.size(), count);
    }
}

}  // namespace
