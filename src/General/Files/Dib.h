#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ZanLib {

/// A picture in memory, top row first. Pixels are laid out as in a bitmap file: palette indexes up to 8 bits,
/// else blue, green and red.
struct PixelBuffer {
    int32_t width = 0;
    int32_t height = 0;
    int bitsPerPixel = 0; ///< 1, 4, 8, 16, 24 or 32
    size_t bytesPerRow = 0;
    std::span<const uint8_t> pixels;
};

enum class DibCompression : uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

/// A device-independent bitmap: the 40-byte header, the colour table and the rows, bottom row first.
using Dib = std::vector<uint8_t>;

/// `palette` holds 0x00RRGGBB values and defaults to a grey ramp. The result is empty for `BitFields`, for a
/// compression that does not suit the depth, and for a buffer that is smaller than it claims.
[[nodiscard]] Dib BitmapToDib(const PixelBuffer& bitmap, DibCompression compression = DibCompression::None,
                              std::span<const uint32_t> palette = {});

/// Writes a ".bmp" file. False for an empty bitmap and when the file cannot be written.
[[nodiscard]] bool SaveDibToFile(std::string_view path, const Dib& dib);

} // namespace ZanLib
