#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZanLib {

/// A decoded image: rows without padding, the bottom row first.
struct TextureImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytesPerPixel = 0; ///< 3 for RGB, 4 for RGBA.
    std::vector<uint8_t> pixels;
};

/// The alpha bytes of a texture, row after row. Without any, the texture is opaque.
struct AlphaMap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

/// How the graphics card holds a texture.
struct TextureMemoryInfo {
    std::string error; ///< Not empty when the card could not tell.
    int width = 0;
    int height = 0;
    int components = 0;
    int mipmapLevels = 0;
    int64_t memoryUse = 0; ///< In bytes, as is `compressedSize`.
    int64_t compressedSize = 0;
    bool resident = false;
    bool compressed = false;
};

/// Takes decoded images to the graphics card. The view installs one; the default has no card, so its textures have the
/// name 0 and count as opaque. Main thread only.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;

    [[nodiscard]] static TextureUploader& Current();
    /// Not owned. Null brings the default back.
    static void Install(TextureUploader* uploader);

    /// Gives the name of the new texture.
    [[nodiscard]] virtual uint32_t Upload(const TextureImage&) { return 0; }

    /// Also forgets the alpha maps, since names are used again.
    void DeleteTexture(uint32_t name);

    /// Read back on first use. It lasts until the maps are freed.
    [[nodiscard]] const AlphaMap& GetAlphaMap(uint32_t name);
    void FreeAlphaMaps() { m_alphaMaps.clear(); }

    [[nodiscard]] virtual TextureMemoryInfo GetTextureMemoryInfo(uint32_t /*name*/) { return {}; }
    [[nodiscard]] virtual int GetMaxTextureSize() { return 0; }

protected:
    /// Neither is asked about the name 0.
    virtual void Release(uint32_t /*name*/) {}
    [[nodiscard]] virtual AlphaMap ReadAlphaMap(uint32_t /*name*/) { return {}; }

private:
    std::unordered_map<uint32_t, AlphaMap> m_alphaMaps;
};

} // namespace ZanLib
