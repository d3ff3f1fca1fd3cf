/*
 * Tests and measures points, segments and other planes against a plane by putting them into its
 * equation. The normal need not have unit length, so the methods that give a true distance divide
 * by its length, while `Side` and the tests for parallels hold `kTolerance` against unscaled
 * products.
 */
#include "GeomEnts/Plane.h"

#include "GeomEnts/Line.h"

#include <algorithm>

namespace ZanLib {

int Plane::Side(const Point3d& point) const {
    const double value = ValueAt(point);
    return std::fabs(value) < kTolerance ? 0 : value > 0 ? 1 : -1;
}

double Plane::Distance(const Point3d& point) const {
    const double length = Normal().Length();
    return length == 0 ? 0 : std::fabs(ValueAt(point)) / length;
}

double Plane::ProjectPoint(const Point3d& point, Point3d& foot) const {
    const double squaredLength = Normal().SquaredLength();
    // One factor of the length turns the value into a distance, the other turns the normal into a
    // unit vector. For 2z - 10 = 0 and a point at z = 8, the drop is 2 * (-6 / 4) = -3 and the
    // foot lies at z = 5.
    const Point3d drop = squaredLength == 0 ? Point3d() : Normal() * (-ValueAt(point) / squaredLength);
    foot = point + drop;
    return drop.Length();
}

bool Plane::IntersectSegment(const Line& line, Point3d& point, double* t) const {
    const double approach = DotProduct(Normal(), line.Direction());
    if (std::fabs(approach) < kTolerance)
        return false;
    // The value changes evenly along the line: -2 at the start and 6 at the end give 2 / 8 = 0.25.
    // The results are set even when this falls outside 0 to 1.
    const double fraction = -ValueAt(line.GetStart()) / approach;
    point = line.GetStart() + line.Direction() * fraction;
    if (t)
        *t = fraction;
    return fraction > 0 && fraction < 1;
}

bool Plane::IntersectPlane(const Plane& other, Point3d& direction, Point3d* point) const {
    const Point3d along = CrossProduct(Normal(), other.Normal());
    if (along.SquaredLength() < kTolerance)
        return false;
    direction = along.Normalized();
    if (!point)
        return true;

    // The line is steepest against one coordinate plane, and the point is where it pierces that.
    int axis = 0;
    for (int candidate : {1, 2})
        if (std::fabs(along[candidate]) > std::fabs(along[axis]))
            axis = candidate;
    // Cyclic order keeps the signs of the formulas right for each axis. The planes z = 3 and x = 2
    // give `along` = (0, 1, 0) and the point (2, 0, 3).
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    (*point)[axis] = 0;
    (*point)[u] = (other.d * Normal()[v] - d * other.Normal()[v]) / along[axis];
    (*point)[v] = (d * other.Normal()[u] - other.d * Normal()[u]) / along[axis];
    return true;
}

double Plane::AngleBetween(const Plane& other, Point3d& axis, Point3d* point) const {
    const bool upright = std::fabs(c) < kTolerance;
    const double divisor = upright ? 0 : other.a - other.c * a / c;
    axis = std::fabs(divisor) < kTolerance ? Point3d(1, 0, 0) : Point3d((other.c * b / c - other.b) / divisor, 1, 0);
    if (point) {
        const double pivotDivisor = upright ? 0 : other.a - a / c;
        *point = {pivotDivisor == 0 ? 0 : (other.c * d / c - other.d) / pivotDivisor, 0, 1};
    }

    const double lengths = Normal().Length() * other.Normal().Length();
    if (lengths == 0 || Point3d::IsSameDirection(Normal(), other.Normal()) ||
        Point3d::IsSameDirection(Normal(), -other.Normal()))
        return 0;
    // Rounding can push the quotient just past 1, where `acos` gives NaN.
    const double angle = std::acos(std::clamp(DotProduct(Normal(), other.Normal()) / lengths, -1.0, 1.0));
    return a > 0 ? angle : -angle;
}

} // namespace ZanLib
