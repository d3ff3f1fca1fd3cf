#pragma once

#include "Sc/Paths/MarkerConfiguration.h"

#include <array>
#include <optional>
#include <utility>

namespace ZanLib {

class View;
struct ViewpointMarker;

/// Draws a viewpoint marker as a ball of constant apparent size, in `colour` with a darker rim, brighter while it is
/// the palette's current entry. A marker without a position draws nothing. Within a frame, in model space.
void DrawMarker(View& view, const ViewpointMarker& marker, MarkerColour colour);

/// Draws the information box of the palette's current marker beside the pointer, while the pointer rests on it and
/// no drag is going on. Within a frame.
void DrawMarkerLabel(View& view, const ViewpointMarker& marker);

/// The matrices and the viewport that OpenGL holds now.
struct GLTransforms {
    std::array<double, 16> modelView{};
    std::array<double, 16> projection{};
    std::array<int, 4> viewport{};

    [[nodiscard]] static GLTransforms Current();
};

/// The pixel sizes of the marker ball.
inline constexpr float kMarkerRimSize = 4;
inline constexpr float kMarkerBallSize = 12;

/// Where an information box of `block` pixels (its text, without the margins) goes, from the top left of a window of
/// `window` pixels: beside the point where the pointer rested on the marker (`info`), else to the left of or above
/// the pointer, else where it fits. Nothing when the pointer lies well beyond the window's right or bottom edge.
[[nodiscard]] std::optional<std::pair<int, int>> PlaceMarkerLabel(std::pair<int, int> info, std::pair<int, int> pointer,
                                                                  std::pair<int, int> block,
                                                                  std::pair<int, int> window);

} // namespace ZanLib
