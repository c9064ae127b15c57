#include "config/ini/IniReader.h"

#include <algorithm>
#include <utility>

#include <QByteArray>
#include <QChar>

namespace {

// The bytes skipped before a line ('\v' and '\f' start one).
bool IsLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What QByteArray::trimmed() takes off a section's name.
bool IsBlank(char c)
{
    return IsLineSpace(c) || c == '\v' || c == '\f';
}

struct Line {
    std::size_t start = 0, length = 0;
    std::ptrdiff_t equals = -1;  // the first '=' outside quotes, or -1
};

// The next line of data from at (which it moves past it) into line; false when none is left.
bool NextLine(std::string_view data, std::size_t& at, Line& line)
{
    bool inQuotes = false;
    line.equals = -1;
    std::size_t start = at;
    while (start < data.size() && IsLineSpace(data[start]))
        ++start;
    std::size_t i = start;
    while (i < data.size()) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = static_cast<std::ptrdiff_t>(i - 1);
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < data.size()) {
                const char escaped = data[i++];
                if (i < data.size()) {
                    const char after = data[i];
                    if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < data.size() && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < data.size() && IsLineSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    at = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

void AppendUnescapedKey(std::string_view key, QString& result)
{
    std::size_t i = 0;
    while (i < key.size()) {
        // A run without escapes goes in at once (in pieces a QString's size takes; one too long for a
        // QString fails as Qt's own allocation does).
        const std::size_t plain = std::min({key.find_first_of("\\%", i), key.size(), i + (std::size_t{1} << 24)});
        if (plain > i) {
            result += QLatin1String(key.data() + i, static_cast<int>(plain - i));
            i = plain;
            continue;
        }
        const char ch = key[i];
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != '%' || i + 1 == key.size()) {
            result += QLatin1Char(ch);
            ++i;
            continue;
        }
        std::size_t first = i + 1;
        int digits = 2;
        if (key[first] == 'U') {
            ++first;
            digits = 4;
        }
        // Qt reads the digits with QByteArray::toInt, which takes blanks, a sign and "0x" too.
        bool ok = first + static_cast<std::size_t>(digits) <= key.size();
        int code = 0;
        if (ok)
            code = QByteArray(key.data() + first, digits).toInt(&ok, 16);
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(code);  // the low 16 bits, whatever the sign
        i = first + static_cast<std::size_t>(digits);
    }
}

// The key prefix a section's name gives: none for Qt's own name of the unnamed section.
QString SectionOf(std::string_view name)
{
    QString section;
    if (IsQtGeneralName(name))
        return section;
    if (name.size() == 8 && name.front() == '%' && IsQtGeneralName(name.substr(1)))
        section = QString::fromLatin1(name.data() + 1, 7);
    else
        AppendUnescapedKey(name, section);
    section += QLatin1Char('/');
    return section;
}

}  // namespace

IniReader::IniReader(std::string_view bytes) : bytes_(bytes), headerAt_(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0)
{
    NextHeader();
}

// Finds the header after headerAt_, which ends the lines of the current section.
bool IniReader::NextHeader()
{
    Line line;
    while (NextLine(bytes_, headerAt_, line)) {
        if (bytes_[line.start] != '[')
            continue;
        partEnd_ = line.start;
        std::string_view name = bytes_.substr(line.start + 1, line.length - 1);
        name = name.substr(0, name.find(']'));
        while (!name.empty() && IsBlank(name.front()))
            name.remove_prefix(1);
        while (!name.empty() && IsBlank(name.back()))
            name.remove_suffix(1);
        nextHeader_ = name;
        nextSection_ = SectionOf(name);
        nextStart_ = headerAt_;
        return true;
    }
    partEnd_ = bytes_.size();
    return false;
}

bool IniReader::Next(IniKeyLine& line)
{
    for (;;) {
        // Each section's lines are walked on their own, as Qt parses them.
        const std::string_view part = bytes_.substr(0, partEnd_);
        Line found;
        while (NextLine(part, partAt_, found)) {
            if (found.equals < 0)
                continue;
            auto keyEnd = static_cast<std::size_t>(found.equals);
            while (keyEnd > found.start && (bytes_[keyEnd - 1] == ' ' || bytes_[keyEnd - 1] == '\t'))
                --keyEnd;
            const std::size_t valueStart = static_cast<std::size_t>(found.equals) + 1;
            line.section = section_;
            line.header = header_;
            line.key = bytes_.substr(found.start, keyEnd - found.start);
            line.value = bytes_.substr(valueStart, found.start + found.length - valueStart);
            return true;
        }
        if (partEnd_ == bytes_.size())
            return false;
        section_ = std::move(nextSection_);
        header_ = nextHeader_;
        partAt_ = nextStart_;
        NextHeader();
    }
}

bool IsQtGeneralName(std::string_view name)
{
    return name.size() == 7 &&
           QByteArray::fromRawData(name.data(), static_cast<int>(name.size())).compare("general", Qt::CaseInsensitive) == 0;
}

bool IsReadableIniKey(const QString& key)
{
    return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) &&
           !key.contains(QLatin1String("//"));
}

QString QtKeyOf(const IniKeyLine& line)
{
    QString key = line.section;
    AppendUnescapedKey(line.key, key);
    return key;
}

QHash<QString, IniValue> IniValues(std::string_view bytes)
{
    QHash<QString, IniValue> values;
    IniReader reader(bytes);
    IniKeyLine line;
    while (reader.Next(line)) {
        const QString key = QtKeyOf(line);
        const auto it = values.find(key);
        if (it == values.end())
            values.insert(key, {line.value, line.section});
        else if (!(line.section < it->section))  // read later: a section further on in Qt's order, or the same
            *it = {line.value, line.section};
    }
    return values;
}

std::string IniValueOnItsOwnLine(std::string_view value)
{
    bool inQuotes = false;
    std::size_t open = std::string_view::npos;  // where an escape the line break would extend starts
    std::size_t i = 0;
    while (i < value.size()) {
        const char c = value[i++];
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '\\') {
            if (i == value.size()) {
                open = i - 1;
                break;
            }
            const char escaped = value[i++];
            if (i == value.size()) {
                if (escaped == '\r')
                    open = i - 2;
            } else if ((escaped == '\n' && value[i] == '\r') || (escaped == '\r' && value[i] == '\n')) {
                ++i;
            }
        }
    }
    std::string out(value.substr(0, open));
    if (open != std::string_view::npos)
        out += "\\z";
    if (inQuotes)
        out += '"';
    return out;
}
