#pragma once

#include <string>

// The bytes of a file the host names for the run to read (preferences, media settings, an earlier
// log). Empty when the path is empty or names nothing, and when it names a special file such as
// /dev/null or a FIFO, which is never read (a FIFO would wait for a writer for ever). A file that is
// there but cannot be read (a folder, no permission, a failing read) raises std::runtime_error with
// the reason: reading it as empty would drop what the host put in it and call the run a success.
std::string ReadInputFile(const std::string& path);
