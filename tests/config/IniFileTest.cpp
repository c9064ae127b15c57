// INI files read from a copy in memory and rewritten by the run's own writer: nothing is made in the
// temporary folder or beside the file, and no parse of an earlier file stands in for a later one.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <QSettings>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include "config/ini/IniFile.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// TMPDIR set to a folder for as long as the object lives.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const fs::path& folder)
    {
        if (const char* value = std::getenv("TMPDIR"))
            saved_ = value;
        had_ = std::getenv("TMPDIR") != nullptr;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderAt()
    {
        if (had_)
            ::setenv("TMPDIR", saved_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::string saved_;
    bool had_ = false;
};

// Copies of the same size in a row take the same descriptor number; each is read for what it holds.
TEST(IniFile, EachReadReadsItsOwnBytes)
{
    QString firstName;
    for (const char* held : {"[General]\nA=x\n", "[General]\nA=y\n", "[General]\nA=z\n"}) {
        SCOPED_TRACE(held);
        const auto settings = IniSettingsFromBytes(held, "prefs.ini");
        if (firstName.isEmpty())
            firstName = settings->fileName();
        EXPECT_EQ(settings->fileName(), firstName);
        EXPECT_EQ(settings->value(QStringLiteral("A")).toString().toStdString(), std::string(1, held[12]));
        EXPECT_EQ(settings->status(), QSettings::NoError);
    }
}

// Reading and rewriting INI files needs no temporary folder (here TMPDIR names none, so nothing can
// be made there) and leaves nothing beside the file rewritten.
TEST(IniFile, ReadsAndRewritesWithoutTheTemporaryFolder)
{
    const testsupport::TempDir dir;
    const TemporaryFolderAt none("/dev/null");
    const auto path = dir / "media.ini";
    testsupport::WriteFile(path, "[General]\nNumber_of_File=0\nSize=@Size(1 2)\n");
    const auto read = OpenIniFile(path.string());
    EXPECT_EQ(read->value(QStringLiteral("Number_of_File")).toInt(), 0);
    for (const char* key : {"Number_of_File", "Log_Num"}) {
        IniTextOutput file(path.string());
        file.text().Set(QString::fromUtf8(key), 3);
        ASSERT_TRUE(file.SaveAndCommit()) << file.Failure();
    }
    const auto back = OpenIniFile(path.string());
    EXPECT_EQ(back->value(QStringLiteral("Log_Num")).toInt(), 3);
    EXPECT_EQ(back->value(QStringLiteral("Size")).toSize(), QSize(1, 2));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"media.ini"});
}

}  // namespace
