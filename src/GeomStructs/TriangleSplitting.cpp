// Splitting a triangle of a surface at a point and along a segment.

#include "GeomStructs/Surface.h"

#include <algorithm>

namespace ZanLib {
namespace {

bool IsSamePlace(const Point3d& a, const Point3d& b) {
    return IsSamePoint2D(a, b, kFineTolerance);
}

Containment Locate(const Triangle3d& triangle, const Point3d& point) {
    double onEdge = 1e-8;
    return triangle.PointInTriangle2D(point, true, &onEdge);
}

bool LiesBetween(const Point3d& point, const Point3d& a, const Point3d& b) {
    return Line(a, b).IsPointNear2D(point, 1.5e-8);
}

/// The edge from corner e to the next on which `point` lies, or else the nearest.
int EdgeAt(const std::array<Point3d, 3>& corners, const Point3d& point) {
    constexpr int kEdges[] = {0, 1, 2};
    for (int e : kEdges)
        if (LiesBetween(point, corners[e], corners[(e + 1) % 3]))
            return e;
    return std::ranges::min(kEdges, {},
                            [&](int e) { return Line(corners[e], corners[(e + 1) % 3]).DistanceToSegment2D(point); });
}

double HeightFor(const Triangle3d& triangle, const Point3d& point, HeightMode mode, double height) {
    switch (mode) {
    case HeightMode::Plane: return triangle.InterpolateZ(point, nullptr, true);
    case HeightMode::Fixed: return height;
    case HeightMode::AbovePlane: return triangle.InterpolateZ(point, nullptr, true) + height;
    default: return point.z;
    }
}

/// Appends the pieces of `whole`, which meet at the point `hub`.
struct Splitter {
    const Triangle& whole;
    uint32_t hub;
    Array<Triangle>& pieces;
    int32_t first; ///< The index that the first piece will have in the surface.

    Triangle& Add(uint32_t a, uint32_t b) const { return pieces[pieces.Append(Triangle(a, hub, b, whole.attribute))]; }

    void Add(uint32_t a, uint32_t b, const std::array<int32_t, 3>& neighbours) const {
        std::ranges::copy(neighbours, Add(a, b).neighbours);
    }

    void InThree() const {
        Add(whole.points[0], whole.points[1], {first + 1, first + 2, whole.neighbours[0]});
        Add(whole.points[0], whole.points[2], {first, first + 2, whole.neighbours[1]});
        Add(whole.points[1], whole.points[2], {first, first + 1, whole.neighbours[2]});
    }

    void InTwo(const std::array<Point3d, 3>& corners, const Point3d& point) const {
        const int a = EdgeAt(corners, point);
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        // In a sliver the point lies on a second edge too, and one piece collapses.
        for (const auto& [tip, other] : {std::pair(a, b), std::pair(b, a)}) {
            if (LiesBetween(point, corners[tip], corners[c])) {
                Add(whole.points[tip], hub);
                Add(whole.points[other], whole.points[c]);
                return;
            }
        }
        Add(whole.points[a], whole.points[c], {whole.neighbours[a], first + 1, whole.neighbours[c]});
        Add(whole.points[b], whole.points[c], {whole.neighbours[a], first, whole.neighbours[b]});
    }
};

/// The places, at most two, at which a segment passes the edges of a triangle.
struct EdgeCrossings {
    Point3d points[2];
    int count = 0;

    EdgeCrossings(const Triangle3d& triangle, const Line& segment) {
        if (IsSamePlace(segment.GetStart(), segment.GetEnd()))
            return;
        for (const Line& edge : triangle.Edges())
            if (count < 2 && segment.Intersect2D(edge, points[count]) != Contact::None &&
                (count == 0 || !IsSamePlace(points[0], points[1])))
                ++count;
    }
};

/// Moves the ends onto the triangle. False when nothing is left of the segment.
bool ClipToTriangle(const Triangle3d& triangle, const EdgeCrossings& crossings, Point3d& a, Point3d& b) {
    if (crossings.count == 0)
        return triangle.PointInTriangle2D(a) != Containment::Outside ||
               triangle.PointInTriangle2D(b) != Containment::Outside;
    if (crossings.count == 2) {
        a = crossings.points[0];
        b = crossings.points[1];
        return true;
    }

    const Point3d& crossing = crossings.points[0];
    const Containment placeA = Locate(triangle, a);
    const Containment placeB = Locate(triangle, b);
    if (placeA == Containment::Outside && placeB == Containment::Outside)
        return false;
    const bool replacesA = placeA == Containment::OnBoundary && placeB == Containment::OnBoundary
                               ? SquaredDistance2D(a, crossing) <= SquaredDistance2D(b, crossing)
                               : placeB == Containment::Inside || placeA == Containment::Outside;
    (replacesA ? a : b) = crossing;
    return true;
}

int LeaveWhole(const Triangle& triangle, Array<Triangle>& pieces, bool keep) {
    if (keep)
        pieces.Append(triangle);
    return 1;
}

} // namespace

int Triangle::SplitAtPoint(Array<Triangle>& pieces, Point3d point, Surface& surface, HeightMode mode, double height,
                           bool keep) const {
    const Triangle3d shape = Corners(surface);
    const Containment place = Locate(shape, point);
    if (place == Containment::Outside ||
        std::ranges::any_of(shape.Corners(), [&](const Point3d& corner) { return IsSamePlace(corner, point); }))
        return LeaveWhole(*this, pieces, keep);

    point.z = HeightFor(shape, point, mode, height);
    const Triangle whole = *this; // This one may lie in `pieces`, and move when that grows.
    const Splitter splitter{whole, surface.FindOrAddPoint(point), pieces,
                            int32_t(surface.triangles.Amount() + pieces.Amount())};
    if (place == Containment::Inside) {
        splitter.InThree();
        return 3;
    }
    splitter.InTwo(shape.Corners(), point);
    return 2;
}

int Triangle::SplitBySegment(Array<Triangle>& pieces, Point3d a, Point3d b, Surface& surface, HeightMode mode,
                             double height, Array<Point3d>* crossings, bool keep) const {
    const Triangle3d shape = Corners(surface);
    const EdgeCrossings passed(shape, {a, b});
    if (!ClipToTriangle(shape, passed, a, b))
        return passed.count == 1 ? SplitAtPoint(pieces, passed.points[0], surface, mode, height, keep)
                                 : LeaveWhole(*this, pieces, keep);
    if (crossings)
        for (const Point3d& crossing : std::span(passed.points, passed.count))
            crossings->Append(crossing);

    // The pieces of the first split already lean towards the new height of `a`, so they cannot give that of `b`.
    b.z = HeightFor(shape, b, mode, height);
    const uint32_t first = pieces.Amount();
    SplitAtPoint(pieces, a, surface, mode, height, true);
    for (uint32_t i = first, end = pieces.Amount(); i < end; ++i)
        if (pieces[i].SplitAtPoint(pieces, b, surface, HeightMode::Own, 0, false) > 1)
            pieces[i].active = false;
    if (!keep && pieces.Amount() == first + 1)
        pieces.Pop();
    return int(pieces.Amount() - first);
}

} // namespace ZanLib
