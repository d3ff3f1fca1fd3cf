#pragma once

#include "ZanSC/View/Render/Materials/BuiltInImages.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ZanLib {

class SCFile;
class TextureUploader;

/// Decodes images and makes textures of them. It installs itself as the model's `TextureUploader` while it lives.
/// Needs the view's context to be current. Main thread only.
class TextureLoader {
public:
    TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;
    ~TextureLoader();

    /// Loads the material's texture as the model does for every caller (`SCFile::OpenTextureFile`), to the view's
    /// card. On failure the texture is none and `error` names the file.
    bool LoadMaterialTexture(SCFile& model, int index, std::string& error);

    /// Makes the textures of the built-in images again, in place of those made before.
    void UploadBuiltInImages();
    /// 0 until they are made.
    [[nodiscard]] uint32_t BuiltInTexture(BuiltInImage image) const;

private:
    std::unique_ptr<TextureUploader> m_uploader;
    std::array<uint32_t, kBuiltInImages.size()> m_builtIn{};
};

} // namespace ZanLib
