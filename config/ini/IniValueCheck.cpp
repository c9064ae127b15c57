#include "config/ini/IniValueCheck.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "config/HexDigit.h"
#include "config/ini/BinaryValueWalk.h"
#include "config/ini/IniReader.h"

namespace {

// The texts a value stands for (several when commas outside quotes make it a list), unescaped as
// Qt unescapes them, with raw bytes read as UTF-8 as the run reads INI files.
std::vector<QString> ValueTexts(std::string_view value)
{
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                           {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
    std::vector<QString> texts;
    QString text;
    bool inQuotes = false, quoted = false;
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    // Trailing blanks of an unquoted piece go, back to what the last escape gave.
    int keep = 0;
    const auto chop = [&] {
        if (quoted)
            return;
        int end = text.size();
        while (end > keep && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\t')))
            --end;
        text.truncate(end);
    };
    skipSpaces();
    keep = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c == '\\') {
            ++i;
            if (i >= value.size()) {
                // Qt ends the value there, blanks before the backslash and all.
                texts.push_back(text);
                return texts;
            }
            const char e = value[i++];
            bool simple = false;
            for (const auto& pair : kEscapes) {
                if (e == pair[0]) {
                    text += QLatin1Char(pair[1]);
                    simple = true;
                    break;
                }
            }
            if (!simple) {
                if (e == 'x' && i < value.size() && HexDigitValue(value[i]) >= 0) {
                    unsigned number = 0;
                    while (i < value.size() && HexDigitValue(value[i]) >= 0)
                        number = (number << 4) + static_cast<unsigned>(HexDigitValue(value[i++]));
                    text += QChar(static_cast<char16_t>(number));
                } else if (e >= '0' && e <= '7') {
                    unsigned number = static_cast<unsigned>(e - '0');
                    while (i < value.size() && value[i] >= '0' && value[i] <= '7')
                        number = (number << 3) + static_cast<unsigned>(value[i++] - '0');
                    text += QChar(static_cast<char16_t>(number));
                } else if (e == '\n' || e == '\r') {
                    if (i < value.size() && (value[i] == '\n' || value[i] == '\r') && value[i] != e)
                        ++i;
                }
            }
            keep = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipSpaces();
        } else if (c == ',' && !inQuotes) {
            chop();
            texts.push_back(text);
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
            keep = 0;
        } else {
            std::size_t j = i + 1;
            while (j < value.size() && value[j] != '\\' && value[j] != '"' && value[j] != ',')
                ++j;
            const auto size = static_cast<int>(j - i);
            text += QString::fromUtf8(value.data() + i, size);
            i = j;
        }
    }
    chop();
    texts.push_back(text);
    return texts;
}

bool TextIsSafe(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@')) || !text.endsWith(QLatin1Char(')')))
        return true;
    const bool variant = text.startsWith(QLatin1String("@Variant("));
    if (!variant && !text.startsWith(QLatin1String("@DateTime(")))
        return true;
    // Qt loads all that follows the opening parenthesis, the closing one included.
    const QByteArray bytes = text.mid(variant ? 9 : 10).toLatin1();
    return WalkBinaryValue(bytes, variant ? BinaryForm::Variant : BinaryForm::DateTime).outcome !=
           BinaryValueWalk::Outcome::Damaged;
}

// The key as the file spells it, in its section, for the message.
std::string KeyName(const IniKeyLine& line)
{
    std::string key(line.key);
    if (!line.section.isEmpty())
        key = std::string(line.header) + "/" + key;
    for (char& c : key)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    return key;
}

}  // namespace

void CheckIniValues(const std::string& bytes, const std::string& path)
{
    // Every line: Qt decodes the value of each, a key given twice too.
    IniReader reader(bytes);
    IniKeyLine line;
    while (reader.Next(line)) {
        // Only an '@' makes Qt decode a value, and only a backslash escape can make one.
        if (line.value.find_first_of("@\\") == std::string_view::npos)
            continue;
        for (const QString& text : ValueTexts(line.value)) {
            if (!TextIsSafe(text))
                throw std::runtime_error("\"" + path + "\": the value of \"" + KeyName(line) +
                                         "\" is damaged or too large to read");
        }
    }
}
