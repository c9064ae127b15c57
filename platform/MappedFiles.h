#pragma once

#include <cstddef>

// The files the process reads through a memory mapping, kept where a signal handler may look them
// up: a mapped file that shrinks under the reader raises SIGBUS at the first page past its new end,
// and the handler tells that damage from a fault of the program by the address.
//
// A few mappings at once are tracked; one past that is simply not found. Recording and forgetting
// are for the one thread that maps; MappedFileAt may be called from a signal handler.

// Records the mapping [data, data + size) of the file at path (its first 1023 bytes are kept).
void RecordMappedFile(const void* data, std::size_t size, const char* path);
// Forgets the mapping at data, before it is unmapped.
void ForgetMappedFile(const void* data);

struct MappedFileInfo {
    const char* path;  // as given when recorded
    std::size_t size;  // the size mapped
};

// The mapped file that holds address; path null when none does. Async-signal-safe.
MappedFileInfo MappedFileAt(const void* address);
