#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "Platform/File.h"
#include "Platform/PathResolver.h"
#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/Writers.h"

namespace ZanLib {

namespace {

String ExistingFile(std::string_view path) {
    if (path.empty())
        return {};
    std::string resolved = ResolvePath(path);
    return PathExists(resolved) && !IsDirectory(resolved) ? String(resolved) : String();
}

} // namespace

String FindExportTexture(SCMaterial& material, const ExportContext& context) {
    if (String found = ExistingFile(material.textureFilePath); !found.IsEmpty())
        return found;
    if (material.fileName.IsEmpty())
        return {};
    String found = ExistingFile(material.fileName);
    for (const String& folder : context.textureFolders) {
        if (!found.IsEmpty())
            break;
        found = ExistingFile(JoinPath(folder, material.fileName));
    }
    if (!found.IsEmpty())
        material.textureFilePath = found;
    return found;
}

int LoadExportTextures(SCFile& model, const ExportContext& context) {
    int missing = 0;
    for (SCMaterial& material : model.Objects<SCMaterial>()) {
        if (material.texture.state != TextureState::None)
            continue;
        // A plain colour becomes a texture of one pixel, as the view makes it.
        if (material.fileName.IsEmpty()) {
            model.OpenTextureFile(material, false, false, false);
            continue;
        }
        // The writers look the files up along the same folders.
        const String path = FindExportTexture(material, context);
        const std::optional<std::string> bytes = path.IsEmpty() ? std::nullopt : ReadBinaryFile(path.View());
        const std::optional<TextureImage> image = bytes ? DecodeTextureImage(*bytes) : std::nullopt;
        if (!image) {
            ++missing;
            continue;
        }
        material.texture = {};
        material.texture.width = image->width;
        material.texture.height = image->height;
        material.texture.bytesPerPixel = image->bytesPerPixel;
        material.texture.state = TextureState::Own;
    }
    return missing;
}

} // namespace ZanLib
