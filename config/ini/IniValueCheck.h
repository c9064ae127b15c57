#pragma once

#include <string>

// Qt decodes a value written as "@Variant(...)" (or "@DateTime(...)") from the binary form of its
// type, trusting the sizes and counts it holds: a few bytes in an INI file can make it allocate
// gigabytes, or recurse without end. Every such value is walked as QtCore loads it
// (WalkBinaryValue) before QSettings sees the file: what Qt writes is let through, a type QtCore
// cannot load too (Qt reads none of it), and a damaged value fails. Raises std::runtime_error naming
// the file at path and the key.
void CheckIniValues(const std::string& bytes, const std::string& path);
