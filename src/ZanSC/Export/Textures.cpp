#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "Platform/PathResolver.h"
#include "Sc/Model/Objects/SCMaterial.h"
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

} // namespace ZanLib
