#pragma once

#include "Sc/Model/Seams/TextureUploader.h"

#include <array>
#include <cstdint>

namespace ZanLib {

/// The images that the program draws for itself rather than reading them from a file: a compass rose, the letter N
/// that marks north on it, and the panel behind the camera symbol of the head-up display.
enum class BuiltInImage : int { CompassRose = 217, North = 218, CameraPanel = 219 };

inline constexpr std::array<BuiltInImage, 3> kBuiltInImages = {BuiltInImage::CompassRose, BuiltInImage::North,
                                                               BuiltInImage::CameraPanel};

/// RGBA, the bottom row first. An unknown image is empty.
[[nodiscard]] TextureImage MakeBuiltInImage(BuiltInImage image);

} // namespace ZanLib
