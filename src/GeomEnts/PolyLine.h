#pragma once

#include "GeomEnts/Line.h"
#include "GeomEnts/Point3dArray.h"

namespace ZanLib {

class PolyArray;
class Surface;

/// How a polygon A lies to a polygon B.
enum class PolygonRelation {
    Apart = 0, ///< Also when B lies strictly inside A.
    Inside = 1,
    Same = 2,
    Overlapping = 3,
    Touching = 4, ///< From outside, or with B inside A.
    InsideTouching = 5,
};

/// How the segments of one polyline join the end of another.
enum class JointMode {
    Keep = 0,          ///< As they stand.
    Drop = 1,          ///< A shared point occurs once.
    DropOrReverse = 2, ///< Likewise, and they run backwards when it is their last point that is shared.
};

/// A chain of points, closed when the last repeats the first. The tests work in plan and carry z along; **only a closed
/// polyline contains anything**. The constructions are quadratic: they suit a footprint or a route, not a terrain.
/// Results behind pointers are optional.
class PolyLine : public Point3dArray {
public:
    PolyLine() : PolyLine(20) {}
    explicit PolyLine(uint32_t step) : Point3dArray(step) {}
    PolyLine(std::initializer_list<Point3d> points) : Point3dArray(points) {}
    explicit PolyLine(Array<Point3d> points) : Point3dArray(std::move(points)) {}

    [[nodiscard]] bool IsClosed() const { return Amount() >= 2 && IsSamePoint(Last(), First()); }

    /// Appends the first point unless the last is the same.
    virtual void Close();

    /// Whether `point` is the last point; `remove` then takes it off.
    virtual bool TrimEnd(const Point3d& point, bool remove);

    /// From point `i` to the next, round the end when closed. The default line for a bad index.
    [[nodiscard]] Line GetSegment(int i) const;
    [[nodiscard]] Array<Line> GetLines() const;

    using Point3dArray::Append;
    void Append(PolyLine other, JointMode mode);

    /// One polyline of two that share an end: `b`, running towards that end, then `a`. Otherwise `a`, then `b`.
    [[nodiscard]] static PolyLine Join(const PolyLine& a, const PolyLine& b);
    [[nodiscard]] PolyLine Reversed() const;

    /// +1 when the points enclose an area clockwise, -1 counter-clockwise. Without an area, the opposite signs for the
    /// first real turn of the chain, entered from `reference`; 0 when there is none.
    [[nodiscard]] int Orientation(const Point3d& reference) const;

    // Places along the chain. Distances are in space, and stop at the ends. A positive `offset` moves the result to the
    // right of the direction of travel; `t` is the fraction of the way along `segment`.

    Point3d PointAtFraction(double fraction, int* segment = nullptr, double* t = nullptr, double offset = 0) const;
    Point3d PointAtDistance(double distance, int* segment = nullptr, double* t = nullptr, double offset = 0) const;
    [[nodiscard]] Point3d DirectionAtDistance(double distance) const;
    /// Level, and to the right.
    [[nodiscard]] Point3d PerpendicularAtDistance(double distance) const;

    /// The index of the segment nearest in plan. `along` is the foot's distance from the start, and may pass the ends.
    int FindNearestPoint(const Point3d& point, double* distance, int* side = nullptr, double* along = nullptr) const;

    // Tests

    /// `useBox` first rejects by the cached box, if that is valid. Only with `boundary` is there an `OnBoundary`.
    [[nodiscard]] Containment ContainsPoint(const Point3d& point, bool useBox = false, bool boundary = false) const;
    [[nodiscard]] Containment ContainsMidpoint(const Point3d& a, const Point3d& b) const;
    [[nodiscard]] Containment ContainsSegmentMidpoint(const Line& line) const;

    /// The first crossing with `line`, or else the last touch. The height is that of `line`, or with `swap` of this
    /// polyline. The search begins at `*segment`, which receives the segment found.
    Contact IntersectLine(const Line& line, Point3d& point, bool swap = false, int* segment = nullptr) const;
    [[nodiscard]] Contact IntersectsLine(const Line& line) const;

    /// Where `box` lies with respect to this polygon.
    [[nodiscard]] Containment ClassifyBox2D(const BoundingBox& box) const;
    [[nodiscard]] bool IntersectsBox2D(const BoundingBox& box) const;

    /// This polygon is A, `other` is B.
    [[nodiscard]] PolygonRelation Relation(const PolyLine& other) const;

    /// Whether `other` really passes from one side of this polyline to the other, also along a shared stretch.
    [[nodiscard]] Contact Crosses(const PolyLine& other) const;

    /// The side of the corner at vertex `i` on which `reference` lies; 0 at an open end or on the polyline.
    [[nodiscard]] int SideOfPointAtVertex(int i, const Point3d& reference, bool spikePass = false) const;

    /// Whether vertex `i` is convex against the `diagonal` between its neighbours, in a ring whose `sense` is +1 for
    /// counter-clockwise and -1 for clockwise.
    [[nodiscard]] bool IsConvexAt(int sense, const Line& diagonal, int i) const;

    // Constructions. `ZMode::First` takes the height from the line, or from the polyline that gains the vertices.

    /// The mitred parallel: to the right of an open polyline and outside a closed one when `distance` is positive.
    /// `splitLoops` splits it where it crosses itself and drops the loops that turned inside out.
    [[nodiscard]] PolyArray Offset(double distance, bool splitLoops, bool dropDuplicates) const;

    /// In order of x and y without duplicates; in the order of the segments when `segments` is to receive those.
    [[nodiscard]] Point3dArray IntersectionsWithLine(const Line& line, Array<int>* segments = nullptr,
                                                     bool touching = false, ZMode mode = ZMode::First) const;

    /// The crossings of the segments of `other`, one after another, with this polyline.
    [[nodiscard]] PolyLine IntersectionsWithPolyLine(const PolyLine& other, Array<int>* segments = nullptr) const;

    /// This polyline with a vertex at each crossing. `indices` receives their places.
    [[nodiscard]] PolyLine InsertIntersectionVertices(const PolyLine& other, Array<int>* indices = nullptr,
                                                      bool touching = false, ZMode mode = ZMode::First) const;

    /// The pieces between the places where `other` crosses or touches, with or without those places.
    [[nodiscard]] PolyArray SplitAtIntersections(const PolyLine& other, bool dropCrossings) const;

    /// The loops between repeated vertices, then the rest. **Cuts the loops out of this polyline.**
    [[nodiscard]] PolyArray SplitAtSelfTouching();

    /// The loops between the places where this polyline crosses itself, then the rest.
    [[nodiscard]] PolyArray SplitIntoSimpleLoops() const;

    /// Three points for each triangle. Only a convex polygon may be left open.
    [[nodiscard]] Point3dArray TriangulateEars() const;

    // These two are defined with `Surface`. They take an open polyline as a ring too, and leave part of a polygon that
    // crosses itself uncovered.

    [[nodiscard]] Surface TriangulateToSurface() const;

    /// No triangle crosses one of `holes`. They act as break lines: the inside of a closed one is covered too.
    [[nodiscard]] Surface TriangulateWithHoles(const Array<PolyLine>& holes) const;

    /// For the owner's use.
    int32_t tag = 0;
};

/// `PolyLine::ContainsPoint` for any points whose last repeats the first.
[[nodiscard]] Containment RingContains(std::span<const Point3d> ring, const Point3d& point, bool boundary);

/// Orders polylines by the smallest x of their boxes, within `kTolerance`.
int CompareByBoxMinX(const PolyLine& a, const PolyLine& b);

} // namespace ZanLib
