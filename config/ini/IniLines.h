#pragma once

#include <cstddef>
#include <string_view>

// The lines of an INI file as Qt's INI reader finds them: a line ends at a line break outside
// quotes, a backslash takes the next character (a line break too) with it, and a ';' outside quotes
// starts a comment. Whoever reads a file's bytes beside QSettings walks them this way, so that it
// sees the keys and values QSettings sees.
struct IniLine {
    std::size_t start = 0, length = 0;
    std::ptrdiff_t equals = -1;  // the first '=' outside quotes, or -1
};

// The next line from at (which it moves past it) into line; false when none is left.
bool NextIniLine(std::string_view data, std::size_t& at, IniLine& line);

// Where a file's lines start: past a UTF-8 byte order mark, which Qt skips.
std::size_t IniLinesStart(std::string_view data);
