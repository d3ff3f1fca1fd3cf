// The folders that are searched for textures and sounds, and the styles.

#include "Config/FolderLists.h"
#include "Config/ZanSCConfiguration.h"
#include "General/Files/Files.h"
#include "General/Files/FolderListing.h"
#include "General/Files/PathText.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Translator.h"

#include <algorithm>

namespace ZanLib {
namespace {

// Read by GetStyleName and written by SetStyle, so both must go through this one path.
constexpr std::string_view kStylePath = "rendering.style";

Array<String> SplitFolders(std::string_view list) {
    return String(list).Split(";");
}

// Keeps the order of the setting, which is also the order of the search. Existence is tested at
// the moment of the call, so a folder created later is missed until the lists are built again.
Array<String> ExistingFolders(std::string_view list) {
    Array<String> folders;
    for (const String& folder : SplitFolders(list)) {
        if (IsDirectory(folder))
            folders.Append(folder);
    }
    StringArray::RemoveEmpty(folders);
    return folders;
}

void AppendAll(Array<String>& list, const Array<String>& folders) {
    for (const String& folder : folders)
        list.Append(folder);
}

// Compares with the list as it grows, so repeats inside `folders` are dropped too: a list of A
// given B, A, B becomes A, B.
void AppendMissing(Array<String>& list, const Array<String>& folders) {
    for (const String& folder : folders) {
        if (std::ranges::find(list, folder) == list.end())
            list.Append(folder);
    }
}

void AppendIfFolder(Array<String>& list, const String& path) {
    if (IsDirectory(path))
        list.Append(path);
}

bool IsAbsolute(std::string_view path) {
    return path.starts_with('/') || path.starts_with('\\');
}

} // namespace

// Own folders come first, then the registered ones, then those added. A folder found in several
// sources keeps its earliest place.
void ZanSCConfiguration::DeriveFoldersAfterLoad() {
    ownTextureFolders = ExistingFolders(GetText("paths.textures"));
    registryTextureFolders = GetRegisteredFolders(FolderKind::Textures);
    textureSearchFolders = ownTextureFolders;
    AppendMissing(textureSearchFolders, registryTextureFolders);
    AppendMissing(textureSearchFolders, addedTextureFolders);

    ownSoundFolders = ExistingFolders(GetText("paths.sounds"));
    registrySoundFolders = GetRegisteredFolders(FolderKind::Sounds);
    soundSearchFolders = ownSoundFolders;
    AppendMissing(soundSearchFolders, registrySoundFolders);
}

void ZanSCConfiguration::RebuildSearchPaths() {
    ownTextureFolders = ExistingFolders(GetText("paths.textures"));
    registryTextureFolders = GetRegisteredFolders(FolderKind::Textures);
    textureSearchFolders = ownTextureFolders;
    AppendAll(textureSearchFolders, registryTextureFolders);
    AppendAll(textureSearchFolders, addedTextureFolders);
    AddProgramTexturesFolder();

    ownSoundFolders = SplitFolders(GetText("paths.sounds"));
    registrySoundFolders = GetRegisteredFolders(FolderKind::Sounds);
    soundSearchFolders = ownSoundFolders;
    AppendAll(soundSearchFolders, registrySoundFolders);
}

void ZanSCConfiguration::AddProgramTexturesFolder() {
    AppendIfFolder(textureSearchFolders, JoinPath(GetExecutableFolder(), "Textures"));
}

// Takes over only the other settings' own folders, not their registered or added ones. They go
// into the search list alone, so the next rebuild of that list drops them.
void ZanSCConfiguration::MergeTextureFolders(const ZanSCConfiguration& other) {
    AppendMissing(textureSearchFolders, other.ownTextureFolders);
}

void ZanSCConfiguration::ApplyTextureFolders(const std::function<void()>& reloadTextures) {
    if (PathList::Equals(textureFoldersInUse, textureSearchFolders))
        return;
    // The list in use is noted only after the reload. If the callback throws, the lists still
    // differ and the next call tries again.
    reloadTextures();
    textureFoldersInUse = textureSearchFolders;
}

// A bundle gets no folders at all. Otherwise the style's folder goes ahead of the search folders.
// Entries may still be relative; GetTextureFolders resolves them.
Array<String> ZanSCConfiguration::GetStyleFolders(bool modelIsBundle) const {
    Array<String> folders;
    if (modelIsBundle)
        return folders;
    if (!IsDefaultStyle(GetStyleName()))
        AppendIfFolder(folders, GetStyleFolder());
    AppendAll(folders, textureSearchFolders);
    return folders;
}

Array<String> ZanSCConfiguration::GetTextureFolders(bool modelIsBundle, const Array<String>& modelFiles) const {
    Array<String> folders;
    for (const String& folder : GetStyleFolders(modelIsBundle)) {
        if (IsAbsolute(folder)) {
            AppendIfFolder(folders, folder);
            continue;
        }
        // A relative folder is tried beside each model file: "tex" with models /a/x and /b/y gives
        // /a/tex and /b/tex, as far as they exist. With no named model file it adds nothing.
        for (const String& file : modelFiles) {
            if (file.View().empty())
                continue;
            const String base = GetFolderOfPath(file);
            AppendIfFolder(folders, folder == "." ? base : JoinPath(base, folder));
        }
    }
    return folders;
}

// Compares with the translated word, the same one that ListStyles puts at the head of its list.
bool ZanSCConfiguration::IsDefaultStyle(const String& name) {
    return name.View().empty() || name.Equals(Tr("Default"), Case::Ignore);
}

String ZanSCConfiguration::GetStyleName() const {
    return GetText(kStylePath);
}

// Tries the configured folder, then the user's, then the program's. The last is not tested, so the
// result can name a folder that does not exist.
String ZanSCConfiguration::GetStylesFolder() const {
    String folder = GetText("paths.styles");
    if (!IsDirectory(folder))
        folder = JoinPath(PrepareUserFolder(), GetStylePath());
    if (!IsDirectory(folder))
        folder = JoinPath(GetProgramFolder(), GetStylePath());
    NormalizeFolderPath(folder);
    return folder;
}

String ZanSCConfiguration::GetStyleFolder() const {
    String name = GetStyleName();
    if (IsDefaultStyle(name))
        return name;
    String folder = JoinPath(GetStylesFolder(), name);
    return IsDirectory(folder) ? folder : String();
}

Array<String> ZanSCConfiguration::ListStyles() const {
    Array<String> names;
    for (const String& entry : ListFiles(GetStylesFolder(), "*.*", true)) {
        if (IsDirectory(entry))
            names.Append(GetFileName(entry));
    }
    // Sorted before the default entry is joined on, so that entry stays first whatever its
    // translation. Names that differ only in case keep the order of the listing.
    std::ranges::stable_sort(names, [](const String& a, const String& b) { return a.CompareNoCase(b) < 0; });

    Array<String> styles;
    styles.Append(String(Tr("Default")));
    AppendAll(styles, names);
    return styles;
}

bool ZanSCConfiguration::SetStyle(std::string_view name) {
    const String style = name;
    // The default style needs no folder, so it skips the test. For another name without a folder
    // the user gets a message and the setting stays as it was.
    if (!IsDefaultStyle(style) && !IsDirectory(JoinPath(GetStylesFolder(), style))) {
        MessageBoxOkF(Tr("Style Directory Not Found"), Tr("Style directory for style \"%s\" not found."), style.CStr());
        return false;
    }
    return SetValue(kStylePath, style);
}

} // namespace ZanLib
