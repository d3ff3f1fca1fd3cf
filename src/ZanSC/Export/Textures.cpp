#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/Writers.h"

namespace ZanLib {

String FindExportTexture(SCMaterial& material, const ExportContext& context) {
    if (material.fileName.IsEmpty() || !context.model)
        return {};
    return context.model->FindMaterialTexture(material, context.textureFolders.Span());
}

int LoadExportTextures(SCFile& model, const ExportContext& context) {
    int missing = 0;
    for (SCMaterial& material : model.Objects<SCMaterial>()) {
        if (material.texture.state != TextureState::None)
            continue;
        // The writers look the files up along the same folders, and the model reads them as the view does.
        if (!model.OpenTextureFile(material, false, true, false, context.textureFolders.Span()))
            ++missing;
    }
    return missing;
}

} // namespace ZanLib
