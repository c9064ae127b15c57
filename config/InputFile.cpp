/*
 * Reads the whole of a host-named file through ReadRegularFileAt, turning a folder or a real read
 * error into std::runtime_error and a path that names nothing into empty bytes.
 */
#include "config/InputFile.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/RegularFile.h"

std::string ReadInputFile(const std::string& path)
{
    if (path.empty())
        return {};
    // The largest size_t as the limit means the file is read to its end.
    RegularFileRead file = ReadRegularFileAt(path, std::numeric_limits<std::size_t>::max());
    if (file.folder)
        throw std::runtime_error("Unable to read \"" + path + "\": it is a folder, not a file");
    // Nothing there is no file; a special file is never read.
    if (file.error != 0 && file.error != ENOENT && file.error != ENOTDIR)
        throw std::runtime_error("Unable to read \"" + path + "\": " + std::strerror(file.error));
    return std::move(file.bytes);
}
