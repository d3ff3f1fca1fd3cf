#pragma once

#include "ScCapture/ScCapture.h"
#include "ZanSC/View/ViewFeature.h"

#include <cstdint>

namespace ZanLib {

/// How the camera's picture covers a viewport: it keeps its proportions and spills over two opposite edges, and the
/// view then looks through a field of view that matches it.
struct CameraFit {
    double dx = 0;          ///< Pixels that spill over each side.
    double dy = 0;          ///< Rows that spill over the top and the bottom.
    double fieldOfView = 0; ///< Radians.

    /// `width` and `height` are the viewport's pixels, and `extraLeft` and `extraRight` widen it for a stereo eye;
    /// `fieldOfView` is the viewport's, in radians.
    static CameraFit Make(int width, int height, int extraLeft, int extraRight, int cameraWidth, int cameraHeight,
                          double fieldOfView);
};

/// The side of the square texture, a power of two from 512, that holds a picture of this size.
[[nodiscard]] int CameraTextureSide(int width, int height);

/// Shows the web camera's live picture behind the model of each viewport. Main thread only.
class WebCameraBackground final : public ViewFeature {
public:
    /// `opener` finds the camera; tests give a fake one.
    explicit WebCameraBackground(View& view, CaptureDeviceOpener opener = OpenSystemCamera);
    ~WebCameraBackground() override;

    /// Opens or closes the camera as the settings say.
    void StartWebCamera();
    /// Closes the camera and looks for cameras with `opener` from now on.
    void UseDevices(CaptureDeviceOpener opener) { m_capture = ScCapture(opener); }
    [[nodiscard]] const ScCapture& Capture() const { return m_capture; }
    /// The model's material that holds the picture, or -1.
    [[nodiscard]] std::int32_t Material() const { return m_material; }
    [[nodiscard]] int TextureSide() const { return m_textureSide; }

    void ApplySettings() override { StartWebCamera(); }
    void OnModelClosing() override;
    void OnTick() override;
    void Draw(FrameSlot slot) override;

private:
    void DrawBackground(int extraLeft, int extraRight, bool fetch);
    void MakeMaterial();
    void MakeTexture(int width, int height);

    ScCapture m_capture;
    bool m_flipAcross = false;
    bool m_flipDown = false;
    bool m_autoUpdate = true;
    int m_framesPerSecond = 60;
    std::int32_t m_material = -1;
    int m_textureSide = 0;
};

} // namespace ZanLib
