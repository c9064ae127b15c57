#pragma once

#include <string>

#include <QString>

// Bytes held in an anonymous file in memory (memfd), which code that reads only by path (QSettings)
// reads through /proc/self/fd: nothing is made on disk, so nothing is left behind, whatever ends the
// run and whatever the temporary folder allows. The file lives as long as the object.
class MemoryFile {
public:
    // Raises std::runtime_error naming path (the file the bytes came from) with the reason when the
    // bytes cannot be held or the file cannot be reached by its path (no /proc).
    MemoryFile(const std::string& bytes, const std::string& path);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // "/proc/self/fd/N". Each file of a process gets a modification time of its own, so that Qt,
    // which keeps a parse by path and takes it again for a file of the same size and time, never
    // takes that of an earlier file on the same descriptor number.
    const QString& path() const { return path_; }

private:
    int fd_ = -1;
    QString path_;
};
