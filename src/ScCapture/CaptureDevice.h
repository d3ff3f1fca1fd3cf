#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ZanLib {

/// A pixel format and size that a camera offers, with its range of frame rates.
struct CaptureCapability {
    int width = 0;
    int height = 0;
    int minFps = 0;
    int maxFps = 0;
    int bitCount = 0;
    uint32_t pixelFormat = 0; ///< A four-character code.
};

/// The four characters of a pixel format, or "U" if they cannot be printed.
[[nodiscard]] std::string GetSubtypeName(uint32_t pixelFormat);

/// Thrown by a device for a call that the system refused.
struct CaptureFailure {
    const char* call;
    const char* file;
    int line;
    int result;
    int systemError;
};

/// A camera. It stops when it is destroyed.
class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;

    /// Only those whose frames the device can deliver.
    [[nodiscard]] virtual std::vector<CaptureCapability> Capabilities() = 0;

    /// Once only.
    virtual void Start(const CaptureCapability& capability, int framesPerSecond) = 0;

    /// Stores the newest frame as packed blue, green and red bytes, the bottom row first. Never waits: without a frame
    /// since the last call it gives false.
    virtual bool Fetch(std::span<uint8_t> frame) = 0;
};

/// Opens the camera that comes `index`th among those of the system, from 0. Null if there is none.
using CaptureDeviceOpener = std::unique_ptr<CaptureDevice> (*)(int index);

/// The opener for Video4Linux cameras.
[[nodiscard]] std::unique_ptr<CaptureDevice> OpenSystemCamera(int index);

} // namespace ZanLib
