#pragma once

#include "Platform/Fonts/Typeface.h"

#include <array>

namespace ZanLib {

struct GlyphVertex {
    double x = 0;
    double y = 0;
    double z = 0;
};

/// Counter-clockwise as seen from outside the solid.
using GlyphTriangle = std::array<GlyphVertex, 3>;

/// The surface of the ink of `contours`, drawn out from z = 0 to z = `depth`.
/// With depth 0 it is a single face that looks along +z. Needs no OpenGL context.
[[nodiscard]] std::vector<GlyphTriangle> ExtrudeGlyph(const std::vector<GlyphContour>& contours, double depth);

} // namespace ZanLib
