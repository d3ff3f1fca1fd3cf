#pragma once

#include "ScCapture/CaptureDevice.h"

namespace ZanLib {

/// The bits of one pixel; 0 for a format that `ConvertToBgr` does not know.
[[nodiscard]] int BitCountOf(uint32_t pixelFormat);

/// Turns a camera's frame, whose rows lie `stride` bytes apart with the top one first, into the layout of
/// `CaptureDevice::Fetch`. False, with `frame` untouched, if either is too short.
bool ConvertToBgr(std::span<const uint8_t> raw, size_t stride, const CaptureCapability& format,
                  std::span<uint8_t> frame);

} // namespace ZanLib
