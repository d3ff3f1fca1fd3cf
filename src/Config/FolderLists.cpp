/*
 * Gathers folder lists from a switch or the registry and brings paths into one form.
 * GetRegisteredFolders passes what it reads through RemoveEmpty, which normalises each entry,
 * whereas the switch's text is returned without that step. PathList::Equals compares exact texts,
 * so differently written paths count as different.
 */
#include "Config/FolderLists.h"

#include "Config/Pieces.h"
#include "General/Locations.h"
#include "General/Registry.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"

#include <algorithm>

namespace ZanLib {

std::optional<std::string> TextureFoldersOfSwitch(std::string_view argument) {
    constexpr std::string_view kSwitch = "/paths.textures=";
    // substr stops at the end of the text, so a shorter argument just fails to match.
    if (!EqualsAsciiNoCase(argument.substr(0, kSwitch.size()), kSwitch))
        return std::nullopt;
    return ReplaceAll(ReplaceAll(argument.substr(kSwitch.size()), "\"", ""), "#20", " ");
}

void NormalizeFolderPath(String& path) {
    std::string_view rest = path;
    // For a path of separators alone the search gives npos, which the minimum turns into the
    // length.
    const size_t leadingSeparators = std::min(rest.find_first_not_of("/\\"), rest.size());
    std::string names;
    while (!rest.empty()) {
        const std::string_view name = TakePiece(rest, "/\\");
        if (!name.empty())
            names.append(names.empty() ? "" : "/").append(name);
    }
    // "///" becomes "/", "//host/a/" becomes "//host/a", and an empty path stays empty.
    const size_t kept = std::min<size_t>(leadingSeparators, names.empty() ? 1 : 2);
    path = String(std::string(kept, '/') + names);
}

void StringArray::RemoveEmpty(Array<String>& folders) {
    Array<String> kept;
    for (String& folder : folders) {
        NormalizeFolderPath(folder);
        if (!folder.View().empty())
            kept.Append(folder);
    }
    folders = std::move(kept);
}

bool PathList::Equals(const Array<String>& first, const Array<String>& second) {
    return std::ranges::equal(first, second);
}

Array<String> GetRegisteredFolders(FolderKind kind) {
    const std::string key =
        std::string(GetRegistryBase()) + (kind == FolderKind::Textures ? "\\TexturePath" : "\\SoundPath");
    std::vector<std::string> names;
    WinEnumRegistryValues("HKCU", key, names);

    Array<String> folders;
    for (const std::string& name : names) {
        // The value's name decides whether it is skipped; its data is the folder.
        if (!String(name).StartsWithNoCase("Ignore"))
            folders.Append(String(WinRegistryReadString("HKCU", key, name)));
    }
    StringArray::RemoveEmpty(folders);
    return folders;
}

} // namespace ZanLib
