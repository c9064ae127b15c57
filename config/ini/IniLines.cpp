/*
 * Splits INI bytes into logical lines as Qt's INI reader does, recording each line's span and its
 * first '=' outside quotes. Callers start at IniLinesStart's offset and call NextIniLine
 * repeatedly with one position, which it advances past each line.
 */
#include "config/ini/IniLines.h"

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool NextIniLine(std::string_view data, std::size_t& at, IniLine& line)
{
    bool inQuotes = false;
    line.equals = -1;
    std::size_t start = at;
    while (start < data.size() && IsSpace(data[start]))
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
            // An escaped CR followed by LF (or LF then CR) takes the pair, so both bytes stay
            // inside the line.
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
            // A ';' first on a line skips the rest of it and the blanks after, restarting the line
            // there; elsewhere outside quotes it ends the line.
            if (i == start + 1) {
                while (i < data.size() && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < data.size() && IsSpace(data[i]))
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
    // A trailing comment or blanks leave length 0, so false.
    return line.length > 0;
}

std::size_t IniLinesStart(std::string_view data)
{
    return data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}
