/*
 * Answers registry calls from a text file named by the kRegistryFileVariable environment variable,
 * in which bracketed lines open sections and name=value lines fill them. RegOpenKeyExA rereads the
 * file on each call and copies the section matching the subkey into a heap RegistryKey.
 * RegGetValueA reads a string from that copy by case-insensitive name, and RegCloseKey frees it,
 * so calls go open, get, close. HKEY_LOCAL_MACHINE is only a marker.
 */
#include "platform/Registry.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RegularFile.h"

struct RegistryKey {
    std::map<std::string, std::string> values;  // by lower-cased name
};

namespace {

// Never filled: only its address matters, as the one root RegOpenKeyExA accepts and a handle that
// RegGetValueA and RegCloseKey refuse.
RegistryKey rootKey;

// A registry file is a few lines; anything bigger is not one.
constexpr std::size_t kMaxRegistryFileBytes = 1 << 20;

// Folds only ASCII A to Z, so section and value names match case-insensitively in ASCII alone;
// other bytes pass unchanged.
std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The values of the section keyPath of the file, or false when the file or the section is missing.
bool ReadKey(const std::string& keyPath, RegistryKey& key)
{
    const char* file = std::getenv(kRegistryFileVariable);
    if (file == nullptr || *file == '\0')
        return false;
    // Anything but a regular file counts as no file.
    const std::optional<std::string> read = ReadRegularFile(file, kMaxRegistryFileBytes + 1);
    // Asking for one byte past the cap tells an oversized file apart: a file above 1 MiB comes
    // back with limit + 1 bytes and is refused.
    if (!read || read->size() > kMaxRegistryFileBytes)
        return false;
    const std::string& bytes = *read;

    // Both sides are lower-cased, so the subkey "Software\X" matches the header "[software\x]".
    const std::string wanted = LowerAscii(keyPath);
    bool found = false;
    bool inKey = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // A last line without a newline ends at the file's end; start then passes the size and the
        // loop stops.
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        start = end + 1;
        // Accepts CRLF line ends by dropping the carriage return before any test.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            // Each header switches inKey, so only lines under a matching header count; a section
            // repeated later adds to the same key.
            inKey = LowerAscii(line.substr(1, line.size() - 2)) == wanted;
            found = found || inKey;
            continue;
        }
        // Splits at the first '=' without trimming: "a=b=c" stores "a" as "b=c", and "a = b"
        // stores "a " as " b". Lines without '=' are skipped.
        const std::size_t equals = line.find('=');
        if (inKey && equals != std::string_view::npos)
            key.values.insert_or_assign(LowerAscii(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    // A matching section with no values still counts as found, so it opens as an empty key.
    return found;
}

}  // namespace

const HKEY HKEY_LOCAL_MACHINE = &rootKey;

// Options and access are ignored. Any root but HKEY_LOCAL_MACHINE, a null subkey, a missing file
// or a missing section gives ERROR_FILE_NOT_FOUND; on success the caller owns *result until
// RegCloseKey.
LSTATUS RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result)
{
    (void)options;
    (void)access;
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (root != HKEY_LOCAL_MACHINE || subKey == nullptr)
        return ERROR_FILE_NOT_FOUND;
    auto* key = new RegistryKey;
    if (!ReadKey(subKey, *key)) {
        delete key;
        return ERROR_FILE_NOT_FOUND;
    }
    *result = key;
    return ERROR_SUCCESS;
}

// Only values on the opened key itself (no subkey) and only string requests are served; the size
// counts the terminating NUL, so "abc" needs 4.
LSTATUS RegGetValueA(HKEY key, const char* subKey, const char* valueName, DWORD flags, DWORD* type, void* data,
                     DWORD* dataSize)
{
    if (key == nullptr || key == HKEY_LOCAL_MACHINE)
        return ERROR_INVALID_HANDLE;
    if ((subKey != nullptr && *subKey != '\0') || (flags & RRF_RT_REG_SZ) == 0)
        return ERROR_FILE_NOT_FOUND;
    const auto found = key->values.find(LowerAscii(valueName == nullptr ? "" : valueName));
    if (found == key->values.end())
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = REG_SZ;
    const std::size_t needed = found->second.size() + 1;
    // Without a size to report, only a bare existence check (no buffer) can succeed.
    if (dataSize == nullptr)
        return data == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    const DWORD available = *dataSize;
    *dataSize = static_cast<DWORD>(needed);
    if (data == nullptr)
        return ERROR_SUCCESS;
    if (needed > available)
        return ERROR_MORE_DATA;
    std::memcpy(data, found->second.c_str(), needed);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    // Refuses the root marker, which was never allocated, and otherwise deletes a key from
    // RegOpenKeyExA.
    if (key == nullptr || key == HKEY_LOCAL_MACHINE)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}
