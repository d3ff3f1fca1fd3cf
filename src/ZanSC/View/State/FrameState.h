#pragma once

#include "ZanSC/View/Frame/EyeCamera.h"
#include "ZanSC/View/Frame/Viewport.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ZanLib {

/// The render window as the rest of the program sees it.
struct WindowState {
    bool windowCreated = false; ///< The window and its context exist. Until then nothing may call OpenGL.
    int width = 800;            ///< Pixels, of whatever is being drawn into.
    int height = 600;
    int windowWidth = 800; ///< The size that the window is opened with, and later its own.
    int windowHeight = 600;
    bool fullScreen = false;
};

/// The indices of `FrameState::frameCounts`.
namespace FrameCount {
enum : int { Boards, Objects, Ground, Total, BoardsDrawn, ObjectsDrawn, GroundDrawn, TotalDrawn, Count };
}

/// Where the drawing is, and what it has counted.
struct FrameState {
    std::vector<Viewport> viewports;
    Viewport* currentViewport = nullptr; ///< The one being drawn; between frames the first.
    bool firstViewportPass = true;       ///< Nothing of this frame has been drawn yet.
    Eye currentEye = Eye::Mono;
    EyeCamera currentCamera; ///< Of the current viewport and eye.

    bool offscreenRendering = false; ///< For an image or a print: no vertex buffers, no sorting thread.
    /// The window's frames and the timer's ticks wait while set; a frame drawn on purpose still draws. Whoever clears
    /// it posts a frame and arms the timer.
    bool framesHeld = false;
    bool shadowMapPass = false; ///< Depth is being drawn from the sun.
    bool shadowReceivingPass = false;

    int frameCount = 0;
    double frameSeconds = 0.007; ///< The mean time of the last frames.
    std::uint32_t rebuildCounter = 0;
    std::uint32_t rebuildPeriod = 14;

    /// Triangles in the model and in the last frame. Whoever draws a kind sets its two; the frame sets `Ground` and the
    /// totals.
    std::array<int, FrameCount::Count> frameCounts = {};
};

} // namespace ZanLib
