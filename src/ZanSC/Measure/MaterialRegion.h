#pragma once

// The area of the connected region of ground triangles of one material round a picked triangle.

#include <cstdint>
#include <string>

namespace ZanLib {

class SCFile;
class SCObject;
class Surface;

struct RegionArea {
    double area3d = 0;
    double area2d = 0;
    uint32_t triangles = 0;
};

/// Walks from triangle `seed` across shared edges to triangles of the same attribute, summing their areas, and adds
/// the region's edges, 1 cm raised, to the measurement lines in yellow, each once. The walk marks the triangles
/// that it visits inactive. A seed outside the surface gives an empty region.
RegionArea MaterialRegionArea(Surface& surface, int seed);

/// The region round the picked ground triangle among all visible ground of the model, as the report text that tells
/// its areas, its count of triangles, and the material and group of `picked`. Leaves the region's edges in the
/// measurement lines. An object that is not a visible ground triangle gives an empty region.
[[nodiscard]] std::string AreaOfSelectionReport(const SCFile& model, const SCObject& picked);

} // namespace ZanLib
