#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The first limit bytes of the regular file at path; nothing when there is none, it cannot be read,
// or the path names anything else (a folder, a FIFO, a device). Never waits: a FIFO, even one put
// in the file's place while it is opened, is not read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit);
