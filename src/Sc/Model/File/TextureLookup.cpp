// From a material's texture name to the image file: the one lookup that every caller uses.

#include "Config/Settings.h"
#include "Platform/File.h"
#include "Platform/PathResolver.h"
#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"

#include <filesystem>

namespace ZanLib {
namespace {

Array<String> ModelFiles() {
    Array<String> files;
    const SCSourceFileList& list = SCSourceFileList::Default();
    if (!list.modelName.IsEmpty())
        files.Append(list.modelName);
    for (const auto& file : list.files)
        files.Append(file->name);
    return files;
}

bool IsExistingFile(std::string_view path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(ResolvePath(path), error);
}

} // namespace

Array<String> SCFile::GetTextureSearchFolders() const {
    return Settings().GetTextureFolders(fromBundle, ModelFiles());
}

String SCFile::FindTexture(std::string_view name, std::span<const String> folders) const {
    if (name.empty())
        return {};
    if (bundle)
        if (const std::optional<std::string> extracted = ExtractTextureFromBundle(TextureMemberPattern(name)))
            return String(std::string_view(*extracted));
    if (name.starts_with('/') && IsExistingFile(name))
        return String(std::string_view(ResolvePath(name)));
    // The file's own spelling, which copies and references then carry.
    const String found = FindTextureInPaths(name, folders);
    if (IsExistingFile(found.View()))
        return String(std::string_view(ResolvePath(found.View())));
    // Last, a relative name from the working folder, as a name given on the command line is meant.
    return IsExistingFile(name) ? String(std::string_view(ResolvePath(name))) : String();
}

String SCFile::FindTexture(std::string_view name) const {
    return FindTexture(name, GetTextureSearchFolders().Span());
}

String SCFile::FindMaterialTexture(SCMaterial& material, std::span<const String> folders) const {
    if (material.fileName.IsEmpty())
        return {};
    if (IsExistingFile(material.textureFilePath.View()))
        return material.textureFilePath;
    String found = FindTexture(material.fileName.View(), folders);
    material.textureFilePath = found;
    return found;
}

String SCFile::FindMaterialTexture(SCMaterial& material) const {
    return FindMaterialTexture(material, GetTextureSearchFolders().Span());
}

} // namespace ZanLib
