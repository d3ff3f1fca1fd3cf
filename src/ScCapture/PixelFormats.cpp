#include "ScCapture/PixelFormats.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <array>

namespace ZanLib {
namespace {

using Bgr = std::array<uint8_t, 3>;

/// BT.601 with the limited range of video, in 8-bit fixed point.
Bgr FromYuv(int y, int u, int v) {
    const int luma = 298 * (y - 16) + 128;
    const auto channel = [luma](int chroma) { return static_cast<uint8_t>(std::clamp((luma + chroma) >> 8, 0, 255)); };
    return {channel(516 * (u - 128)), channel(-100 * (u - 128) - 208 * (v - 128)), channel(409 * (v - 128))};
}

/// Two pixels share four bytes. The arguments tell where the first luma and the first chroma byte lie in them.
template <int kLuma, int kChroma>
Bgr FromPackedYuv(const uint8_t* row, int x) {
    const uint8_t* const pair = row + 4 * (x / 2);
    return FromYuv(row[2 * x + kLuma], pair[kChroma], pair[kChroma + 2]);
}

template <int kBlue, int kRed>
Bgr FromTriple(const uint8_t* row, int x) {
    return {row[3 * x + kBlue], row[3 * x + 1], row[3 * x + kRed]};
}

struct PixelFormat {
    uint32_t code;
    int bitCount;
    Bgr (*read)(const uint8_t* row, int x);
};

constexpr PixelFormat kFormats[] = {
    {V4L2_PIX_FMT_YUYV, 16, FromPackedYuv<0, 1>},
    {V4L2_PIX_FMT_UYVY, 16, FromPackedYuv<1, 0>},
    {V4L2_PIX_FMT_BGR24, 24, FromTriple<0, 2>},
    {V4L2_PIX_FMT_RGB24, 24, FromTriple<2, 0>},
};

const PixelFormat* FindFormat(uint32_t code) {
    const PixelFormat* const found = std::ranges::find(kFormats, code, &PixelFormat::code);
    return found != std::end(kFormats) ? found : nullptr;
}

} // namespace

std::string GetSubtypeName(uint32_t pixelFormat) {
    std::string name;
    for (int shift = 0; shift < 32; shift += 8)
        name += static_cast<char>(pixelFormat >> shift);
    return std::ranges::all_of(name, [](char letter) { return letter >= ' ' && letter <= '~'; }) ? name : "U";
}

int BitCountOf(uint32_t pixelFormat) {
    const PixelFormat* const format = FindFormat(pixelFormat);
    return format ? format->bitCount : 0;
}

bool ConvertToBgr(std::span<const uint8_t> raw, size_t stride, const CaptureCapability& format,
                  std::span<uint8_t> frame) {
    const PixelFormat* const pixels = FindFormat(format.pixelFormat);
    const auto width = static_cast<size_t>(format.width);
    const auto height = static_cast<size_t>(format.height);
    if (!pixels || frame.size() < width * height * sizeof(Bgr) || raw.size() < stride * height)
        return false;
    const size_t storedWidth = pixels->bitCount == 16 ? width + width % 2 : width;
    if (stride < storedWidth * pixels->bitCount / 8)
        return false;

    auto out = frame.begin();
    for (size_t y = height; y-- > 0;) {
        for (int x = 0; x < format.width; ++x)
            out = std::ranges::copy(pixels->read(&raw[y * stride], x), out).out;
    }
    return true;
}

} // namespace ZanLib
