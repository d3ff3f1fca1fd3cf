#pragma once

#include "DataStruct/Array.h"
#include "GeomEnts/Triangle3d.h"

#include <memory>

namespace ZanLib {

class PolyLine;
class Surface;

/// The height that a split gives a new point.
enum class HeightMode {
    Own = 0,
    Plane = 1,      ///< On the triangle.
    Fixed = 2,      ///< The given value.
    AbovePlane = 3, ///< The given value above the triangle.
};

/// One triangle of a surface. It holds no coordinates, so each question takes the points that its indices refer to;
/// `Triangle3d` explains those that only pass it on.
class Triangle {
public:
    using Points = Array<Point3d>;

    /// Any negative neighbour means none; this is the usual one.
    static constexpr int32_t kNoNeighbour = -2;

    Triangle() = default;

    /// `value` becomes the attribute, and its low half the material.
    Triangle(uint32_t p0, uint32_t p1, uint32_t p2, int32_t n0, int32_t n1, int32_t n2, uint32_t value)
        : points{p0, p1, p2}, attribute(value), neighbours{n0, n1, n2}, material(uint16_t(value)) {}

    /// A piece of a split: the indices are stored in ascending order, which may flip the turning sense.
    Triangle(uint32_t i0, uint32_t i1, uint32_t i2, uint32_t value);

    bool operator==(const Triangle&) const = default;

    [[nodiscard]] Triangle3d Corners(const Points& surface) const {
        return {surface[points[0]], surface[points[1]], surface[points[2]]};
    }

    /// Kept from the first call until `DropBoundingBox`. A copy of the triangle takes it away.
    [[nodiscard]] BoundingBox GetBoundingBox(const Points& surface) const;
    void DropBoundingBox() { m_cache.box.reset(); }

    /// From the centroid along the normal, which is not normalised. `upward` turns one round that points down.
    [[nodiscard]] Line Normal(const Points& surface, bool upward = false) const;

    [[nodiscard]] Plane PlaneCoefficients(const Points& surface) const { return Corners(surface).PlaneCoefficients(); }
    [[nodiscard]] Point3d Centroid(const Points& surface) const { return Corners(surface).Centroid(); }
    [[nodiscard]] double SignedArea2D(const Points& surface) const { return Corners(surface).SignedArea2D(); }
    [[nodiscard]] double Area2D(const Points& surface) const { return Corners(surface).Area2D(); }
    [[nodiscard]] double Area3D(const Points& surface) const { return Corners(surface).Area3D(); }
    [[nodiscard]] bool IsDegenerate(const Points& surface) const { return Corners(surface).IsDegenerate(); }
    [[nodiscard]] double VolumeAbove(const Points& surface, double level) const {
        return Corners(surface).VolumeAbove(level);
    }
    Containment PointInTriangle2D(const Point3d& point, const Points& surface, bool tolerant = false,
                                  double* tolerance = nullptr) const {
        return Corners(surface).PointInTriangle2D(point, tolerant, tolerance);
    }
    [[nodiscard]] bool Contains3D(const Point3d& point, const Points& surface) const {
        return Corners(surface).Contains3D(point);
    }
    double InterpolateZ(const Point3d& point, const Points& surface, Containment* inside = nullptr,
                        bool clamp = false) const {
        return Corners(surface).InterpolateZ(point, inside, clamp);
    }
    [[nodiscard]] bool IntersectsBox2D(const BoundingBox& box, const Points& surface) const {
        return Corners(surface).IntersectsBox2D(box);
    }
    [[nodiscard]] bool IntersectsBox3D(const BoundingBox& box, const Points& surface) const {
        return Corners(surface).IntersectsBox3D(box);
    }
    [[nodiscard]] Contact ClassifyLine2D(const Line& line, const Points& surface) const {
        return Corners(surface).ClassifyLine2D(line);
    }
    bool IntersectSegment(const Point3d& origin, const Point3d& direction, Point3d& hit, const Points& surface,
                          bool unbounded = false) const {
        return Corners(surface).IntersectSegment(origin, direction, hit, unbounded);
    }
    bool IntersectLine(const Line& line, Point3d& hit, const Points& surface, bool unbounded = false) const {
        return IntersectSegment(line.GetStart(), line.Direction(), hit, surface, unbounded);
    }
    bool DrapeLine(const Line& line, Line& piece, const Points& surface) const {
        return Corners(surface).DrapeLine(line, piece);
    }
    static bool Intersect(const Triangle& t1, const Points& s1, const Triangle& t2, const Points& s2, Line& segment) {
        return t1.GetBoundingBox(s1).Intersects(t2.GetBoundingBox(s2)) &&
               t1.Corners(s1).Intersect(t2.Corners(s2), segment);
    }
    static double ShortestConnection(const Triangle& t1, const Points& s1, const Triangle& t2, const Points& s2,
                                     double startDistance, Line& connection) {
        return t1.Corners(s1).ShortestConnection(t2.Corners(s2), startDistance, connection);
    }

    /// `Crossing` when a segment crosses the triangle or lies in it, else `Touching` when one touches it.
    [[nodiscard]] Contact ClassifyPolyLine2D(const PolyLine& polyline, const Points& surface) const;

    /// Where the centroid lies; with `checkCrossing`, `OnBoundary` when the outline meets the triangle.
    [[nodiscard]] Containment ClassifyByPolygon(const PolyLine& polygon, const Points& surface,
                                                bool checkCrossing) const;

    // The splits are defined with `Surface`, to which they add points. They append the pieces to `pieces`, numbering
    // neighbours as they will be once `pieces` follows the surface's triangles. Pieces inherit only the attribute.
    // `keep` appends a copy of a triangle that is not split.

    /// Gives 3 for a point inside, 2 on an edge, and 1 when nothing was split.
    int SplitAtPoint(Array<Triangle>& pieces, Point3d point, Surface& surface, HeightMode mode, double height,
                     bool keep) const;

    /// Makes the segment from `a` to `b` an edge, as far as it runs over the triangle. Gives the number of pieces
    /// appended, including those that were split again and are inactive; 1 when the segment misses.
    /// `crossings`, if given, receives where the segment passes the edges, at height 0.
    int SplitBySegment(Array<Triangle>& pieces, Point3d a, Point3d b, Surface& surface, HeightMode mode, double height,
                       Array<Point3d>* crossings, bool keep) const;

    uint32_t points[3] = {}; ///< In turning order.
    uint32_t attribute = 0;  ///< The material; after `Surface::BuildFromSurfaces`, the owner's type and index.
    int32_t neighbours[3] = {kNoNeighbour, kNoNeighbour, kNoNeighbour}; ///< In no relation to the edges.
    uint16_t material = 0;
    uint16_t group = 0; ///< 0 is none.
    uint32_t info = 0;  ///< The index of the owner's information record.
    bool active = true; ///< Trees, merging and combining skip the others.

private:
    struct BoxCache {
        mutable std::unique_ptr<BoundingBox> box;

        BoxCache() = default;
        BoxCache(const BoxCache& source) : box(std::move(source.box)) {}
        BoxCache& operator=(const BoxCache& source) {
            box = std::move(source.box);
            return *this;
        }
        bool operator==(const BoxCache&) const { return true; }
    };

    BoxCache m_cache;
};

} // namespace ZanLib
