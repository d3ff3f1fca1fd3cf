#pragma once

#include "GeomEnts/Point3d.h"
#include "Sc/Model/Collision/CollisionMode.h"

#include <span>

namespace ZanLib {

/// Whether `point` lies in the triangle in plan, or within a millimetre of its edge. Either winding will do.
[[nodiscard]] bool IsPointInTriangle2D(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& point);

/// The same for a point of the triangle's plane, whose coefficients `planeA` and `planeC` choose the side to look from.
[[nodiscard]] bool IsPointInTriangle3D(const Point3d& p0, const Point3d& p1, const Point3d& p2, const Point3d& point,
                                       double planeA, double planeC);

/// Whether the segment pierces the triangle strictly between its ends. Nothing is written when it does not.
///
/// `normal`, if given, faces the start. `result` is the crossing; when a normal is asked for, the end point; and with
/// `CollisionMode::Respond`, the end point pushed back to half a metre in front of the triangle.
bool IntersectSegmentTriangle(const Point3d& start, const Point3d& end, const Point3d& p0, const Point3d& p1,
                              const Point3d& p2, Point3d& crossing, Point3d& result, uint32_t mode, Point3d* normal);

/// The height of the triangle over `point`. False when the point lies outside it in plan.
bool InterpolateZInTriangle(const Point3d& p0, const Point3d& p1, const Point3d& p2, const Point3d& point, double& z);

/// The unit vector along (p0 - p1) x (p2 - p1). False, with `normal` unchanged, for a triangle without area.
bool TriangleNormal(const Point3d& p0, const Point3d& p1, const Point3d& p2, Point3d& normal);

/// `normal` or its opposite: the one that points against the movement from `start` to `end`.
[[nodiscard]] constexpr Point3d FacingStart(const Point3d& normal, const Point3d& start, const Point3d& end) {
    return DotProduct(normal, end - start) > 0 ? -normal : normal;
}

/// The one of `points` nearest to `point`; the first of equals. `points` must not be empty.
[[nodiscard]] Point3d NearestOf(std::span<const Point3d> points, const Point3d& point);

/// The level unit normal of an upright wall, on the side that the movement comes from.
[[nodiscard]] Point3d WallNormal(const Point3d& wallStart, const Point3d& wallEnd, const Point3d& start,
                                 const Point3d& end);

/// `end` moved back through the wall to the distance that `start` has from it.
[[nodiscard]] Point3d SlideAlongWall(const Point3d& wallStart, const Point3d& wallEnd, const Point3d& start,
                                     const Point3d& end);

} // namespace ZanLib
