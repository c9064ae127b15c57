// The INI reader against Qt's own: the keys it finds and the value bytes it takes are those a real
// QSettings reads, over hostile spellings and over files cut or altered at every byte.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <QVariant>

#include "config/ini/IniReader.h"
#include "config/ini/IniValueCheck.h"
#include "config/ini/MemoryFile.h"

namespace {

using namespace std::string_literals;

const std::string kBom = "\xEF\xBB\xBF";

// Every key a QSettings lists for the bytes (read with codec, or Qt's default), with the value it
// gives, or none for a key it lists but cannot give back.
std::map<QString, QVariant> QtReads(const std::string& bytes, const char* codec)
{
    const MemoryFile file(bytes, "qt.ini");
    QSettings settings(file.path(), QSettings::IniFormat);
    if (codec != nullptr)
        settings.setIniCodec(codec);
    std::map<QString, QVariant> values;
    for (const QString& key : settings.allKeys())
        values[key] = IsReadableIniKey(key) ? settings.value(key) : QVariant();
    return values;
}

std::string Printable(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            static constexpr char kDigits[] = "0123456789abcdef";
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
        }
    }
    return out;
}

// The reader finds the keys QSettings lists, and the bytes it takes for each, alone on a line of
// another file, read as QSettings read the key from the file, with either codec.
testing::AssertionResult ReadsAsQt(const std::string& bytes)
{
    const QHash<QString, IniValue> values = IniValues(bytes);
    const std::string head = bytes.starts_with(kBom) ? kBom : "";
    for (const char* codec : {static_cast<const char*>(nullptr), "UTF-8"}) {
        const std::map<QString, QVariant> qt = QtReads(bytes, codec);
        std::map<QString, QVariant> ours;
        std::string alone = head + "[General]\n";
        std::map<QString, QString> names;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            ours[it.key()] = QVariant();
            if (!IsReadableIniKey(it.key()))
                continue;
            const QString name = QStringLiteral("k") + QString::number(names.size());
            names[it.key()] = name;
            alone += name.toStdString() + "=" + IniValueOnItsOwnLine(it->bytes) + "\nafter=1\n";
        }
        const std::map<QString, QVariant> back = QtReads(alone, codec);
        for (const auto& [key, name] : names)
            ours[key] = back.count(name) != 0 ? back.at(name) : QVariant(QStringLiteral("(missing)"));
        if (ours != qt) {
            auto result = testing::AssertionFailure() << "in \"" << Printable(bytes) << "\" (codec "
                                                      << (codec != nullptr ? codec : "none") << "):";
            for (const auto& [key, value] : qt)
                if (ours.count(key) == 0 || ours.at(key) != value)
                    result << "\n  Qt reads \"" << Printable(key.toStdString()) << "\" as \""
                           << Printable(value.toString().toStdString()) << "\"";
            for (const auto& [key, value] : ours)
                if (qt.count(key) == 0 || qt.at(key) != value)
                    result << "\n  the reader gives \"" << Printable(key.toStdString()) << "\" as \""
                           << Printable(value.toString().toStdString()) << "\"";
            return result;
        }
    }
    return testing::AssertionSuccess();
}

// Files as hand edits, other tools and damage leave them.
const std::string kHostileFiles[] = {
    // Escapes in keys whose digits QByteArray::toInt takes: a sign, blanks, "0x", a NUL that ends them.
    "[General]\n%+41=a, b\n% 1=x\n%U0x41=c\n%U-FFF=e\n%0x=f\n%-1=g\n%U+7FF=h\n%1 =i\n%U12 3=j\n%\t4=k\n"s +
        "%=l\n%U=m\n%U1=n\n%zz=o\n%u0041=p\n%C3%A9=q\n"s,
    "[General]\n%4\0=n\n%\0\0=p\nk\0ey=q\n[s\0t]\nr=1\n"s,
    // What starts a line: '\v' and '\f' start a key, and a header after them is none.
    "\v[S]\nk=a, b\n\f[T]\nl=1\n\vkey=2\n \t\r\n[U]\n\fm=3\n"s,
    // A byte order mark: skipped where headers are looked for, a part of the first key after it.
    kBom + "k=a, b\n[S]\nq=1\n",
    kBom + "[S]\nk=1\n",
    kBom + ";c\nk=1\n",
    kBom + " k=1\n",
    kBom + "\nk=1\n",
    kBom + "=1\n[General]\nk=2\n",
    kBom + kBom + "k=1\n",
    "x" + kBom + "k=1\n" + kBom + "[S]\nl=2\n",
    // Headers: blanks, no ']', text after it, Qt's own names in any case, escapes, none at all.
    "[ S ]\na=1\n[S\nb=2\n[S]x=1\nc=3\n[%general]\nd=4\n[GENERAL]\ne=5\n[a\\b]\nf=6\n[%2F]\ng=7\n[]\nh=8\n"s +
        "[a]b]\ni=9\n[\v%53\f]\nj=10\n"s,
    // A key given twice, in sections given twice, under names that fold into each other.
    "[b]\nk=1\n[General]\nb\\k=2\n[a]\nx=1\n[General]\na\\x=2\n[b]\nk=3\n[a\\]\nx=4\n[a]\n\\x=5\n"s,
    // Lines: blanks around the '=', quotes in the key, an empty key, no '=', comments, escaped
    // and quoted line breaks, CR alone.
    "[L]\nk  \t=  v  \nq\"a=b\"=c\n=empty\nnoequals\na=1;comment\nb=\"x;y\"\nc=a\\\nb\nd=\"multi\nline\"\n"s +
        "e=x\\\r\rf=y\n\rg=cr only\rh=2\r;last\ni=\\\n\rj\n"s,
    // Values that end the file in quotes or in an escape.
    "[L]\nv=\"open, quote"s,
    "[L]\nv=end  \\"s,
    "[L]\nv=a\\\r"s,
    "[L]\nv=\"q\\"s,
    "[L]\nv=a\\\n"s,
    "k=\"a\r"s,
    // Raw bytes: UTF-8, Latin-1, a byte order mark inside a value, lists and Qt types.
    "[General]\nT=caf\303\251\nL=\351t\351, hiver\nB=@ByteArray(\351)\nU=\357\273\277x, \357\273\277\nS=@Size(1 2)\n"s,
    kBom + "[General]\nT=caf\303\251\nL=\351t\351, \"hiver\"\n",
};

TEST(IniReader, ReadsKeysAndValuesAsQSettingsDoes)
{
    for (const std::string& file : kHostileFiles)
        EXPECT_TRUE(ReadsAsQt(file));
}

// Damage anywhere: every cut of a few files, and every byte of them replaced by each byte that
// means something to Qt's reader.
TEST(IniReader, ReadsDamagedFilesAsQSettingsDoes)
{
    const std::string files[] = {
        kBom + "[General]\nk=a, b\n%41\\b=\"x;y\"\n[S]\nT=caf\303\251\\\nz\n; c\n[%2F]\nq=@ByteArray(\\0)\n",
        "[a]\nb=1\n[General]\na\\b=2\n\v[c]\nd=\"e\nf\"\n=g\nh\\\r\ni=@Size(1 2)\n%U0041=\"x\"y, z\r\n",
    };
    const std::string specials = "\n\r\"\\;=[]%U \t\v,@\xEF"s + '\0';
    for (const std::string& file : files) {
        int failures = 0;
        const auto check = [&failures](const std::string& bytes) {
            if (failures < 3 && !ReadsAsQt(bytes)) {
                ++failures;
                ADD_FAILURE() << ReadsAsQt(bytes).message();
            }
        };
        for (std::size_t size = 0; size <= file.size(); ++size)
            check(file.substr(0, size));
        for (std::size_t at = 0; at < file.size(); ++at) {
            for (const char special : specials) {
                std::string altered = file;
                altered[at] = special;
                check(altered);
            }
        }
    }
}

// The value check reads every line Qt decodes (a key given twice too) and names the key as the
// file spells it, in the section Qt reads it in.
TEST(IniReader, TheValueCheckSeesEveryLineQtDecodes)
{
    const std::string huge = "@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)";
    const struct {
        std::string file;
        std::string key;
    } cases[] = {
        {"[S]\nk=" + huge + "\nk=1\n", "S/k"},
        {"\v[S]\nk=" + huge + "\n", "k"},
        {"\f[S]\n[T]\nk=" + huge + "\n", "T/k"},
        {kBom + "k=" + huge + "\n", kBom + "k"},
        {"[General]\n%U0x41=" + huge + "\n", "%U0x41"},
        {"[ a\\b ]\nk=1, " + huge + "\n", "a\\b/k"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.file));
        try {
            CheckIniValues(c.file, "f.ini");
            ADD_FAILURE() << "passed";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "\"f.ini\": the value of \"" + c.key + "\" is damaged or too large to read");
        }
    }
    // A backslash that ends the file ends the value with the blanks before it: a text Qt never decodes.
    EXPECT_NO_THROW(CheckIniValues("[S]\nk=" + huge + "  \\", "f.ini"));
}

}  // namespace
