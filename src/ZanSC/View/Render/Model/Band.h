#pragma once

#include "GeomEnts/Point3d.h"

#include <array>
#include <cstdint>
#include <span>

namespace ZanLib {

class TransparencySorter;

/// A corner of a band of quads, which runs in pairs of corners.
struct BandVertex {
    Point3d position;
    Point3d normal;
    std::array<float, 2> texCoord;
};

/// One GL_QUAD_STRIP through the corners, in order.
void DrawQuadStrip(std::span<const BandVertex> band);

/// Hands the quads between consecutive pairs to the sorter, two triangles each, in the blocks' layer. Outside a
/// collecting pass it marks the sorter stale instead, so that the next pass collects them.
void SortQuadStrip(TransparencySorter& sorter, std::span<const BandVertex> band, int32_t material, uint32_t group);

} // namespace ZanLib
