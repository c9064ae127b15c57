#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QHash>
#include <QString>

// The value of every key of an INI file as the file spells it, found as QSettings finds its keys:
// sections and keys unescaped as Qt unescapes them ("Section/key"), and of a key given twice the
// line QSettings takes. A rewrite copies a value it cannot hold as a text (a list, a Qt type) this
// way, so that it reads back as it was, spelled as the host spelled it.
class IniStoredValues {
public:
    // The bytes must outlive the object.
    explicit IniStoredValues(std::string_view bytes);

    // The value of key in plain ASCII that Qt 5 reads back as the value it read from the file (raw
    // UTF-8 text becomes Qt's "\x" escapes); none when no line of the file gives the key.
    std::optional<std::string> AsciiText(const QString& key) const;

private:
    QHash<QString, std::string_view> values_;
};

// A value's text as a line holds it (after its '='), in plain ASCII that Qt 5 parses into the same
// value as it parses the text read as UTF-8, in any line of any file.
std::string AsciiValueText(std::string_view value);
