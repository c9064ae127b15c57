// Values Qt would decode from their binary form ("@Variant(...)"): what a host writes is read as
// before; what would make Qt allocate without bound, or is damaged, fails naming the key.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "config/ini/IniFile.h"
#include "config/ini/IniValueCheck.h"
#include "support/TestSupport.h"

namespace {

std::string Failure(const std::string& bytes)
{
    try {
        CheckIniValues(bytes, "prefs.ini");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(IniValueCheck, WhatQtWritesIsReadAsBefore)
{
    const std::vector<QVariant> values = {
        QVariant(25.0f), QVariant(29.97), QVariant(true), QVariant(-7), QVariant(qlonglong{1} << 40),
        QVariant(QSize(1920, 1080)), QVariant(QPoint(-3, 4)), QVariant(QRect(1, 2, 3, 4)),
        QVariant(QByteArray("\x00\xff\x7f", 3)), QVariant(QStringLiteral("@Variant(\\0\\0\\0\\v)")),
        QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b, c")}), QVariant(QChar(0x263A)),
        QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 30), Qt::UTC)),
        QVariant(QVariant::fromValue<short>(-2)), QVariant(QVariant::fromValue<unsigned char>(200)),
    };
    const testsupport::TempDir dir;
    for (const bool utf8 : {false, true}) {
        const QString path = QString::fromStdString((dir / (utf8 ? "utf8.ini" : "plain.ini")).string());
        {
            QSettings settings(path, QSettings::IniFormat);
            if (utf8)
                settings.setIniCodec("UTF-8");
            for (std::size_t i = 0; i < values.size(); ++i)
                settings.setValue(QStringLiteral("Key_") + QString::number(i), values[i]);
        }
        const std::string bytes = testsupport::ReadFile(path.toStdString());
        ASSERT_NE(bytes.find("@Variant("), std::string::npos) << bytes;
        EXPECT_EQ(Failure(bytes), "") << bytes;
        const auto read = IniSettingsFromBytes(bytes, path.toStdString());
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read->value(QStringLiteral("Key_") + QString::number(i)), values[i]);
        }
    }
}

TEST(IniValueCheck, HugeOrDamagedValuesFailNamingTheKey)
{
    const struct {
        const char* label;
        std::string file;
        std::string key;
    } cases[] = {
        {"a list of 2^31 texts", "Import_FrameRate=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "Import_FrameRate"},
        {"a text longer than the value", "K=@Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xfe)\n", "K"},
        {"a byte array longer than the value", "K=@Variant(\\0\\0\\0\\f\\0\\0\\0\\x5\\x61)\n", "K"},
        {"a list whose second text runs past the value",
         "K=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x2\\0\\0\\0\\0\\0\\0\\x10\\0)\n", "K"},
        {"a list of values", "K=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\0\\0\\x1)\n", "K"},
        {"a type known by name only", "K=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4QFoo\\0)\n", "K"},
        {"a float cut short", "K=@Variant(\\0\\0\\0&A)\n", "K"},
        {"no type at all", "K=@Variant()\n", "K"},
        {"an escaped @", "K=\\x40Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "K"},
        {"an octal @", "K=\\100Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "K"},
        {"the second item of a list", "K=a, @Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "K"},
        {"a quoted value", "K=\"@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\"\n", "K"},
        {"in a section", "[General]\nA=1\n[Sec]\nKey=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n", "Sec/Key"},
        {"a date and time of another zone", "K=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0\\x25\\x80\\0\\0\\0\\0\\0\\x3\\0\\0\\0\\x10)\n", "K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string failure = Failure(c.file);
        EXPECT_NE(failure.find("\"prefs.ini\": the value of \"" + c.key + "\""), std::string::npos) << failure;
        EXPECT_THROW(IniSettingsFromBytes(c.file, "prefs.ini"), std::runtime_error);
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
