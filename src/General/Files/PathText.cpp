/*
 * Splits, joins and compares paths purely as text, apart from asking for the current folder when a
 * path has no separator. NameStart decides where the name begins, and FolderOf and NameOf cut
 * there for the public functions. These helpers return views into the path they were given, so
 * that text has to outlive them; the public functions return strings of their own.
 */
#include "General/Files/PathText.h"

#include "Platform/Folders.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ZanLib {
namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr std::string_view kRoot = "/";
constexpr size_t kNone = std::string_view::npos;

bool IsSeparator(char character) {
    return kSeparators.find(character) != kNone;
}

/// Where the name begins: after the last separator, or after the colon of a drive.
size_t NameStart(std::string_view path) {
    if (const size_t separator = path.find_last_of(kSeparators); separator != kNone)
        return separator + 1;
    return path.size() > 1 && path[1] == ':' ? 2 : 0;
}

std::string_view FolderOf(std::string_view path) {
    // Trailing separators are dropped as a run: "a//b" gives "a". If nothing else is left, as for
    // "/b", the folder is the root. A drive without a separator, as in "C:b", stays "C:".
    const std::string_view head = path.substr(0, NameStart(path));
    if (head.empty() || !IsSeparator(head.back()))
        return head;
    const size_t last = head.find_last_not_of(kSeparators);
    return last == kNone ? kRoot : head.substr(0, last + 1);
}

std::string_view NameOf(std::string_view path) {
    return path.substr(NameStart(path));
}

/// The root of an absolute path counts as its first component.
std::vector<std::string_view> ComponentsOf(std::string_view path) {
    std::vector<std::string_view> components;
    if (!path.empty() && IsSeparator(path.front()))
        components.push_back(kRoot);
    for (size_t start = 0; (start = path.find_first_not_of(kSeparators, start)) != kNone;) {
        // For the last component find_first_of gives npos, and substr clips the huge length to the
        // end. "/a//b/" yields "/", "a" and "b", without empty components.
        components.push_back(path.substr(start, path.find_first_of(kSeparators, start) - start));
        start += components.back().size();
    }
    return components;
}

} // namespace

PathParts SplitPath(std::string_view path) {
    return {String(FolderOf(path)), GetFileName(path), GetFileExtension(path)};
}

String GetFileExtension(std::string_view path) {
    const std::string_view name = NameOf(path);
    // Searching the name alone keeps a dot in a folder, as in "a.b/c", from counting. A leading
    // dot does count: ".profile" has the extension "profile" and an empty title.
    const size_t dot = name.rfind('.');
    return dot == kNone ? String() : String(name.substr(dot + 1));
}

String GetFileName(std::string_view path) {
    return String(NameOf(path));
}

String GetFileTitle(std::string_view path) {
    const std::string_view name = NameOf(path);
    return String(name.substr(0, name.rfind('.')));
}

String RemoveFileExtension(std::string_view path) {
    return JoinPath(FolderOf(path), GetFileTitle(path));
}

String GetFolderOfPath(std::string_view path) {
    if (path.find_first_of(kSeparators) != kNone)
        return String(FolderOf(path));
    return GetCurrentFolder();
}

String JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && !IsSeparator(path.back()))
        path += '/';
    return String(path.append(name));
}

String MakeRelativePath(std::string_view path, std::string_view baseFolder, uint32_t maxUpwardSteps) {
    const auto target = ComponentsOf(path);
    const auto base = ComponentsOf(baseFolder);
    // Skips the shared beginning. For "/m/Tex/a.png" seen from "/m/parts" it stops after "m",
    // leaving "Tex" and "a.png" on one side and "parts" on the other: one step up, then
    // "../Tex/a.png".
    const auto [targetRest, baseRest] = std::ranges::mismatch(target, base, EqualsAsciiNoCase);
    const auto upwardSteps = static_cast<size_t>(base.end() - baseRest);

    // Steps upward cannot lead from one root or drive to another, so without a shared first
    // component the path stays whole. An empty base folder ends here too.
    if (baseRest == base.begin() || upwardSteps > maxUpwardSteps) {
        std::string whole(path);
        std::ranges::replace(whole, '\\', '/');
        return String(whole);
    }

    String relative;
    // JoinPath puts no separator after an empty text, so the result does not start with "/". It is
    // empty when both paths are equal.
    for (size_t step = 0; step < upwardSteps; ++step)
        relative = JoinPath(relative, "..");
    for (auto component = targetRest; component != target.end(); ++component)
        relative = JoinPath(relative, *component);
    return relative;
}

} // namespace ZanLib
