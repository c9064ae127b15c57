// The AAF access the program installs: the close lets go of everything the open took.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "aaf/import/FileT.h"
#include "aafsdk/fixture/AafFileBuilder.h"
#include "aafsdk/fixture/AafWriter.h"
#include "run/AafSources.h"
#include "run/ConversionJob.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Saves both global sources, then installs the AAF ones. TearDown clears the job state first and
// then restores the saved sources, so later tests see what was there before.
class AafSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedImport_ = DocumentImportSource;
        savedQuery_ = JobQuerySource;
        InstallAafSources();
    }
    void TearDown() override
    {
        ResetJobState();
        DocumentImportSource = savedImport_;
        JobQuerySource = savedQuery_;
    }

    testsupport::TempDir dir;

private:
    AafImportSource savedImport_;
    AafQuerySource savedQuery_;
};

TEST_F(AafSources, TheCloseLetsTheHeaderAndDictionaryGo)
{
    const fs::path path = dir.path() / "in.aaf";
    // An AAF file from a builder with nothing added, written out as bytes to in.aaf.
    aafsdk::fixture::SaveBytes(path, aafsdk::fixture::WriteAaf(aafsdk::fixture::AafFileBuilder().graph()).bytes);
    using Open = std::function<void(const std::string&)>;
    using Close = std::function<void()>;
    // Copies of each source's open and close, taken after SetUp installed the AAF ones. The two
    // cases open the same file in turn, so each must leave FileHeader and FileDictionary null for
    // the next.
    const struct {
        const char* label;
        Open open;
        Close close;
    } cases[] = {
        {"conversion", DocumentImportSource.open, DocumentImportSource.close},
        {"queries", JobQuerySource.open, JobQuerySource.close},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.open(path.string());
        EXPECT_NE(FileHeader, nullptr);
        EXPECT_NE(FileDictionary, nullptr);
        c.close();
        EXPECT_EQ(FileHeader, nullptr);
        EXPECT_EQ(FileDictionary, nullptr);
    }
}

}  // namespace
