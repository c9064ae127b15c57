/*
 * Checks that IniDocument writes byte for byte what QSettings writes in INI format for the same
 * keys and values, and that what it writes reads back through QSettings. QtBytes has Qt write a
 * fresh file and returns its bytes. OwnBytes builds an IniDocument from the same settings, either
 * all as QStrings or, where the text survives a UTF-8 round trip, through the UTF-8 setters, so
 * both paths are held to one expected output. SameBytes reports the first line where the two
 * differ. The tests sweep value escapes, key and section layout, the General section, UTF-8 values
 * and every UTF-16 unit.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QString>
#include <QVariant>

#include "config/ini/IniDocument.h"
#include "support/TestSupport.h"

namespace {

// One key and what is stored under it: a text, or a number (set in QSettings as an int, the way
// the run sets its counts).
struct Setting {
    QString key;
    // A QString for text; OwnBytes takes any other type as a number.
    QVariant value;
};

// What QSettings itself writes for the settings, in a fresh file.
std::string QtBytes(const testsupport::TempDir& dir, const std::vector<Setting>& settings)
{
    // A new name each time: Qt keeps what it read of a file for later instances on that name.
    static int files = 0;
    const QString path = QString::fromStdString((dir / ("qt" + std::to_string(++files) + ".ini")).string());
    {
        QSettings qt(path, QSettings::IniFormat);
        for (const Setting& setting : settings)
            qt.setValue(setting.key, setting.value);
        // sync writes the file now so that status can report a write error, and the inner scope
        // ends the QSettings before the file is opened.
        qt.sync();
        EXPECT_EQ(qt.status(), QSettings::NoError);
    }
    QFile file(path);
    // With no settings the expected output is empty; a file that exists anyway gives a text no
    // document bytes can match, so the test fails.
    if (settings.empty())
        return file.exists() ? "a file" : "";  // Qt writes no file for no keys
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

// How a document is given its values: as QStrings, or in UTF-8 wherever the key and the text come
// back from UTF-8 unchanged (the rest as QStrings, so that one document holds both).
enum class Given { AsQStrings, InUtf8 };

bool SurvivesUtf8(const QString& text)
{
    return QString::fromUtf8(text.toUtf8()) == text;
}

std::string OwnBytes(const std::vector<Setting>& settings, Given given = Given::AsQStrings)
{
    IniDocument text;
    for (const Setting& setting : settings) {
        // Any value that is not a QString, such as the int and unsigned counts, is written as a
        // number through toLongLong; 4294967295u fits in a long long unchanged.
        const bool number = setting.value.userType() != QMetaType::QString;
        const QString value = setting.value.toString();
        // The UTF-8 setters are used only when the key and, for text, the value survive the round
        // trip; lone surrogates, which UTF-8 cannot carry, stay on the QString path.
        if (given == Given::InUtf8 && SurvivesUtf8(setting.key) && (number || SurvivesUtf8(value))) {
            const std::string key = setting.key.toStdString();
            if (number)
                text.SetUtf8(key, setting.value.toLongLong());
            else
                text.SetUtf8(key, value.toStdString());
        } else if (number) {
            text.Set(setting.key, setting.value.toLongLong());
        } else {
            text.Set(setting.key, value);
        }
    }
    return text.Bytes();
}

// Equal bytes, or the first line where they part (a whole-file diff of thousands of lines says less).
testing::AssertionResult SameBytes(const std::string& own, const std::string& qt)
{
    if (own == qt)
        return testing::AssertionSuccess();
    // at stops on the first differing byte, or on the end of the shorter text.
    std::size_t at = 0;
    while (at < own.size() && at < qt.size() && own[at] == qt[at])
        ++at;
    // The search starts one byte before at, so a difference just after a newline still reports its
    // own line; at 0 the line starts at 0.
    const std::size_t line = own.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line == std::string::npos ? 0 : line + 1;
    // The same offset cuts the line from both texts, so each is shown as it stands; when no
    // newline follows, npos takes the rest of the text.
    const auto lineOf = [from](const std::string& text) { return text.substr(from, text.find('\n', from) - from); };
    return testing::AssertionFailure() << "bytes part at " << at << ": own \"" << lineOf(own) << "\", Qt \""
                                       << lineOf(qt) << "\" (sizes " << own.size() << ", " << qt.size() << ")";
}

// Builds a QString unit by unit, so embedded NULs and lone surrogates go in exactly as given.
QString Units(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

TEST(IniDocument, ValuesEscapeAsQtEscapesThem)
{
    // Values with leading and trailing spaces, separators and quotes, control characters, Qt's
    // @-prefixed type markers, NUL before hex digits, non-ASCII text, malformed UTF-8 input and
    // lone surrogates.
    const QString values[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral(" leading"),
        QStringLiteral("trailing "),
        QStringLiteral(" "),
        QStringLiteral("a;b"),
        QStringLiteral("Interview, take 2"),
        QStringLiteral("x=y"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("back\\slash"),
        QStringLiteral("tab\there\nline\rcr\a\b\f\v"),
        QStringLiteral("@at"),
        QStringLiteral("@@twice"),
        QStringLiteral("@ByteArray(x)"),
        QStringLiteral("@Variant(x)"),
        QStringLiteral("@Invalid()"),
        QStringLiteral("mid@dle"),
        Units({u'a', 0, u'b'}),
        Units({0, u'1', u'f', u'G'}),
        Units({0x1f, u'A', 0x7f, u'9', 0x80, u'z'}),
        QString::fromStdString("Seq\xc3\xa9" "1 caf\xc3\xa9" "bad \xc3\xa9g"),
        QString::fromStdString("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e C:\\Media\\clip.mov"),
        QString::fromStdString("\xf0\x9f\x8e\xac" "a emoji"),
        QString::fromStdString("broken \xff\xfe utf-8 \xc3"),
        Units({0xd800, u'x', 0xdfff}),
        QStringLiteral(";;;"),
        QStringLiteral("Motion Effects/Timewarp"),
        QStringLiteral("%41 not a key"),
        QStringLiteral("@Error: a, b"),
        QStringLiteral("@ "),
        QStringLiteral("@"),
        QStringLiteral(" @,"),
        QStringLiteral("a,b "),
        QStringLiteral("@x\ty"),
    };
    std::vector<Setting> settings;
    // Each value goes under its own key Log_0/ValueN, all in one file.
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        settings.push_back({QStringLiteral("Log_0/Value") + QString::number(i), values[i]});
    const testsupport::TempDir dir;
    const std::string qt = QtBytes(dir, settings);
    // Both ways of building the document must give Qt's bytes exactly.
    EXPECT_TRUE(SameBytes(OwnBytes(settings), qt));
    EXPECT_TRUE(SameBytes(OwnBytes(settings, Given::InUtf8), qt));
}

TEST(IniDocument, KeysSectionsAndNumbersLayOutAsQtLaysThem)
{
    // Cases: no keys, a zero, numbered groups that must sort as Qt sorts them, General and
    // top-level keys, keys that need escapes, doubled and leading slashes, repeated keys and keys
    // differing only in case, and negative and 32-bit unsigned numbers.
    const std::vector<Setting> cases[] = {
        {},
        {{QStringLiteral("Log_Num"), 0}},
        {{QStringLiteral("Log_Num"), 2406},
         {QStringLiteral("Log_10/Clip"), QStringLiteral("b")},
         {QStringLiteral("Log_9/Clip"), QStringLiteral("a")},
         {QStringLiteral("Log_1/Translations/10/FCP"), QStringLiteral("x")},
         {QStringLiteral("Log_1/Translations/2/FCP"), QStringLiteral("y")},
         {QStringLiteral("Log_1/Translations/size"), 10},
         {QStringLiteral("Log_1/ItemID"), QStringLiteral("z")}},
        {{QStringLiteral("General/x"), QStringLiteral("1")},
         {QStringLiteral("z"), QStringLiteral("3")},
         {QStringLiteral("%General/w"), QStringLiteral("4")}},
        {{QStringLiteral("a key with spaces/and more"), QStringLiteral("v")},
         {QStringLiteral("per%cent/back\\slash"), QStringLiteral("v")},
         {QString::fromStdString("caf\xc3\xa9/\xe6\x97\xa5"), QStringLiteral("v")},
         {QString::fromStdString("\xf0\x9f\x8e\xac/k"), QStringLiteral("v")},
         {QStringLiteral("[brackets]/=;,\"#"), QStringLiteral("v")},
         {QStringLiteral("dots.and-dashes_/k"), QStringLiteral("v")}},
        {{QStringLiteral("//a//b//"), QStringLiteral("folded")},
         {QStringLiteral("/lead"), QStringLiteral("l")},
         {QStringLiteral("a/b/c/d"), QStringLiteral("deep")}},
        {{QStringLiteral("Log_1/Translations/1/Avid"), QStringLiteral("x")},
         {QStringLiteral("Log_1/Translations/1/AppliedCase"), QStringLiteral("y")},
         {QStringLiteral("Log_1/Translations/10/AppliedCase"), QStringLiteral("z")},
         {QStringLiteral("Log_1/Translations/1"), QStringLiteral("w")},
         {QStringLiteral("Log_12345678/a"), QStringLiteral("1")},
         {QStringLiteral("Log_1234567/a"), QStringLiteral("2")},
         {QStringLiteral("Log_12345678-/a"), QStringLiteral("3")},
         {QStringLiteral("Log_12345678/a"), QStringLiteral("4")}},
        {{QStringLiteral("Case/Key"), QStringLiteral("upper")},
         {QStringLiteral("case/key"), QStringLiteral("lower")},
         {QStringLiteral("Case/key"), QStringLiteral("mixed")}},
        {{QStringLiteral("FileName0/FilePath"), QStringLiteral("file:///a")},
         {QStringLiteral("twice"), QStringLiteral("first")},
         {QStringLiteral("FileName0/FilePath"), QStringLiteral("file:///b")},
         {QStringLiteral("twice"), QStringLiteral("second")},
         {QStringLiteral("Number_of_File"), -7},
         {QStringLiteral("Big"), QVariant(4294967295u)}},
    };
    const testsupport::TempDir dir;
    // Each case gets its own Qt file; the streamed size tells which case failed.
    for (const auto& settings : cases) {
        const std::string qt = QtBytes(dir, settings);
        EXPECT_TRUE(SameBytes(OwnBytes(settings), qt)) << settings.size();
        EXPECT_TRUE(SameBytes(OwnBytes(settings, Given::InUtf8), qt)) << settings.size();
    }
}

// A section "general" in any case is headed '%' and its name as spelled, which Qt reads back as that
// very section; QSettings heads each "%General", which Qt reads back as "General".
TEST(IniDocument, ASectionNamedGeneralInAnyCaseReadsBackAsItself)
{
    // Four spellings of general and one top-level key, which Qt writes under a plain [General].
    const std::vector<Setting> settings = {{QStringLiteral("general/a"), QStringLiteral("1")},
                                           {QStringLiteral("GENERAL/b"), QStringLiteral("2")},
                                           {QStringLiteral("gEnErAl/c"), QStringLiteral("3")},
                                           {QStringLiteral("General/d"), QStringLiteral("4")},
                                           {QStringLiteral("e"), QStringLiteral("5")}};
    const testsupport::TempDir dir;
    for (const Given given : {Given::AsQStrings, Given::InUtf8}) {
        const std::string own = OwnBytes(settings, given);
        // Each spelling must get its own %-header, and the top-level key the plain [General].
        for (const char* header : {"[%general]", "[%GENERAL]", "[%gEnErAl]", "[%General]", "[General]"})
            EXPECT_NE(own.find(header), std::string::npos) << header << " in " << own;
        const auto path = dir / (given == Given::InUtf8 ? "utf8.ini" : "qstrings.ini");
        testsupport::WriteFile(path, own);
        // QSettings reading these bytes must find exactly the five keys, each with its value.
        const QSettings read(QString::fromStdString(path.string()), QSettings::IniFormat);
        EXPECT_EQ(read.allKeys().size(), static_cast<int>(settings.size())) << own;
        for (const Setting& setting : settings)
            EXPECT_EQ(read.value(setting.key), setting.value) << setting.key.toStdString() << " in " << own;
    }
}

// Values set in UTF-8 come back as QString::fromUtf8 reads them, in the order they were set among
// those set as QStrings: the form in which a rewrite merges them into what the file held.
TEST(IniDocument, ValuesSetInUtf8ComeBackAsTheirTexts)
{
    // UTF-8 texts and a number are mixed with one QString value, so the order Values returns is
    // checked across both setters.
    IniDocument text;
    text.SetUtf8("Log_0/Clip", "caf\xc3\xa9");
    text.Set(QStringLiteral("Log_0/Track"), QStringLiteral("V1"));
    text.SetUtf8("Log_Num", 12);
    // A NUL and an invalid byte, given with an explicit length of 3 so the NUL is kept.
    text.SetUtf8("Log_0/Bad", std::string_view("a\0\xff", 3));
    const std::vector<IniDocument::Value> values = text.Values();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].key, QStringLiteral("Log_0/Clip"));
    EXPECT_EQ(values[0].text, QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(values[1].text, QStringLiteral("V1"));
    // A number set in UTF-8 comes back as its decimal text.
    EXPECT_EQ(values[2].text, QStringLiteral("12"));
    // Invalid UTF-8 comes back as fromUtf8 decodes it, not rejected.
    EXPECT_EQ(values[3].text, QString::fromUtf8("a\0\xff", 3));
}

// Every UTF-16 unit, alone, before a hex digit, after NUL and amid letters, as a value and inside a key.
TEST(IniDocument, EveryUnitEscapesAsQtEscapesIt)
{
    std::vector<Setting> settings;
    // Four settings per unit, three for '/', 262143 keys in all in one file.
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar ch(static_cast<char16_t>(unit));
        const QString name = QString::number(unit, 16);
        // The unit is followed by a hex digit, so an escape written in hex must not run into it.
        settings.push_back({QStringLiteral("v/") + name, QString(ch) + QStringLiteral("1a ")});
        // NUL first, then the unit.
        settings.push_back({QStringLiteral("w/") + name, QString(QChar(0)) + ch});
        settings.push_back({QStringLiteral("p/") + name, QStringLiteral("a") + ch + QStringLiteral("b")});
        // '/' is left out of keys because it splits a key into groups.
        if (unit != '/')
            settings.push_back({QStringLiteral("k") + ch + QStringLiteral("/x") + ch, QStringLiteral("v")});
    }
    const testsupport::TempDir dir;
    // One Qt file for the whole sweep, compared once for each way of building the document.
    const std::string qt = QtBytes(dir, settings);
    EXPECT_TRUE(SameBytes(OwnBytes(settings), qt));
    EXPECT_TRUE(SameBytes(OwnBytes(settings, Given::InUtf8), qt));
}

}  // namespace
