#pragma once

#include "ZanSC/View/Render/Materials/BuiltInImages.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ZanLib {

class SCFile;
class SCMaterial;
class TextureUploader;
struct MaterialTexture;

/// Decodes images and makes textures of them. It installs itself as the model's `TextureUploader` while it lives.
/// Needs the view's context to be current. Main thread only.
class TextureLoader {
public:
    TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;
    ~TextureLoader();

    /// Decodes the file and uploads it, with its alpha scaled by `opacity`. On failure `error` tells why, and
    /// `texture` is left as it was.
    bool LoadTextureFromFile(std::string_view path, double opacity, MaterialTexture& texture, std::string& error);
    /// The same for a file's bytes.
    bool LoadTextureFromMemory(const void* data, std::size_t size, double opacity, MaterialTexture& texture,
                               std::string& error);
    /// A small texture of one colour, for a material without an image. Components are 0 to 1.
    void CreateSolidColorTexture(const float (&rgba)[4], MaterialTexture& texture);

    /// Finds the material's file along the texture folders and loads it, or makes a plain texture for a material
    /// without a file. A texture already loaded from that file for the same transparency is shared instead. Those
    /// that shared the material's old texture take its new one. On failure the texture is none and `error` names the
    /// file.
    bool LoadMaterialTexture(SCFile& model, int index, std::string& error);

    /// Makes the textures of the built-in images again, in place of those made before.
    void UploadBuiltInImages();
    /// 0 until they are made.
    [[nodiscard]] uint32_t BuiltInTexture(BuiltInImage image) const;

private:
    bool LoadOwnOrSharedTexture(SCFile& model, SCMaterial& material, std::string& error);

    std::unique_ptr<TextureUploader> m_uploader;
    std::array<uint32_t, kBuiltInImages.size()> m_builtIn{};
};

} // namespace ZanLib
