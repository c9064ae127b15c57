/*
 * Splits output paths into folder and name, resolves them through links, finds new names beside
 * them, and decides whether a run may write them. KindOfPath sorts a path with stat and lstat, and
 * IsWritableOutputPath picks its access checks by that kind. MakeBeside asks TemporaryName for
 * candidates until the caller's make succeeds. The only state kept between calls is the counter in
 * TemporaryName's fallback.
 */
#include "config/commit/OutputPaths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "a/b" gives "a", while "/b" gives "/" rather than an empty folder.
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
    // The root folder adds nothing, so "/x" comes out as "/x" rather than "//x".
    return (folder == "/" ? "" : folder) + "/" + NameOf(path);
}

std::string ResolvedTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    const std::string folderAndName = ResolvedFolderAndName(path);
    // realpath fails on a file not there yet, so only its folder is resolved; when even that
    // fails, the path is returned as given.
    return folderAndName.empty() ? path : folderAndName;
}

std::string TemporaryName(const std::string& prefix)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6] = {};
    // When getrandom fails or returns fewer than six bytes, they come from the time, the process
    // id and a counter, so two calls in the same second still differ.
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
    // The name, "." and six characters must fit in NAME_MAX, which is the reason for the 7.
    std::string prefix = name.size() + 7 <= NAME_MAX ? name + "." : shortPrefix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryName(prefix);
        const int error = make(candidate);
        if (error == 0) {
            *made = candidate;
            return 0;
        }
        // The switch to the short prefix happens once; ENAMETOOLONG with the short prefix is
        // returned.
        if (error == ENAMETOOLONG && prefix != shortPrefix) {
            prefix = shortPrefix;  // a file system with names shorter than NAME_MAX
            continue;
        }
        if (error != EEXIST)
            return error;
    }
    // All 100 names tried were taken.
    return EEXIST;
}

PathKind KindOfPath(const std::string& path, int* error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only a name that is not there is told apart by its errno: any other failed look says why
        // the path cannot be used, never that it is something else than a file.
        if (errno != ENOENT) {
            if (error != nullptr)
                *error = errno;
            return PathKind::Unreachable;
        }
        struct stat link {};
        // stat found nothing but lstat found a name, so it is a dangling link.
        return ::lstat(path.c_str(), &link) != 0 ? PathKind::Missing : PathKind::Other;
    }
    if (S_ISREG(info.st_mode))
        return PathKind::Regular;
    return S_ISCHR(info.st_mode) ? PathKind::CharacterDevice : PathKind::Other;
}

bool IsWritableOutputPath(const std::string& path, int* error)
{
    int unused = 0;
    // why refers to the caller's error or a local, so KindOfPath and allows write to one place.
    int& why = error != nullptr ? *error : unused;
    why = 0;
    const auto allows = [&why](const std::string& at, int mode) {
        why = ::access(at.c_str(), mode) == 0 ? 0 : errno;
        return why == 0;
    };
    if (path.empty())
        return false;
    switch (KindOfPath(path, &why)) {
    // A new file is made in its folder, which needs write and search permission.
    case PathKind::Missing: return allows(FolderOf(path), W_OK | X_OK);
    // The file is replaced in the folder of its resolved target, not the folder of the link.
    case PathKind::Regular: return allows(path, W_OK) && allows(FolderOf(ResolvedTarget(path)), W_OK | X_OK);
    case PathKind::CharacterDevice: return allows(path, W_OK);
    case PathKind::Unreachable:
    case PathKind::Other: return false;
    }
    return false;
}

bool NameSameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    struct stat infoA {}, infoB {};
    const bool existsA = ::stat(a.c_str(), &infoA) == 0, existsB = ::stat(b.c_str(), &infoB) == 0;
    // When only one of the two exists, they name different files.
    if (existsA || existsB)
        return existsA && existsB && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    const std::string resolvedA = ResolvedFolderAndName(a);
    // An empty result means the folder is missing, which never counts as a match.
    return !resolvedA.empty() && resolvedA == ResolvedFolderAndName(b);
}
