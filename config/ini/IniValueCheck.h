#pragma once

#include <string>

// Qt decodes a value written as "@Variant(...)" (or "@DateTime(...)") from the binary form of its
// type, trusting the sizes and counts it holds: a few bytes in an INI file can make it allocate
// gigabytes. QSettings writes only a few kinds of value that way (a float, among others), so those
// are let through when their bytes are all there, texts and byte arrays when their stated lengths
// fit in the value, and anything else fails before QSettings sees the file. Raises
// std::runtime_error naming the file at path and the key.
void CheckIniValues(const std::string& bytes, const std::string& path);
