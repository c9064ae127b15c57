#pragma once

#include <functional>
#include <string>

// Where a run makes the files it needs beside a target (its staged outputs): the target resolved
// through links, and new names in its folder.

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
