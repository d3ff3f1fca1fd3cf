#pragma once

#include "Sc/Model/Seams/TextureUploader.h"

#include <array>
#include <cstdint>

namespace ZanLib {

/// The images that the program draws for itself rather than reading them from a file: the compass's dial with its
/// needle, the marker that shows the pitch beside it, and the panel behind the camera's coordinates.
enum class BuiltInImage : int { CompassNeedle = 217, PitchMarker = 218, CompassPanel = 219 };

inline constexpr std::array<BuiltInImage, 3> kBuiltInImages = {BuiltInImage::CompassNeedle, BuiltInImage::PitchMarker,
                                                               BuiltInImage::CompassPanel};

/// RGBA, the bottom row first. An unknown image is empty.
[[nodiscard]] TextureImage MakeBuiltInImage(BuiltInImage image);

} // namespace ZanLib
