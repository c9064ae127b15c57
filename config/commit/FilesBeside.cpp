/*
 * Splits a path into its folder and last name, resolves folders through realpath, and makes new
 * names beside a target. TemporaryName appends six characters from getrandom to a prefix, and
 * MakeBeside hands such names to the caller's make function until one is not taken, falling back
 * to a short fixed prefix when the target's own name is too long.
 */
#include "config/commit/FilesBeside.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <sys/random.h>
#include <unistd.h>

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "a/b" gives "a", while "/b" gives "/" rather than the empty string the substr would give.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ResolvedFolderAndName(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(FolderOf(path).c_str(), resolved) == nullptr)
        return {};
    const std::string folder = resolved;
    // The root resolves to "/", which is dropped before the slash is added, so "/" and "x" give
    // "/x", not "//x".
    return (folder == "/" ? "" : folder) + "/" + NameOf(path);
}

std::string ResolvedTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    // realpath fails for a target that does not exist yet, so only its folder is resolved then.
    if (::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    const std::string folderAndName = ResolvedFolderAndName(path);
    return folderAndName.empty() ? path : folderAndName;
}

std::string TemporaryName(const std::string& prefix)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    // getrandom may fail or return fewer bytes without blocking; the fallback mixes time, process
    // id and a counter, so two calls in one second still differ.
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        static unsigned counter = 0;
        const auto seed = static_cast<unsigned long long>(std::time(nullptr)) ^
                          static_cast<unsigned long long>(::getpid()) << 20 ^ ++counter * 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    std::string name = prefix;
    for (unsigned char byte : random)
        name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

int MakeBeside(const std::string& name, const std::function<int(const std::string& candidate)>& make,
               std::string* made)
{
    const std::string shortPrefix = "aaf2xmeml.";
    // The dot and six characters need 7 bytes: with NAME_MAX 255, a 248-byte name keeps its own
    // prefix.
    std::string prefix = name.size() + 7 <= NAME_MAX ? name + "." : shortPrefix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryName(prefix);
        const int error = make(candidate);
        if (error == 0) {
            *made = candidate;
            return 0;
        }
        // The switch to the short prefix uses up one of the 100 attempts.
        if (error == ENAMETOOLONG && prefix != shortPrefix) {
            prefix = shortPrefix;  // a file system with names shorter than NAME_MAX
            continue;
        }
        if (error != EEXIST)
            return error;
    }
    // After 100 taken names, *made is left untouched.
    return EEXIST;
}
