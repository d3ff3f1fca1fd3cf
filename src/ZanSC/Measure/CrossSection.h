#pragma once

// The section of a surface along a drawn polyline: the pieces of each segment on the surface, as world height against
// the distance in plan along the polyline.

#include "GeomEnts/LineArray.h"
#include "GeomEnts/PolyLine.h"

#include <vector>

namespace ZanLib {

class Surface;

struct SectionPiece {
    double startDistance;
    double startHeight;
    double endDistance;
    double endHeight;
};

struct CrossSection {
    std::vector<SectionPiece> pieces; ///< Unjoined, segment by segment, in the order that the surface gives them.
    LineArray lines;                  ///< The same pieces in space, for the measurement lines.
};

/// Cuts `surface` along each segment of `line`.
[[nodiscard]] CrossSection CutSection(Surface& surface, const PolyLine& line);

} // namespace ZanLib
