#pragma once

#include "GeomEnts/Tolerance.h"

#include <cmath>

namespace ZanLib {

class Line;
template <class Char>
class StringBase;

/// A position or a vector: metres in the model's frame, z up. Plain data.
/// Angles are radians, headings counter-clockwise from +x. Whatever is named 2D works in plan and ignores z.
struct Point3d {
    double x = 0;
    double y = 0;
    double z = 0;

    /// What the angle functions give for two equal points: the last double below a full turn.
    static constexpr double kNoAngle = 6.283185307179585;

    constexpr Point3d() = default;
    constexpr Point3d(double x, double y, double z = 0) : x(x), y(y), z(z) {}

    /// Starts from the defaults and takes over the coordinates that `Parse` finds in `text`.
    explicit Point3d(const StringBase<char>& text, double defaultX = 0, double defaultY = 0, double defaultZ = 0);

    /// The coordinate on axis 0 (x), 1 (y) or 2 (z).
    constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Point3d operator-() const { return {-x, -y, -z}; }
    constexpr Point3d operator+(const Point3d& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Point3d operator-(const Point3d& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Point3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Point3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Point3d& operator+=(const Point3d& b) { return *this = *this + b; }
    constexpr Point3d& operator-=(const Point3d& b) { return *this = *this - b; }
    constexpr Point3d& operator*=(double factor) { return *this = *this * factor; }
    constexpr Point3d& operator/=(double divisor) { return *this = *this / divisor; }

    /// Exact equality. `IsSamePoint` is the usual test.
    constexpr bool operator==(const Point3d&) const = default;

    [[nodiscard]] constexpr double SquaredLength() const { return x * x + y * y + z * z; }
    [[nodiscard]] double Length() const { return std::sqrt(SquaredLength()); }
    [[nodiscard]] double Length2D() const { return std::sqrt(x * x + y * y); }

    /// The vector at unit length. One shorter than `kTolerance` becomes (1, 0, 0).
    [[nodiscard]] Point3d Normalized() const {
        const double length = Length();
        return length < kTolerance ? Point3d(1, 0, 0) : *this / length;
    }
    void Normalize() { *this = Normalized(); }

    /// The heading from one point to another, in (-pi, pi]; `kNoAngle` for the same point.
    [[nodiscard]] static double DirectionAngle2D(const Point3d& from, const Point3d& to);

    /// The angle above the horizon from one point to another; `kNoAngle` for the same point.
    [[nodiscard]] static double ElevationAngle(const Point3d& from, const Point3d& to);

    /// Whether two vectors point the same way. A `u` shorter than 0.01 is compared with `v` as it stands.
    [[nodiscard]] static bool IsSameDirection(const Point3d& u, const Point3d& v);

    /// Turns `point` about the vertical through `centre`. A pitch is no rigid turn: it shrinks the horizontal reach by
    /// its cosine and lifts the point by that reach times its sine.
    static void RotateAround(Point3d& point, const Point3d& centre, double heading, double pitch = 0);

    /// Turns `point` right-handedly about an axis through the origin.
    static void RotateAroundAxis(Point3d& point, const Point3d& axis, double angle);

    /// Turns `point` right-handedly about the carrier of `line`.
    static void RotateAroundLine(Point3d& point, const Line& line, double angle);

    /// `format` is one of our own printf formats for three doubles, by default "%f,%f,%f".
    [[nodiscard]] StringBase<char> ToString(const char* format = nullptr) const;

    /// Reads "x,y" or "x,y,z". True when that is all the text holds, in digits, points and minus signs.
    /// Whatever can be read is assigned even when the result is false.
    bool Parse(const StringBase<char>& text);
};

/// A position and the direction faced from it.
struct Orientation {
    Point3d position;
    Point3d direction;
};

constexpr Point3d operator*(double factor, const Point3d& v) {
    return v * factor;
}

constexpr double DotProduct(const Point3d& a, const Point3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Point3d CrossProduct(const Point3d& a, const Point3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The z of the cross product: positive when `b` points to the left of `a`.
constexpr double CrossProduct2D(const Point3d& a, const Point3d& b) {
    return a.x * b.y - a.y * b.x;
}

constexpr double SquaredDistance(const Point3d& a, const Point3d& b) {
    return (a - b).SquaredLength();
}

constexpr double SquaredDistance2D(const Point3d& a, const Point3d& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

inline double Distance(const Point3d& a, const Point3d& b) {
    return (a - b).Length();
}

inline double Distance2D(const Point3d& a, const Point3d& b) {
    return (a - b).Length2D();
}

/// Whether x and y each differ by less than `tolerance`.
inline bool IsSamePoint2D(const Point3d& a, const Point3d& b, double tolerance = kTolerance) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

/// Whether x, y and z each differ by less than `tolerance`. By default this is `ComparePoint3d(a, b) == 0`.
inline bool IsSamePoint(const Point3d& a, const Point3d& b, double tolerance = kTolerance) {
    return IsSamePoint2D(a, b, tolerance) && std::fabs(a.z - b.z) < tolerance;
}

// The compares give 0 for equal points, -1 when `a` sorts first and +1 otherwise. A tolerance makes none of them a
// strict order, so they suit `Array` and `DoSort` but not `std::sort`.

/// Equal within `kTolerance`; otherwise in the exact order of x, y, z.
int ComparePoint3d(const Point3d& a, const Point3d& b);

/// Equal within `kFineTolerance`; otherwise in the exact order of x, y, z.
int ComparePoint3dFine(const Point3d& a, const Point3d& b);

/// Equal when no coordinate differs by more than `tolerance`; otherwise in the exact order of x, y, z.
int ComparePoint3dWithin(const Point3d& a, const Point3d& b, double tolerance);

/// Ordered by the first of x, y, z that differs by 1e-6 or more.
int ComparePoint3dStepwise(const Point3d& a, const Point3d& b);

/// Equal in plan within `kTolerance`; otherwise in the exact order of x, y.
int ComparePoint2D(const Point3d& a, const Point3d& b);

/// Equal in plan within `kFineTolerance`; otherwise in the exact order of x, y.
int ComparePoint2DFine(const Point3d& a, const Point3d& b);

/// The point nearer to `reference` sorts first.
int CompareByDistance(const Point3d& reference, const Point3d& a, const Point3d& b);

} // namespace ZanLib
