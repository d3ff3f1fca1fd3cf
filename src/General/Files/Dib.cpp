#include "General/Files/Dib.h"

#include "Platform/SafeFileWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ZanLib {
namespace {

static_assert(std::endian::native == std::endian::little, "The headers are written as they lie in memory.");

struct [[gnu::packed]] FileHeader {
    char type[2] = {'B', 'M'};
    uint32_t fileSize = 0;
    uint16_t reserved[2] = {};
    uint32_t pixelOffset = 0;
};
static_assert(sizeof(FileHeader) == 14);

struct InfoHeader {
    uint32_t size = sizeof(InfoHeader);
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    DibCompression compression = DibCompression::None;
    uint32_t imageSize = 0;
    int32_t pixelsPerMetre[2] = {};
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;
};
static_assert(sizeof(InfoHeader) == 40);

constexpr int kLongestRun = 255;
constexpr uint8_t kEscape = 0;
constexpr uint8_t kEndOfRow = 0;
constexpr uint8_t kEndOfBitmap = 1;

uint32_t ColourCount(int bitCount) {
    return bitCount <= 8 ? 1u << bitCount : 0;
}

size_t UsedBytesPerRow(const PixelBuffer& bitmap) {
    return (static_cast<size_t>(bitmap.width) * bitmap.bitsPerPixel + 7) / 8;
}

bool CanConvert(const PixelBuffer& bitmap, DibCompression compression) {
    constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};
    const int depth = bitmap.bitsPerPixel;
    if (bitmap.width <= 0 || bitmap.height <= 0 || std::ranges::count(kDepths, depth) == 0)
        return false;
    const size_t used = UsedBytesPerRow(bitmap);
    if (bitmap.bytesPerRow < used || bitmap.pixels.size() < bitmap.bytesPerRow * (bitmap.height - 1) + used)
        return false;
    return compression == DibCompression::None || (compression == DibCompression::Rle8 && depth == 8) ||
           (compression == DibCompression::Rle4 && depth == 4);
}

void AppendColourTable(Dib& dib, uint32_t count, std::span<const uint32_t> palette) {
    for (uint32_t index = 0; index < count; ++index) {
        const uint32_t grey = index * 255 / (count - 1) * 0x010101;
        const uint32_t colour = index < palette.size() ? palette[index] : grey;
        dib.insert(dib.end(), {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), 0});
    }
}

void AppendPlainRow(Dib& dib, std::span<const uint8_t> row) {
    dib.insert(dib.end(), row.begin(), row.end());
    dib.resize((dib.size() + 3) / 4 * 4);
}

/// A run is a number of pixels and the byte that they repeat, which at four bits holds two of them.
void AppendRunLengthRow(Dib& dib, std::span<const uint8_t> row, int width, int pixelsPerByte) {
    for (size_t start = 0; start < row.size();) {
        int bytes = 1;
        while (start + bytes < row.size() && row[start + bytes] == row[start] && bytes < kLongestRun / pixelsPerByte)
            ++bytes;
        const int pixels = std::min(bytes * pixelsPerByte, width);
        dib.insert(dib.end(), {uint8_t(pixels), row[start]});
        width -= pixels;
        start += bytes;
    }
    dib.insert(dib.end(), {kEscape, kEndOfRow});
}

} // namespace

Dib BitmapToDib(const PixelBuffer& bitmap, DibCompression compression, std::span<const uint32_t> palette) {
    if (!CanConvert(bitmap, compression))
        return {};

    Dib dib(sizeof(InfoHeader));
    AppendColourTable(dib, ColourCount(bitmap.bitsPerPixel), palette);
    const size_t pixelStart = dib.size();
    for (int y = bitmap.height - 1; y >= 0; --y) {
        const auto row = bitmap.pixels.subspan(y * bitmap.bytesPerRow, UsedBytesPerRow(bitmap));
        if (compression == DibCompression::None)
            AppendPlainRow(dib, row);
        else
            AppendRunLengthRow(dib, row, bitmap.width, 8 / bitmap.bitsPerPixel);
    }
    if (compression != DibCompression::None)
        dib.back() = kEndOfBitmap;

    const InfoHeader header{.width = bitmap.width,
                            .height = bitmap.height,
                            .bitCount = static_cast<uint16_t>(bitmap.bitsPerPixel),
                            .compression = compression,
                            .imageSize = static_cast<uint32_t>(dib.size() - pixelStart)};
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

bool SaveDibToFile(std::string_view path, const Dib& dib) {
    InfoHeader info;
    if (dib.size() < sizeof info || dib.size() > UINT32_MAX - sizeof(FileHeader))
        return false;
    std::memcpy(&info, dib.data(), sizeof info);

    const size_t tableSize = ColourCount(info.bitCount) * sizeof(uint32_t);
    const FileHeader header{.fileSize = static_cast<uint32_t>(sizeof(FileHeader) + dib.size()),
                            .pixelOffset = static_cast<uint32_t>(sizeof(FileHeader) + info.size + tableSize)};
    SafeFileWriter file(path);
    file.Write(&header, sizeof header);
    file.Write(dib.data(), dib.size());
    return file.Commit();
}

} // namespace ZanLib
