#pragma once

#include "GeomEnts/Point3d.h"
#include "ZanSC/View/ViewFeature.h"

#include <array>
#include <cstdint>
#include <string>

namespace ZanLib {

/// Where the compass overlay puts its parts, in a frame of 0 to 100 across and 0 to 100 down.
struct CompassLayout {
    double lineSpacing = 0;
    std::array<Point3d, 3> textPositions; ///< Of the X, Y and Z lines.
    Point3d centre;                       ///< Of the dial.
    double pitchScale = 0;                ///< How far along the dial's upright the pitch marker lies.
    int pitchSign = 0;
    int needleSide = 1; ///< -1 mirrors the needle for a downward look.

    /// `x`, `y` and `size` are percent of the window; `height` is its height in pixels; angles are degrees.
    static CompassLayout Make(double x, double y, double size, int height, double pitch);
};

/// The three lines of world coordinates beside the compass.
[[nodiscard]] std::array<std::string, 3> CompassTexts(const Point3d& world);

/// The colour of the dot over a position marker: 5/8 of each component. Colours are 0xBBGGRR.
[[nodiscard]] std::uint32_t PositionMarkerDotColour(std::uint32_t colour);

/// A ball at `position` that keeps its size on the screen, and a dot on it that nothing hides. Within a frame.
void DrawPositionMarker(const Point3d& position, std::uint32_t colour, double sizeFactor, double pointSize);

/// Draws the compass and the centre of a turning drag. The viewpoint markers are `MarkerOverlay`'s. Main thread only.
class SceneMarkers final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;

    void Draw(FrameSlot slot) override;

private:
    void DrawCompass();
    void DrawPivotMarker();
};

} // namespace ZanLib
