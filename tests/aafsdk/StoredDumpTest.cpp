// The dump tool prints the object tree and class counts of a file, the same on every run, shows
// whole byte arrays when asked, and fails with a message on a file it cannot read.

#include <cstdio>
#include <filesystem>
#include <string>

#include "aafsdk/fixture/AafFileBuilder.h"
#include "aafsdk/fixture/AafWriter.h"
#include "support/TestSupport.h"

namespace {

// Exit status and combined output of one run of the dump tool. status stays -1 when the process
// could not be started.
struct DumpRun {
    int status = -1;
    std::string out;
};

// Runs the dump binary through the shell with args appended as given, so callers must quote paths
// themselves. The 2>&1 merges stderr into the captured text, so error messages are checked too.
// Output is read in 4096-byte chunks until fread returns 0. status is pclose's wait status, so 0
// means a normal exit with code 0.
DumpRun Dump(const std::string& args)
{
    DumpRun run;
    FILE* pipe = popen((testsupport::ShellQuote(AAFDUMP_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

// Quoting keeps a temporary path containing spaces or shell characters from being split into
// several arguments.
std::string Quoted(const std::filesystem::path& path)
{
    return testsupport::ShellQuote(path.string());
}

TEST(StoredDump, PrintsTheTreeTheSameEveryTime)
{
    using namespace aafsdk::fixture;
    AafFileBuilder b;
    const auto mob = b.AddMob("CompositionMob", "cut", MakeMobId(1));
    const auto slot = b.AddTimelineSlot(mob, 1, "V1", 25, 1);
    const auto sequence = b.AddSequence(slot, ids::kDataDefPicture, 20);
    b.AddSourceClip(sequence, ids::kDataDefPicture, 20, MakeMobId(2), 1, 0);
    testsupport::TempDir dir;
    SaveBytes(dir / "cut.aaf", WriteAaf(b.graph()).bytes);

    const DumpRun first = Dump(Quoted(dir / "cut.aaf"));
    ASSERT_EQ(first.status, 0) << first.out;
    // A second run on the same file must print the same bytes; this is how the test checks that
    // the output does not vary between runs.
    EXPECT_EQ(Dump(Quoted(dir / "cut.aaf")).out, first.out);
    const std::string sequenceClass = ids::ClassOf("Sequence").ToString();
    EXPECT_NE(first.out.find("\n  /Header-2 " + ids::ClassOf("Header").ToString() + "\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("class " + sequenceClass + " 1\n"), std::string::npos);
    // A component's data definition, resolved into the Dictionary.
    EXPECT_NE(first.out.find("weak-reference 21 tag "), std::string::npos);
    EXPECT_EQ(first.out.find("(unresolved)"), std::string::npos);
    EXPECT_EQ(first.out.find("damage"), std::string::npos);

    const DumpRun counts = Dump(std::string("--counts ").append(Quoted(dir / "cut.aaf")));
    EXPECT_EQ(counts.status, 0);
    // --counts prints only the tail of the full dump, so everything from the first "objects "
    // onward must match exactly.
    EXPECT_EQ(counts.out, first.out.substr(first.out.find("objects ")));
}

// The title bytes of the sample, whose layout the title tests read from this output.
TEST(StoredDump, ModelShowsWholeByteArraysOnRequest)
{
    REQUIRE_SHARED_DIR();
    const std::string file = Quoted(testsupport::SharedDir() / "aaf-samples" / "essence_group.aaf");
    const std::string title = "AvidBagOfBits <be 02 00 00";
    const DumpRun shortened = Dump("--model " + file);
    ASSERT_EQ(shortened.status, 0) << shortened.out;
    const std::size_t at = shortened.out.find(title);
    ASSERT_NE(at, std::string::npos);
    // Starting 4 characters before the '>' and taking 18 covers " ...>" (5 characters) plus " (702
    // bytes)\n" (13 characters).
    EXPECT_EQ(shortened.out.substr(shortened.out.find('>', at) - 4, 18), " ...> (702 bytes)\n");

    const DumpRun whole = Dump("--model --all-bytes " + file);
    ASSERT_EQ(whole.status, 0) << whole.out;
    // The title ends with "be 02 00 00", which is 11 characters. Stepping back 11 puts start at
    // "be", so bytes holds the whole hex list up to the closing '>'.
    const std::size_t start = whole.out.find(title) + title.size() - 11;
    const std::string bytes = whole.out.substr(start, whole.out.find('>', start) - start);
    // Each of the 702 bytes is two hex digits, with single spaces between bytes: 702 * 3 - 1 =
    // 2105 characters.
    EXPECT_EQ(bytes.size(), 702u * 3 - 1);
    // Byte n starts at character n * 3, so these 8 characters are bytes 54 to 56 and the two
    // spaces between them.
    EXPECT_EQ(bytes.substr(54 * 3, 8), "4d 41 43");  // "MAC"
    // Character 2100 is where byte 700 starts, so the rest of the string is the last two bytes.
    EXPECT_EQ(bytes.substr(700 * 3), "00 ff");      // the end of the picture
}

TEST(StoredDump, BadInputFailsWithAMessage)
{
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "text.aaf", "not a compound file");
    const DumpRun notAaf = Dump(Quoted(dir / "text.aaf"));
    EXPECT_NE(notAaf.status, 0);
    // The message must carry the reader's result code in hex. A path with no file gives a
    // different code, and a run with no arguments must fail.
    EXPECT_NE(notAaf.out.find("0x8012001d"), std::string::npos) << notAaf.out;
    EXPECT_NE(Dump(Quoted(dir / "none.aaf")).out.find("0x80120021"), std::string::npos);
    EXPECT_NE(Dump("").status, 0);
}

}  // namespace
