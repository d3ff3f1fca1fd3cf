/*
 * Turns decoded images into OpenGL textures and reads back their size, memory use and alpha. The
 * loader owns one uploader and installs it as the model's current one, so that a load started
 * through the model ends in `Upload` here. `LoadMaterialTexture` raises the compression flag for
 * the length of such a load, while the built-in images go straight to `Upload` with the flag down.
 * Work on a texture goes through the GL_TEXTURE_2D binding, which is left on the texture last
 * used.
 */
#include "ZanSC/View/Render/Materials/TextureLoader.h"

#include "Config/Settings.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/TextureUploader.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <algorithm>

namespace ZanLib {

namespace {

/// Set while a decoded image goes to the card, which then stores it compressed where the driver can.
bool g_compressUploads = false;

// One of the three names is enough. `Upload` asks for an S3TC format when the EXT name is there,
// and otherwise for a generic compressed format, which leaves the choice to the driver.
bool CanCompressTextures() {
    return HasGLExtension("GL_ARB_texture_compression") || HasGLExtension("GL_EXT_texture_compression_s3tc") ||
           HasGLExtension("GL_S3_s3tc");
}

/// Uploads to the view's context. The model's materials reach it through `TextureUploader::Current`.
class GLTextureUploader final : public TextureUploader {
public:
    // The new texture stays bound, and the unpack alignment stays 1 after the call.
    uint32_t Upload(const TextureImage& image) override {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const GLenum format = image.bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
        // `format` tells GL how the pixels lie in memory and `stored` how the card is to keep
        // them, so compression changes `stored` alone. Four bytes a pixel mean RGBA, and other
        // counts are read as RGB.
        GLint stored = GLint(format);
        if (g_compressUploads && HasGLExtension("GL_EXT_texture_compression_s3tc"))
            stored = format == GL_RGBA ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
        else if (g_compressUploads && CanCompressTextures())
            stored = format == GL_RGBA ? GL_COMPRESSED_RGBA_ARB : GL_COMPRESSED_RGB_ARB;
        // Rows follow each other without padding. With GL's default alignment of 4, an RGB image 5
        // pixels wide would be read in steps of 16 bytes instead of 15, and come out slanted.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The minifying filter has to fit the levels that are made: a texture with a mipmap filter
        // but only level 0 is incomplete, and GL draws as if it had none.
        if (UseMipmaps()) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            // GLU scales the image to powers of two where needed, so level 0 can differ in size
            // from the image.
            gluBuild2DMipmaps(GL_TEXTURE_2D, stored, GLsizei(image.width), GLsizei(image.height), format,
                              GL_UNSIGNED_BYTE, image.pixels.data());
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, stored, GLsizei(image.width), GLsizei(image.height), 0, format,
                         GL_UNSIGNED_BYTE, image.pixels.data());
        }
        return name;
    }

    // Binds the texture and asks GL about it level by level. On an error the text is set and the
    // other fields keep their defaults.
    TextureMemoryInfo GetTextureMemoryInfo(uint32_t name) override {
        TextureMemoryInfo info;
        glBindTexture(GL_TEXTURE_2D, name);
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            info.error = reinterpret_cast<const char*>(gluErrorString(error));
            return info;
        }
        GLint bits[4] = {};
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &info.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &info.height);
        const GLenum sizes[] = {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE,
                                GL_TEXTURE_ALPHA_SIZE};
        for (int i = 0; i < 4; ++i)
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, sizes[i], &bits[i]);
        // Bits rounded up to whole bytes: 8+8+8+8 gives 39 / 8 = 4, and 5+6+5+0 gives 23 / 8 = 2.
        info.components = (bits[0] + bits[1] + bits[2] + bits[3] + 7) / 8;
        // Width and height start at 0 in each turn, because GL leaves them untouched for a level
        // number it rejects; a level that was never made reports 0, and either ends the loop. A 4
        // x 4 texture of 4 bytes adds 64 + 16 + 4 = 84.
        for (int level = 0;; ++level) {
            GLint width = 0;
            GLint height = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
            if (width <= 0 || height <= 0)
                break;
            ++info.mipmapLevels;
            info.memoryUse += int64_t(info.components) * width * height;
        }
        info.compressedSize = info.memoryUse;
        if (CanCompressTextures()) {
            GLint compressed = GL_FALSE;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
            info.compressed = compressed == GL_TRUE;
            if (info.compressed) {
                GLint size = 0;
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
                info.compressedSize = size;
            }
        }
        // When the texture is resident, GL returns GL_TRUE and does not write the array, so the
        // return value has to be looked at as well as `resident`.
        GLboolean resident = GL_FALSE;
        const GLuint textureName = name;
        info.resident = glAreTexturesResident(1, &textureName, &resident) == GL_TRUE || resident == GL_TRUE;
        return info;
    }

    int GetMaxTextureSize() override {
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        return size;
    }

protected:
    // GL ignores the name 0 here.
    void Release(uint32_t name) override {
        const GLuint textureName = name;
        glDeleteTextures(1, &textureName);
    }

    /// From mip level 1, a quarter of the texels, which is enough to hit; from level 0 when there are no mipmaps.
    AlphaMap ReadAlphaMap(uint32_t name) override {
        glBindTexture(GL_TEXTURE_2D, name);
        for (const GLint level : {1, 0}) {
            AlphaMap map;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &map.width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &map.height);
            if (map.width <= 0 || map.height <= 0)
                continue;
            GLint alphaBits = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
            // No alpha at this level ends the search with an empty map, since the levels of a
            // texture share one format.
            if (alphaBits == 0)
                return {};
            map.alpha.resize(std::size_t(map.width) * map.height);
            GLint alignment = 4;
            // The buffer has one byte per texel and no padding. With an alignment of 4, a row of 5
            // texels would take 8 bytes and GL would write past the end, so it is 1 for this call
            // and then put back.
            glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, level, GL_ALPHA, GL_UNSIGNED_BYTE, map.alpha.data());
            glPixelStorei(GL_PACK_ALIGNMENT, alignment);
            RunDriverWorkaround();
            return map;
        }
        return {};
    }

private:
    /// A missing key counts as "yes".
    static bool UseMipmaps() {
        // Asked at each upload, so textures that exist already keep the filter and levels they
        // were made with.
        const std::string_view value = Settings().GetText("optimization.do_texture_mipmaps");
        return value.empty() || value == "yes";
    }
};

} // namespace

// The model gets a plain pointer; ownership stays with the loader.
TextureLoader::TextureLoader() : m_uploader(std::make_unique<GLTextureUploader>()) {
    TextureUploader::Install(m_uploader.get());
}

void TextureLoader::UploadBuiltInImages() {
    // `m_builtIn` runs parallel to `kBuiltInImages`, and `BuiltInTexture` relies on that order. In
    // the first round the old names are still 0.
    for (std::size_t i = 0; i < kBuiltInImages.size(); ++i) {
        m_uploader->DeleteTexture(m_builtIn[i]);
        m_builtIn[i] = m_uploader->Upload(MakeBuiltInImage(kBuiltInImages[i]));
    }
}

uint32_t TextureLoader::BuiltInTexture(BuiltInImage image) const {
    for (std::size_t i = 0; i < kBuiltInImages.size(); ++i)
        if (kBuiltInImages[i] == image)
            return m_builtIn[i];
    return 0;
}

// The uploader is taken out here, before the members are destroyed, so the model is not left with
// a dangling pointer.
TextureLoader::~TextureLoader() {
    TextureUploader::Install(nullptr);
}

bool TextureLoader::LoadMaterialTexture(SCFile& model, int index, std::string& error) {
    SCMaterial& material = model.GetMaterial(index);
    // Material images are stored compressed where the driver can; the built-in ones stay as they are drawn.
    const ScopedValue compressing(g_compressUploads, CanCompressTextures());
    if (model.OpenTextureFile(material, false, true, false))
        return true;
    // The full path is named when there is one, and the bare file name otherwise.
    error =
        std::string(material.textureFilePath.IsEmpty() ? material.fileName.View() : material.textureFilePath.View());
    return false;
}

} // namespace ZanLib
