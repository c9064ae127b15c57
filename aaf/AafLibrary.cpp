#include "aaf/AafLibrary.h"

#include <climits>
#include <clocale>
#include <unistd.h>

#include "platform/AafLoader.h"

std::string LoadAafLibrary(const char* name)
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string saved = current != nullptr ? current : "C";
    // The path in the file system's own bytes, as the loader takes them. Qt's conversion of the
    // folder to text and back would start its codec machinery for this path alone.
    char folder[PATH_MAX];
    std::string path = ::getcwd(folder, sizeof folder) != nullptr ? folder : "";
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    std::setlocale(LC_ALL, "pt_PT.UTF-8");
    static_cast<void>(AAFLoad(path.c_str()));
    return saved;
}
