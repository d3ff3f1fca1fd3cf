/*
 * Locates points, lines and boxes relative to a single triangle and finds heights on its plane.
 * Most answers rest on the plan test, which compares the signs of three cross products. Piercing a
 * triangle first finds the point on its plane and then asks the containment test, which switches
 * from plan to elevation for upright triangles. No state is kept between calls.
 */
#include "GeomEnts/Triangle3d.h"

#include "GeomEnts/PolyLine.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// Whether the three values all lie below `min` or all above `max`.
bool AllBeyond(double a, double b, double c, double min, double max) {
    return std::max({a, b, c}) < min || std::min({a, b, c}) > max;
}

/// For each edge in turning order, positive when `point` lies to its left.
std::array<double, 3> EdgeCrossProducts(const Triangle3d& t, const Point3d& point) {
    return {CrossProduct2D(t.p1 - t.p0, point - t.p0), CrossProduct2D(t.p2 - t.p1, point - t.p1),
            CrossProduct2D(t.p0 - t.p2, point - t.p2)};
}

/// Whether an edge lies within `reach` of `point`, which then becomes the distance to it.
bool IsNearEdge(const Triangle3d& t, const Point3d& point, const std::array<double, 3>& crosses, double& reach) {
    // The order must match `EdgeCrossProducts`, as both are indexed together, and it differs from
    // that of `Edges`. The reversed directions do no harm, since only magnitudes and distances are
    // used.
    const Line edges[] = {{t.p0, t.p1}, {t.p2, t.p1}, {t.p0, t.p2}};
    double longest = 0;
    for (const Line& edge : edges)
        longest = std::max(longest, std::fabs(edge.Direction().x) + std::fabs(edge.Direction().y));
    // The sum of an edge's x and y extents is at least its length, so no edge within reach is
    // filtered out. For extents 3 and 4 and a reach of 0.0001 the limit is about 0.0007, while a
    // point that far off gives 0.0005.
    const double crossLimit = longest * reach + 1e-8;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(crosses[i]) >= crossLimit)
            continue;
        if (const double distance = edges[i].DistanceToSegment2D(point); distance < reach) {
            reach = distance;
            return true;
        }
    }
    return false;
}

} // namespace

Containment Triangle3d::PointInTriangle2D(const Point3d& point, bool tolerant, double* tolerance) const {
    const std::array<double, 3> crosses = EdgeCrossProducts(*this, point);
    double defaultReach = kTolerance;
    if (tolerant && IsNearEdge(*this, point, crosses, tolerance ? *tolerance : defaultReach))
        return Containment::OnBoundary;
    // This replaces the caller's reach by a cross product, so the reach must be set again before
    // another tolerant call.
    if (tolerance)
        *tolerance = std::min({std::fabs(crosses[0]), std::fabs(crosses[1]), std::fabs(crosses[2])});

    // Both at once hold only for a triangle without area.
    const bool rightOfAll = std::ranges::max(crosses) < kEdgeBias;
    const bool leftOfAll = std::ranges::min(crosses) > -kEdgeBias;
    // Either turning sense is accepted. For (0,0), (4,0), (0,4) the point (1,1) gives 4, 8 and 4,
    // so it is inside; (5,1) gives 4, -8 and 20, so it is outside.
    return rightOfAll != leftOfAll ? Containment::Inside : Containment::Outside;
}

bool Triangle3d::Contains3D(const Point3d& point) const {
    const Point3d normal = NormalVector();
    const double towardsX = std::fabs(normal.x);
    const double towardsY = std::fabs(normal.y);
    // A level triangle has no x or y part in its normal, which makes the limit 0, so even a tiny
    // one is tested in plan.
    if (std::fabs(normal.z) >= std::min(kTolerance, std::max(towardsX, towardsY)))
        return PointInTriangle2D(point) != Containment::Outside;

    // Keeps the axis along which the triangle is wider: a wall in the plane x = 0 is judged by y
    // and z.
    const int across = towardsX >= towardsY ? 1 : 0;
    const auto elevation = [across](const Point3d& p) { return Point3d(p[across], p.z); };
    const Point3d ring[] = {elevation(p0), elevation(p1), elevation(p2), elevation(p0)};
    return RingContains(ring, elevation(point), true) != Containment::Outside;
}

double Triangle3d::InterpolateZ(const Point3d& point, Containment* inside, bool clamp) const {
    constexpr double kUpright = 1e-11;
    const Point3d normal = NormalVector();
    const bool upright = std::fabs(normal.z) < kUpright;
    if (inside)
        *inside = upright ? Containment::Outside : PointInTriangle2D(point, true);
    if (upright)
        return Centroid().z;
    // Solves the plane equation for z, also beyond the edges. With corners (0,0,0), (1,0,1),
    // (0,1,0) the normal is (-1,0,1), and the point (0.5,0) gets 0.5.
    const double z = p0.z - ((point.y - p0.y) * normal.y + (point.x - p0.x) * normal.x) / normal.z;
    return clamp ? std::clamp(z, std::min({p0.z, p1.z, p2.z}), std::max({p0.z, p1.z, p2.z})) : z;
}

bool Triangle3d::IntersectsBox2D(const BoundingBox& box) const {
    if (AllBeyond(p0.x, p1.x, p2.x, box.minX, box.maxX) || AllBeyond(p0.y, p1.y, p2.y, box.minY, box.maxY))
        return false;
    if (box.Contains2D(p0) || box.Contains2D(p1) || box.Contains2D(p2))
        return true;
    for (int corner = 0; corner < 4; ++corner)
        if (PointInTriangle2D(box.GetCorner(corner), true) != Containment::Outside)
            return true;
    // What remains is an edge that runs through the box while neither shape has a corner in the
    // other.
    return std::ranges::any_of(Edges(), [&](const Line& edge) { return edge.IntersectsBox2D(box); });
}

bool Triangle3d::IntersectsBox3D(const BoundingBox& box) const {
    return !AllBeyond(p0.z, p1.z, p2.z, box.minZ, box.maxZ) && IntersectsBox2D(box);
}

Contact Triangle3d::ClassifyLine2D(const Line& line) const {
    if (!line.GetBoundingBox().Intersects2D(GetBoundingBox()))
        return Contact::None;
    // The tolerant test reports an end on an edge as `OnBoundary`; otherwise it would be `Inside`
    // and count as a crossing.
    const Containment start = PointInTriangle2D(line.GetStart(), true);
    const Containment end = PointInTriangle2D(line.GetEnd(), true);
    // A line that passes through meets two edges, so the third need not be asked.
    Point3d point;
    const Contact first = line.Meet2D({p0, p1}, point);
    const Contact second = line.Meet2D({p2, p1}, point);
    const auto any = [&](Containment place, Contact contact) {
        return start == place || end == place || first == contact || second == contact;
    };
    if (any(Containment::Inside, Contact::Crossing))
        return Contact::Crossing;
    return any(Containment::OnBoundary, Contact::Touching) ? Contact::Touching : Contact::None;
}

bool Triangle3d::IntersectSegment(const Point3d& origin, const Point3d& direction, Point3d& hit, bool unbounded) const {
    constexpr double kParallel = 1e-8;
    constexpr double kOvershoot = 1e-10;
    const Point3d normal = NormalVector();
    const double approach = DotProduct(normal, direction);
    if (std::fabs(approach) < kParallel)
        return false;
    const double t = DotProduct(normal, p0 - origin) / approach;
    if (!unbounded && (t < -kOvershoot || t > 1 + kOvershoot))
        return false;
    // `hit` is written before the last test, so it can change even when the result is false.
    hit = origin + direction * t;
    return Contains3D(hit);
}

bool Triangle3d::DrapeLine(const Line& line, Line& piece) const {
    // Three slots suffice: the edges give at most three points, and the two ends are added only to
    // fewer than two.
    std::array<Point3d, 3> points;
    size_t count = 0;
    const auto collect = [&](const Point3d& point) {
        if (std::none_of(points.begin(), points.begin() + count,
                         [&](const Point3d& p) { return IsSamePoint(p, point); }))
            points[count++] = point;
    };

    for (const Line& edge : Edges())
        if (Point3d point; line.Meet2D(edge, point, ZMode::Second) != Contact::None)
            collect(point);
    if (count < 2)
        for (const Point3d& end : {line.GetStart(), line.GetEnd()})
            if (PointInTriangle2D(end, true) != Containment::Outside)
                collect({end.x, end.y, InterpolateZ(end)});
    // A single point serves as both ends. The order is that of collection, so the piece may run
    // against `line`.
    if (count > 0)
        piece = {points[0], points[count - 1]};
    return count > 0;
}

} // namespace ZanLib
