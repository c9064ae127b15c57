#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <QHash>
#include <QString>

// One line of an INI file that gives a key a value.
struct IniKeyLine {
    QString section;          // as Qt reads it: empty for the unnamed one, else its name and '/'
    std::string_view header;  // the section's name as its header spells it (empty for the unnamed one)
    std::string_view key;     // the key as the line spells it, without the blanks before its '='
    std::string_view value;   // every byte after the '=' up to the end of the line
};

// The lines of an INI file as Qt 5's QSettings reads them, whoever reads a file's bytes beside it:
// a line ends at a line break outside quotes, a backslash takes the next byte (a line break too)
// with it, a ';' outside quotes ends a line and starts a comment, and only spaces, tabs and line
// breaks are skipped before a line. A UTF-8 byte order mark is skipped only where section headers
// are looked for: the lines before the first header are read from the file's first byte, so a key
// right after the mark is named with its bytes.
class IniReader {
public:
    // The bytes must outlive the reader.
    explicit IniReader(std::string_view bytes);

    // The next line that gives a value, in the order of the file; false when none is left.
    bool Next(IniKeyLine& line);

private:
    bool NextHeader();

    std::string_view bytes_;
    std::size_t headerAt_;    // where the walk for headers goes on
    std::size_t partAt_ = 0;  // where the walk of the current section's lines goes on
    std::size_t partEnd_ = 0;
    QString section_;
    std::string_view header_;
    QString nextSection_;
    std::string_view nextHeader_;
    std::size_t nextStart_ = 0;  // where the lines under the next header start
};

// The key Qt reads from a line: its section's and its own name unescaped as Qt unescapes them,
// every byte the Latin-1 character of its value ('\' is '/'; "%XX" and "%UXXXX" are characters),
// unfolded: it may hold "//" or end in '/', which QSettings::value() never finds.
QString QtKeyOf(const IniKeyLine& line);

// Whether a section's name is Qt's own name of the unnamed section, "general" in any case, compared
// as Qt compares it: a named section spelled so is read, and must be written, as '%' and its name.
bool IsQtGeneralName(std::string_view name);

// Whether QSettings::value() finds a key QtKeyOf names: it folds the slashes of the key it is given
// first, so a key with a slash at either end or two in a row holds nothing anyone reads.
bool IsReadableIniKey(const QString& key);

// The value QSettings takes for a key: the bytes of the line it reads last, and the section that
// line is in. Qt reads the sections in the order of their names, the lines of a section given twice
// as one, in the order of the file.
struct IniValue {
    std::string_view bytes;
    QString section;
};

// The value of each key a file gives, under the key as QtKeyOf names it.
QHash<QString, IniValue> IniValues(std::string_view bytes);

// A value's bytes as a line of their own holds them ("key=" before, a line break after), read as
// they were where the file had them. They are the same bytes but where the file's line ran to its
// end in quotes or in an escape that the line break after it would extend (a backslash last, or a
// backslash and a CR, which takes an LF after it): the escape becomes "\z", which Qt skips alike,
// and the quotes are closed.
std::string IniValueOnItsOwnLine(std::string_view value);
