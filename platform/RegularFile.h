#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What reading the file at a path found.
struct RegularFileRead {
    std::string bytes;     // the file's first bytes, up to the limit, when it was read
    bool read = false;     // the path named a regular file and it was read
    bool folder = false;   // the path named a folder
    int error = 0;         // errno of the look-up, open or read that failed; 0 when none did
};

// Reads the first limit bytes of the regular file at path. Never waits: a special file (a FIFO, a
// device) is not even opened, since opening a device can act on it, and what is opened is checked
// again, so a FIFO put in the file's place meanwhile is not read either.
RegularFileRead ReadRegularFileAt(const std::string& path, std::size_t limit);

// The first limit bytes of the regular file at path; nothing when there is none, it cannot be read,
// or the path names anything else (a folder, a FIFO, a device).
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit);
