/*
 * Makes, holds and removes a private folder beside an output. The constructor opens the output's
 * folder, makes a new folder in it and records it as staged while termination signals are held.
 * The destructor removes the folder under the same hold. Files inside are reached through the
 * folder's own descriptor under /proc/self/fd.
 */
#include "config/ScratchFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "config/FilesBeside.h"
#include "config/StagedFiles.h"
#include "platform/RegularFile.h"

ScratchFolder::ScratchFolder(const std::string& target)
{
    const std::string resolved = ResolvedTarget(target);
    parent_ = ::open(FolderOf(resolved).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent_ < 0)
        throw std::runtime_error("Unable to write beside \"" + target + "\": " + std::strerror(errno));
    // Held back until the folder is recorded, so that a signal never finds it unrecorded.
    const TerminationSignalsHeld held;
    int error = MakeBeside(
        NameOf(resolved),
        [this](const std::string& candidate) { return ::mkdirat(parent_, candidate.c_str(), 0700) == 0 ? 0 : errno; },
        &name_);
    if (error == 0) {
        handle_ = RecordStagedFolder(parent_, name_.c_str());
        // With O_NOFOLLOW the open fails where the name is a symbolic link rather than the folder
        // just made.
        fd_ = ::openat(parent_, name_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        error = errno;
    }
    // Reached both when no folder could be made (fd_ still -1) and when it was made but could not
    // be opened; since no destructor runs after a constructor throws, the folder is removed here.
    if (fd_ < 0) {
        if (!name_.empty())
            RemoveFolderAndFiles(parent_, name_.c_str());
        ForgetStagedFolder(handle_);
        ::close(parent_);
        throw std::runtime_error("Unable to write beside \"" + target + "\": " + std::strerror(error));
    }
}

ScratchFolder::~ScratchFolder()
{
    ::close(fd_);
    {
        // Held so that a signal cannot come between removing the folder and dropping its record.
        const TerminationSignalsHeld held;
        RemoveFolderAndFiles(parent_, name_.c_str());
        ForgetStagedFolder(handle_);
    }
    ::close(parent_);
}

QString ScratchFolder::PathOf(const QString& name) const
{
    return QStringLiteral("/proc/self/fd/") + QString::number(fd_) + QLatin1Char('/') + name;
}

bool ScratchFolder::Read(const std::string& name, std::string* bytes) const
{
    const std::string path = std::string("/proc/self/fd/").append(std::to_string(fd_)).append("/").append(name);
    RegularFileRead file = ReadRegularFileAt(path, std::numeric_limits<std::size_t>::max());
    *bytes = std::move(file.bytes);
    return file.read || file.error == ENOENT;  // never written: nothing to hold
}
