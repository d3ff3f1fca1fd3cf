#pragma once

// What an image file's header promises, read before the image library decodes it: a hostile header can make the
// library allocate or copy far beyond the file, so a texture is refused while it is still only bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZanLib {

/// The most pixels a texture may have once decoded (16384 x 8192; 512 MB as RGBA).
inline constexpr uint64_t kLargestTexturePixels = uint64_t(1) << 27;
/// The longest side taken when the driver does not say what it takes.
inline constexpr uint32_t kDefaultLargestTextureSide = 16384;

/// Why `bytes` should not be decoded as a texture, or empty when they may be. A side longer than `largestSide`, more
/// than `kLargestTexturePixels` pixels, or a header that claims more than the file can hold (BMP, PNG, JPEG, GIF,
/// TGA, DDS and PCX are read) is refused; a format not read here is left to the library and the size it reports.
[[nodiscard]] std::string TextureHeaderFault(std::string_view bytes, uint32_t largestSide);

/// The formats whose headers are read here.
enum class TextureFormat { Bmp, Png, Jpeg, Gif, Tga, Dds, Pcx };

/// `TextureHeaderFault` of bytes that the image library takes for `format`, whatever their signature says: its
/// readers take more than the signatures (a TGA has none, a GIF's is read in any letter case).
[[nodiscard]] std::string TextureHeaderFault(std::string_view bytes, uint32_t largestSide, TextureFormat format);

/// `TextureHeaderFault` for a size that is known: the image library's after decoding, say.
[[nodiscard]] std::string TextureSizeFault(uint64_t width, uint64_t height, uint32_t largestSide);

} // namespace ZanLib
