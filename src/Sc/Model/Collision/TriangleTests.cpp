/*
 * Tests single triangles and upright walls against points and movements. A segment is first cut
 * with the triangle's plane, then the crossing is checked in 3D, which comes down to the plan test
 * after a change of axes where needed. The height lookup starts with the same plan test. Triangle
 * and wall normals are both turned against the movement, so pushing along them leads back to the
 * start's side.
 */
#include "Sc/Model/Collision/TriangleTests.h"

#include "GeomEnts/Line.h"
#include "GeomEnts/Plane.h"

#include <algorithm>

namespace ZanLib {
namespace {

// A distance in the outline and box tests, but a bound on cross products in the sign test.
constexpr double kEdgeTolerance = 0.001;
constexpr double kCornerTolerance = 1e-6;
constexpr double kResponseClearance = 0.5;
constexpr double kZeroEdge = 1e-10;
constexpr double kZeroNormal = 1e-7;

bool IsAtOutline(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& point) {
    const auto atCorner = [&](const Point3d& corner) { return IsSamePoint2D(point, corner, kCornerTolerance); };
    const auto atEdge = [&](const Line& edge) { return edge.IsPointNear2D(point, kEdgeTolerance); };
    return atCorner(a) || atCorner(b) || atCorner(c) || atEdge({a, b}) || atEdge({a, c}) || atEdge({c, b});
}

} // namespace

bool IsPointInTriangle2D(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& point) {
    const double e1 = CrossProduct2D(b - a, point - a);
    const double e2 = CrossProduct2D(c - b, point - b);
    const double e3 = CrossProduct2D(a - c, point - c);
    // Inside, the three products share a sign, and which one depends on the winding. For (0,0),
    // (4,0), (0,4) and the point (1,1) they are 4, 8 and 4.
    if (std::max({e1, e2, e3}) < kEdgeTolerance || std::min({e1, e2, e3}) > -kEdgeTolerance)
        return true;
    // A product near zero only puts the point near an edge's line, perhaps beyond its ends. The
    // point (5,0) of the same triangle gives 0, -4 and 20, and the outline test then turns it
    // down.
    return std::min({std::fabs(e1), std::fabs(e2), std::fabs(e3)}) < kEdgeTolerance && IsAtOutline(a, b, c, point);
}

bool IsPointInTriangle3D(const Point3d& p0, const Point3d& p1, const Point3d& p2, const Point3d& point, double planeA,
                         double planeC) {
    if (!BoundingBoxBase<double>::FromPoints({p0, p1, p2}).Grown(kEdgeTolerance).Contains(point))
        return false;
    if (std::fabs(planeC) >= kTolerance)
        return IsPointInTriangle2D(p0, p1, p2, point);

    // An upright triangle shrinks to a line in plan, so it is viewed from the side, with z as the
    // second axis. A plane facing along y keeps x; otherwise y is kept, as for the plane x = 2.
    const int levelAxis = std::fabs(planeA) < kTolerance ? 0 : 1;
    const auto fromSide = [&](const Point3d& p) { return Point3d(p[levelAxis], p.z); };
    return IsPointInTriangle2D(fromSide(p0), fromSide(p1), fromSide(p2), fromSide(point));
}

bool IntersectSegmentTriangle(const Point3d& start, const Point3d& end, const Point3d& p0, const Point3d& p1,
                              const Point3d& p2, Point3d& crossing, Point3d& result, uint32_t mode, Point3d* normal) {
    const Plane plane = Plane::FromThreePoints(p0, p1, p2);
    Point3d pierced;
    if (!plane.IntersectSegment({start, end}, pierced) || !IsPointInTriangle3D(p0, p1, p2, pierced, plane.a, plane.c))
        return false;

    // Divided by hand, since `Normalized` gives up on the short normal of a small triangle.
    const Point3d facing = FacingStart(plane.Normal() / plane.Normal().Length(), start, end);
    // The push runs along the normal only, so movement along the triangle is kept. With the
    // triangle at z = 0, the start above it and the end at z = -1, the push is 1 + 0.5 and the
    // result lies at z = 0.5.
    if (mode & CollisionMode::Respond)
        result = end + facing * (DotProduct(facing, pierced - end) + kResponseClearance);
    else
        result = normal ? end : pierced;
    crossing = pierced;
    if (normal)
        *normal = facing;
    return true;
}

bool InterpolateZInTriangle(const Point3d& p0, const Point3d& p1, const Point3d& p2, const Point3d& point, double& z) {
    if (!IsPointInTriangle2D(p0, p1, p2, point))
        return false;

    const Point3d offset = point - p0;
    const bool firstIsZero = IsSamePoint(p1, p0, kZeroEdge);
    // With a corner doubled on `p0`, the height follows the one edge left. From z = 10, an edge 4
    // long in plan that rises by 2 gives 10.5 at distance 1. An upright edge would divide by zero,
    // so it gives `p0.z`.
    if (firstIsZero || IsSamePoint(p2, p0, kZeroEdge)) {
        const Point3d edge = (firstIsZero ? p2 : p1) - p0;
        const bool alongEdge = offset.Length2D() >= kTolerance && edge.Length2D() >= kZeroEdge;
        z = alongEdge ? p0.z + offset.Length2D() * edge.z / edge.Length2D() : p0.z;
        return true;
    }
    const Point3d normal = CrossProduct(p1 - p0, p2 - p0);
    // An upright triangle, or one without area, has no slope to solve for, so the mean height of
    // its corners stands in.
    if (std::fabs(normal.z) < kTolerance)
        z = (p0.z + p1.z + p2.z) / 3;
    else
        z = p0.z - (normal.x * offset.x + normal.y * offset.y) / normal.z;
    return true;
}

bool TriangleNormal(const Point3d& p0, const Point3d& p1, const Point3d& p2, Point3d& normal) {
    const Point3d cross = CrossProduct(p0 - p1, p2 - p1);
    const double length = cross.Length();
    // Negated so that a NaN length fails as well.
    if (!(length >= kZeroNormal))
        return false;
    for (int axis = 0; axis < 3; ++axis)
        normal[axis] = std::clamp(cross[axis] / length, -1.0, 1.0);
    return true;
}

Point3d NearestOf(std::span<const Point3d> points, const Point3d& point) {
    return *std::min_element(points.begin(), points.end(), [&](const Point3d& a, const Point3d& b) {
        return SquaredDistance(a, point) < SquaredDistance(b, point);
    });
}

Point3d WallNormal(const Point3d& wallStart, const Point3d& wallEnd, const Point3d& start, const Point3d& end) {
    return FacingStart(Point3d(wallEnd.y - wallStart.y, wallStart.x - wallEnd.x).Normalized(), start, end);
}

// Presumes that the ends lie on opposite sides: one distance brings `end` back to the wall, the
// other carries it on. For a wall from (0,0) to (4,0), a move from (1,3) to (2,-1) is pushed by 1
// + 3 and ends at (2,3).
Point3d SlideAlongWall(const Point3d& wallStart, const Point3d& wallEnd, const Point3d& start, const Point3d& end) {
    const Line wall(wallStart, wallEnd);
    return end + WallNormal(wallStart, wallEnd, start, end) * (wall.Distance2D(end) + wall.Distance2D(start));
}

} // namespace ZanLib
