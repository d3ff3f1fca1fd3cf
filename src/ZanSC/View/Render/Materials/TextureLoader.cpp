#include "ZanSC/View/Render/Materials/TextureLoader.h"

#include "Config/Settings.h"
#include "Platform/File.h"
#include "Platform/PathResolver.h"
#include "Sc/Model/File/ImageLibrary.h"
#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/TextureUploader.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace ZanLib {

namespace {

constexpr int kLargestShrinkTarget = 10000;
constexpr int kSolidTextureSize = 4;

/// Set while a decoded image goes to the card, which then stores it compressed where the driver can.
bool g_compressUploads = false;

bool CanCompressTextures() {
    return HasGLExtension("GL_ARB_texture_compression") || HasGLExtension("GL_EXT_texture_compression_s3tc") ||
           HasGLExtension("GL_S3_s3tc");
}

/// Uploads to the view's context. The model's materials reach it through `TextureUploader::Current`.
class GLTextureUploader final : public TextureUploader {
public:
    uint32_t Upload(const TextureImage& image) override {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const GLenum format = image.bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
        GLint stored = GLint(format);
        if (g_compressUploads && HasGLExtension("GL_EXT_texture_compression_s3tc"))
            stored = format == GL_RGBA ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
        else if (g_compressUploads && CanCompressTextures())
            stored = format == GL_RGBA ? GL_COMPRESSED_RGBA_ARB : GL_COMPRESSED_RGB_ARB;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (UseMipmaps()) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            gluBuild2DMipmaps(GL_TEXTURE_2D, stored, GLsizei(image.width), GLsizei(image.height), format,
                              GL_UNSIGNED_BYTE, image.pixels.data());
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, stored, GLsizei(image.width), GLsizei(image.height), 0, format,
                         GL_UNSIGNED_BYTE, image.pixels.data());
        }
        return name;
    }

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
        info.components = (bits[0] + bits[1] + bits[2] + bits[3] + 7) / 8;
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
            if (alphaBits == 0)
                return {};
            map.alpha.resize(std::size_t(map.width) * map.height);
            GLint alignment = 4;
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
        const std::string_view value = Settings().GetText("optimization.do_texture_mipmaps");
        return value.empty() || value == "yes";
    }
};

std::string CollectErrors() {
    std::string text;
    for (ILenum error = ilGetError(); error != IL_NO_ERROR; error = ilGetError()) {
        if (!text.empty())
            text += '\n';
        text += iluErrorString(error);
    }
    return text;
}

double ParseShrinkPart(std::string_view part, int size) {
    const double value = ParseSettingDouble(part);
    return part.find('.') != std::string_view::npos ? std::trunc(size * value) : std::trunc(value);
}

/// "optimization.shrink_textures_to": "W", "WxH" or fractions of the size. It never enlarges.
void ShrinkBoundImage() {
    const std::string_view setting = Settings().GetText("optimization.shrink_textures_to");
    if (setting.empty())
        return;
    const int width = ilGetInteger(IL_IMAGE_WIDTH);
    const int height = ilGetInteger(IL_IMAGE_HEIGHT);
    const std::size_t cross = setting.find('x');
    const std::string_view first = setting.substr(0, cross);
    const double targetWidth = ParseShrinkPart(first, width);
    double targetHeight = cross == std::string_view::npos ? ParseShrinkPart(first, height)
                                                          : ParseShrinkPart(setting.substr(cross + 1), height);
    if (cross == std::string_view::npos && first.find('.') == std::string_view::npos)
        targetHeight = targetWidth;
    const auto inRange = [](double target) { return target >= 1 && target <= kLargestShrinkTarget; };
    if (inRange(targetWidth) && inRange(targetHeight))
        iluScale(ILuint(std::min<double>(targetWidth, width)), ILuint(std::min<double>(targetHeight, height)), 1);
}

/// RGBA pixels without alpha as RGB.
void DropOpaqueAlpha(TextureImage& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255)
            return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (i % 4 != 3)
            image.pixels[out++] = image.pixels[i];
    image.pixels.resize(out);
    image.bytesPerPixel = 3;
}

/// Takes the bound image to the card as RGB or, if any pixel is less than opaque, as RGBA bytes. Every format comes
/// through RGBA, as palettes may carry alpha too.
bool UploadBoundImage(double opacity, MaterialTexture& texture) {
    ShrinkBoundImage();
    if (!ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE))
        return false;
    auto image = std::make_shared<TextureImage>();
    image->width = uint32_t(ilGetInteger(IL_IMAGE_WIDTH));
    image->height = uint32_t(ilGetInteger(IL_IMAGE_HEIGHT));
    image->bytesPerPixel = 4;
    const ILubyte* data = ilGetData();
    image->pixels.assign(data, data + std::size_t(image->width) * image->height * 4);

    const bool scaled = std::fabs(opacity - 1) >= 0.0001;
    bool hasAlpha = scaled;
    for (std::size_t i = 3; i < image->pixels.size(); i += 4) {
        uint8_t& alpha = image->pixels[i];
        if (scaled)
            alpha = uint8_t(alpha * opacity);
        hasAlpha |= alpha != 0 && alpha != 255;
    }
    DropOpaqueAlpha(*image);
    const ScopedValue compressing(g_compressUploads, CanCompressTextures());
    texture.name = TextureUploader::Current().Upload(*image);
    texture.width = image->width;
    texture.height = image->height;
    texture.bytesPerPixel = image->bytesPerPixel;
    texture.hasAlpha = hasAlpha;
    texture.solidColor = false;
    texture.pixels.reset();
    return texture.name != 0;
}

/// The name as it stands, else the model's search along the texture folders and below them. Empty when neither
/// finds a file.
std::string FindTextureFile(std::string_view fileName) {
    if (const std::string direct = ResolvePath(fileName); std::filesystem::is_regular_file(direct))
        return direct;
    const String found = FindTextureOfModel(fileName);
    return FileExists(found.View()) ? std::string(found.View()) : std::string();
}

} // namespace

TextureLoader::TextureLoader() : m_uploader(std::make_unique<GLTextureUploader>()) {
    TextureUploader::Install(m_uploader.get());
}

void TextureLoader::UploadBuiltInImages() {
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

TextureLoader::~TextureLoader() {
    TextureUploader::Install(nullptr);
}

bool TextureLoader::LoadTextureFromFile(std::string_view path, double opacity, MaterialTexture& texture,
                                        std::string& error) {
    const BoundImage image;
    const std::string resolved = ResolvePath(path);
    if (!ilLoadImage(resolved.c_str())) {
        error = CollectErrors();
        return false;
    }
    if (!UploadBoundImage(opacity, texture)) {
        error = CollectErrors();
        return false;
    }
    return true;
}

bool TextureLoader::LoadTextureFromMemory(const void* data, std::size_t size, double opacity, MaterialTexture& texture,
                                          std::string& error) {
    const BoundImage image;
    if (!ilLoadL(IL_TYPE_UNKNOWN, data, ILuint(size)) || !UploadBoundImage(opacity, texture)) {
        error = CollectErrors();
        return false;
    }
    return true;
}

void TextureLoader::CreateSolidColorTexture(const float (&rgba)[4], MaterialTexture& texture) {
    TextureImage image;
    image.width = image.height = kSolidTextureSize;
    image.bytesPerPixel = 4;
    for (int i = 0; i < kSolidTextureSize * kSolidTextureSize; ++i)
        for (const float component : rgba)
            image.pixels.push_back(uint8_t(std::clamp(component, 0.0f, 1.0f) * 255));
    texture.name = TextureUploader::Current().Upload(image);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, rgba);
    texture.width = texture.height = 0;
    texture.bytesPerPixel = 4;
    texture.solidColor = true;
}

namespace {

/// Another material whose texture was loaded from the same file with the same transparency, or null.
const SCMaterial* FindTextureOwner(const SCFile& model, const SCMaterial& material) {
    for (const SCMaterial& other : model.Objects<SCMaterial>())
        if (&other != &material && other.texture.state == TextureState::Own && other.texture.name != 0 &&
            !other.texture.solidColor && other.transparency == material.transparency &&
            other.textureFilePath.View() == material.textureFilePath.View())
            return &other;
    return nullptr;
}

/// Materials that shared `oldName` take the owner's new texture, so that none keeps a deleted one.
void PassOnTexture(SCFile& model, const SCMaterial& owner, uint32_t oldName) {
    if (oldName == 0)
        return;
    for (SCMaterial& other : model.Objects<SCMaterial>())
        if (&other != &owner && other.texture.state == TextureState::Shared && other.texture.name == oldName) {
            other.texture = owner.texture;
            other.texture.state = owner.texture.name != 0 ? TextureState::Shared : TextureState::None;
        }
}

} // namespace

bool TextureLoader::LoadMaterialTexture(SCFile& model, int index, std::string& error) {
    SCMaterial& material = model.GetMaterial(index);
    const uint32_t oldName = material.texture.state == TextureState::Own ? material.texture.name : 0;
    const bool loaded = LoadOwnOrSharedTexture(model, material, error);
    PassOnTexture(model, material, oldName);
    return loaded;
}

bool TextureLoader::LoadOwnOrSharedTexture(SCFile& model, SCMaterial& material, std::string& error) {
    material.FreeTexture();
    const double opacity = (255.0 - material.transparency) / 255;
    if (material.fileName.View().empty()) {
        const float color[4] = {material.diffuse[0] / 255.0f, material.diffuse[1] / 255.0f,
                                material.diffuse[2] / 255.0f, float(opacity)};
        CreateSolidColorTexture(color, material.texture);
        material.texture.hasAlpha = material.transparency != 0;
        material.texture.state = TextureState::Own;
        return true;
    }
    if (material.textureFilePath.View().empty())
        material.textureFilePath = String(FindTextureFile(material.fileName.View()));
    if (const SCMaterial* owner =
            material.textureFilePath.View().empty() ? nullptr : FindTextureOwner(model, material)) {
        material.texture = owner->texture;
        material.texture.state = TextureState::Shared;
        return true;
    }
    const std::string path(material.textureFilePath.View().empty() ? material.fileName.View()
                                                                   : material.textureFilePath.View());
    std::string reason;
    if (material.textureFilePath.View().empty() || !LoadTextureFromFile(path, opacity, material.texture, reason)) {
        error = path + (reason.empty() ? "" : " (" + reason + ")");
        material.texture.name = 0;
        material.texture.state = TextureState::None;
        return false;
    }
    material.texture.state = TextureState::Own;
    return true;
}

} // namespace ZanLib
