#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "config/ini/IniFile.h"
#include "support/TestSupport.h"

namespace {

const std::pair<QString, QString> kSet[] = {
    {QStringLiteral("Log_Num"), QStringLiteral("2")},
    {QStringLiteral("Log_0/Clip"), QString::fromStdString("Interview, take 2 caf\xc3\xa9")},
    {QStringLiteral("Log_0/Translations/1/FCP"), QStringLiteral("Cross Dissolve")},
    {QStringLiteral("Log_0/Translations/size"), QStringLiteral("1")},
    {QStringLiteral("FileName0/FilePath"), QStringLiteral("file:///media/a%20b.mov")},
};

// What a file held before the run rewrote it: texts (raw UTF-8, escapes, CRLF, quotes, comments,
// keys that the run sets again), and values that are not texts, which QSettings itself rewrites.
const char* const kHeld[] = {
    "",
    "[General]\nLog_Num=99\nother=kept\n",
    "[General]\r\nLog_Num=3\r\n[Log_2]\r\nClip=old\r\nTranslations\\size=0\r\n",
    "[Log_0]\nClip=caf\xc3\xa9 raw\nItemID=\"quoted, with comma\"\nTrack=\\x65e5\\x672c\n",
    "; a comment\n[%General]\nx=named general\n[General]\ny=unnamed\n[sp%20ace]\nk%U00E9y=v\n",
    "[Log_5]\nClip=latin \xe9 byte\nTimecode = 01:00:00:00 \n",
    "[General]\nlist=a, b, c\nx=1\n",
    "[Log_1]\nClip=@Invalid()\n",
    "[Log_1]\nClip=@ByteArray(raw)\nItemID=@String(a)\n",
    "[Log_1]\nSize=@Size(1 2)\n",
    // Values that are not texts among texts, spelled as hosts spell them: raw UTF-8 (a hex digit
    // after it), escapes, quotes, a byte order mark, a key given twice, sections given twice and
    // under Qt's own names, a list in quotes, a backslash before a byte past ASCII, a Qt type.
    "\xEF\xBB\xBF[General]\nList=a,b\nT=caf\xc3\xa9\x61\nU=\xc3\xa9, \\x41\xc3\xa9\n",
    "[Log_0]\nClip=\"a, b\", \"c\xc3\xa9\"  ,d  \nClip=x,y\n[Log_0]\nTrack=@Point(3 4)\n",
    "[%General]\nk=1,2\n[general]\nk=3,4\n[a]\nb=@Size(5 6)\n[General]\na\\b=@Size(7 8)\n",
    "[Log_2]\nItemID=\\\xc3\xa9 x, y\nClip=\xf0\x9f\x98\x80,\xff\n",
    "[Log_3]\nFCP=@Variant(\\0\\0\\0\\x87?\\x80\\0\\0)\nAvid=@ByteArray(\\x80x)\nAction=@Invalid()\n",
    "[Log_4]\nClip=a\\\n b, c\nTrack=last\\",
    "no section line\nkey without value\n=empty key\n[Broken\nLog_Num=7\n",
};

// What QSettings makes of the file at path when the run's values are set over what it held (read
// as the run reads it): a rewrite by a Qt 5 host, the reference for what the run writes.
std::string ThroughSettings(const std::filesystem::path& path)
{
    const auto held = OpenIniFileIfAny(path.string());
    const auto rewritten = path.string() + ".qt";
    {
        QSettings settings(QString::fromStdString(rewritten), QSettings::IniFormat);
        if (held)
            for (const QString& key : held->allKeys())
                settings.setValue(key, held->value(key));
        for (const auto& [key, value] : kSet)
            settings.setValue(key, value);
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
    }
    std::filesystem::rename(rewritten, path);
    return testsupport::ReadFile(path);
}

// Every value a Qt 5 host reads from the bytes, by key.
std::map<QString, QVariant> HostReads(const std::filesystem::path& dir, const std::string& bytes)
{
    static int copies = 0;
    const auto path = dir / ("host" + std::to_string(++copies) + ".ini");
    testsupport::WriteFile(path, bytes);
    QSettings host(QString::fromStdString(path.string()), QSettings::IniFormat);
    std::map<QString, QVariant> values;
    for (const QString& key : host.allKeys())
        values[key] = host.value(key);
    return values;
}

bool HoldsValuesThatAreNoTexts(const std::string& held)
{
    const auto settings = IniSettingsFromBytes(held, "held.ini");
    const QStringList keys = settings->allKeys();
    return std::any_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return settings->value(key).userType() != QMetaType::QString; });
}

std::string ThroughText(const std::filesystem::path& path)
{
    IniTextOutput file(path.string());
    for (const auto& [key, value] : kSet)
        file.text().Set(key, value);
    EXPECT_TRUE(file.SaveAndCommit());
    return testsupport::ReadFile(path);
}

// Two files holding held (none where it is empty), numbered n: one for QSettings to rewrite, one
// for the run's own writer.
std::pair<std::filesystem::path, std::filesystem::path> HeldCopies(const std::filesystem::path& dir, int n,
                                                                   const std::string& held)
{
    const auto qt = dir / ("qt" + std::to_string(n) + ".ini");
    const auto own = dir / ("own" + std::to_string(n) + ".ini");
    if (!held.empty()) {
        testsupport::WriteFile(qt, held);
        testsupport::WriteFile(own, held);
    }
    return {qt, own};
}

// Whatever the file held, a Qt 5 host reads from the run's rewrite what it reads from QSettings'
// own: where the file held texts alone, the very bytes QSettings writes; where it held values that
// are not texts, those values as the file spelled them, the rest as QSettings writes it.
TEST(IniTextOutput, RewritesWhatTheFileHeldAsQSettingsDoes)
{
    const testsupport::TempDir dir;
    std::vector<std::string> helds(std::begin(kHeld), std::end(kHeld));
    // The file a run of the same values wrote, as a run made again finds it.
    helds.push_back(ThroughText(dir / "earlier.ini"));
    int n = 0;
    for (const std::string& held : helds) {
        SCOPED_TRACE(held);
        ++n;
        const auto [qt, own] = HeldCopies(dir.path(), n, held);
        const std::string ours = ThroughText(own);
        const std::string qts = ThroughSettings(qt);
        if (held.empty() || !HoldsValuesThatAreNoTexts(held))
            EXPECT_EQ(ours, qts);
        else
            EXPECT_EQ(HostReads(dir.path(), ours), HostReads(dir.path(), qts)) << ours << "\n--- QSettings:\n" << qts;
    }
}

// A value that is not a text stays as the host spelled it (Qt would respace a list and respell a
// type), in ASCII: raw UTF-8 becomes Qt's escapes, a hex digit after one escaped too.
TEST(IniTextOutput, KeepsValuesThatAreNoTextsAsTheFileSpellsThem)
{
    const testsupport::TempDir dir;
    const auto path = dir / "media.ini";
    testsupport::WriteFile(path, "[General]\nList=a,b\nSize=@Size(1 2)\nT=caf\xc3\xa9\x61,  x \n[Log_0]\nClip=plain text\n");
    IniTextOutput file(path.string());
    file.text().Set(QStringLiteral("Number_of_File"), 0);
    ASSERT_TRUE(file.SaveAndCommit()) << file.Failure();
    EXPECT_EQ(testsupport::ReadFile(path), "[General]\nList=a,b\nNumber_of_File=0\nSize=@Size(1 2)\n"
                                           "T=caf\\xe9\\x61,  x \n\n[Log_0]\nClip=plain text\n");
}

// Run mode 0 empties the file and sets one number: the bytes QSettings writes after clear().
TEST(IniTextOutput, ReplacesWhatTheFileHeldAsQSettingsDoes)
{
    const testsupport::TempDir dir;
    int n = 0;
    for (const std::string held : kHeld) {
        ++n;
        const auto [qt, own] = HeldCopies(dir.path(), n, held);
        {
            QSettings settings(QString::fromStdString(qt.string()), QSettings::IniFormat);
            settings.clear();
            settings.setValue(QStringLiteral("AAFProjectFormat"), -1);
        }
        IniTextOutput text(own.string(), HeldKeys::Dropped);
        text.text().Set(QStringLiteral("AAFProjectFormat"), -1);
        ASSERT_TRUE(text.SaveAndCommit());
        EXPECT_EQ(testsupport::ReadFile(own), testsupport::ReadFile(qt)) << held;
    }
}

TEST(IniTextOutput, ReportsATargetItCannotWrite)
{
    const testsupport::TempDir dir;
    testsupport::WriteFile(dir / "plain-file", "x");
    IniTextOutput file((dir / "plain-file" / "out.ini").string());
    file.text().Set(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_FALSE(file.SaveAndCommit());
    EXPECT_EQ(file.Failure(), "Not a directory");
    IniTextOutput folder(dir.path().string());
    EXPECT_FALSE(folder.SaveAndCommit());
    EXPECT_TRUE(folder.Failure().ends_with("\" is not a regular file and is left alone")) << folder.Failure();
}

}  // namespace
