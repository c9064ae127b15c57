#include "config/ini/IniValueCheck.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "config/HexDigit.h"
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

// A cursor over the binary form, which counts big-endian.
class Payload {
public:
    explicit Payload(const QByteArray& bytes) : bytes_(bytes) {}
    std::size_t Left() const { return static_cast<std::size_t>(bytes_.size()) - at_; }
    bool Skip(std::size_t n)
    {
        if (n > Left())
            return false;
        at_ += n;
        return true;
    }
    bool U32(std::uint32_t& value)
    {
        if (Left() < 4)
            return false;
        value = 0;
        for (int k = 0; k < 4; ++k)
            value = value << 8 | static_cast<std::uint8_t>(bytes_[static_cast<int>(at_++)]);
        return true;
    }
    bool U8(std::uint8_t& value)
    {
        if (Left() < 1)
            return false;
        value = static_cast<std::uint8_t>(bytes_[static_cast<int>(at_++)]);
        return true;
    }
    // A text or a byte array: its length in bytes, or all ones for a null one.
    bool Counted()
    {
        std::uint32_t length = 0;
        return U32(length) && (length == 0xFFFFFFFFu || Skip(length));
    }

private:
    const QByteArray& bytes_;
    std::size_t at_ = 0;
};

// Qt's type numbers and the bytes their binary form takes, for the types of a fixed size.
struct FixedType {
    std::uint32_t type;
    std::size_t bytes;
};
constexpr FixedType kFixedTypes[] = {
    {1, 1},    // bool
    {2, 4},    // int
    {3, 4},    // unsigned int
    {4, 8},    // long long
    {5, 8},    // unsigned long long
    {6, 8},    // double
    {7, 2},    // QChar
    {14, 4},   // QDate
    {15, 4},   // QTime
    {19, 16},  // QRect
    {20, 32},  // QRectF
    {21, 8},   // QSize
    {22, 16},  // QSizeF
    {23, 16},  // QLine
    {24, 32},  // QLineF
    {25, 8},   // QPoint
    {26, 16},  // QPointF
    {32, 8},   // long
    {33, 2},   // short
    {34, 1},   // char
    {35, 8},   // unsigned long
    {36, 2},   // unsigned short
    {37, 1},   // unsigned char
    {38, 4},   // float
    {40, 1},   // signed char
    // The form QSettings writes in (that of Qt 4) numbers these as Qt 4 did.
    {129, 8},  // long
    {130, 2},  // short
    {131, 1},  // char
    {132, 8},  // unsigned long
    {133, 2},  // unsigned short
    {134, 1},  // unsigned char
    {135, 4},  // float
};
constexpr std::uint32_t kString = 10, kStringList = 11, kByteArray = 12, kDateTime = 16;

// Whether Qt may decode this "@Variant(" value (the bytes between the parentheses).
bool VariantIsSafe(Payload payload)
{
    std::uint32_t type = 0;
    if (!payload.U32(type))
        return false;
    for (const FixedType& fixed : kFixedTypes)
        if (fixed.type == type)
            return payload.Left() >= fixed.bytes;
    if (type == kString || type == kByteArray)
        return payload.Counted();
    if (type == kStringList) {
        std::uint32_t count = 0;
        if (!payload.U32(count) || count > payload.Left() / 4)
            return false;
        for (std::uint32_t k = 0; k < count; ++k)
            if (!payload.Counted())
                return false;
        return true;
    }
    return false;
}

// Whether Qt may decode this "@DateTime(" value: a date and time in Qt 5.6's form, in local time,
// UTC or at an offset from UTC.
bool DateTimeIsSafe(Payload payload)
{
    std::uint32_t type = 0;
    std::uint8_t isNull = 0, timeSpec = 0;
    if (!payload.U32(type) || type != kDateTime || !payload.U8(isNull) || !payload.Skip(8 + 4) || !payload.U8(timeSpec))
        return false;
    return timeSpec <= 1 || (timeSpec == 2 && payload.Left() >= 4);
}

bool TextIsSafe(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@')) || !text.endsWith(QLatin1Char(')')))
        return true;
    const bool variant = text.startsWith(QLatin1String("@Variant("));
    if (!variant && !text.startsWith(QLatin1String("@DateTime(")))
        return true;
    const int offset = variant ? 9 : 10;
    const QByteArray bytes = text.mid(offset, text.size() - offset - 1).toLatin1();
    return variant ? VariantIsSafe(Payload(bytes)) : DateTimeIsSafe(Payload(bytes));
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
