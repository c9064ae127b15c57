#pragma once

#include <functional>
#include <string>

// The paths a run writes: what they name, the target a path resolves to through links, and new
// names beside it for the files a run stages there.

// The folder of path ("." when it names none) and its last name.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The path with its folder resolved (links, "." and ".."); empty when the folder does not exist.
std::string ResolvedFolderAndName(const std::string& path);

// The file a link finally names, so that a link is written through, never replaced; the path as
// given when its folder does not exist.
std::string ResolvedTarget(const std::string& path);

// A name for a new file: prefix and six random letters or digits.
std::string TemporaryName(const std::string& prefix);

// Makes something new beside the file name in its folder: make is called with candidate names,
// "<name>." and six characters (or "aaf2xmeml." and six where that would be too long for the
// folder), and returns 0 or the errno of its attempt; a name taken is tried again with another.
// The name made goes to *made; returns 0 or the errno that stopped it.
int MakeBeside(const std::string& name, const std::function<int(const std::string& candidate)>& make,
               std::string* made);

// What a path names, seen through symbolic links.
enum class PathKind {
    Missing,          // nothing there yet (a link to nothing counts as Other)
    Regular,          // a regular file
    CharacterDevice,  // such as /dev/null: written in place, never replaced
    Unreachable,      // not to be looked at: a folder on the way without search permission, a name
                      // too long, a file where a folder should be, a link in a loop, a failing disk;
                      // never written, and named with the look's errno
    Other,            // a folder, a FIFO, a socket, a block device or a dangling link: never written
};

// What path names; for Unreachable, *error (when given) is the errno of the look.
PathKind KindOfPath(const std::string& path, int* error = nullptr);

// Whether the run may write path: a regular file it may write in a folder it may write, a missing
// file in a folder it may write, or a writable character device. When it may not, *error (when
// given) is the errno that says why, or 0 for a path that names no file (empty, a folder, a FIFO).
bool IsWritableOutputPath(const std::string& path, int* error = nullptr);

// Whether the two paths name one file: existing files by device and inode (through links and hard
// links), paths not there yet by their resolved folder and name.
bool NameSameFile(const std::string& a, const std::string& b);
