#pragma once

#include "GeomEnts/Point3d.h"

namespace ZanLib {

/// The plane a x + b y + c z + d = 0. Its normal (a, b, c) may have any length. Results behind pointers are optional.
struct Plane {
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;

    [[nodiscard]] static constexpr Plane FromNormalAndPoint(const Point3d& normal, const Point3d& point) {
        return {normal.x, normal.y, normal.z, -DotProduct(normal, point)};
    }

    /// The normal is (p2 - p1) x (p3 - p1).
    [[nodiscard]] static constexpr Plane FromThreePoints(const Point3d& p1, const Point3d& p2, const Point3d& p3) {
        return FromNormalAndPoint(CrossProduct(p2 - p1, p3 - p1), p1);
    }

    [[nodiscard]] constexpr Point3d Normal() const { return {a, b, c}; }

    /// The left-hand side of the equation: the signed distance times the length of the normal.
    [[nodiscard]] constexpr double ValueAt(const Point3d& point) const { return DotProduct(Normal(), point) + d; }

    /// +1 on the normal's side, -1 on the other, 0 where the value is below `kTolerance`.
    [[nodiscard]] int Side(const Point3d& point) const;

    /// 0 for a plane without a normal.
    [[nodiscard]] double Distance(const Point3d& point) const;

    /// Drops the perpendicular from `point` to `foot` and gives its length.
    double ProjectPoint(const Point3d& point, Point3d& foot) const;

    /// Where the carrier of `line` pierces the plane. True only strictly between the ends; sets nothing when parallel.
    bool IntersectSegment(const Line& line, Point3d& point, double* t = nullptr) const;

    /// The unit direction and one point of the line that two planes share. False when they are parallel.
    bool IntersectPlane(const Plane& other, Point3d& direction, Point3d* point = nullptr) const;

    /// The angle that tilts this plane against `other`, with the sign of `a`; 0 for parallel planes.
    /// `axis` is the direction in plan of the line that they share, and `point` a pivot for the tilt.
    double AngleBetween(const Plane& other, Point3d& axis, Point3d* point = nullptr) const;
};

} // namespace ZanLib
