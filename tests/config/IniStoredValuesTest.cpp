#include <string>

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "config/ini/IniFile.h"
#include "config/ini/IniStoredValues.h"

namespace {

// Files as hosts spell them: sections under Qt's own names and given twice, escaped and repeated
// keys, a byte order mark, comments, CRLF, and values of every kind: raw UTF-8 (valid or not, a hex
// digit after it), escapes of every form, quotes, lists, Qt types, and escapes that end the file.
const char* const kFiles[] = {
    "[General]\nA=caf\xc3\xa9\x61\nB=\xc3\xa9 \\x41\xc3\xa9\x66\nC=\\101\xc3\xa9\\x\xc3\xa9\n",
    "\xEF\xBB\xBF[General]\r\nList=a,b\r\nSpaced =  x  ,  \xc3\xa9  \r\n; a comment\r\n",
    "[%General]\nk=1,2\n[general]\nk=3,4\n[a]\nb=@Size(5 6)\n[a]\nb=@Point(1 2)\n[General]\na\\b=@Size(7 8)\n",
    "[sp%20ace]\nk%U00E9y=\"a, b\", \"c\xc3\xa9\"  ,d  \nk%U00E9y=\"in \\\"quotes\\\" \xc3\xa9\", x\n",
    "[L]\nI=\\\xc3\xa9 x, y\nE=\xf0\x9f\x98\x80,\xff\xfe\nV=@Variant(\\0\\0\\0\\x87?\\x80\\0\\0)\nB=@ByteArray(\\x80x)\n",
    "[L]\nC=a\\\n b, c\nQ=\"multi\nline \xc3\xa9\", z\nT=a  \\",
    "[L]\nT=end \xc3\xa9\\\r",
    "[L]\nT=x,\\\n",
};

// Reads bytes as the run reads an INI file.
std::unique_ptr<QSettings> Read(const std::string& bytes)
{
    return IniSettingsFromBytes(bytes, "stored.ini");
}

// Every key Qt reads from a file is found, and its text, alone on a line of another file (between
// other lines), reads back as the value Qt read from the file, all in ASCII.
TEST(IniStoredValues, EveryKeyReadsBackAsQtReadIt)
{
    for (const std::string file : kFiles) {
        SCOPED_TRACE(file);
        const auto held = Read(file);
        const IniStoredValues stored(file);
        const QStringList keys = held->allKeys();
        ASSERT_FALSE(keys.isEmpty());
        for (const QString& key : keys) {
            SCOPED_TRACE(key.toStdString());
            const std::optional<std::string> text = stored.AsciiText(key);
            ASSERT_TRUE(text.has_value());
            for (const unsigned char c : *text)
                EXPECT_LT(c, 0x80u);
            const auto back = Read("[General]\nbefore=1\nk=" + *text + "\nafter=2\n");
            EXPECT_EQ(back->value(QStringLiteral("k")), held->value(key)) << *text;
            EXPECT_EQ(back->value(QStringLiteral("after")).toString(), QStringLiteral("2")) << *text;
        }
    }
}

TEST(IniStoredValues, AKeyNoLineGivesHasNoText)
{
    const IniStoredValues stored("[General]\nA=1\n; B=2\n[S]\nC\n");
    EXPECT_TRUE(stored.AsciiText(QStringLiteral("A")).has_value());
    EXPECT_FALSE(stored.AsciiText(QStringLiteral("B")).has_value());
    EXPECT_FALSE(stored.AsciiText(QStringLiteral("S/C")).has_value());
}

}  // namespace
