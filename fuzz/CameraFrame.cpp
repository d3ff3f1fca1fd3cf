// Turns a captured frame into the picture of the web camera, as the camera's driver hands it over: the first bytes
// choose the pixel format, the size and the row stride, the rest is the frame as long as the driver says it is.

#include "ScCapture/PixelFormats.h"

#include <linux/videodev2.h>

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHeader = 4;
    if (size < kHeader)
        return 0;
    constexpr uint32_t kCodes[] = {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_UYVY, V4L2_PIX_FMT_BGR24, V4L2_PIX_FMT_RGB24,
                                   V4L2_PIX_FMT_MJPEG};
    ZanLib::CaptureCapability format;
    format.pixelFormat = kCodes[data[0] % std::size(kCodes)];
    format.width = data[1] % 64 + 1;
    format.height = data[2] % 64 + 1;
    format.bitCount = ZanLib::BitCountOf(format.pixelFormat);
    // The driver's stride: the packed row, or up to 15 bytes more (or, from 240 on, a few less).
    const size_t packed = size_t(format.width + format.width % 2) * 3;
    const size_t stride = data[3] < 240 ? packed + data[3] % 16 : packed - (data[3] - 240) % 4;

    const std::span<const uint8_t> raw(data + kHeader, size - kHeader);
    std::vector<uint8_t> frame(size_t(format.width) * format.height * 3, 0xA5);
    const std::vector<uint8_t> before = frame;
    if (!ZanLib::ConvertToBgr(raw, stride, format, frame) && frame != before)
        std::abort();
    // A frame one byte shorter than the picture takes must be refused.
    std::vector<uint8_t> shortFrame(frame.size() - 1);
    if (ZanLib::ConvertToBgr(raw, stride, format, shortFrame))
        std::abort();
    return 0;
}
