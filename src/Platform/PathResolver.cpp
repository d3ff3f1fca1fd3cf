/*
 * Turns a path written the Windows way into one that fits the names on disk. The path is walked
 * from left to right, and each name is looked up in the folder resolved so far, so one corrected
 * folder serves the lookups below it. For writing, only the folder part takes that walk.
 */
#include "Platform/PathResolver.h"

#include "Zan/CaseFolding.h"
#include "Zan/CodePage.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>

namespace ZanLib {
namespace {

bool Exists(const std::string& path) {
    struct stat status;
    // `lstat` also finds a link whose target is gone, so such a name is kept instead of being
    // matched against others.
    return lstat(path.c_str(), &status) == 0;
}

bool HasZeroByte(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

/// What all spellings of a name have in common.
std::u16string FoldName(std::string_view name) {
    std::u16string folded = MixedTextToUtf16(name);
    for (char16_t& unit : folded) {
        // A unit that maps to '?' keeps its value and so matches only itself.
        if (const char narrow = UnicodeToWindows1252(unit); narrow != '?')
            unit = Windows1252ToUnicode(FoldLower(narrow));
    }
    return folded;
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

/// The entry that `name` stands for. `folder` is empty or ends with a slash.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& name) {
    // Both exact spellings are tried before the whole folder has to be listed.
    for (const std::string& spelling : {name, Utf16ToUtf8(MixedTextToUtf16(name))}) {
        if (Exists(folder + spelling))
            return spelling;
    }

    const std::unique_ptr<DIR, FolderCloser> listing(opendir(folder.empty() ? "." : folder.c_str()));
    if (!listing)
        return std::nullopt;
    const std::u16string wanted = FoldName(name);
    std::optional<std::string> best;
    while (const dirent* entry = readdir(listing.get())) {
        // `readdir` has no fixed order, so the smallest name wins: of "ROAD.txt" and "Road.txt" it
        // is the first.
        if (FoldName(entry->d_name) == wanted && (!best || entry->d_name < *best))
            best = entry->d_name;
    }
    return best;
}

} // namespace

std::string ResolvePath(std::string_view path) {
    if (HasZeroByte(path))
        return {};
    std::string given(path);
    if (Exists(given))
        return given;
    std::ranges::replace(given, '\\', '/');

    std::string resolved;
    for (size_t start = 0; start < given.size();) {
        if (given[start] == '/') {
            resolved += given[start++];
            continue;
        }
        const std::string name = given.substr(start, given.find('/', start) - start);
        const std::optional<std::string> entry = FindEntry(resolved, name);
        // Nothing below an unknown folder can be looked up, so the rest stays as given.
        if (!entry)
            return resolved + given.substr(start);
        resolved += *entry;
        start += name.size();
    }
    return resolved;
}

std::string ResolvePathForWriting(std::string_view path) {
    if (HasZeroByte(path))
        return {};
    std::string given(path);
    const size_t separator = given.find_last_of("/\\");
    if (separator == std::string::npos || Exists(given))
        return given;
    // The slash is put back so that "\a.txt" resolves "/" and not an empty folder.
    return ResolvePath(given.substr(0, separator) + '/') + given.substr(separator + 1);
}

} // namespace ZanLib
