#pragma once

#include "ScCapture/CaptureDevice.h"

namespace ZanLib {

/// What is asked of the web camera. A size or rate that cannot be right counts as the default.
struct CaptureRequest {
    static constexpr int kAutomaticFormat = -1;

    int deviceIndex = 0;
    int width = 640;
    int height = 480;
    int framesPerSecond = 60;
    int formatIndex = kAutomaticFormat; ///< A capability of the camera, in place of the one that fits best.

    bool operator==(const CaptureRequest&) const = default;
};

struct CaptureImage {
    int width = 0;
    int height = 0;
    bool newFrame = false;           ///< The first image since the camera was opened: make the texture anew.
    std::span<const uint8_t> pixels; ///< As `CaptureDevice::Fetch` lays them out; empty without a picture.
};

/// The web camera. The first failure is shown to the user and ends the pictures until it is opened anew.
class ScCapture {
public:
    explicit ScCapture(CaptureDeviceOpener opener = OpenSystemCamera) : m_opener(opener) {}

    /// Does nothing if the same request is open already.
    void OpenCapture(const CaptureRequest& request);
    void CloseCapture();
    [[nodiscard]] bool IsOpen() const { return m_open; }
    [[nodiscard]] bool IsRunning() const { return m_device != nullptr; }

    /// The picture's size and, if `fetch` is set, the latest picture, valid until the next call.
    CaptureImage GetCaptureImage(bool fetch);

private:
    void StartCapture(const CaptureRequest& request);
    void Fail(const CaptureFailure& failure);

    CaptureDeviceOpener m_opener;
    CaptureRequest m_request;
    bool m_open = false;
    bool m_newFrame = false;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<CaptureDevice> m_device;
    std::vector<uint8_t> m_frame;
};

} // namespace ZanLib
