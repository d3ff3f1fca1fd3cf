// Loading the textures of materials: shared between materials where possible, from the bundle, or from files.

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Sc/Model/File/ImageLibrary.h"
#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/TextureUploader.h"
#include "Sc/Model/SourceFiles.h"

#include <IL/il.h>

#include <algorithm>
#include <cctype>

namespace ZanLib {
namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
           });
}

void ApplyAlphaFactor(TextureImage& image, double factor) {
    if (image.bytesPerPixel != 4 || factor >= 1)
        return;
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = uint8_t(image.pixels[i] * factor);
}

bool HasTransparentPixels(const TextureImage& image) {
    if (image.bytesPerPixel != 4)
        return false;
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255)
            return true;
    return false;
}

void Keep(SCMaterial& material, std::shared_ptr<const TextureImage> image, bool usesAlpha) {
    MaterialTexture& texture = material.texture;
    texture.name = TextureUploader::Current().Upload(*image);
    texture.width = image->width;
    texture.height = image->height;
    texture.bytesPerPixel = image->bytesPerPixel;
    texture.hasAlpha = usesAlpha;
    texture.pixels = std::move(image);
    texture.state = TextureState::Own;
}

Array<String> ModelFiles() {
    Array<String> files;
    const SCSourceFileList& list = SCSourceFileList::Default();
    if (!list.modelName.IsEmpty())
        files.Append(list.modelName);
    for (const auto& file : list.files)
        files.Append(file->name);
    return files;
}

} // namespace

String FindTextureOfModel(std::string_view name) {
    const Array<String> folders = Settings().GetTextureFolders(false, ModelFiles());
    return FindTextureInPaths(name, folders.Span());
}

std::optional<TextureImage> DecodeTextureImage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > UINT32_MAX)
        return std::nullopt;
    const BoundImage bound;
    if (!ilLoadL(IL_TYPE_UNKNOWN, bytes.data(), ILuint(bytes.size())))
        return std::nullopt;
    const bool alpha = ilGetInteger(IL_IMAGE_FORMAT) == IL_RGBA || ilGetInteger(IL_IMAGE_FORMAT) == IL_BGRA ||
                       ilGetInteger(IL_IMAGE_FORMAT) == IL_LUMINANCE_ALPHA;
    if (!ilConvertImage(alpha ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE))
        return std::nullopt;
    TextureImage image;
    image.width = uint32_t(ilGetInteger(IL_IMAGE_WIDTH));
    image.height = uint32_t(ilGetInteger(IL_IMAGE_HEIGHT));
    image.bytesPerPixel = alpha ? 4 : 3;
    const ILubyte* data = ilGetData();
    const size_t size = size_t(image.width) * image.height * image.bytesPerPixel;
    if (!data || size == 0)
        return std::nullopt;
    image.pixels.assign(data, data + size);
    return image;
}

bool SCFile::OpenTextureFile(SCMaterial& material, bool forceReload, bool reuse, bool showMessage) {
    MaterialTexture& texture = material.texture;
    if (material.fileName.IsEmpty()) {
        auto image = std::make_shared<TextureImage>();
        image->width = image->height = 1;
        image->bytesPerPixel = 4;
        image->pixels = {material.ambient[0], material.ambient[1], material.ambient[2],
                         uint8_t(255 - material.transparency)};
        material.FreeTexture();
        Keep(material, std::move(image), material.transparency != 0 && material.transparency != 255);
        texture.solidColor = true;
        return true;
    }
    if (!forceReload && reuse) {
        for (const SCMaterial& other : Objects<SCMaterial>()) {
            if (&other == &material || other.texture.state != TextureState::Own ||
                other.transparency != material.transparency || !EqualNoCase(other.fileName, material.fileName))
                continue;
            material.FreeTexture();
            texture = other.texture;
            texture.state = TextureState::Shared;
            return true;
        }
    }
    const std::string_view fileName = material.fileName.View();
    const size_t slash = fileName.find_last_of("/\\");
    const std::string_view shortName = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = shortName.rfind('.');
    const std::string pattern = std::string(shortName.substr(0, dot)) + ".*";
    if (!fromBundle) {
        material.textureFilePath = FindTextureOfModel(fileName);
    } else {
        material.textureFilePath = String(std::string_view(pattern));
    }
    material.FreeTexture();
    texture = {};

    const double factor = material.transparency != 0 ? (256.0 - material.transparency) / 256.0 : 1.0;
    const bool usesAlpha = material.transparency != 0 && material.transparency != 255;
    std::optional<TextureImage> image;
    std::string member;
    if (const std::optional<std::string> bytes = LoadTextureFromBundle(pattern, &member)) {
        image = DecodeTextureImage(*bytes);
        if (!image)
            TitledMessageBox(
                String::Formatted(Tr("Invalid texture file \"%s\" in the model bundle."), member.c_str()).View(), {},
                BoxStyle::Ok | BoxStyle::IconError);
    }
    if (!image)
        if (const std::optional<std::string> bytes = ReadBinaryFile(material.textureFilePath.View()))
            image = DecodeTextureImage(*bytes);
    if (image) {
        ApplyAlphaFactor(*image, factor);
        const bool alpha = usesAlpha || HasTransparentPixels(*image);
        Keep(material, std::make_shared<TextureImage>(std::move(*image)), alpha);
        return true;
    }
    String folders;
    for (const String& folder : Settings().GetStyleFolders(fromBundle))
        folders += (folders.IsEmpty() ? "" : "\n   ") + folder;
    const String message = String::Formatted(
        Tr("Unable to open texture file \"%s\" from \nthe current texture path \n%s\nor its subdirs.\nPlease check "
           "the texture path\nsettings and make sure that\nthe mentioned texture file exists (it is needed by\nthe "
           ".sc file you are trying to load.)\n"),
        material.textureFilePath.CStr(), folders.CStr());
    DebugLogWrite("%s", message.CStr());
    if (showMessage)
        TitledMessageBox(message.View(), {}, BoxStyle::Ok | BoxStyle::IconExclamation);
    texture = {};
    return false;
}

String SCFile::GetTextureReport() {
    String text(uint32_t(10240));
    text += Tr("Nr:|Material name:  |Elem  |File:                       |OpenGL:                        "
               "|Mip-|Resi|Comp|Compress|Note:      |Loaded?   |Path:\n");
    text += Tr("   |                |count:|resolution  |format|filesize|resolution     |format|mem use "
               "|maps|dent|ress|size    |           |          |\n");
    text += "---+----------------+------+------------+------+--------+---------------+------+--------+----+----+--"
            "--+--------+-----------+----------+----------------------------------\n";
    TextureUploader& uploader = TextureUploader::Current();
    const int largest = uploader.GetMaxTextureSize();
    int64_t fileTotal = 0, cardTotal = 0, residentTotal = 0;
    int listed = 0, resident = 0;
    for (uint32_t i = 0; i < GetMaterialCount(); ++i) {
        if (!materialUseCount.Exists(uint16_t(i)))
            continue;
        const SCMaterial& material = At<SCMaterial>(i);
        const MaterialTexture& texture = material.texture;
        ++listed;
        String figures;
        if (texture.state != TextureState::None) {
            const int64_t bytes = int64_t(texture.width) * texture.height * texture.bytesPerPixel;
            fileTotal += bytes;
            figures = String::Formatted(Tr("%4ix%4ix%1i|%6s|%6ikB|"), int(texture.width), int(texture.height),
                                        int(texture.bytesPerPixel), texture.bytesPerPixel == 3 ? "RGB" : "RGBA",
                                        int(bytes / 1024));
            const TextureMemoryInfo card = uploader.GetTextureMemoryInfo(texture.name);
            if (!card.error.empty()) {
                figures += String::Formatted(Tr("GL error: %-43s"), card.error.c_str());
            } else {
                const char* note = int(texture.width) > largest || int(texture.height) > largest ? "TOO BIG!!"
                                   : card.width == int(texture.width) && card.height == int(texture.height)
                                       ? ""
                                       : "NON-OPTIMAL";
                figures += String::Formatted(Tr("%4ix%4ix%1i%4s|%6s|%6ikB|%4i|%4s|%4s|%6ikB|%11s"), card.width,
                                             card.height, card.components, card.mipmapLevels > 1 ? "x4/3" : "",
                                             card.components == 3 ? "RGB" : "RGBA", int(card.memoryUse / 1024),
                                             card.mipmapLevels, card.resident ? "yes" : "no",
                                             card.compressed ? "yes" : "no", int(card.compressedSize / 1024), note);
                const int64_t used = card.compressed ? card.compressedSize : card.memoryUse;
                cardTotal += used;
                if (card.resident)
                    residentTotal += used, ++resident;
            }
        }
        const char* state = texture.state == TextureState::Own      ? "loaded"
                            : texture.state == TextureState::Shared ? "duplicated"
                                                                    : "not loaded";
        const uint32_t* uses = materialUseCount.Find(uint16_t(i));
        text += String::Formatted(Tr("%3i|%-16s|%6i|%96s|%10s|%s"), int(i), material.name.CStr(), int(uses ? *uses : 0),
                                  figures.CStr(), Tr(state),
                                  texture.state != TextureState::None ? material.textureFilePath.CStr() : "");
        text += "\n";
    }
    text += String::Formatted(Tr("\n\nTotal: %i textures; %ikB on display card (file sizes: %ikB).\n"), listed,
                              int(cardTotal / 1024), int(fileTotal / 1024));
    text += String::Formatted(Tr("%i textures resident on display card; %ikB.\n"), resident, int(residentTotal / 1024));
    text += String::Formatted(Tr("Maximum texture size supported by hardware: %ix%i."), largest, largest);
    return text;
}

} // namespace ZanLib
