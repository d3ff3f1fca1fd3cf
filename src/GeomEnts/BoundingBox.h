#pragma once

#include "GeomEnts/Point3d.h"

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace ZanLib {

/// An axis-aligned box; plain data. Points are rounded to `T` before they are stored or compared, and every test
/// includes the bounds. A new box is empty: it contains and meets nothing, and the first point included becomes it.
template <class T>
struct BoundingBoxBase {
    T minX = std::numeric_limits<T>::max();
    T maxX = std::numeric_limits<T>::lowest();
    T minY = std::numeric_limits<T>::max();
    T maxY = std::numeric_limits<T>::lowest();
    T minZ = std::numeric_limits<T>::max();
    T maxZ = std::numeric_limits<T>::lowest();

    constexpr BoundingBoxBase() = default;
    constexpr BoundingBoxBase(double minX, double maxX, double minY, double maxY, double minZ, double maxZ)
        : minX(T(minX)), maxX(T(maxX)), minY(T(minY)), maxY(T(maxY)), minZ(T(minZ)), maxZ(T(maxZ)) {}

    /// Takes the corners as they are; `FromPoints` sorts them.
    constexpr BoundingBoxBase(const Point3d& min, const Point3d& max)
        : BoundingBoxBase(min.x, max.x, min.y, max.y, min.z, max.z) {}

    /// The smallest box round `points`.
    [[nodiscard]] static constexpr BoundingBoxBase FromPoints(std::initializer_list<Point3d> points) {
        BoundingBoxBase box;
        for (const Point3d& point : points)
            box.Include(point);
        return box;
    }

    constexpr bool operator==(const BoundingBoxBase&) const = default;

    /// Makes the box empty.
    constexpr void Reset() { *this = {}; }

    /// False for the empty box.
    [[nodiscard]] constexpr bool IsSet() const { return *this != BoundingBoxBase(); }

    constexpr void IncludeX(double x) { Widen(minX, maxX, T(x), T(x)); }
    constexpr void IncludeY(double y) { Widen(minY, maxY, T(y), T(y)); }
    constexpr void IncludeZ(double z) { Widen(minZ, maxZ, T(z), T(z)); }
    constexpr void Include(const Point3d& point) { Include(BoundingBoxBase(point, point)); }
    constexpr void Include(const BoundingBoxBase& box) {
        Widen(minX, maxX, box.minX, box.maxX);
        Widen(minY, maxY, box.minY, box.maxY);
        Widen(minZ, maxZ, box.minZ, box.maxZ);
    }

    /// Moves every side outwards by `margin`.
    constexpr void Grow(double margin) { *this += {-margin, margin, -margin, margin, -margin, margin}; }
    [[nodiscard]] constexpr BoundingBoxBase Grown(double margin) const {
        BoundingBoxBase grown = *this;
        grown.Grow(margin);
        return grown;
    }

    constexpr void Translate(const Point3d& offset) { *this = {Min() + offset, Max() + offset}; }

    /// Adds minimum to minimum and maximum to maximum. The union is `Include`.
    constexpr BoundingBoxBase& operator+=(const BoundingBoxBase& b) {
        return *this = {minX + b.minX, maxX + b.maxX, minY + b.minY, maxY + b.maxY, minZ + b.minZ, maxZ + b.maxZ};
    }

    /// Moves `point` to the nearest place in the box.
    void Clamp(Point3d& point) const;

    [[nodiscard]] constexpr bool Contains(const Point3d& point) const { return Intersects({point, point}); }
    [[nodiscard]] constexpr bool Contains2D(const Point3d& point) const { return Intersects2D({point, point}); }

    /// Whether all of `box` lies inside.
    [[nodiscard]] constexpr bool Encloses(const BoundingBoxBase& box) const {
        return Contains(box.Min()) && Contains(box.Max());
    }

    [[nodiscard]] constexpr bool Intersects(const BoundingBoxBase& b) const { return Intersects2D(b) && OverlapsZ(b); }
    [[nodiscard]] constexpr bool Intersects2D(const BoundingBoxBase& b) const {
        return minX <= b.maxX && b.minX <= maxX && minY <= b.maxY && b.minY <= maxY;
    }
    [[nodiscard]] constexpr bool OverlapsZ(const BoundingBoxBase& b) const { return minZ <= b.maxZ && b.minZ <= maxZ; }

    /// What this box shares with `other` in plan, flat on its own floor. Collapses onto its edge when they are apart.
    [[nodiscard]] BoundingBoxBase ClampedIntersection2D(const BoundingBoxBase& other) const;

    /// Whether the ray meets the box. `hit` receives where it enters, and is left alone when `origin` lies inside.
    [[nodiscard]] bool IntersectRay(const Point3d& origin, const Point3d& direction, Point3d* hit = nullptr) const;

    [[nodiscard]] constexpr T SizeX() const { return maxX - minX; }
    [[nodiscard]] constexpr T SizeY() const { return maxY - minY; }
    [[nodiscard]] constexpr T SizeZ() const { return maxZ - minZ; }
    [[nodiscard]] constexpr T Area2D() const { return SizeY() * SizeX(); }
    [[nodiscard]] constexpr T Volume() const { return Area2D() * SizeZ(); }

    [[nodiscard]] constexpr Point3d Min() const { return {minX, minY, minZ}; }
    [[nodiscard]] constexpr Point3d Max() const { return {maxX, maxY, maxZ}; }
    [[nodiscard]] constexpr Point3d Center() const { return Point3d(minX + maxX, minY + maxY, minZ + maxZ) * 0.5; }

    /// Corner 0 to 7: bits 0, 1 and 2 choose the maximum of x, y and z.
    [[nodiscard]] constexpr Point3d GetCorner(int i) const {
        return {i & 1 ? maxX : minX, i & 2 ? maxY : minY, i & 4 ? maxZ : minZ};
    }

    /// The corners in plan, at half height. North is the larger y.
    [[nodiscard]] constexpr Point3d NorthWest() const { return {minX, maxY, Center().z}; }
    [[nodiscard]] constexpr Point3d SouthWest() const { return {minX, minY, Center().z}; }
    [[nodiscard]] constexpr Point3d SouthEast() const { return {maxX, minY, Center().z}; }
    [[nodiscard]] constexpr Point3d NorthEast() const { return {maxX, maxY, Center().z}; }

    /// `format` is one of our own printf formats for six doubles, the minimum corner first.
    [[nodiscard]] StringBase<char> ToString(const char* format = nullptr) const;

    /// Draws the edges, and the faces too unless `alpha` is 0. `colour` has red in its low byte.
    /// Needs OpenGL, so the renderer defines it.
    void Draw(std::uint32_t colour, float lineWidth, float alpha) const;

private:
    static constexpr void Widen(T& min, T& max, T low, T high) {
        min = low < min ? low : min;
        max = high > max ? high : max;
    }
};

/// The box of models, trees and files.
using BoundingBox = BoundingBoxBase<float>;

} // namespace ZanLib
