#pragma once

#include <string>

#include <QString>

// A private folder the run creates beside a file it writes (where it stages that output anyway),
// for work that needs files of its own on disk: QSettings writes only through a file of its own, with
// a lock file and a temporary file beside it. It is recorded as a staged folder, so a termination
// signal removes it and all it holds, and it is removed when the object goes. It is named as staged
// outputs are: the target's name, a dot and six characters, or "aaf2xmeml." and six characters.
class ScratchFolder {
public:
    // Raises std::runtime_error with the system's reason when the folder cannot be made.
    explicit ScratchFolder(const std::string& target);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A path Qt takes for a new file named name in the folder, whatever bytes the folder's own path
    // holds and however long it is: the folder's descriptor under /proc/self/fd.
    QString PathOf(const QString& name) const;
    // The bytes of the file named name in the folder into *bytes (none when no such file was made);
    // false when it cannot be read.
    bool Read(const std::string& name, std::string* bytes) const;

private:
    int parent_ = -1;  // the folder that holds it
    int fd_ = -1;      // the folder itself
    std::string name_;
    int handle_ = -1;  // its record for a signal handler
};
