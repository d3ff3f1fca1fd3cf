#pragma once

#include "GeomEnts/Point3d.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ZanLib {

/// The points of a coloured point file, ready for the view to draw: model coordinates, and the colour in force at
/// each point. Plain data.
struct ColoredPoints {
    std::vector<Point3d> points;
    std::vector<std::array<uint8_t, 3>> colors; ///< Red, green and blue, one for each point.
};

/// Reads a text file of lines "x y z [group [red green blue]]" in world coordinates, moved by -`origin`. A line with
/// fewer than three numbers is skipped; a line longer than 1023 characters counts as several. A point's colour is
/// its own when red or green is above 0; otherwise its group's, which `seed` draws at random the first time the
/// group is met. Nothing when the file cannot be opened.
[[nodiscard]] std::optional<ColoredPoints> ReadColoredPointFile(std::string_view path, const Point3d& origin,
                                                                uint32_t seed = 1);

/// Whether the file dialog's choice is a point file that can be read: one whose path holds ".txt" or ".xyz" in any
/// letter case, and no ".las", which is not supported.
enum class PointFileKind { Text, Las, Other };
[[nodiscard]] PointFileKind ClassifyPointFile(std::string_view path);

/// Asks for a point file and reads it. Nothing when the user cancels; an empty cloud, after a message, when the
/// file is refused or cannot be read. Either way the cloud that is shown gives way.
[[nodiscard]] std::optional<ColoredPoints> OpenColoredPointFile(const Point3d& origin);

} // namespace ZanLib
