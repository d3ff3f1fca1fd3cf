// Loading the textures of materials: shared between materials where possible, from the bundle, or from files.

#include "Config/Settings.h"
#include "Config/ValueTexts.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Sc/Model/File/ImageLibrary.h"
#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/File/TextureHeader.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/TextureUploader.h"
#include "Zan/CaseFolding.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <algorithm>
#include <cmath>

namespace ZanLib {
namespace {

// A target above this, or below 1, on either side leaves the image at its full size.
constexpr int kLargestShrinkTarget = 10000;
constexpr uint32_t kPlainColourSize = 4;
// SGI, TIF and PSD have no entry in LibraryTypeFault, so for them the size test after loading is
// the one that counts.
constexpr ILenum kTextureImageTypes[] = {IL_BMP, IL_JPG, IL_PNG, IL_TGA, IL_SGI,
                                         IL_TIF, IL_GIF, IL_PSD, IL_DDS, IL_PCX};

// A dot makes the part a fraction of `size`, otherwise it is a pixel count: for a size of 1024,
// "0.5" gives 512 and "256" gives 256. By the same rule "1.0" keeps the size, while "1" asks for
// one pixel.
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
    const size_t cross = setting.find('x');
    const std::string_view first = setting.substr(0, cross);
    const double targetWidth = ParseShrinkPart(first, width);
    // A lone part serves both sides: "0.5" turns 1024 x 512 into 512 x 256, and "256" aims at 256
    // x 256.
    double targetHeight = cross == std::string_view::npos ? ParseShrinkPart(first, height)
                                                          : ParseShrinkPart(setting.substr(cross + 1), height);
    if (cross == std::string_view::npos && first.find('.') == std::string_view::npos)
        targetHeight = targetWidth;
    const auto inRange = [](double target) { return target >= 1 && target <= kLargestShrinkTarget; };
    // The range is tested before the casts, since a negative or huge double must not be cast to
    // ILuint. Each side takes the smaller of target and size by itself, so the proportions can
    // change: "256" makes 300 x 100 into 256 x 100.
    if (inRange(targetWidth) && inRange(targetHeight))
        iluScale(ILuint(std::min<double>(targetWidth, width)), ILuint(std::min<double>(targetHeight, height)), 1);
}

/// RGBA pixels that are all opaque become RGB.
void DropOpaqueAlpha(TextureImage& image) {
    if (image.bytesPerPixel != 4)
        return;
    // A single alpha byte other than 255 keeps the alpha of the whole image.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255)
            return;
    size_t out = 0;
    // Packs the pixels in place, which works because `out` never passes `i`: bytes 0, 1, 2, 4, 5,
    // 6 move to 0 to 5, and no byte is overwritten before it is read.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        if (i % 4 != 3)
            image.pixels[out++] = image.pixels[i];
    image.pixels.resize(out);
    image.bytesPerPixel = 3;
}

/// Bakes the material's transparency into the alpha bytes. Uses alpha when the material is partly transparent or
/// a pixel is neither opaque nor clear.
bool PrepareAlpha(TextureImage& image, uint8_t transparency) {
    // A transparency of 64 gives 192 / 256 = 0.75, so an alpha of 255 becomes 191. At 255 the
    // factor is 1 / 256 and every alpha ends at 0; such a material counts as clear, not as partly
    // transparent.
    const double factor = transparency != 0 ? (256.0 - transparency) / 256.0 : 1.0;
    bool usesAlpha = transparency != 0 && transparency != 255;
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        uint8_t& alpha = image.pixels[i];
        // Looks at the alpha before it is scaled, so that the answer depends on the image's own
        // pixels and not on the factor.
        usesAlpha |= alpha != 0 && alpha != 255;
        alpha = uint8_t(alpha * factor);
    }
    // Has to follow the scaling: with any transparency even an alpha of 255 drops to 254 or less,
    // so the image keeps its fourth byte. Only with transparency 0 can it become RGB.
    DropOpaqueAlpha(image);
    return usesAlpha;
}

/// The card's texture is all the view needs; the pixels are not kept.
void Keep(SCMaterial& material, const TextureImage& image, bool usesAlpha) {
    // Overwrites the texture name without freeing the old one, so the caller must call FreeTexture
    // first. The state Own is what lets FindTextureOwner offer this texture to other materials.
    MaterialTexture& texture = material.texture;
    texture.name = TextureUploader::Current().Upload(image);
    texture.width = image.width;
    texture.height = image.height;
    texture.bytesPerPixel = image.bytesPerPixel;
    texture.hasAlpha = usesAlpha;
    texture.pixels.reset();
    texture.state = TextureState::Own;
}

// A small square in the ambient colour for a material without a texture file. The transparency
// goes straight into the alpha here, so PrepareAlpha must not be run on the result, or it would
// count twice.
TextureImage PlainColourImage(const SCMaterial& material) {
    TextureImage image;
    image.width = image.height = kPlainColourSize;
    image.bytesPerPixel = 4;
    for (uint32_t i = 0; i < kPlainColourSize * kPlainColourSize; ++i)
        image.pixels.insert(image.pixels.end(), {material.ambient[0], material.ambient[1], material.ambient[2],
                                                 uint8_t(255 - material.transparency)});
    return image;
}

/// Another loaded material of the same texture file name (in any letter case) and transparency, or null.
const SCMaterial* FindTextureOwner(const SCFile& model, const SCMaterial& material) {
    // The transparency must match because PrepareAlpha has baked it into the uploaded pixels. Only
    // textures in state Own are offered, so a sharer always refers to the owner and not to another
    // sharer.
    for (const SCMaterial& other : model.Objects<SCMaterial>())
        if (&other != &material && other.texture.state == TextureState::Own && !other.texture.solidColor &&
            other.transparency == material.transparency && EqualsAsciiNoCase(other.fileName, material.fileName))
            return &other;
    return nullptr;
}

/// Materials that shared `oldName` take the owner's new texture, so that none keeps a deleted one.
void PassOnTexture(SCFile& model, const SCMaterial& owner, uint32_t oldName) {
    // A name of 0 means that the material owned no texture before, so nobody can have shared it.
    if (oldName == 0)
        return;
    for (SCMaterial& other : model.Objects<SCMaterial>())
        if (&other != &owner && other.texture.state == TextureState::Shared && other.texture.name == oldName) {
            // The copy brings the owner's state along, so it must be set afterwards; otherwise two
            // materials would own one texture. If the owner ended up with none, its sharers end up
            // with none as well.
            other.texture = owner.texture;
            other.texture.state = owner.texture.state != TextureState::None ? TextureState::Shared : TextureState::None;
        }
}

String JoinedFolders(std::span<const String> folders, std::string_view separator) {
    String text;
    for (const String& folder : folders)
        text += (text.IsEmpty() ? String() : String(separator)) + folder;
    return text;
}

/// The header check of the format that the library has taken the bytes for.
std::string LibraryTypeFault(std::string_view bytes, uint32_t largestSide, ILenum type) {
    // Needed besides the check by signature, because the library may take bytes for a format that
    // their signature does not show. Types without an entry give no fault.
    static constexpr std::pair<ILenum, TextureFormat> kFormats[] = {
        {IL_BMP, TextureFormat::Bmp}, {IL_PNG, TextureFormat::Png}, {IL_JPG, TextureFormat::Jpeg},
        {IL_GIF, TextureFormat::Gif}, {IL_TGA, TextureFormat::Tga}, {IL_DDS, TextureFormat::Dds},
        {IL_PCX, TextureFormat::Pcx}};
    for (const auto& [libraryType, format] : kFormats)
        if (libraryType == type)
            return TextureHeaderFault(bytes, largestSide, format);
    return {};
}

} // namespace

// Refuses in stages, cheapest first: the header by signature, the library's type, the header again
// as that type, and the size once loaded. Only then is the image shrunk, converted to RGBA and
// copied out. Each failure gives nothing; the refusals that have a reason to tell also go to the
// debug log.
std::optional<TextureImage> DecodeTextureImage(std::string_view bytes, bool shrink) {
    // The library takes the length as 32 bits, so a longer input would be cut by the casts below.
    if (bytes.empty() || bytes.size() > UINT32_MAX)
        return std::nullopt;
    // A driver that gives 0 or less has not told its limit, and the default side is used.
    const int driverSide = TextureUploader::Current().GetMaxTextureSize();
    const uint32_t largestSide = driverSide > 0 ? uint32_t(driverSide) : kDefaultLargestTextureSide;
    if (const std::string fault = TextureHeaderFault(bytes, largestSide); !fault.empty()) {
        DebugLogWrite("Texture image refused: %s.\n", fault.c_str());
        return std::nullopt;
    }
    const BoundImage bound;
    // Only the formats that textures come in: the library's readers of the rarer ones can hang on a broken file.
    const ILenum type = ilDetermineTypeL(bytes.data(), ILuint(bytes.size()));
    if (std::ranges::find(kTextureImageTypes, type) == std::end(kTextureImageTypes)) {
        DebugLogWrite("Texture image refused: no texture format.\n");
        return std::nullopt;
    }
    if (const std::string fault = LibraryTypeFault(bytes, largestSide, type); !fault.empty()) {
        DebugLogWrite("Texture image refused: %s.\n", fault.c_str());
        return std::nullopt;
    }
    if (!ilLoadL(type, bytes.data(), ILuint(bytes.size())))
        return std::nullopt;
    // The loaded size is tested again, as the headers of some formats were not read before.
    // Negative numbers become 0 and so count as no pixels. This comes before shrinking, so an
    // image that is too large is refused even if the setting would have made it small enough.
    if (const std::string fault = TextureSizeFault(uint64_t(std::max(ilGetInteger(IL_IMAGE_WIDTH), 0)),
                                                   uint64_t(std::max(ilGetInteger(IL_IMAGE_HEIGHT), 0)), largestSide);
        !fault.empty()) {
        DebugLogWrite("Texture image refused: %s.\n", fault.c_str());
        return std::nullopt;
    }
    if (shrink)
        ShrinkBoundImage();
    // Every format comes through RGBA, as palettes may carry alpha too.
    if (!ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE))
        return std::nullopt;
    TextureImage image;
    // The size is read anew because shrinking may have changed it.
    image.width = uint32_t(ilGetInteger(IL_IMAGE_WIDTH));
    image.height = uint32_t(ilGetInteger(IL_IMAGE_HEIGHT));
    image.bytesPerPixel = 4;
    const ILubyte* data = ilGetData();
    // The cast makes the whole product size_t, so that it is not computed in 32 bits.
    const size_t size = size_t(image.width) * image.height * image.bytesPerPixel;
    // The library may keep fewer bytes than its sizes promise, for a broken file.
    const bool asAsked = ilGetInteger(IL_IMAGE_FORMAT) == IL_RGBA && ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE &&
                         ilGetInteger(IL_IMAGE_BPP) == 4 && ilGetInteger(IL_IMAGE_DEPTH) == 1;
    // `size` assumes four bytes a pixel and a single slice, so an image in another layout must not
    // be copied with it.
    if (!data || size == 0 || !asAsked || size_t(std::max(ilGetInteger(IL_IMAGE_SIZE_OF_DATA), 0)) < size)
        return std::nullopt;
    // ilGetData points into the library's own image, so the pixels are copied before `bound` goes
    // out of scope.
    image.pixels.assign(data, data + size);
    return image;
}

std::optional<TextureImage> ReadTextureImage(std::string_view path, bool shrink) {
    const std::optional<std::string> bytes = ReadBinaryFile(path);
    return bytes ? DecodeTextureImage(*bytes, shrink) : std::nullopt;
}

// Runs the full version below with the model's own search folders.
bool SCFile::OpenTextureFile(SCMaterial& material, bool forceReload, bool reuse, bool showMessage) {
    return OpenTextureFile(material, forceReload, reuse, showMessage, GetTextureSearchFolders().Span());
}

// Gives the material its texture by the first way that works: a plain colour if it names no file,
// another material's texture if `reuse` is set and no reload is forced, or else a newly decoded
// file. The result is false only when a named file gave no image, and the material is then left
// without a texture.
bool SCFile::OpenTextureFile(SCMaterial& material, bool forceReload, bool reuse, bool showMessage,
                             std::span<const String> folders) {
    // Must be read before FreeTexture, as it is the only way to find the materials that share this
    // texture.
    const uint32_t oldName = material.texture.state == TextureState::Own ? material.texture.name : 0;
    // Each return has to go through this once the texture has its final state; a plain return
    // would leave the sharers with a name that was freed.
    const auto done = [&](bool loaded) {
        PassOnTexture(*this, material, oldName);
        return loaded;
    };
    MaterialTexture& texture = material.texture;
    if (material.fileName.IsEmpty()) {
        material.FreeTexture();
        const TextureImage image = PlainColourImage(material);
        Keep(material, image, material.transparency != 0 && material.transparency != 255);
        // Set after Keep, which does not touch it. The mark keeps FindTextureOwner from offering
        // this texture to others.
        texture.solidColor = true;
        return done(true);
    }
    if (!forceReload && reuse)
        if (const SCMaterial* owner = FindTextureOwner(*this, material)) {
            // The owner is never this material itself, so freeing here cannot destroy the texture
            // that is about to be shared.
            material.FreeTexture();
            texture = owner->texture;
            // The copied state is Own; left so, both materials would take the texture for theirs
            // to free.
            texture.state = TextureState::Shared;
            material.textureFilePath = owner->textureFilePath;
            return done(true);
        }
    // The old texture goes before the file is even looked for, so a failed reload does not fall
    // back to it. The reset also clears `solidColor` from an earlier plain colour.
    material.FreeTexture();
    texture = {};
    const String path = FindMaterialTexture(material, folders);
    // No path and an unreadable file both leave `bytes` empty, which later picks the message about
    // a file that could not be opened.
    const std::optional<std::string> bytes = path.IsEmpty() ? std::nullopt : ReadBinaryFile(path.View());
    // The one place where a texture file's bytes become an image.
    std::optional<TextureImage> image = bytes ? DecodeTextureImage(*bytes, true) : std::nullopt;
    if (image) {
        const bool usesAlpha = PrepareAlpha(*image, material.transparency);
        Keep(material, *image, usesAlpha);
        return done(true);
    }
    String message;
    std::string member;
    // A broken image in the bundle is always told: the user cannot see the bundle's files.
    if (bytes && ExtractTextureFromBundle(TextureMemberPattern(material.fileName.View()), &member) ==
                     std::optional<std::string>(path.View())) {
        message = String::Formatted(Tr("Invalid texture file \"%s\" in the model bundle."), member.c_str());
        showMessage = true;
    } else if (bytes) {
        message = String::Formatted(Tr("Could not load texture file '%s': "), path.CStr()) +
                  Tr("the file is no image that can be read.");
    } else {
        // The bundle, if there is one, is listed ahead of the folders, each on a line of its own.
        String places = JoinedFolders(folders, "\n   ");
        if (bundle)
            places = String(Tr("the model bundle")) + (places.IsEmpty() ? String() : String("\n   ") + places);
        message = String::Formatted(
            Tr("Unable to open texture file \"%s\" from \nthe current texture path \n%s\nor its subdirs.\nPlease "
               "check the texture path\nsettings and make sure that\nthe mentioned texture file exists (it is needed "
               "by\nthe .sc file you are trying to load.)\n"),
            material.fileName.CStr(), places.CStr());
    }
    // The log gets the message even when no box is shown.
    DebugLogWrite("%s\n", message.CStr());
    if (showMessage)
        TitledMessageBox(message.View(), {}, BoxStyle::Ok | BoxStyle::IconExclamation);
    // Cleared before `done`, which hands this state on to the materials that shared the old
    // texture.
    texture = {};
    return done(false);
}

// Tries only materials without a texture and returns how many still have none. As `reuse` is on, a
// texture loaded early in the loop serves later materials of the same file name and transparency.
// Boxes are off, yet a broken image in the bundle still shows one.
int SCFile::LoadMissingTextures(std::span<const String> folders) {
    int missing = 0;
    for (SCMaterial& material : Objects<SCMaterial>())
        if (material.texture.state == TextureState::None && !OpenTextureFile(material, false, true, false, folders))
            ++missing;
    return missing;
}

// Builds a text table with a row for each material in use, then the totals. The two heading lines,
// the rule and the row formats must agree in their column widths, and a translation has to keep
// the conversions of each format in their order.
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
        // Materials that nothing uses get no row, so the numbers in the first column can have
        // gaps.
        if (!materialUseCount.Exists(uint16_t(i)))
            continue;
        const SCMaterial& material = At<SCMaterial>(i);
        const MaterialTexture& texture = material.texture;
        ++listed;
        String figures;
        if (texture.state != TextureState::None) {
            // These are the bytes of the decoded image, not the length of the file: 512 x 512 x 3
            // shows as 768kB. The cast comes first so that the product is computed in 64 bits.
            const int64_t bytes = int64_t(texture.width) * texture.height * texture.bytesPerPixel;
            fileTotal += bytes;
            figures = String::Formatted(Tr("%4ix%4ix%1i|%6s|%6ikB|"), int(texture.width), int(texture.height),
                                        int(texture.bytesPerPixel), texture.bytesPerPixel == 3 ? "RGB" : "RGBA",
                                        int(bytes / 1024));
            const TextureMemoryInfo card = uploader.GetTextureMemoryInfo(texture.name);
            // On an error the card's columns give way to its text, and the texture adds nothing to
            // the card totals.
            if (!card.error.empty()) {
                figures += String::Formatted(Tr("GL error: %-43s"), card.error.c_str());
            } else {
                // An image beyond the limit is marked first, whatever the card made of it.
                // Otherwise a size that differs on the card is marked: 300 x 200 held as 256 x 256
                // gives "NON-OPTIMAL".
                const char* note = int(texture.width) > largest || int(texture.height) > largest ? "TOO BIG!!"
                                   : card.width == int(texture.width) && card.height == int(texture.height)
                                       ? ""
                                       : "NON-OPTIMAL";
                figures += String::Formatted(Tr("%4ix%4ix%1i%4s|%6s|%6ikB|%4i|%4s|%4s|%6ikB|%11s"), card.width,
                                             card.height, card.components, card.mipmapLevels > 1 ? "x4/3" : "",
                                             card.components == 3 ? "RGB" : "RGBA", int(card.memoryUse / 1024),
                                             card.mipmapLevels, card.resident ? "yes" : "no",
                                             card.compressed ? "yes" : "no", int(card.compressedSize / 1024), note);
                // A compressed texture counts with its compressed size, in both the card total and
                // the resident total.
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
        // The file part of the figures takes 28 characters and the card part 67. Padding to 96
        // adds the one blank by which the first resolution column is wider, and it keeps the later
        // columns in place when the figures are empty.
        text += String::Formatted(Tr("%3i|%-16s|%6i|%96s|%10s|%s"), int(i), material.name.CStr(), int(uses ? *uses : 0),
                                  figures.CStr(), Tr(state),
                                  texture.state != TextureState::None ? material.textureFilePath.CStr() : "");
        text += "\n";
    }
    // The totals are summed in bytes and divided only here, so the rounding of the single rows
    // does not add up.
    text += String::Formatted(Tr("\n\nTotal: %i textures; %ikB on display card (file sizes: %ikB).\n"), listed,
                              int(cardTotal / 1024), int(fileTotal / 1024));
    text += String::Formatted(Tr("%i textures resident on display card; %ikB.\n"), resident, int(residentTotal / 1024));
    text += String::Formatted(Tr("Maximum texture size supported by hardware: %ix%i."), largest, largest);
    return text;
}

} // namespace ZanLib
