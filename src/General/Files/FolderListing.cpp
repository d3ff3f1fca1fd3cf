/*
 * Lists the entries of a folder tree whose names match a wildcard pattern, either fresh from disk
 * or through a cache that lasts as long as the process. ReadFolder turns one directory into a
 * sorted Folder, and Walk leads both listings from folder to folder, calling one function to read
 * and another to visit. Names and patterns go through KeyOf before they are compared, while the
 * paths handed out are built from the names found on disk.
 */
#include "General/Files/FolderListing.h"

#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "Platform/PathResolver.h"
#include "Zan/CaseFolding.h"
#include "Zan/CodePage.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace ZanLib {
namespace {

struct Entry {
    std::string key; ///< see `KeyOf`
    std::string name;
    bool isFolder = false;
};

struct Folder {
    std::string path; ///< as it is spelled on disk
    std::pair<dev_t, ino_t> identity;
    std::vector<Entry> entries; ///< sorted by key
    std::vector<std::string> subfolders;
};

/// The form in which names and patterns are compared: lower case and, where it can be, Windows-1252. So a name from
/// a model finds the file that carries it in UTF-8.
std::string KeyOf(std::string_view name) {
    // The round trip shows whether the name survives in Windows-1252; if not, it stays as it was.
    // An "É" stored as the UTF-8 bytes C3 89 becomes the single byte C9, the same as in a name
    // stored in the code page. UTF-8 that does not fit gets only its ASCII letters lowered, since
    // folding single bytes would damage its longer sequences.
    std::string key = Utf8ToWindows1252(name);
    const bool converted = Windows1252ToUtf8(key) == name;
    if (!converted)
        key = name;
    const bool isCodePage = converted || !IsValidUtf8(name);
    std::ranges::transform(key, key.begin(), isCodePage ? FoldLower : AsciiLower);
    return key;
}

std::string PatternKeyOf(std::string_view pattern) {
    // As a shell pattern "*.*" would demand a dot and miss a name such as "readme".
    return pattern == "*.*" ? "*" : KeyOf(pattern);
}

bool LeadsToFolder(DIR* parent, const dirent& entry) {
    // The directory entry mostly tells the type without another disk access. For a link or an
    // unknown type fstatat follows to the target, so a link to a folder counts as a folder and a
    // broken link does not.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat status;
    return fstatat(dirfd(parent), entry.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

/// A folder that cannot be read has no entries.
Folder ReadFolder(std::string_view path, bool includeFolders, bool recursive) {
    Folder folder{.path = ResolvePath(path)};
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(folder.path.c_str()), closedir);
    struct stat status;
    // On failure the identity stays zero. Walk therefore takes a second unreadable folder for one
    // already visited, which loses nothing because neither has entries.
    if (!stream || fstat(dirfd(stream.get()), &status) != 0)
        return folder;
    folder.identity = {status.st_dev, status.st_ino};

    while (const dirent* entry = readdir(stream.get())) {
        if (const std::string_view name = entry->d_name; name != "." && name != "..")
            folder.entries.push_back({KeyOf(name), std::string(name), LeadsToFolder(stream.get(), *entry)});
    }
    // FindFilesCached does a binary search on the key. The name settles the order of "A.txt" and
    // "a.txt", which share a key, independently of the order readdir gives.
    std::ranges::sort(folder.entries, {}, [](const Entry& entry) { return std::tie(entry.key, entry.name); });

    // Must come before folders are erased from the entries, or a recursive listing of files alone
    // would not descend.
    for (const Entry& entry : folder.entries) {
        if (recursive && entry.isFolder)
            folder.subfolders.emplace_back(JoinPath(folder.path, entry.name));
    }
    if (!includeFolders)
        std::erase_if(folder.entries, [](const Entry& entry) { return entry.isFolder; });
    return folder;
}

/// Visits `start` and the folders below it, each once. `read` gives the `Folder` of a path.
void Walk(std::string_view start, auto read, auto visit) {
    std::set<std::pair<dev_t, ino_t>> visited;
    std::vector<std::string> pending{std::string(start)};
    while (!pending.empty()) {
        const Folder& folder = read(pending.back());
        // Popped only now, because read was given a reference to this last element. The folder
        // itself outlives the pop: it is either a temporary bound to the reference or an element
        // of the cache map, whose references survive insertions.
        pending.pop_back();
        // Device and inode identify a folder whatever path led to it, which also ends cycles made
        // by symbolic links.
        if (!visited.insert(folder.identity).second)
            continue;
        visit(folder);
        pending.insert(pending.end(), folder.subfolders.begin(), folder.subfolders.end());
    }
}

/// Leaves only "*" and "?" with a meaning to `fnmatch`.
std::string ToShellPattern(std::string_view pattern) {
    std::string escaped;
    for (const char character : pattern) {
        if (character == '[' || character == '\\')
            escaped += '\\';
        escaped += character;
    }
    return escaped;
}

void RaiseToWriteTime(std::optional<int64_t>& newest, const String& path) {
    // The first file sets the time and later ones can only raise it; a file that cannot be queried
    // leaves it alone.
    if (struct stat status; stat(path.CStr(), &status) == 0)
        newest = std::max<int64_t>(newest.value_or(status.st_mtime), status.st_mtime);
}

// The key is the path as the search spelled it, so two spellings of one folder are read and kept
// separately.
std::unordered_map<std::string, Folder>& FolderCache() {
    static std::unordered_map<std::string, Folder> cache;
    return cache;
}

} // namespace

Array<String> ListFiles(std::string_view folder, std::string_view pattern, bool includeFolders, bool recursive,
                        std::optional<int64_t>* newestWriteTime) {
    const std::string shellPattern = ToShellPattern(PatternKeyOf(pattern));
    Array<String> paths;
    const auto read = [&](const std::string& path) { return ReadFolder(path, includeFolders, recursive); };
    Walk(folder, read, [&](const Folder& current) {
        for (const Entry& entry : current.entries) {
            // Without flags, "*" also matches a leading dot, so hidden files are listed.
            if (fnmatch(shellPattern.c_str(), entry.key.c_str(), 0) != 0)
                continue;
            const String path = JoinPath(current.path, entry.name);
            paths.Append(path);
            if (newestWriteTime)
                RaiseToWriteTime(*newestWriteTime, path);
        }
    });
    return paths;
}

Array<String> FindFilesCached(std::string_view folder, std::string_view pattern, bool includeFolders, bool recursive) {
    const std::string key = PatternKeyOf(pattern);
    const bool isPlainName = key.find_first_of("*?") == std::string::npos;
    // The fixed beginning narrows the search to neighbouring keys: "name.*" gives "name.", and
    // "part#*.dat" gives "part". Without "*" or "?" the whole key is taken literally, even if it
    // holds "#" or "@".
    const std::string prefix = isPlainName ? key : key.substr(0, key.find_first_of("*?#@"));

    const auto read = [&](const std::string& path) -> const Folder& {
        const auto cached = FolderCache().find(path);
        if (cached != FolderCache().end())
            return cached->second;
        return FolderCache()[path] = ReadFolder(path, includeFolders, recursive);
    };

    Array<String> paths;
    Walk(folder, read, [&](const Folder& current) {
        auto entry = std::ranges::lower_bound(current.entries, prefix, {}, &Entry::key);
        for (; entry != current.entries.end() && entry->key.starts_with(prefix); ++entry) {
            // An exact key sorts before its longer relatives, so once "a.txt.bak" turns up no
            // further "a.txt" can follow.
            if (isPlainName && entry->key != key)
                break;
            if (!isPlainName && !String(entry->key).Match(key, Case::Sensitive))
                continue;
            const String path = JoinPath(current.path, entry->name);
            // The cached entry may be older than the disk, so its presence is checked again, by
            // the kind noted when the folder was read.
            if (entry->isFolder ? IsDirectory(path) : FileExists(path))
                paths.Append(path);
        }
    });
    return paths;
}

void ClearFolderCache() {
    // Destroys the folders that a running FindFilesCached refers to, so it must not be called
    // during a search.
    FolderCache().clear();
}

} // namespace ZanLib
