/*
 * Finds and reads the text data files that describe a plug-in effect's parameters. A registry
 * value gives the data root, and each side has a fixed list of folders under it, turned into
 * forward-slash paths. OpenPluginDataFile tries those folders in order for name + ".txt" and reads
 * at most the bytes the line reader would accept. A name that fails the safety check is never
 * joined to a folder, and a name with no readable file is retried once under its alias.
 */
#include "effects/plugins/PluginDataFiles.h"

#include <algorithm>

#include "effects/plugins/PluginNames.h"
#include "effects/plugins/PluginParameterLine.h"
#include "platform/Registry.h"
#include "platform/RegularFile.h"

namespace {

constexpr const char* kRegistryKey = "SOFTWARE\\Tarvo FX, Inc.\\Tarvo Ostrani";
constexpr const char* kRegistryValue = "Tarvo_XML_Data";
constexpr DWORD kRegistryValueBytes = 256;

constexpr const char* kFCPFolders[] = {"Solvane_Complete\\ZRQ7_FCP\\", "Solvane_Complete\\ZRQ6_FCP\\",
                                       "Kelvane\\KVX_FCP\\"};
constexpr const char* kAvidFolders[] = {"Solvane_Complete\\ZRQ7_AAF\\", "Kelvane\\KVX_AAF\\"};

template <std::size_t N>
std::vector<std::string> FoldersUnderRoot(const char* const (&folders)[N])
{
    // The root is read once per call, so every folder in the list comes from the same root; with
    // no root each path is empty and the file name is looked up relative to the current directory.
    const std::optional<std::string> root = PluginDataRoot();
    std::vector<std::string> paths;
    for (const char* folder : folders) {
        std::string path = root ? *root + folder : std::string();
        std::replace(path.begin(), path.end(), '\\', '/');
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace

std::optional<std::string> PluginDataRoot()
{
    HKEY key = nullptr;
    // KEY_WOW64_32KEY reads the 32-bit registry view, so the same key is found whether the build
    // is 32- or 64-bit.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRegistryKey, 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char buffer[kRegistryValueBytes] = {};
    DWORD size = kRegistryValueBytes;
    // A failed read leaves the buffer empty, which is the root then.
    RegGetValueA(key, nullptr, kRegistryValue, RRF_RT_REG_SZ, nullptr, buffer, &size);
    RegCloseKey(key);
    // Forces termination even when the value filled the whole buffer.
    buffer[kRegistryValueBytes - 1] = '\0';
    return std::string(buffer);
}

std::vector<std::string> FCPPluginDataFolders() { return FoldersUnderRoot(kFCPFolders); }
std::vector<std::string> AvidPluginDataFolders() { return FoldersUnderRoot(kAvidFolders); }

bool IsPluginFileNameSafe(const std::string& name)
{
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && name.find("..") == std::string::npos;
}

std::optional<std::string> OpenPluginDataFile(const std::string& name, const std::vector<std::string>& folders,
                                              bool retry, std::span<const PluginNamePair> aliases)
{
    // Every row the reader takes ends within this many bytes; what lies beyond is never rows.
    constexpr std::size_t kMostBytesRead = kMaxPluginDataLines * (kMaxPluginDataLineLength + 1);
    // An unsafe name skips every folder, but its alias can still be tried below.
    if (IsPluginFileNameSafe(name)) {
        for (const std::string& folder : folders) {
            // Each read stops at kMostBytesRead, 65536 * 512 = 33,554,432 bytes; a candidate that
            // is missing, unreadable or not a regular file falls through to the next folder.
            if (std::optional<std::string> bytes = ReadRegularFile(folder + name + ".txt", kMostBytesRead))
                return bytes;
        }
    }
    if (retry) {
        const std::string alias = PluginNameAlias(name, aliases);
        if (!alias.empty())
            return OpenPluginDataFile(alias, folders, false, aliases);
    }
    return std::nullopt;
}

std::optional<std::string> OpenFCPPluginDataFile(const std::string& name, std::span<const PluginNamePair> aliases)
{
    return OpenPluginDataFile(name, FCPPluginDataFolders(), true, aliases);
}

std::optional<std::string> OpenAvidPluginDataFile(const std::string& name, std::span<const PluginNamePair> aliases)
{
    return OpenPluginDataFile(name, AvidPluginDataFolders(), true, aliases);
}
