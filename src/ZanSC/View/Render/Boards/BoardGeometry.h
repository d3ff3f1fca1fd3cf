#pragma once

#include "GeomEnts/Point3d.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ZanLib {

class SCTexBoard;

/// Where a board stands for one look at it: its bottom corners A and B, then B and A raised to its top, each with its
/// texture coordinates, and the normal of the side that its picture is seen from. Plain data, made without a window.
struct BoardQuad {
    std::array<Point3d, 4> corners;
    std::array<std::array<float, 2>, 4> texCoords;
    Point3d normal;
};

/// What the board's corners depend on besides the board.
struct BoardView {
    Point3d cameraPosition;
    Point3d viewDirection = {0, 1, 0};
    double repeatWidth = 1; ///< Of the current texture, for a board of no width or height.
    double repeatHeight = 1;
};

/// The board turned as its flags say: to the camera, by its heading, pitched or tilted to the viewer. `layer` 1 is
/// the back face of a two-sided board, 2 its front drawn over the back. Nothing for a hidden board, a layer of a
/// one-sided board, or corners that are not numbers.
[[nodiscard]] std::optional<BoardQuad> ComputeBoardQuad(const SCTexBoard& board, const BoardView& view, int layer);

/// The board's box, for culling: its bottom centre, its width and its height.
[[nodiscard]] Point3d BoardCentre(const SCTexBoard& board);

/// How far the wind moves the top of the boards of bundle `bundle` sideways, `seconds` into the program, as a share of
/// their width: never more than a twenty-fifth, and in a phase of the bundle's own.
[[nodiscard]] double WindSwayShear(double seconds, std::uint32_t bundle);

} // namespace ZanLib
