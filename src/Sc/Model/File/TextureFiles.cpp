/*
 * Turns a texture name into the path of an image file by trying extensions and folders.
 * FindTextureInPaths goes through the folders in order and asks FindTextureInFolder about each,
 * which calls FindTextureFile first for the folder alone and then for what lies below it. A miss
 * is not reported as such: the path or pattern tried comes back, so callers must test the result
 * with FileExists, as these functions do between their own steps. TextureMemberPattern stands
 * apart and only builds a pattern from the name.
 */
#include "Sc/Model/File/TextureFiles.h"

#include "General/Files/FolderListing.h"
#include "Platform/File.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ZanLib {
namespace {

/// With a dot among its last four characters, the name up to the last dot or separator; else the whole name. So
/// "a.b/c" gives "a.b".
std::string_view BaseOf(std::string_view name) {
    // The size test keeps the subtraction from wrapping for names shorter than four characters. In
    // "wall.jpeg" the dot is fifth from the end, so that name stays whole.
    if (name.size() >= 4 && name.substr(name.size() - 4).find('.') != std::string_view::npos)
        return name.substr(0, name.find_last_of("./\\"));
    return name;
}

/// Folds runs of "/" into one; paths we build use "/".
String Normalized(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (c == '\\')
            c = '/';
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    return String(std::string_view(out));
}

} // namespace

String FindTextureFile(std::string_view name, std::string_view folder, bool recursive) {
    const std::string_view base = BaseOf(name);
    const bool absolute = name.starts_with('/');
    const std::string prefix = absolute ? std::string() : std::string(folder) + "/";
    if (!recursive) {
        for (const char* extension : kTextureExtensions) {
            const std::string candidate = prefix + std::string(base) + extension;
            if (FileExists(candidate))
                return Normalized(candidate);
        }
        return Normalized(prefix + std::string(base) + ".png");
    }
    const std::string pattern = std::string(base) + ".*";
    if (absolute)
        return Normalized(pattern);
    Array<String> files = FindFilesCached(folder, pattern, false, true);
    std::vector<std::string> sorted;
    for (const String& file : files)
        sorted.emplace_back(file.View());
    std::ranges::sort(sorted);
    // The files are the outer loop, so text order decides and not the order of the extensions:
    // "wall.jpg" wins over "wall.png" here, while the search without `recursive` takes the ".png".
    for (const std::string& file : sorted)
        for (const char* extension : kTextureExtensions)
            if (EndsWithAsciiNoCase(file, extension))
                return Normalized(file);
    return Normalized(prefix + pattern);
}

String FindTextureInFolder(std::string_view name, std::string_view folder) {
    const size_t slash = name.find_last_of("/\\");
    const std::string_view shortName = slash == std::string_view::npos ? name : name.substr(slash + 1);
    String result = FindTextureFile(shortName, folder, false);
    if (!FileExists(result.View()))
        result = FindTextureFile(shortName, folder, true);
    // BaseOf leaves "wall.jpeg" whole, so the searches above look for "wall.jpeg.png" or
    // "wall.jpeg.*" and miss the file itself. With an empty short name this would test the folder.
    if (!FileExists(result.View()) && !shortName.empty()) {
        const String asItStands = Normalized(std::string(folder) + "/" + std::string(shortName));
        if (FileExists(asItStands.View()))
            return asItStands;
    }
    return result;
}

std::string TextureMemberPattern(std::string_view name) {
    const size_t slash = name.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // Without a dot, rfind gives npos and the whole name is kept. Unlike in BaseOf, an extension
    // of any length goes: "wall.jpeg" gives "wall.*".
    return std::string(file.substr(0, file.rfind('.'))) + ".*";
}

String FindTextureInPaths(std::string_view name, std::span<const String> folders) {
    String result;
    for (const String& folder : folders) {
        result = FindTextureInFolder(name, folder.View());
        if (FileExists(result.View()))
            break;
    }
    return result;
}

} // namespace ZanLib
