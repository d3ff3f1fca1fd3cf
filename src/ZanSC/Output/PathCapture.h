#pragma once

#include "Sc/Paths/PlayerHost.h"

#include <memory>

namespace ZanLib {

class View;

/// Prepares the frames of a playback: the view drawn off screen into numbered images, a movie, or both. A movie's
/// frames are captured at the size rounded down to a multiple of 4. Null, having said why, when it cannot start;
/// a user who cancels the choice of compression is told nothing.
[[nodiscard]] std::unique_ptr<FrameCapture> OpenFrameCapture(View& view, const CaptureSettings& settings, double fps);

} // namespace ZanLib
