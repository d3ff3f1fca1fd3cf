// Reading the size out of an image file's header before decoding it.

#include "Sc/Model/File/TextureHeader.h"

#include "Zan/FormatText.h"

#include <algorithm>
#include <optional>

namespace ZanLib {
namespace {

/// The most that deflate expands its input, with room for the headers round it.
constexpr uint64_t kDeflateExpansion = 1040;

// The four readers here check no bounds: the caller must first make sure that the bytes up to at +
// 1, or at + 3 for 32 bits, exist. The casts to uint8_t keep a signed char from spreading its sign
// into the upper bits.
uint32_t Little16(std::string_view b, size_t at) {
    return uint8_t(b[at]) | uint32_t(uint8_t(b[at + 1])) << 8;
}
uint32_t Little32(std::string_view b, size_t at) {
    return Little16(b, at) | Little16(b, at + 2) << 16;
}
uint32_t Big16(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]);
}
uint32_t Big32(std::string_view b, size_t at) {
    return Big16(b, at) << 16 | Big16(b, at + 2);
}

// substr stops at the end of the bytes, so input shorter than the magic just compares unequal.
bool StartsWith(std::string_view bytes, std::string_view magic) {
    return bytes.substr(0, magic.size()) == magic;
}

std::string Fault(const char* text) {
    return text;
}

std::string BmpFault(std::string_view b, uint32_t largestSide) {
    // 26 bytes cover the shorter layout, whose last field lies at 24 and 25. The longer one needs
    // 50, as its colour count ends at byte 49.
    if (b.size() < 26)
        return Fault("the image header is cut short");
    const uint32_t infoSize = Little32(b, 14);
    const uint64_t offset = Little32(b, 10);
    uint64_t width = 0, height = 0;
    uint32_t bits = 0, compression = 0, colours = 0;
    if (infoSize == 12) {
        width = Little16(b, 18), height = Little16(b, 20), bits = Little16(b, 24);
    } else {
        if (infoSize < 40 || b.size() < 50)
            return Fault("the image header is cut short");
        const auto w = int32_t(Little32(b, 18)), h = int32_t(Little32(b, 22));
        // A negative width becomes 0 and is then refused as having no pixels, while a negative
        // height counts by its amount. It is widened before the sign changes, since -2147483648
        // has no positive int32_t.
        width = w < 0 ? 0 : uint64_t(w);
        height = h < 0 ? uint64_t(-int64_t(h)) : uint64_t(h);
        bits = Little16(b, 28), compression = Little32(b, 30), colours = Little32(b, 46);
    }
    // The size is tested first: once the sides and their product are bounded, the row arithmetic
    // below cannot overflow 64 bits.
    if (std::string size = TextureSizeFault(width, height, largestSide); !size.empty())
        return size;
    if (bits == 0 || bits > 32)
        return Fault("the image header names no pixel size");
    if (bits <= 8 && colours > (1u << bits))
        return Fault("the image header claims more colours than its pixels can name");
    if (offset > b.size() || uint64_t(colours) * 4 > b.size())
        return Fault("the image header claims more data than the file holds");
    const bool packed = compression == 0 || compression == 3 || compression == 6;
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 gives
    // 12 bytes. The offset was tested above, so the subtraction below cannot wrap. Other
    // compression values skip the test, as their data length does not follow from the size.
    const uint64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (packed && rowBytes * height > b.size() - offset)
        return Fault("the image header claims more pixels than the file holds");
    return {};
}

std::string PngFault(std::string_view b, uint32_t largestSide) {
    if (b.size() < 33 || b.substr(12, 4) != "IHDR")
        return Fault("the image header is cut short");
    const uint64_t width = Big32(b, 16), height = Big32(b, 20);
    if (std::string size = TextureSizeFault(width, height, largestSide); !size.empty())
        return size;
    const uint64_t bits = uint8_t(b[24]);
    // Indexed by the type byte; a 0 marks a type that is refused, just like one past the end of
    // the table.
    static constexpr uint8_t kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const uint8_t type = uint8_t(b[25]);
    const uint64_t channels = type < std::size(kChannels) ? kChannels[type] : 0;
    if (channels == 0 || bits == 0 || bits > 16)
        return Fault("the image header names no pixel format");
    // A row is one filter byte and its pixel bits rounded up to bytes: 10 pixels of 3 channels at
    // 8 bits take 31. A file of 1000 bytes may thus claim up to 1,040,000 bytes of rows.
    const uint64_t raw = height * (1 + (width * channels * bits + 7) / 8);
    if (raw > b.size() * kDeflateExpansion)
        return Fault("the image header claims more pixels than the file can hold");
    return {};
}

// Walks the segments that follow the two-byte start mark until a frame header gives the size.
// Running out of bytes before that is a fault, so a file without a frame header is refused.
std::string JpegFault(std::string_view b, uint32_t largestSide) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xff)
            return Fault("the image header is broken");
        const uint8_t marker = uint8_t(b[at + 1]);
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const uint32_t length = Big16(b, at + 2);
        // 0xc4, 0xc8 and 0xcc lie within the range of the frame headers but are none, so their
        // contents must not be read as a size.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > b.size())
                break;
            return TextureSizeFault(Big16(b, at + 7), Big16(b, at + 5), largestSide);
        }
        // The length counts its own two bytes but not the marker's: a segment of length 16 moves
        // `at` on by 18.
        if (length < 2)
            return Fault("the image header is broken");
        at += 2 + length;
    }
    return Fault("the image header is cut short");
}

std::string GifFault(std::string_view b, uint32_t largestSide) {
    return b.size() < 10 ? Fault("the image header is cut short")
                         : TextureSizeFault(Little16(b, 6), Little16(b, 8), largestSide);
}

std::string DdsFault(std::string_view b, uint32_t largestSide) {
    // The height is stored before the width, so offset 16 is passed first.
    return b.size() < 20 ? Fault("the image header is cut short")
                         : TextureSizeFault(Little32(b, 16), Little32(b, 12), largestSide);
}

std::string PcxFault(std::string_view b, uint32_t largestSide) {
    if (b.size() < 128)
        return Fault("the image header is cut short");
    const uint32_t left = Little16(b, 4), top = Little16(b, 6), right = Little16(b, 8), bottom = Little16(b, 10);
    // Must come before the unsigned subtractions, which would wrap. Both edges belong to the
    // image: left 0 and right 639 make 640 pixels.
    if (right < left || bottom < top)
        return Fault("the image header names no size");
    return TextureSizeFault(right - left + 1, bottom - top + 1, largestSide);
}

/// A TGA has no signature: its header is taken as one when its image type and pixel size are those of a TGA.
bool LooksLikeTga(std::string_view b) {
    if (b.size() < 18)
        return false;
    const uint8_t type = uint8_t(b[2]), bits = uint8_t(b[16]);
    const bool knownType = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    return knownType && (bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32) && uint8_t(b[1]) <= 1;
}

// For types from 8 up the file length only bounds the pixels: at 24 bits, 418 bytes leave 400
// after the header, enough for 100 runs of 4 bytes, so 100 * 128 + 128 = 12928 pixels pass. The
// extra 128 makes up for the remainder that the division drops.
std::string TgaFault(std::string_view b, uint32_t largestSide) {
    // The library takes headers that no TGA has, and then keeps fewer pixels than it reports.
    if (!LooksLikeTga(b))
        return Fault("the image header is no TGA header");
    const uint64_t width = Little16(b, 12), height = Little16(b, 14);
    if (std::string size = TextureSizeFault(width, height, largestSide); !size.empty())
        return size;
    const uint8_t type = uint8_t(b[2]);
    const uint64_t bytesPerPixel = (uint8_t(b[16]) + 7) / 8;
    const uint64_t mapFirst = Little16(b, 3), mapLength = Little16(b, 5), mapEntryBytes = (uint8_t(b[7]) + 7) / 8;
    if ((type == 1 || type == 9) && uint8_t(b[1]) != 1)
        return Fault("the image header names colours of a map that it does not have");
    // LooksLikeTga has made sure of 18 bytes, so the subtraction cannot wrap.
    if (mapFirst > mapLength || mapLength * mapEntryBytes > b.size() - 18)
        return Fault("the image header claims a colour map that the file does not hold");
    if (type < 8 && width * height * bytesPerPixel > b.size())
        return Fault("the image header claims more pixels than the file holds");
    // A run of at most 128 pixels costs a byte and one pixel.
    if (type >= 8 && width * height > (b.size() - 18) / (1 + std::max<uint64_t>(bytesPerPixel, 1)) * 128 + 128)
        return Fault("the image header claims more pixels than the file can hold");
    return {};
}

} // namespace

// An empty result means that the size may be taken. The sides are tested before the area, so that
// the product of two values of at most 32 bits cannot overflow. With a limit of 16384, an image of
// 16384 x 16384 passes the side test but is refused for its 2^28 pixels.
std::string TextureSizeFault(uint64_t width, uint64_t height, uint32_t largestSide) {
    if (width == 0 || height == 0)
        return Fault("the image has no pixels");
    if (width > largestSide || height > largestSide)
        return FormatText("the image is %llu x %llu pixels, more than the %u that the display takes",
                          static_cast<unsigned long long>(width), static_cast<unsigned long long>(height), largestSide);
    if (width * height > kLargestTexturePixels)
        return FormatText("the image is %llu x %llu pixels, more than the %llu pixels a texture may have",
                          static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                          static_cast<unsigned long long>(kLargestTexturePixels));
    return {};
}

// The signature is not tested here. Each reader checks the length itself, so input of any length
// may be passed.
std::string TextureHeaderFault(std::string_view b, uint32_t largestSide, TextureFormat format) {
    switch (format) {
    case TextureFormat::Bmp: return BmpFault(b, largestSide);
    case TextureFormat::Png: return PngFault(b, largestSide);
    case TextureFormat::Jpeg: return JpegFault(b, largestSide);
    case TextureFormat::Gif: return GifFault(b, largestSide);
    case TextureFormat::Tga: return TgaFault(b, largestSide);
    case TextureFormat::Dds: return DdsFault(b, largestSide);
    case TextureFormat::Pcx: return PcxFault(b, largestSide);
    }
    return {};
}

// The order matters: TGA comes last because it is known only by plausible field values, which
// bytes of another format may hold too. For bytes that match nothing, the empty result means
// unchecked, not valid.
std::string TextureHeaderFault(std::string_view b, uint32_t largestSide) {
    if (StartsWith(b, "BM"))
        return BmpFault(b, largestSide);
    if (StartsWith(b, "\x89PNG\r\n\x1a\n"))
        return PngFault(b, largestSide);
    if (StartsWith(b, "\xff\xd8"))
        return JpegFault(b, largestSide);
    if (StartsWith(b, "GIF8"))
        return GifFault(b, largestSide);
    if (StartsWith(b, "DDS "))
        return DdsFault(b, largestSide);
    if (b.size() >= 4 && uint8_t(b[0]) == 0x0a && uint8_t(b[1]) <= 5 && uint8_t(b[2]) <= 1)
        return PcxFault(b, largestSide);
    if (LooksLikeTga(b))
        return TgaFault(b, largestSide);
    return {};
}

} // namespace ZanLib
