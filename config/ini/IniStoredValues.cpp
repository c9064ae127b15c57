#include "config/ini/IniStoredValues.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "config/HexDigit.h"
#include "config/ini/IniLines.h"

namespace {

bool IsAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

void AppendEscapedUnit(unsigned unit, std::string& out)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char digits[4];
    int n = 0;
    do {
        digits[n++] = kDigits[unit & 0xF];
        unit >>= 4;
    } while (unit != 0);
    out += "\\x";
    while (n > 0)
        out += digits[--n];
}

// A key or section name unescaped as Qt unescapes it: '\' is '/', "%XX" and "%UXXXX" are the
// character of that code, and every other byte is the Latin-1 character of its value.
void AppendUnescapedKey(std::string_view key, QString& result)
{
    std::size_t i = 0;
    while (i < key.size()) {
        const unsigned char ch = static_cast<unsigned char>(key[i]);
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != '%' || i + 1 == key.size()) {
            result += QLatin1Char(static_cast<char>(ch));
            ++i;
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (key[i + 1] == 'U') {
            ++first;
            digits = 4;
        }
        unsigned code = 0;
        bool ok = first + digits <= key.size();
        for (std::size_t k = 0; ok && k < digits; ++k) {
            const int digit = HexDigitValue(key[first + k]);
            ok = digit >= 0;
            code = code << 4 | static_cast<unsigned>(digit);
        }
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(static_cast<char16_t>(code));
        i = first + digits;
    }
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

std::string_view Trimmed(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The key prefix a section header gives ("" for the unnamed section, else the name and '/').
QString SectionKey(std::string_view data, const IniLine& line)
{
    const std::string_view text = data.substr(line.start + 1, line.length - 1);
    const std::string_view name = Trimmed(text.substr(0, text.find(']')));
    QString key;
    if (EqualsIgnoringCase(name, "general"))
        return key;
    if (EqualsIgnoringCase(name, "%general"))
        key = QString::fromLatin1(name.data() + 1, static_cast<int>(name.size() - 1));
    else
        AppendUnescapedKey(name, key);
    key += QLatin1Char('/');
    return key;
}

}  // namespace

IniStoredValues::IniStoredValues(std::string_view bytes)
{
    struct Found {
        QString section;
        QString key;
        std::string_view value;
    };
    std::vector<Found> found;
    QString section;
    std::size_t at = IniLinesStart(bytes);
    IniLine line;
    while (NextIniLine(bytes, at, line)) {
        if (bytes[line.start] == '[') {
            section = SectionKey(bytes, line);
            continue;
        }
        if (line.equals < 0)
            continue;
        auto keyEnd = static_cast<std::size_t>(line.equals);
        while (keyEnd > line.start && (bytes[keyEnd - 1] == ' ' || bytes[keyEnd - 1] == '\t'))
            --keyEnd;
        QString key = section;
        AppendUnescapedKey(bytes.substr(line.start, keyEnd - line.start), key);
        const std::size_t valueStart = static_cast<std::size_t>(line.equals) + 1;
        found.push_back({section, std::move(key), bytes.substr(valueStart, line.start + line.length - valueStart)});
    }
    // QSettings reads the sections in the order of their names, each section's lines in turn (a
    // section given twice as one), and keeps the last value read for a key.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.section < b.section; });
    values_.reserve(static_cast<int>(found.size()));
    for (const Found& f : found)
        values_.insert(f.key, f.value);
}

std::optional<std::string> IniStoredValues::AsciiText(const QString& key) const
{
    const auto it = values_.constFind(key);
    if (it == values_.constEnd())
        return std::nullopt;
    return AsciiValueText(it.value());
}

// Qt parses a value in runs: an escape (a backslash and what follows it), a quote, a comma, or a
// run of other bytes up to the next of these, which it decodes as UTF-8 on its own. Runs of ASCII
// stand as they are; the others become the escapes of their UTF-16 units, with a hex digit right
// after one escaped too (it would extend it). An escape Qt skips (a backslash before a byte past
// ASCII, or one that ends the value) becomes "\z", which Qt skips the same way, since a line break
// or no byte after it would change where the line ends in its new place.
std::string AsciiValueText(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c == '\\') {
            const bool last = i + 1 >= value.size() ||
                              (i + 2 == value.size() && (value[i + 1] == '\n' || value[i + 1] == '\r'));
            if (last || !IsAscii(value[i + 1])) {
                out += "\\z";
            } else {
                out += c;
                out += value[i + 1];
            }
            i += 2;
            continue;
        }
        if (c == '"' || c == ',') {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < value.size() && value[end] != '\\' && value[end] != '"' && value[end] != ',')
            ++end;
        const std::string_view run = value.substr(i, end - i);
        i = end;
        if (std::all_of(run.begin(), run.end(), IsAscii)) {
            out += run;
            continue;
        }
        const QString text = QString::fromUtf8(run.data(), static_cast<int>(run.size()));
        bool afterEscape = false;
        for (const QChar qch : text) {
            const unsigned unit = qch.unicode();
            if (unit >= 0x80 || (afterEscape && unit < 0x80 && HexDigitValue(static_cast<char>(unit)) >= 0)) {
                AppendEscapedUnit(unit, out);
                afterEscape = true;
            } else {
                out += static_cast<char>(unit);
                afterEscape = false;
            }
        }
    }
    return out;
}
