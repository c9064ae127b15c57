#pragma once

#include <string>
#include <vector>

#include <QByteArray>
#include <QVariant>

namespace configtest {

// A value of every type QtCore streams, as a host may keep them in its settings: maps (an empty one
// too) and nested lists, dates and times in UTC, at an offset and in time zones (a custom one and one
// a POSIX rule names among them), JSON and CBOR, and values holding values.
struct NamedValue {
    std::string label;
    QVariant value;
};
std::vector<NamedValue> EveryQtCoreValue();

// Lists nested levels deep, the innermost empty.
QVariant NestedLists(int levels);

// The bytes QSettings puts between "@Variant(" (or "@DateTime(" for a date and time) and the closing
// parenthesis for value.
QByteArray BinaryFormOf(const QVariant& value);

// "@Variant(" or "@DateTime(", the bytes and ")", as a value of an INI file with every byte of the
// bytes escaped.
std::string BinaryValueText(const QByteArray& bytes, bool dateTime = false);

}  // namespace configtest
