#pragma once

#include "GeomEnts/Line.h"
#include "GeomEnts/Plane.h"

#include <array>

namespace ZanLib {

/// The geometry of a triangle, given by its corners in turning order. Plain data; nothing here allocates.
struct Triangle3d {
    Point3d p0;
    Point3d p1;
    Point3d p2;

    [[nodiscard]] constexpr std::array<Point3d, 3> Corners() const { return {p0, p1, p2}; }

    /// p0 to p1, p0 to p2 and p2 to p1.
    [[nodiscard]] constexpr std::array<Line, 3> Edges() const { return {Line(p0, p1), Line(p0, p2), Line(p2, p1)}; }

    /// The box of the corners, 1e-5 wider on every side.
    [[nodiscard]] constexpr BoundingBox GetBoundingBox() const {
        return BoundingBox::FromPoints({p0, p1, p2}).Grown(1e-5);
    }

    /// (p1 - p0) x (p2 - p0), twice as long as the area is large.
    [[nodiscard]] constexpr Point3d NormalVector() const { return CrossProduct(p1 - p0, p2 - p0); }
    [[nodiscard]] constexpr Plane PlaneCoefficients() const { return Plane::FromThreePoints(p0, p1, p2); }
    [[nodiscard]] constexpr Point3d Centroid() const { return (p0 + p1 + p2) / 3; }

    /// Positive when the corners run counter-clockwise.
    [[nodiscard]] constexpr double SignedArea2D() const { return CrossProduct2D(p1 - p0, p2 - p0) / 2; }
    [[nodiscard]] double Area2D() const { return std::fabs(SignedArea2D()); }
    [[nodiscard]] double Area3D() const { return NormalVector().Length() / 2; }
    [[nodiscard]] bool IsDegenerate() const { return Area3D() < kTolerance; }

    /// The volume of the prism from `level` up to the triangle; negative below it.
    [[nodiscard]] double VolumeAbove(double level) const {
        return ((p0.z - level) + (p1.z - level) + (p2.z - level)) / 3 * Area2D();
    }

    /// Where `point` lies in plan. The edges are `Inside`; when `tolerant`, they and all within `*tolerance` (by
    /// default `kTolerance`) of them are `OnBoundary`. `tolerance` receives the distance to that edge, or else the
    /// smallest cross product with an edge. A triangle without area has no inside.
    Containment PointInTriangle2D(const Point3d& point, bool tolerant = false, double* tolerance = nullptr) const;

    /// Whether a point of the triangle's plane lies in it, also when the triangle is upright.
    [[nodiscard]] bool Contains3D(const Point3d& point) const;

    /// The height of the plane over `point`; the mean height for an upright triangle.
    /// `inside` receives the tolerant `PointInTriangle2D`. `clamp` keeps the result between the corners' heights.
    double InterpolateZ(const Point3d& point, Containment* inside = nullptr, bool clamp = false) const;

    /// Whether the triangle meets `box` in plan.
    [[nodiscard]] bool IntersectsBox2D(const BoundingBox& box) const;

    /// `IntersectsBox2D`, unless all corners lie below the box or all above it.
    [[nodiscard]] bool IntersectsBox3D(const BoundingBox& box) const;

    /// How `line` meets the triangle in plan. A line inside it is `Crossing`.
    [[nodiscard]] Contact ClassifyLine2D(const Line& line) const;

    /// Whether the segment from `origin` to `origin + direction`, or with `unbounded` its carrier, pierces the
    /// triangle.
    bool IntersectSegment(const Point3d& origin, const Point3d& direction, Point3d& hit, bool unbounded = false) const;

    /// The piece of `line` over the triangle, with the triangle's heights. It has length 0 where the line only touches.
    bool DrapeLine(const Line& line, Line& piece) const;

    /// The segment along which two triangles cut each other. Triangles in one plane do not.
    bool Intersect(const Triangle3d& other, Line& segment) const;

    /// `Intersect` for upright triangles, which are tilted for the test. Degenerate ones cut nothing.
    bool IntersectSteep(const Triangle3d& other, Line& segment) const;

    /// The shortest distance to a triangle that this one does not cut, and the segment that spans it. With a
    /// `startDistance` other than 0 the search reaches only 0.1 farther than that, and gives its reach when it fails.
    double ShortestConnection(const Triangle3d& other, double startDistance, Line& connection) const;
};

} // namespace ZanLib
