// The commit's table on its own: what it takes before any file system has a say.
#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "config/commit/CommitJournal.h"
#include "support/TestSupport.h"

namespace {

// A name as long as exFAT and FAT take (255 UTF-16 units: here 100 characters of three bytes each,
// more than Linux's NAME_MAX bytes) is handed to the file system, which says whether it takes it:
// here it does not, and the move fails with its reason, nothing moved and the staged file removed.
TEST(CommitJournal, ANameLongerThanNameMaxIsTheFileSystemsToRefuse)
{
    const testsupport::TempDir dir;
    const int folder = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const int staged = ::openat(folder, "o.xml.AbCdEf", O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(staged, 0);
    const int slot = RecordStagedFile(folder, "o.xml.AbCdEf", "o.xml", "");
    ASSERT_GE(slot, 0);
    std::string target;
    for (int i = 0; i < 100; ++i)
        target += "\u65e5";
    target += ".xml";
    {
        CommitJournal journal;
        ASSERT_NO_THROW(journal.Enter(slot, target, staged));
        EXPECT_EQ(journal.Move(0, true), ENAMETOOLONG);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    ::close(folder);
}

}  // namespace
