// Two triangles in space: where they cut each other, and how near they come.

#include "GeomEnts/Triangle3d.h"

#include <algorithm>
#include <limits>

namespace ZanLib {
namespace {

// Takes a triangle as upright when its normal has almost no z; in plan it shrinks to a line.
bool IsSteep(const Triangle3d& triangle) {
    return std::fabs(triangle.NormalVector().z) < 1e-7;
}

bool HasSameCorners(const Triangle3d& a, const Triangle3d& b) {
    return std::ranges::all_of(b.Corners(), [&](const Point3d& corner) {
        return IsSamePoint(corner, a.p0) || IsSamePoint(corner, a.p1) || IsSamePoint(corner, a.p2);
    });
}

/// The points at which the edges of either triangle pierce the other.
struct Piercings {
    // Three edges in each of the two Collect calls give at most six hits, so the array cannot
    // overflow.
    std::array<Point3d, 6> points;
    size_t count = 0;

    void Collect(const Triangle3d& piercing, const Triangle3d& pierced) {
        const auto& [p0, p1, p2] = piercing;
        for (const Line& edge : {Line(p0, p1), Line(p2, p1), Line(p0, p2)})
            count += pierced.IntersectSegment(edge.GetStart(), edge.Direction(), points[count]);
    }

    // An insertion sort within the array: kept never exceeds i, so no unread point is overwritten.
    // For hits B, A, B with A before B, A shifts the first B up a slot, the second B is dropped,
    // and count ends at 2.
    void SortUnique() {
        const auto order = [](const Point3d& a, const Point3d& b) { return ComparePoint3dWithin(a, b, 1e-6); };
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            const Point3d point = points[i];
            const auto end = points.begin() + kept;
            if (std::any_of(points.begin(), end, [&](const Point3d& p) { return order(p, point) == 0; }))
                continue;
            size_t place = kept++;
            for (; place > 0 && order(points[place - 1], point) > 0; --place)
                points[place] = points[place - 1];
            points[place] = point;
        }
        count = kept;
    }
};

bool CutByEdges(const Triangle3d& a, const Triangle3d& b, Line& segment) {
    Piercings hits;
    hits.Collect(b, a);
    hits.Collect(a, b);
    if (hits.count >= 3)
        hits.SortUnique();
    // Sorting may have lowered count, so the corner check applies only if three distinct points
    // remain.
    if (hits.count == 0 || (hits.count >= 3 && HasSameCorners(a, b)))
        return false;
    // One hit gives a segment of no length, and two are used as found. From three on, sorting has
    // put the extremes first and last.
    segment = {hits.points[0], hits.points[hits.count - 1]};
    return true;
}

/// The shortest of the connections offered to it.
struct Shortest {
    double distance;
    Line& connection;

    void Offer(const Point3d& from, const Point3d& to) {
        if (const double length = Distance(from, to); length < distance) {
            distance = length;
            connection = {from, to};
        }
    }

    void OfferCornersToFace(const Triangle3d& corners, const Triangle3d& face) {
        for (const Point3d& corner : corners.Corners()) {
            Point3d foot;
            // No point of the face is nearer than its plane, so a corner too far from the plane
            // can be dropped here.
            if (face.PlaneCoefficients().ProjectPoint(corner, foot) > distance)
                continue;
            if (face.Contains3D(foot)) {
                Offer(corner, foot);
                continue;
            }
            // The corner stands square above foot, so the edge point nearest to foot is nearest to
            // the corner too: 3 above the plane and 4 from foot makes 5.
            for (const Line& edge : face.Edges()) {
                Point3d onEdge;
                edge.ClosestPointOnSegment(foot, onEdge);
                Offer(corner, onEdge);
            }
        }
    }
};

} // namespace

bool Triangle3d::Intersect(const Triangle3d& other, Line& segment) const {
    if (!GetBoundingBox().Intersects(other.GetBoundingBox()))
        return false;
    return IsSteep(other) || IsSteep(*this) ? IntersectSteep(other, segment) : CutByEdges(*this, other, segment);
}

bool Triangle3d::IntersectSteep(const Triangle3d& other, Line& segment) const {
    constexpr Point3d kTiltAxis(1, 0.8, 0);
    constexpr double kTiltStep = 0.4;
    constexpr int kMaxTilts = 6;
    if (IsDegenerate() || other.IsDegenerate())
        return false;

    // A wall square to the axis stays upright, and is then tested in elevation.
    Triangle3d a = *this;
    Triangle3d b = other;
    int tilts = 0;
    // Both copies turn together, so their cut turns with them. Both are tested after each turn, as
    // a tilt can also bring a triangle upright that was not.
    do {
        for (Point3d* corner : {&a.p0, &a.p1, &a.p2, &b.p0, &b.p1, &b.p2})
            Point3d::RotateAroundAxis(*corner, kTiltAxis, kTiltStep);
    } while (++tilts < kMaxTilts && (IsSteep(a) || IsSteep(b)));

    if (!CutByEdges(a, b, segment))
        return false;
    // Undoes the turns in one go: after two tilts, by -0.8.
    segment.Rotate(kTiltAxis, -kTiltStep * tilts);
    return true;
}

double Triangle3d::ShortestConnection(const Triangle3d& other, double startDistance, Line& connection) const {
    constexpr double kExtraReach = 0.1;
    // About 0 means no limit. Otherwise a connection must be shorter than startDistance + 0.1:
    // with 2, a gap of 2.5 leaves connection untouched and gives 2.1.
    const bool unlimited = std::fabs(startDistance) < kTolerance;
    Shortest best{unlimited ? std::numeric_limits<double>::max() : startDistance + kExtraReach, connection};

    for (const Point3d& theirs : other.Corners())
        for (const Point3d& ours : Corners())
            best.Offer(theirs, ours);
    best.OfferCornersToFace(other, *this);
    for (const Line& ours : Edges()) {
        for (const Line& theirs : other.Edges()) {
            Point3d here;
            Point3d there;
            ours.SegmentDistance3D(theirs, &here, &there);
            best.Offer(here, there);
        }
    }
    // These connections start on this triangle, those of the first face pass on the other, so
    // callers cannot tell the ends apart by order.
    best.OfferCornersToFace(*this, other);
    return best.distance;
}

} // namespace ZanLib
