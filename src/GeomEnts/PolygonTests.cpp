// How points, lines, boxes and other polygons lie to a polyline, in plan.

#include "GeomEnts/PolyLine.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// Where the points of one polyline lie with respect to another.
struct Census {
    uint32_t out = 0;
    uint32_t in = 0;
    uint32_t on = 0;

    // The lookups below pass `useBox`, so the polygon's box is brought up to date first; a stale
    // one could reject points that lie inside. An open polygon contains nothing, so it sends all
    // points to `out`.
    Census(const PolyLine& points, const PolyLine& polygon) {
        polygon.UpdateBoundingBox();
        for (const Point3d& point : points) {
            const Containment place = polygon.ContainsPoint(point, true, true);
            ++(place == Containment::Outside ? out : place == Containment::Inside ? in : on);
        }
    }
};

bool AnySegment(const PolyLine& polyline, const auto& test) {
    for (uint32_t i = 1; i < polyline.Amount(); ++i)
        if (test(Line(polyline[i - 1], polyline[i])))
            return true;
    return false;
}

bool OutlineMeets(const PolyLine& polyline, const BoundingBox& box) {
    return AnySegment(polyline, [&](const Line& segment) { return segment.IntersectsBox2D(box); });
}

// A corner on the outline counts as neither `Inside` nor `Outside`, because the boundary test is
// on.
int CountCorners(const BoundingBox& box, const PolyLine& polygon, Containment place) {
    int count = 0;
    for (int corner = 0; corner < 4; ++corner)
        count += polygon.ContainsPoint(box.GetCorner(corner), false, true) == place;
    return count;
}

} // namespace

// Flips `inside` at each edge that a ray from the point towards larger x passes. In the square
// (0,0), (4,0), (4,4), (0,4), (0,0), the point (1,2) gets cross product 12 at the right edge,
// which flips, and 4 at the left one, which does not, giving `Inside`. The ring must repeat its
// first point, since no closing edge is added.
Containment RingContains(std::span<const Point3d> ring, const Point3d& point, bool boundary) {
    bool inside = false;
    for (size_t i = 1; i < ring.size(); ++i) {
        const Point3d& from = ring[i - 1];
        const Point3d& to = ring[i];
        const bool upward = from.y <= point.y && point.y < to.y;
        const bool downward = to.y <= point.y && point.y < from.y;
        // The ranges leave out their upper end, so a vertex where the outline passes the ray flips
        // once, not twice. The last condition admits level edges and edges rising to the point's
        // height, for the boundary test only.
        if (!upward && !downward && !(from.y <= point.y && to.y == point.y))
            continue;

        const double cross = CrossProduct2D(to - from, point - from);
        // The cross product is the distance from the edge's carrier times the edge's length, so it
        // is only a cheap first filter. A point 0.0005 off an edge of length 10 gives 0.005 and
        // passes, but then fails the distance test.
        if (boundary && std::fabs(cross) < kSideTolerance && Line(from, to).DistanceToSegment2D(point) <= kTolerance)
            return Containment::OnBoundary;
        if ((upward && cross + kEdgeBias > 0) || (downward && cross - kEdgeBias < 0))
            inside = !inside;
    }
    return inside ? Containment::Inside : Containment::Outside;
}

Containment PolyLine::ContainsPoint(const Point3d& point, bool useBox, bool boundary) const {
    if (Amount() < 3 || !IsClosed() || (useBox && IsBoundingBoxValid() && !ContainsXYInBox(point)))
        return Containment::Outside;
    return RingContains(Span(), point, boundary);
}

Containment PolyLine::ContainsMidpoint(const Point3d& a, const Point3d& b) const {
    return ContainsSegmentMidpoint({a, b});
}

Containment PolyLine::ContainsSegmentMidpoint(const Line& line) const {
    return ContainsPoint(line.Midpoint(), false, true);
}

// Stops at the first crossing; a touch gives way to any later contact. When nothing is met,
// `point` and `*segment` keep their values. The search includes `*segment` itself, so a caller
// that wants the next contact must advance it first.
Contact PolyLine::IntersectLine(const Line& line, Point3d& point, bool swap, int* segment) const {
    if (IsBoundingBoxValid() &&
        !GetExtents().Intersects2D(BoundingBoxBase<double>::FromPoints({line.GetStart(), line.GetEnd()})))
        return Contact::None;

    Contact result = Contact::None;
    for (int i = segment ? std::max(*segment, 0) : 0; i + 1 < int(Amount()) && result != Contact::Crossing; ++i) {
        const Line own(data[i], data[i + 1]);
        Point3d found;
        const Contact contact = swap ? own.Meet2D(line, found) : line.Meet2D(own, found);
        if (contact == Contact::None)
            continue;
        result = contact;
        point = found;
        if (segment)
            *segment = i;
    }
    return result;
}

Contact PolyLine::IntersectsLine(const Line& line) const {
    Point3d point;
    return IntersectLine(line, point);
}

Containment PolyLine::ClassifyBox2D(const BoundingBox& box) const {
    if (!GetBoundingBox().Intersects2D(box))
        return Containment::Outside;
    if (std::any_of(begin(), end(), [&](const Point3d& point) { return box.Contains2D(point); }) ||
        OutlineMeets(*this, box))
        return Containment::OnBoundary;
    // Here no vertex lies in the box and no segment meets it, so the corners tell whether the
    // polygon surrounds it.
    const int inside = CountCorners(box, *this, Containment::Inside);
    return inside == 0 ? Containment::Outside : inside == 4 ? Containment::Inside : Containment::OnBoundary;
}

bool PolyLine::IntersectsBox2D(const BoundingBox& box) const {
    return GetBoundingBox().Intersects2D(box) &&
           (CountCorners(box, *this, Containment::Outside) < 4 || OutlineMeets(*this, box));
}

PolygonRelation PolyLine::Relation(const PolyLine& other) const {
    const Census a(*this, other);
    const Census b(other, *this);
    if (a.on == Amount() && b.on == other.Amount())
        return PolygonRelation::Same;

    if (a.on + b.on > 0) {
        if (a.out == 0 && b.in == 0)
            return PolygonRelation::InsideTouching;
        if (b.out == 0 && a.in == 0)
            return PolygonRelation::Touching;
        // No vertex lies inside the other polygon, yet an edge between two vertices on the outline
        // can still cut through the interior.
        if (a.in + b.in == 0) {
            const bool enters = AnySegment(*this, [&](const Line& segment) {
                return other.ContainsSegmentMidpoint(segment) == Containment::Inside ||
                       other.IntersectsLine(segment) == Contact::Crossing;
            });
            return enters ? PolygonRelation::Overlapping : PolygonRelation::Touching;
        }
    }
    if ((a.in > 0 && a.out > 0) || (b.in > 0 && b.out > 0) || !IntersectionsWithPolyLine(other).IsEmpty())
        return PolygonRelation::Overlapping;
    // The answer is given from this polyline's side: if it encloses `other` without contact, the
    // result is `Apart`.
    return a.in == Amount() && b.out == other.Amount() ? PolygonRelation::Inside : PolygonRelation::Apart;
}

} // namespace ZanLib
