#pragma once

#include "GeomStructs/Surface.h"

#include <cmath>
#include <functional>
#include <vector>

namespace ZanLib {

/// The cross product of a triangle's edges from its first corner, not normalised.
[[nodiscard]] inline Point3d FaceNormal(const Triangle& t, const Surface& s) {
    return CrossProduct(s[t.points[1]] - s[t.points[0]], s[t.points[2]] - s[t.points[0]]);
}

/// Whether every coordinate is below 1e-10 in magnitude.
[[nodiscard]] inline bool IsNearZero(const Point3d& v) {
    constexpr double kZero = 1e-10;
    return std::fabs(v.x) < kZero && std::fabs(v.y) < kZero && std::fabs(v.z) < kZero;
}

/// Smooths a unit normal for each vertex from the triangles `first` to `last` that use it, where `vertexOf` gives a
/// triangle corner's vertex among `count`. Where two triangles face nearly opposite ways at a vertex, the one that
/// points down turns round. Afterwards each triangle that faces against its first vertex's normal has its second and
/// third corners swapped. A vertex without a usable triangle gets (0, 0, 1).
[[nodiscard]] std::vector<Point3d> SmoothVertexNormals(Surface& surface, uint32_t first, uint32_t last, size_t count,
                                                       const std::function<uint32_t(uint32_t)>& vertexOf);

} // namespace ZanLib
