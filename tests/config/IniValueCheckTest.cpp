// Values Qt would decode from their binary form ("@Variant(...)"): what a host writes is read as
// before; what would make Qt allocate without bound, or is damaged, fails naming the key.
#include <stdexcept>
#include <string>
#include <vector>

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "config/IniFile.h"
#include "config/IniValueCheck.h"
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

}  // namespace
