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
#include "config/ini/IniReader.h"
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
// as the run reads it): a rewrite by a Qt 5 host, which the run's is byte for byte where QSettings
// wrote the file.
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

// Every value a Qt 5 host reads from the bytes (with codec, or Qt's default), by key.
std::map<QString, QVariant> HostReads(const std::filesystem::path& dir, const std::string& bytes,
                                      const char* codec = nullptr)
{
    static int copies = 0;
    const auto path = dir / ("host" + std::to_string(++copies) + ".ini");
    testsupport::WriteFile(path, bytes);
    QSettings host(QString::fromStdString(path.string()), QSettings::IniFormat);
    if (codec != nullptr)
        host.setIniCodec(codec);
    std::map<QString, QVariant> values;
    for (const QString& key : host.allKeys())
        if (IsReadableIniKey(key))
            values[key] = host.value(key);
    return values;
}

std::string ThroughText(const std::filesystem::path& path)
{
    IniTextOutput file(path.string());
    for (const auto& [key, value] : kSet)
        file.text().Set(key, value);
    EXPECT_TRUE(file.SaveAndCommit()) << file.Failure();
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

// Whatever the file held, a Qt 5 host reads from the run's rewrite, with either codec, what it read
// from the file before and the values the run set; every key kept keeps its value's bytes. A file
// QSettings wrote (the one an earlier run wrote, here) comes back as QSettings rewrites it.
TEST(IniTextOutput, KeepsWhatTheFileHeldForEveryHost)
{
    const testsupport::TempDir dir;
    std::vector<std::string> helds(std::begin(kHeld), std::end(kHeld));
    helds.push_back(ThroughText(dir / "earlier.ini"));
    int n = 0;
    for (const std::string& held : helds) {
        SCOPED_TRACE(held);
        ++n;
        const auto [qt, own] = HeldCopies(dir.path(), n, held);
        const std::string ours = ThroughText(own);
        for (const char* codec : {static_cast<const char*>(nullptr), "UTF-8"}) {
            std::map<QString, QVariant> meant = HostReads(dir.path(), held, codec);
            for (const auto& [key, value] : kSet)
                meant[key] = value;
            EXPECT_EQ(HostReads(dir.path(), ours, codec), meant) << ours;
        }
        const QHash<QString, IniValue> before = IniValues(held);
        const QHash<QString, IniValue> after = IniValues(ours);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const bool set = std::any_of(std::begin(kSet), std::end(kSet), [&](const auto& s) { return s.first == it.key(); });
            if (IsReadableIniKey(it.key()) && !set) {
                EXPECT_EQ(after.value(it.key()).bytes, IniValueOnItsOwnLine(it->bytes)) << it.key().toStdString();
            }
        }
        if (held.empty() || n == static_cast<int>(helds.size())) {
            EXPECT_EQ(ours, ThroughSettings(qt));
        }
    }
}

// The bytes of a rewrite: every value kept as the file spelled it (raw UTF-8 and Latin-1 too, a byte
// order mark at the start kept), under its key as QSettings names the key it read; a value that ran
// to the end of the file in quotes or in an escape gets the least that lets it stand on a line.
TEST(IniTextOutput, KeepsEveryValueAsTheFileSpellsIt)
{
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string held;
        std::string written;
    } cases[] = {
        {"[General]\nList=a,b\nSize=@Size(1 2)\nT=caf\303\251a,  x \n[Log_0]\nClip=plain text\n",
         "[General]\nList=a,b\nNumber_of_File=0\nSize=@Size(1 2)\nT=caf\303\251a,  x \n\n[Log_0]\nClip=plain text\n"},
        {"[General]\r\nTitle=caf\351\r\nL=\351t\351, hiver\r\nB=@ByteArray(\351)\r\n",
         "[General]\nB=@ByteArray(\351)\nL=\351t\351, hiver\nNumber_of_File=0\nTitle=caf\351\n"},
        {bom + "k=caf\351\n[S]\nT=\303\251\n", bom + "[General]\nNumber_of_File=0\n%EF%BB%BFk=caf\351\n\n[S]\nT=\303\251\n"},
        {"[General]\n%U0x41=a, b\n% 1=c\n%+41=d\n", "[General]\n%01=c\n%041=d\nA=a, b\nNumber_of_File=0\n"},
        {"\v[S]\nk=a, b\n", "[General]\nNumber_of_File=0\nk=a, b\n"},
        {"[S]\nA=a\\\r\rB=b  \\", "[General]\nNumber_of_File=0\n\n[S]\nA=a\\z\nB=b  \\z\n"},
        {"[S]\nQ=\"x, y\\\nz", "[General]\nNumber_of_File=0\n\n[S]\nQ=\"x, y\\\nz\"\n"},
        {"[%general]\nx=a, b\n[%GENERAL]\ny=c\n",
         "[General]\nNumber_of_File=0\n\n[%GENERAL]\ny=c\n\n[%general]\nx=a, b\n"},
    };
    const testsupport::TempDir dir;
    const auto path = dir / "media.ini";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        testsupport::WriteFile(path, c.held);
        IniTextOutput file(path.string());
        file.text().Set(QStringLiteral("Number_of_File"), 0);
        ASSERT_TRUE(file.SaveAndCommit()) << file.Failure();
        EXPECT_EQ(testsupport::ReadFile(path), c.written);
        for (const char* codec : {static_cast<const char*>(nullptr), "UTF-8"}) {
            std::map<QString, QVariant> meant = HostReads(dir.path(), c.held, codec);
            meant[QStringLiteral("Number_of_File")] = QStringLiteral("0");
            EXPECT_EQ(HostReads(dir.path(), c.written, codec), meant);
        }
    }
}

// Run mode 0 empties the file and sets one number: the bytes QSettings writes after clear(). It
// judges none of the values it drops, a damaged one neither.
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
    const auto damaged = dir / "damaged.ini";
    testsupport::WriteFile(damaged, "[General]\nK=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n");
    IniTextOutput text(damaged.string(), HeldKeys::Dropped);
    text.text().Set(QStringLiteral("AAFProjectFormat"), -1);
    ASSERT_TRUE(text.SaveAndCommit()) << text.Failure();
    EXPECT_EQ(testsupport::ReadFile(damaged), "[General]\nAAFProjectFormat=-1\n");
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
