// The INI files a host keeps, rewritten by runs in every mode: values of every type QtCore streams
// and of types only a GUI program loads, raw bytes in either encoding with and without a byte order
// mark, keys spelled as only Qt reads them. Modes 1 and 2 keep every value they do not set as the
// file spelled it, so that a Qt 5 host reads it back as before, with either codec; mode 0 empties
// any of them. A value that is damaged, or a key that would not read back, fails modes 1 and 2,
// named, with the file as it was.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QBitArray>
#include <QByteArray>
#include <QByteArrayList>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QEasingCurve>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLine>
#include <QLineF>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegExp>
#include <QRegularExpression>
#include <QSettings>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include "aafsdk/fixture/AafWriter.h"
#include "aafsdk/fixture/ExampleFile.h"
#include "config/ini/IniFile.h"
#include "config/ini/IniReader.h"
#include "config/ini/MemoryFile.h"
#include "InProcessMain.h"
#include "run/AafSources.h"
#include "run/RunState.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// One value of every type QtCore streams, some in sections, as a host stores them.
std::vector<std::pair<QString, QVariant>> EveryQtCoreValue()
{
    const QDate date(2024, 2, 29);
    const QTime time(12, 30, 15, 500);
    std::vector<std::pair<QString, QVariant>> values = {
        {QStringLiteral("Text"), QStringLiteral("plain, with a comma")},
        {QStringLiteral("Unicode"), QString::fromUtf8("caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xac")},
        {QStringLiteral("Texts"), QStringList{QStringLiteral("a"), QString::fromUtf8("b, \xc3\xa9")}},
        {QStringLiteral("Bytes"), QByteArray("\0\xff\x7f@", 4)},
        {QStringLiteral("ByteArrays"), QVariant::fromValue(QByteArrayList{"a", QByteArray("\0b", 2)})},
        {QStringLiteral("Int"), -7},
        {QStringLiteral("UInt"), 7u},
        {QStringLiteral("LongLong"), qlonglong{1} << 40},
        {QStringLiteral("ULongLong"), ~qulonglong{0}},
        {QStringLiteral("Double"), 29.97},
        {QStringLiteral("Float"), 25.0f},
        {QStringLiteral("Bool"), true},
        {QStringLiteral("Char"), QChar(0x263A)},
        {QStringLiteral("Short"), QVariant::fromValue<short>(-2)},
        {QStringLiteral("UShort"), QVariant::fromValue<unsigned short>(2)},
        {QStringLiteral("SChar"), QVariant::fromValue<signed char>(-3)},
        {QStringLiteral("UChar"), QVariant::fromValue<unsigned char>(200)},
        {QStringLiteral("Long"), QVariant::fromValue<long>(-5)},
        {QStringLiteral("ULong"), QVariant::fromValue<unsigned long>(5)},
        {QStringLiteral("Date"), date},
        {QStringLiteral("Time"), time},
        {QStringLiteral("Times/Utc"), QDateTime(date, time, Qt::UTC)},
        {QStringLiteral("Times/Local"), QDateTime(date, time, Qt::LocalTime)},
        {QStringLiteral("Times/Offset"), QDateTime(date, time, Qt::OffsetFromUTC, 5400)},
        {QStringLiteral("Url"), QUrl(QStringLiteral("file:///Media/caf%C3%A9 take.mov"))},
        {QStringLiteral("Uuid"), QUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"))},
        {QStringLiteral("Locale"), QLocale(QLocale::French, QLocale::Canada)},
        {QStringLiteral("RegExp"), QRegExp(QStringLiteral("a+b"), Qt::CaseInsensitive)},
        {QStringLiteral("RegularExpression"),
         QRegularExpression(QStringLiteral("^x.*$"), QRegularExpression::CaseInsensitiveOption)},
        {QStringLiteral("BitArray"), QBitArray(11, true)},
        {QStringLiteral("Geometry/Size"), QSize(1920, 1080)},
        {QStringLiteral("Geometry/SizeF"), QSizeF(1.5, 2.5)},
        {QStringLiteral("Geometry/Point"), QPoint(-3, 4)},
        {QStringLiteral("Geometry/PointF"), QPointF(0.5, -0.25)},
        {QStringLiteral("Geometry/Rect"), QRect(1, 2, 3, 4)},
        {QStringLiteral("Geometry/RectF"), QRectF(0.5, 1, 2, 3)},
        {QStringLiteral("Geometry/Line"), QLine(1, 2, 3, 4)},
        {QStringLiteral("Geometry/LineF"), QLineF(0.5, 1, 2, 3)},
        {QStringLiteral("EasingCurve"), QEasingCurve(QEasingCurve::OutBounce)},
        {QStringLiteral("Maps/Empty"), QVariantMap()},
        {QStringLiteral("Maps/Nested"),
         QVariantMap{{QStringLiteral("n"), 1},
                     {QStringLiteral("list"), QVariantList{1, QStringLiteral("two"), QVariantList{3}}},
                     {QStringLiteral("map"), QVariantMap{{QStringLiteral("url"), QUrl(QStringLiteral("file:///a b"))}}}}},
        {QStringLiteral("Maps/Hash"), QVariantHash{{QStringLiteral("k"), 2}, {QStringLiteral("l"), QStringLiteral("v")}}},
        {QStringLiteral("Lists/One"), QVariantList{5}},
        {QStringLiteral("Lists/Nested"), QVariantList{QVariantList{1, 2}, QStringLiteral("x")}},
        {QStringLiteral("Lists/OfMapAndUrl"),
         QVariantList{QVariantMap{{QStringLiteral("a"), 1}}, QUrl(QStringLiteral("http://example.org/"))}},
        {QStringLiteral("Json/Value"), QJsonValue(3.5)},
        {QStringLiteral("Json/Object"), QJsonObject{{QStringLiteral("a"), 1}}},
        {QStringLiteral("Json/Array"), QJsonArray{1, QStringLiteral("x")}},
        {QStringLiteral("Json/Document"), QJsonDocument(QJsonObject{{QStringLiteral("b"), true}})},
        {QStringLiteral("Cbor/Value"), QVariant::fromValue(QCborValue(42))},
        {QStringLiteral("Cbor/Map"), QVariant::fromValue(QCborMap{{1, QStringLiteral("one")}})},
        {QStringLiteral("Cbor/Array"), QVariant::fromValue(QCborArray{1, 2.5})},
        {QStringLiteral("Invalid"), QVariant()},
    };
    const QByteArray zone = "Europe/Berlin";
    if (QTimeZone::isTimeZoneIdAvailable(zone))
        values.push_back({QStringLiteral("Times/Zone"), QDateTime(date, time, QTimeZone(zone))});
    return values;
}

// The bytes a QSettings writes for values, with codec or Qt's default.
std::string WrittenByQSettings(const fs::path& path, const std::vector<std::pair<QString, QVariant>>& values,
                               const char* codec = nullptr)
{
    {
        QSettings settings(QString::fromStdString(path.string()), QSettings::IniFormat);
        if (codec != nullptr)
            settings.setIniCodec(codec);
        for (const auto& [key, value] : values)
            settings.setValue(key, value);
    }
    return testsupport::ReadFile(path);
}

// A host's key beside a date and time in zone, alone and in a list, as a host stores them.
std::vector<std::pair<QString, QVariant>> HostDates(const QTimeZone& zone)
{
    const QDateTime when(QDate(2026, 12, 13), QTime(10, 0), zone);
    return {{QStringLiteral("HostKey"), QStringLiteral("keep me")},
            {QStringLiteral("Stamp"), when},
            {QStringLiteral("Stamps"), QVariantList{when, 2.5}}};
}

// What QSettings writes of HostDates in the system's own zone with TZ set to rule: in a child
// process, so that no other test runs under that TZ.
std::string WrittenInTheSystemZone(const fs::path& path, const char* rule)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("TZ", rule, 1);
        ::tzset();
        const QTimeZone zone = QTimeZone::systemTimeZone();
        if (zone.id() != rule)
            ::_exit(2);
        WrittenByQSettings(path, HostDates(zone));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return testsupport::ReadFile(path);
}

// A date and time in the zone of a plain id, "@DateTime(...)" as a hand may write it: Qt reads a zone
// of an id this system lacks as an invalid one.
std::string InZoneByHand(const char* id)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_6);
    stream << quint32{QMetaType::QDateTime} << quint8{0} << QDate(2026, 12, 13) << QTime(10, 0) << qint8{Qt::TimeZone}
           << QString::fromUtf8(id);
    std::string text = "@DateTime(";
    for (const char c : bytes) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
        text += escape;
    }
    return text + ")";
}

struct HeldFile {
    std::string label;
    std::string bytes;
};

// The files a host keeps: those written by QSettings itself, lines of GUI types as a GUI program's
// QSettings writes them (a colour, a list of two, a font), raw bytes, keys only Qt reads.
std::vector<HeldFile> HeldFiles(const fs::path& dir)
{
    const std::string raw = "[General]\nT=caf\303\251\nTitle=caf\351\nL=\351t\351, hiver\nB=@ByteArray(\351)\n"
                            "Q=\"\303\251, \351\" \n[Caf\351]\nK\303\251y=v\303\251\n";
    const auto custom = [](const QByteArray& id) {
        return HostDates(QTimeZone(id, 3600, QStringLiteral("Studio time"), QStringLiteral("ST")));
    };
    // As a float that is not a number, which equals nothing, not even itself.
    const std::string notANumber = "@Variant(\\0\\0\\0\\x6\\x7f\\xf8\\0\\0\\0\\0\\0\\0)";
    return {
        {"written by QSettings", WrittenByQSettings(dir / "qsettings.ini", EveryQtCoreValue())},
        {"written by QSettings in UTF-8", WrittenByQSettings(dir / "qsettings-utf8.ini", EveryQtCoreValue(), "UTF-8")},
        {"dates in a custom zone with a blank in its id",
         WrittenByQSettings(dir / "blank.ini", custom("Studio Time"))},
        {"dates in a custom zone with a long part in its id",
         WrittenByQSettings(dir / "long.ini", custom("Europe/Studio_Time_Zone_X"))},
        {"dates in a custom zone with a character past ASCII in its id",
         WrittenByQSettings(dir / "wide.ini", custom("Zon\xc3\xa9/Studio"))},
        {"dates in the system's zone under a POSIX rule", WrittenInTheSystemZone(dir / "rule.ini", "<+0330>-3:30")},
        {"a date by hand in a plain zone whose id has a blank",
         "[General]\nHostKey=keep me\nStamp=" + InZoneByHand("Studio Time") + "\n"},
        {"a date by hand in a plain zone this system lacks",
         "[General]\nHostKey=keep me\nStamp=" + InZoneByHand("Asia/Tnkyo") + "\n"},
        {"a date by hand in a zone this system lacks beside a float that is not a number",
         "[General]\nStamps=" + InZoneByHand("Asia/Tnkyo") + ", " + notANumber + "\n"},
        {"a section \"%general\"", "[%general]\nk=a, b\n"},
        {"a section \"%GENERAL\"", "[%GENERAL]\nk=a, b\n"},
        {"a section \"%General\"", "[%General]\nk=a, b\n"},
        {"GUI types", "[General]\nColor=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\xff\\xff\\0\\0\\0\\0\\0\\0)\n"
                      "Colors=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\0\\0\\0\\0\\xff\\xff\\0\\0), "
                      "@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\0\\0\\xff\\xff\\0\\0\\0\\0)\n"
                      "Font=@Variant(\\0\\0\\0@\\0\\0\\0\\x12\\0H\\0\\x65\\0l\\0v\\0\\x65\\0t\\0i\\0\\x63\\0\\x61@(\\0\\0\\0\\0\\0"
                      "\\0\\xff\\xff\\xff\\xff\\x5\\x1\\0\\x32\\x10)\n"},
        {"raw UTF-8 and Latin-1", raw},
        {"raw UTF-8 and Latin-1 after a byte order mark", kBom + raw},
        {"raw bytes in a first key after a byte order mark", kBom + "k\303\251=\351t\351, hiver\n[S]\nT=caf\303\251\n"},
        {"escapes Qt reads with a sign, blanks or 0x", "[General]\n%U0x41=a, b\n% 1=c\n%+41=@Size(1 2)\n"},
        {"a header after a vertical tab", "\v[S]\nk=a, b\n\f[T]\nl=@Point(1 2)\n"},
    };
}

// What a Qt 5 host reads from the bytes with codec (or Qt's default): every key it can read, and
// its value. What QtCore cannot load (a GUI type) it warns of, which is kept from the test's output.
std::map<QString, QVariant> HostReads(const std::string& bytes, const char* codec)
{
    const MemoryFile file(bytes, "host.ini");
    QSettings settings(file.path(), QSettings::IniFormat);
    if (codec != nullptr)
        settings.setIniCodec(codec);
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::map<QString, QVariant> values;
    for (const QString& key : settings.allKeys())
        if (IsReadableIniKey(key))
            values[key] = settings.value(key);
    qInstallMessageHandler(previous);
    return values;
}

class IniRewrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAafSources();
        aafsdk::fixture::SaveBytes(dir / "in.aaf", aafsdk::fixture::WriteAaf(aafsdk::fixture::BuildExampleGraph()).bytes);
    }
    void TearDown() override
    {
        ResetRunState();
        std::setlocale(LC_ALL, "C");
    }

    // Runs mode on ini: the media-settings file in modes 0 and 1, the log in mode 2.
    int Run(int mode, const fs::path& ini)
    {
        err.clear();
        const std::string path = ini.string();
        const std::string aaf = (dir / "in.aaf").string();
        if (mode == 2)
            return inprocess::RunMain({"2", aaf, (dir / "out.xml").string(), "", "", path}, &err);
        return inprocess::RunMain({std::to_string(mode), aaf, "", "", path, ""}, &err);
    }

    // What a run of mode writes into a file that held nothing.
    std::string Fresh(int mode)
    {
        const fs::path path = dir / ("fresh" + std::to_string(mode) + ".ini");
        EXPECT_EQ(Run(mode, path), 1) << err;
        return testsupport::ReadFile(path);
    }

    testsupport::TempDir dir;
    std::string err;
};

// Modes 1 and 2 keep every key they do not set as the file spelled it, and a host reads it as
// before with either codec; mode 0 empties every such file.
TEST_F(IniRewrite, EveryValueAHostKeepsComesBackAsItWas)
{
    const std::string emptied = Fresh(0);
    int n = 0;
    for (const HeldFile& held : HeldFiles(dir.path())) {
        SCOPED_TRACE(held.label);
        for (const int mode : {1, 2}) {
            SCOPED_TRACE(mode);
            const std::string fresh = Fresh(mode);
            const QHash<QString, IniValue> set = IniValues(fresh);
            const fs::path path = dir / ("held" + std::to_string(++n) + ".ini");
            testsupport::WriteFile(path, held.bytes);
            const int code = Run(mode, path);
            EXPECT_EQ(code, 1) << err;
            if (code != 1)
                continue;
            const std::string written = testsupport::ReadFile(path);
            EXPECT_EQ(written.starts_with(kBom), held.bytes.starts_with(kBom));
            const QHash<QString, IniValue> before = IniValues(held.bytes);
            const QHash<QString, IniValue> after = IniValues(written);
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (!set.contains(it.key())) {
                    EXPECT_EQ(after.value(it.key()).bytes, it->bytes) << it.key().toStdString();
                }
            }
            for (const char* codec : {static_cast<const char*>(nullptr), "UTF-8"}) {
                const std::map<QString, QVariant> was = HostReads(held.bytes, codec);
                const std::map<QString, QVariant> is = HostReads(written, codec);
                for (const auto& [key, value] : was) {
                    if (set.contains(key))
                        continue;
                    ASSERT_EQ(is.count(key), 1u) << key.toStdString();
                    EXPECT_TRUE(SameIniValue(is.at(key), value))
                        << key.toStdString() << ": " << value.typeName() << " \"" << value.toString().toStdString()
                        << "\" became " << is.at(key).typeName() << " \"" << is.at(key).toString().toStdString() << "\"";
                }
            }
        }
        const fs::path path = dir / ("held" + std::to_string(++n) + ".ini");
        testsupport::WriteFile(path, held.bytes);
        EXPECT_EQ(Run(0, path), 1) << err;
        EXPECT_EQ(testsupport::ReadFile(path), emptied);
    }
}

// A damaged value fails modes 1 and 2, naming the key, with the file as it was, and mode 0 empties
// the file all the same.
TEST_F(IniRewrite, WhatWouldNotReadBackFailsNamingTheKey)
{
    const std::string emptied = Fresh(0);
    const struct {
        std::string held;
        std::string reason;
    } cases[] = {
        {"[Host]\nK=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "the value of \"Host/K\" is damaged or too large to read"},
        {"\v[S]\nK=a, @Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xfe)\n", "the value of \"K\" is damaged or too large to read"},
        {"[Host]\nStamp=" + InZoneByHand("Europe/../../../../etc/localtime") + "\n",
         "the value of \"Host/Stamp\" is damaged or too large to read"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        for (const int mode : {1, 2}) {
            const fs::path path = dir / ("held" + std::to_string(++n) + ".ini");
            testsupport::WriteFile(path, c.held);
            EXPECT_EQ(Run(mode, path), -1);
            EXPECT_NE(err.find(c.reason), std::string::npos) << mode << ": " << err;
            EXPECT_EQ(testsupport::ReadFile(path), c.held);
        }
        const fs::path path = dir / ("held" + std::to_string(++n) + ".ini");
        testsupport::WriteFile(path, c.held);
        EXPECT_EQ(Run(0, path), 1) << err;
        EXPECT_EQ(testsupport::ReadFile(path), emptied);
    }
}

// A date and time in a zone this system lacks (a plain id by hand, which Qt reads as an invalid zone)
// under keys a conversion reads from the preferences and the relink list: the conversion is made,
// and both files stay as they were.
TEST_F(IniRewrite, ADateInAZoneThisSystemLacksIsReadWhereTheRunReadsIt)
{
    for (const char* id : {"Studio Time", "Asia/Tnkyo"}) {
        SCOPED_TRACE(id);
        const std::string date = InZoneByHand(id);
        const std::string prefs = "[General]\nImport_ProjName=" + date + "\nImport_UseSourceExt=" + date +
                                  "\nImport_MarkMissingEffectsColor_Red=" + date + "\n";
        const std::string relinks =
            "[General]\nNumber_of_File=1\n[File_0]\nOrigFilePath=" + date + "\nNewFilePath=" + date + "\n";
        testsupport::WriteFile(dir / "prefs.ini", prefs);
        testsupport::WriteFile(dir / "media.ini", relinks);
        const int code = inprocess::RunMain({"2", (dir / "in.aaf").string(), (dir / "out.xml").string(),
                                             (dir / "prefs.ini").string(), (dir / "media.ini").string(),
                                             (dir / "log.ini").string()},
                                            &err);
        EXPECT_EQ(code, 1) << err;
        EXPECT_EQ(testsupport::ReadFile(dir / "prefs.ini"), prefs);
        EXPECT_EQ(testsupport::ReadFile(dir / "media.ini"), relinks);
    }
}

}  // namespace
