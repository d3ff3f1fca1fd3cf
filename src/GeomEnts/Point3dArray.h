#pragma once

#include "DataStruct/Array.h"
#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Point3d.h"

#include <cstdio>

namespace ZanLib {

class PolyLine;
template <class Point>
class Point3dArrayBase;
using Point3dArray = Point3dArrayBase<Point3d>;

/// An array of points with their measures and a cached bounding box.
/// **Only `Clear` and `Translate` look after that box.** After any other change call `InvalidateBoundingBox`.
template <>
class Point3dArrayBase<Point3d> : public Array<Point3d> {
public:
    Point3dArrayBase() : Point3dArrayBase(10) {}
    explicit Point3dArrayBase(uint32_t step);
    Point3dArrayBase(std::initializer_list<Point3d> points) : Point3dArrayBase(Array<Point3d>(points)) {}
    explicit Point3dArrayBase(Array<Point3d> points);

    /// A copy starts without box and extra point; an assignment or a move takes both along.
    Point3dArrayBase(const Point3dArrayBase& source) : Point3dArrayBase(Array<Point3d>(source)) {}
    Point3dArrayBase(Point3dArrayBase&&) = default;
    Point3dArrayBase& operator=(const Point3dArrayBase&) = default;
    Point3dArrayBase& operator=(Point3dArrayBase&&) = default;

    /// Also forgets the box and the extra point.
    void Clear() override;

    /// Measures the box unless it is valid. Without points it is all zero and stays invalid.
    void UpdateBoundingBox() const;
    void InvalidateBoundingBox() { m_boxValid = false; }
    [[nodiscard]] bool IsBoundingBoxValid() const { return m_boxValid; }

    /// The box in full precision, and in floats. Both update it first.
    [[nodiscard]] const BoundingBoxBase<double>& GetExtents() const;
    [[nodiscard]] BoundingBox GetBoundingBox() const { return {GetExtents().Min(), GetExtents().Max()}; }

    /// Tests the box as it was last measured.
    [[nodiscard]] bool ContainsXYInBox(const Point3d& point) const { return m_box.Contains2D(point); }

    /// The index of the same point, or -1; with `nearest`, of the nearest point. A `sorted` array is searched only
    /// within ten places of where `point` belongs.
    [[nodiscard]] int FindPoint(const Point3d& point, bool nearest = false) const;
    [[nodiscard]] int Find(const Point3d& point) const override { return FindPoint(point); }

    /// The index of the nearest point, -1 when there is none. A `sorted` array gives the neighbour in its order.
    [[nodiscard]] int FindNearest(const Point3d& point) const;

    /// By `ComparePoint3d`.
    void Sort() override;
    /// By `ComparePoint3dFine`.
    void SortUnique() override;
    void SortByDistanceFrom(Point3d reference);

    /// Reads a 32-bit count, if `withBox` three pairs of bounds (x, y, z), and the points, all little-endian; at most
    /// `maximum` points unless that is negative. Gives the number read, or -1 with nothing changed.
    int Read(std::FILE* file, int maximum, bool withBox);

    void Translate(Point3d offset);
    /// `Point3d::RotateAround` on every point.
    void Rotate(Point3d centre, double heading, double pitch = 0);
    /// Drops each point that lies within `tolerance`, in x and y, of the last one kept.
    void RemoveNear2DDuplicates(double tolerance);

    /// The length of the chain of points.
    [[nodiscard]] double Length2D() const;
    [[nodiscard]] double Length3D() const;

    /// These take the points as a ring, whether or not the last repeats the first. `Area3D` expects a flat one.
    [[nodiscard]] double Area2D() const;
    [[nodiscard]] double Area3D() const;
    [[nodiscard]] bool IsClockwise() const;
    /// The centre of area, at height 0. False when there is no area.
    bool Centroid2D(Point3d& centroid) const;

    /// The closed, counter-clockwise hull in plan. **Sorts this array and drops its duplicates.** With a `maxEdge` that
    /// is not negative, longer edges may bend inwards. A cancel in the progress window leaves an open piece of it.
    [[nodiscard]] PolyLine ConvexHull(double maxEdge = -1);

    /// The smallest enclosing rectangle in plan, to the nearest degree: five points at half height. Sorts this array
    /// as `ConvexHull` does.
    [[nodiscard]] PolyLine MinimumAreaRectangle();

    /// The three points on which a body of these points rests: the triangle of the lower hull under their mean.
    /// `indices`, if given, receives their places. On failure both hold as much as was found.
    bool FindFulcrumPoints(Point3d (&fulcrum)[3], uint32_t* indices = nullptr) const;

    /// For the owner's use, such as the shift that it has applied to the points.
    Point3d extraPoint;

private:
    [[nodiscard]] int NearestIn(const Point3d& point, int first, int end) const;

    mutable BoundingBoxBase<double> m_box{Point3d(), Point3d()};
    mutable bool m_boxValid = false;
};

} // namespace ZanLib
