/*
 * Splits plug-in data lines into five fields. ReadPluginDataLines pulls lines one at a time
 * through ReadPluginDataLine, which bounds each line with a fixed buffer and hands the text to
 * ParsePluginDataLine. That function reads the fields with ReadPluginDataField and resolves a
 * first field of "-1" through a remembered value shared by every call. Results therefore depend on
 * the order in which lines are parsed.
 */
#include "effects/plugins/PluginParameterLine.h"

namespace {

// The first field of the line parsed last; "-1" in a later line stands for it.
std::string rememberedFirstField;

}  // namespace

std::string ReadPluginDataField(const std::string& line, std::size_t& position, bool keepBlanks)
{
    while (position < line.size() && line[position] == ' ')
        ++position;
    std::string field;
    bool escaped = false;
    bool quoted = false;
    int depth = 0;
    // Trace of `7 "x y" z`: the second field is quoted and gives "x y", and the loop stops on the
    // closing quote; the next call opens a quoted field there and yields "z". A backslash at the
    // very end of the line is dropped.
    for (; position < line.size(); ++position) {
        const char c = line[position];
        if (escaped) {
            field += c;
            escaped = false;
        } else if (c == ' ') {
            if (!(quoted || keepBlanks || depth > 0))
                break;
            if (!field.empty())
                field += c;
        } else if (c == '"') {
            if (field.empty()) {
                quoted = true;
            } else if (quoted) {
                break;
            } else {
                field += c;
            }
        } else if (c == '\\') {
            escaped = true;
        } else {
            if (c == '{')
                ++depth;
            else if (c == '}' && depth > 0)
                --depth;
            field += c;
        }
    }
    return field;
}

void ForgetRememberedPluginField()
{
    rememberedFirstField.clear();
}

PluginParameterLine ParsePluginDataLine(const std::string& text)
{
    PluginParameterLine line;
    std::size_t position = 0;
    // Only the fourth field keeps blanks; unless it is quoted, it runs to the end of the line and
    // leaves the fifth field empty.
    for (int i = 0; i < 5; ++i)
        line.fields[i] = ReadPluginDataField(text, position, i == 3);
    if (line.fields[0] == "-1")
        line.fields[0] = rememberedFirstField;
    else
        rememberedFirstField = line.fields[0];
    return line;
}

std::optional<PluginParameterLine> ReadPluginDataLine(std::istream& in)
{
    char buffer[kMaxPluginDataLineLength + 1] = {};
    // Takes up to 511 characters and the break; a longer line sets failbit without eof, which the
    // check below turns into the end of reading.
    in.getline(buffer, sizeof buffer);
    const std::streamsize taken = in.gcount();
    // The consumed break of an empty line still counts in gcount, so the line parses as a row of
    // empty fields and does not end the file.
    if (taken == 0 && in.eof())
        return std::nullopt;
    if (in.fail() && !in.eof())
        return std::nullopt;  // no line break within the limit: the rest is not rows
    std::string text(buffer);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return ParsePluginDataLine(text);
}

std::vector<PluginParameterLine> ReadPluginDataLines(std::istream& in)
{
    std::vector<PluginParameterLine> lines;
    while (lines.size() < kMaxPluginDataLines && !in.eof()) {
        std::optional<PluginParameterLine> line = ReadPluginDataLine(in);
        if (!line)
            break;
        lines.push_back(std::move(*line));
    }
    return lines;
}
