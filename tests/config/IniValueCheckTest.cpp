// Values Qt would decode from their binary form ("@Variant(...)"): what a host writes is read as
// before; what would make Qt allocate without bound, or is damaged, fails naming the key.
#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>

#include <gtest/gtest.h>

#include "config/ini/IniFile.h"
#include "config/ini/IniValueCheck.h"
#include "support/TestSupport.h"
#include "tests/config/QtCoreValues.h"

namespace {

using namespace std::string_literals;

std::string Failure(const std::string& bytes)
{
    try {
        CheckIniValues(bytes, "prefs.ini");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// Every value QSettings writes, in a file it wrote with and without a codec, is read as it was, and
// what QtCore cannot load (QtGui's colours and fonts, as QSettings writes them) is read as Qt reads
// it; nothing Qt says of them reaches standard error.
TEST(IniValueCheck, WhatQtWritesIsReadAsBefore)
{
    std::vector<configtest::NamedValue> values = {
        {"float", QVariant(25.0f)}, {"double", QVariant(29.97)}, {"bool", QVariant(true)}, {"int", QVariant(-7)},
        {"long long", QVariant(qlonglong{1} << 40)}, {"size", QVariant(QSize(1920, 1080))},
        {"point", QVariant(QPoint(-3, 4))}, {"rectangle", QVariant(QRect(1, 2, 3, 4))},
        {"byte array", QVariant(QByteArray("\x00\xff\x7f", 3))},
        {"text like a value", QVariant(QStringLiteral("@Variant(\\0\\0\\0\\v)"))},
        {"list of texts", QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b, c")})},
        {"short", QVariant(QVariant::fromValue<short>(-2))},
        {"unsigned char", QVariant(QVariant::fromValue<unsigned char>(200))},
        {"lists nested 64 deep", configtest::NestedLists(64)},
    };
    for (configtest::NamedValue& value : configtest::EveryQtCoreValue())
        values.push_back(std::move(value));
    // As QSettings writes a QColor(Qt::red) and a QFont("Sans Serif", 12) where QtGui is loaded.
    const std::string guiLines =
        R"ini(Color=@Variant(\0\0\0\x43\x1\xff\xff\xff\xff\0\0\0\0\0\0))ini" "\n"
        R"ini(Font=@Variant(\0\0\0@\0\0\0\x14\0S\0\x61\0n\0s\0 \0S\0\x65\0r\0i\0\x66@(\0\0\0\0\0\0\xff\xff\xff\xff\x5\x1\0\x32\x10))ini" "\n";
    const testsupport::TempDir dir;
    for (const bool utf8 : {false, true}) {
        const QString path = QString::fromStdString((dir / (utf8 ? "utf8.ini" : "plain.ini")).string());
        {
            QSettings settings(path, QSettings::IniFormat);
            if (utf8)
                settings.setIniCodec("UTF-8");
            for (std::size_t i = 0; i < values.size(); ++i)
                settings.setValue(QStringLiteral("Key_") + QString::number(i), values[i].value);
        }
        const std::string bytes = testsupport::ReadFile(path.toStdString()) + guiLines;
        ASSERT_NE(bytes.find("@Variant("), std::string::npos) << bytes;
        ASSERT_NE(bytes.find("@DateTime("), std::string::npos) << bytes;
        EXPECT_EQ(Failure(bytes), "") << bytes;
        testing::internal::CaptureStderr();
        const auto read = IniSettingsFromBytes(bytes, path.toStdString());
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(values[i].label);
            const QVariant value = read->value(QStringLiteral("Key_") + QString::number(i));
            EXPECT_EQ(value, values[i].value);
            if (values[i].value.userType() == QMetaType::QDateTime) {
                EXPECT_EQ(value.toDateTime().timeSpec(), values[i].value.toDateTime().timeSpec());
                EXPECT_EQ(value.toDateTime().timeZone(), values[i].value.toDateTime().timeZone());
            }
        }
        EXPECT_EQ(read->value(QStringLiteral("Color")).userType(), QMetaType::QColor);
        EXPECT_EQ(read->value(QStringLiteral("Font")).userType(), QMetaType::QFont);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// A "@DateTime(" value in the time zone of the name given, as bytes.
QByteArray InTimeZone(const std::string& name)
{
    QByteArray bytes("\0\0\0\x10\0\0\0\0\0\0\x25\x89\xa0\0\0\0\0\x03", 18);
    const auto length = static_cast<std::uint32_t>(name.size() * 2);
    for (const int shift : {24, 16, 8, 0})
        bytes += static_cast<char>(length >> shift & 0xFF);
    for (const char c : name)
        bytes += QByteArray(1, '\0') + c;
    return bytes;
}

// A value of a type only this process knows, by its name.
struct TypeOfThisProcess {
    int value = 0;
};

}  // namespace

Q_DECLARE_METATYPE(TypeOfThisProcess)

namespace {

TEST(IniValueCheck, HugeOrDamagedValuesFailNamingTheKey)
{
    qRegisterMetaType<TypeOfThisProcess>("TypeOfThisProcess");
    const auto variant = [](const std::string& bytes) {
        return "K=" + configtest::BinaryValueText(QByteArray(bytes.data(), static_cast<int>(bytes.size()))) + "\n";
    };
    // A FIFO where a zone's name leads out of the zone folder: Qt would wait on it for ever.
    const testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "zone").c_str(), 0600), 0);
    const std::string toFifo = "../../.." + (dir / "zone").string();
    std::string cborNest;
    for (int level = 0; level < 20; ++level)
        cborNest += "\x98\x20";
    struct Case {
        const char* label;
        std::string file;
        std::string key;
    };
    const std::vector<Case> cases = {
        {"a list of 2^31 texts", "Import_FrameRate=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "Import_FrameRate"},
        {"a text longer than the value", "K=@Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xfe)\n", "K"},
        {"a byte array longer than the value", "K=@Variant(\\0\\0\\0\\f\\0\\0\\0\\x5\\x61)\n", "K"},
        {"a list whose second text runs past the value",
         "K=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x2\\0\\0\\0\\0\\0\\0\\x10\\0)\n", "K"},
        {"a float cut short", "K=@Variant(\\0\\0\\0&A)\n", "K"},
        {"no type at all", "K=@Variant()\n", "K"},
        {"an escaped @", "K=\\x40Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "K"},
        {"an octal @", "K=\\100Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "K"},
        {"the second item of a list", "K=a, @Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "K"},
        {"a quoted value", "K=\"@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\"\n", "K"},
        {"in a section", "[General]\nA=1\n[Sec]\nKey=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "Sec/Key"},
        {"a list of 2^31 values", variant("\0\0\0\x09\x7f\xff\xff\xff"s), "K"},
        {"a map of 2^32 - 1 entries", variant("\0\0\0\x08\xff\xff\xff\xff\0\0\0\0"s), "K"},
        {"a hash whose entries cannot fit", variant("\0\0\0\x1c\0\0\0\x02\0\0\0\0\0\0\0\x02"s), "K"},
        // 100 lists of which the first claims 100 values, then a colour that stops Qt's load: each
        // count fits in the bytes left, not both.
        {"lists that claim the same bytes twice",
         variant("\0\0\0\x09\0\0\0\x64\0\0\0\x09\0\0\0\x64\0\0\0\x43\x01\xff\xff\xff\xff\0\0\0\0\0\0"s +
                 std::string(400, '\0')),
         "K"},
        {"lists nested 65 deep", "K=" + configtest::BinaryValueText(configtest::BinaryFormOf(configtest::NestedLists(65))) + "\n", "K"},
        {"a text of an odd length", variant("\0\0\0\x0a\0\0\0\x03\0a\0"s), "K"},
        {"a bit array longer than the value", variant("\0\0\0\x0d\0\0\x01\0\xff"s), "K"},
        {"a bit array of 2^32 - 1 bits", variant("\0\0\0\x0d\xff\xff\xff\xff"s), "K"},
        {"a bit array with bits past its length", variant("\0\0\0\x0d\0\0\0\x03\xff"s), "K"},
        {"JSON that does not parse", variant("\0\0\0\x30\0\0\0\x02{x"s), "K"},
        {"a JSON value of no JSON type", variant("\0\0\0\x2d\x07"s), "K"},
        {"a CBOR array declaring a million values", variant("\0\0\0\x35\0\0\0\x05\x9a\0\x0f\x42\x40"s), "K"},
        {"a CBOR array of 2^64 - 1 values, closed by a break",
         variant("\0\0\0\x35\0\0\0\x0a\x9b\xff\xff\xff\xff\xff\xff\xff\xff\xff"s), "K"},
        {"CBOR arrays nested, each declaring 32 values", variant("\0\0\0\x35\0\0\0\x28"s + cborNest), "K"},
        {"a host's type whose name runs past the value", variant("\0\0\0\x7f\x7f\xff\xff\xff"s), "K"},
        {"a map by its name, of 2^31 entries", variant("\0\0\0\x7f\0\0\0\x0cQVariantMap\0\x7f\xff\xff\xff"s), "K"},
        {"a type of this process's own", variant("\0\0\0\x7f\0\0\0\x12TypeOfThisProcess\0\0\0\0\x01"s), "K"},
        {"a time zone whose name runs past the value",
         "K=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0\\x25\\x80\\0\\0\\0\\0\\0\\x3\\0\\0\\0\\x10)\n", "K"},
        {"a time zone named into a FIFO", "K=" + configtest::BinaryValueText(InTimeZone(toFifo), true) + "\n", "K"},
        {"a time zone named up the tree", "K=" + configtest::BinaryValueText(InTimeZone("Europe/../../../../etc/passwd"), true) + "\n", "K"},
        {"a date and time of no known kind", "K=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0\\x25\\x80\\0\\0\\0\\0\\0\\x4)\n", "K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string failure = Failure(c.file);
        EXPECT_NE(failure.find("\"prefs.ini\": the value of \"" + c.key + "\""), std::string::npos) << failure;
        EXPECT_THROW(IniSettingsFromBytes(c.file, "prefs.ini"), std::runtime_error);
    }
    // Values Qt writes, cut short anywhere before their last byte, fail; but a custom zone's mark cut
    // by its last byte, which the closing parenthesis ends ("OffsetFromUt)"), is a zone's plain name.
    QByteArray mark;
    for (const char c : std::string_view("OffsetFromUtc"))
        mark += QByteArray(1, '\0') + c;
    for (const configtest::NamedValue& value : configtest::EveryQtCoreValue()) {
        SCOPED_TRACE(value.label);
        const QByteArray bytes = configtest::BinaryFormOf(value.value);
        const bool dateTime = value.value.userType() == QMetaType::QDateTime;
        const int markAt = dateTime ? bytes.indexOf(mark) : -1;
        for (int size = 0; size + 1 < bytes.size(); ++size) {
            SCOPED_TRACE(size);
            const bool plainName = markAt >= 0 && size == markAt + mark.size() - 1;
            const std::string file = "K=" + configtest::BinaryValueText(bytes.left(size), dateTime) + "\n";
            EXPECT_EQ(Failure(file).empty(), plainName);
        }
    }
    // Texts that only look like one are texts.
    for (const std::string file : {"K=@@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n",
                                   "K=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff) \"x\"\n",
                                   "; K=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "K=x@Variant(\\0)\n"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Failure(file), "");
    }
}

// Raw bytes EF BB BF in a value read as UTF-8 are a byte-order mark that vanishes, as Latin-1 three
// characters: a file must be read in one encoding by the check and by every QSettings that parses
// it, or the check passes what Qt then decodes otherwise. A file a run rewrites (here a log with a
// value that is not a text, which the rewrite keeps as spelled, and 400 other keys) is refused, or its value
// is what the check read, and Qt never reserves room for a count the check never saw.
TEST(IniValueCheck, QtDecodesWhatTheCheckRead)
{
    const std::string bom = "\xEF\xBB\xBF";
    const QDateTime localTime(QDate::fromJulianDay(0x2589A0), QTime::fromMSecsSinceStartOfDay(0x30000), Qt::LocalTime);
    const struct {
        const char* label;
        std::string head;   // what the file starts with
        std::string value;  // the value of K
        QVariant read;      // what it stands for; invalid where the check refuses it
    } cases[] = {
        // As UTF-8, a list of two texts; as Latin-1, a count of 15,711,167.
        {"list count bytes 00 EF BB BF", "",
         "@Variant(\\0\\0\\0\\v\\0" + bom + "\\0\\0\\x2\\0\\0\\0\\x2\\0\\x61\\0\\0\\0\\x2\\0\\x62)",
         QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})},
        {"the same after a byte-order mark at the file's start", bom,
         "@Variant(\\0\\0\\0\\v\\0" + bom + "\\0\\0\\x2\\0\\0\\0\\x2\\0\\x61\\0\\0\\0\\x2\\0\\x62)",
         QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})},
        // As UTF-8 a count of 2^31 texts, refused.
        {"list count 7F FF FF FF after the mark", "", "@Variant(\\0\\0\\0\\v" + bom + "\\x7f\\xff\\xff\\xff)", QVariant()},
        // As UTF-8 a local time; as Latin-1 a time in the zone the bytes after it name.
        {"date and time with the mark in its time", "",
         "@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0\\x25\\x89\\xa0\\0" + bom +
             "\\x3\\0\\0\\0\\x1a\\0\\x45\\0u\\0r\\0o\\0p\\0\\x65\\0/\\0\\x42\\0\\x65\\0r\\0l\\0i\\0n)",
         QVariant(localTime)},
    };
    const testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string file = c.head + "[General]\n";
        for (int i = 0; i < 400; ++i)
            file += "Key_" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
        file += "K=" + c.value + "\n";
        const auto path = dir / "log.ini";
        testsupport::WriteFile(path, file);
        const bool refused = !c.read.isValid();
        EXPECT_EQ(Failure(file).empty(), !refused) << Failure(file);
        if (!refused) {
            const auto read = IniSettingsFromBytes(file, path.string());
            EXPECT_EQ(read->value(QStringLiteral("K")), c.read);
            EXPECT_EQ(read->value(QStringLiteral("K")).toDateTime().timeSpec(), c.read.toDateTime().timeSpec());
        }

        // The rewrite, with room for the run's own needs but not for a count the check never saw.
        IniTextOutput log(path.string());
        log.text().Set(QStringLiteral("Log_Num"), 0);
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_AS, &saved), 0);
        unsigned long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        ASSERT_GT(pages, 0u);
        struct rlimit limited = saved;
        limited.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (64u << 20);
        if (saved.rlim_cur != RLIM_INFINITY && saved.rlim_cur < limited.rlim_cur)
            limited.rlim_cur = saved.rlim_cur;
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
        std::string outcome;
        try {
            outcome = log.SaveAndCommit() ? "written" : "not written: " + log.Failure();
        } catch (const std::bad_alloc&) {
            outcome = "out of memory";
        } catch (const std::runtime_error& e) {
            outcome = std::string("refused: ") + e.what();
        }
        ::setrlimit(RLIMIT_AS, &saved);
        if (refused) {
            EXPECT_EQ(outcome.rfind("refused: ", 0), 0u) << outcome;
            EXPECT_EQ(testsupport::ReadFile(path), file);
            continue;
        }
        ASSERT_EQ(outcome, "written");
        const auto back = IniSettingsFromBytes(testsupport::ReadFile(path), path.string());
        EXPECT_EQ(back->value(QStringLiteral("K")), c.read);
        EXPECT_EQ(back->value(QStringLiteral("K")).toDateTime().timeSpec(), c.read.toDateTime().timeSpec());
        EXPECT_EQ(back->value(QStringLiteral("Key_399")).toString(), QStringLiteral("value 399"));
    }
}

}  // namespace
