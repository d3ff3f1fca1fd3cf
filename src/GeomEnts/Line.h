#pragma once

#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Contact.h"
#include "GeomEnts/Point3d.h"

namespace ZanLib {

/// A segment in space with one flag; plain data. Results behind pointers are optional.
class Line {
public:
    /// All zero, the flag too.
    constexpr Line() = default;

    /// `ordered` puts the end first that has the smaller x, then y, then z.
    constexpr Line(const Point3d& start, const Point3d& end, bool ordered = false)
        : m_start(start), m_end(end), m_flag(true) {
        if (ordered && !(start.x != end.x ? start.x < end.x : start.y != end.y ? start.y < end.y : start.z < end.z))
            Reverse();
    }

    /// `ordered` keeps the ends when x rises, or when y rises while x falls by less than `kTolerance`.
    Line(double x1, double y1, double z1, double x2, double y2, double z2, bool ordered = false);

    constexpr bool operator==(const Line&) const = default;

    [[nodiscard]] constexpr const Point3d& GetStart() const { return m_start; }
    [[nodiscard]] constexpr const Point3d& GetEnd() const { return m_end; }
    constexpr void SetStart(const Point3d& start) { m_start = start; }
    constexpr void SetEnd(const Point3d& end) { m_end = end; }

    /// Set in every line made from points. `Surface::Intersect` clears it in the connections across a gap.
    [[nodiscard]] constexpr bool GetFlag() const { return m_flag; }
    constexpr void SetFlag(bool flag) { m_flag = flag; }

    /// From start to end; not normalised.
    [[nodiscard]] constexpr Point3d Direction() const { return m_end - m_start; }
    [[nodiscard]] double Length() const { return Direction().Length(); }
    [[nodiscard]] double Length2D() const { return Direction().Length2D(); }
    [[nodiscard]] constexpr Point3d Midpoint() const { return (m_start + m_end) / 2; }
    [[nodiscard]] constexpr Point3d Midpoint2D() const { return {Midpoint().x, Midpoint().y}; }
    [[nodiscard]] constexpr BoundingBox GetBoundingBox() const { return BoundingBox::FromPoints({m_start, m_end}); }

    /// The point at the fraction `t` of the way, which stops at the ends.
    [[nodiscard]] constexpr Point3d PointAt(double t) const {
        return t < 0 ? m_start : t > 1 ? m_end : m_start + Direction() * t;
    }

    /// The point of the carrier at height `z`: `Touching` at an end, `Crossing` between the ends.
    /// A level line crosses only its very own height, at its start.
    Contact PointAtZ(double z, Point3d& point) const;

    /// The height of the line as far from its start, in plan, as `point` is.
    [[nodiscard]] double HeightAt(const Point3d& point) const;

    constexpr void Reverse() {
        const Point3d start = m_start;
        m_start = m_end;
        m_end = start;
    }

    /// Turns both ends about an axis through the origin.
    void Rotate(const Point3d& axis, double angle);

    /// Whether `point` lies strictly to the left, in plan.
    [[nodiscard]] bool IsLeft(const Point3d& point) const;

    /// `kLeftSide` or `kRightSide`; when `tolerant`, 0 for a cross product below `kSideTolerance`.
    [[nodiscard]] int Side(const Point3d& point, bool tolerant) const;

    /// The distance in plan to the carrier. `along` is the signed distance of the foot from the start.
    double Distance2D(const Point3d& point, double* along = nullptr) const;

    /// The distance in plan to the segment. `t` is the foot's fraction of the way and may lie outside 0 to 1.
    double DistanceToSegment2D(const Point3d& point, int* side = nullptr, double* t = nullptr) const;

    /// Drops a perpendicular in plan; true when it lands strictly between the ends. `along` has no sign, and `foot`
    /// lies that far ahead of the start even when `t` is negative.
    bool Project(const Point3d& point, Point3d* foot, double* perpendicular = nullptr, double* along = nullptr,
                 double* t = nullptr) const;

    /// The point of the carrier that is nearest to `point` in plan.
    [[nodiscard]] Point3d ClosestPoint(const Point3d& point) const;

    /// The point of the segment that is nearest in space. False when the foot lay beyond an end, which stands in.
    bool ClosestPointOnSegment(const Point3d& point, Point3d& closest, double* distance = nullptr) const;

    /// The shortest distance between two segments in space, and the points that it lies between.
    double SegmentDistance3D(const Line& other, Point3d* onThis = nullptr, Point3d* onOther = nullptr) const;

    /// Whether `point` lies within `tolerance` of the segment in plan. Beyond the ends of a segment shorter than 1 the
    /// tolerance shrinks with its length.
    [[nodiscard]] bool IsPointNear2D(const Point3d& point, double tolerance) const;

    /// Where two segments meet in plan; sets x and y of `point`. Only with `touch` do an end on the other segment and
    /// a collinear overlap give `Touching`. Beware: a segment along y also "touches" one that merely ends on its
    /// carrier, at a smaller y. `Meet2D` does not.
    Contact Intersect2D(const Line& other, Point3d& point, bool touch = false) const;

    /// `Intersect2D`, and a height for `point`.
    Contact Intersect2DWithZ(const Line& other, Point3d& point, ZMode mode, bool touch = false) const;

    /// `Intersect2DWithZ` with touches, as far as they lie on both segments.
    Contact Meet2D(const Line& other, Point3d& point, ZMode mode = ZMode::First) const;

    /// False when both ends lie below the box, or both above it.
    [[nodiscard]] constexpr bool OverlapsBoxZ(const BoundingBox& box) const {
        return !(m_start.z < box.minZ && m_end.z < box.minZ) && !(m_start.z > box.maxZ && m_end.z > box.maxZ);
    }

    /// Whether the segment meets the box in plan.
    [[nodiscard]] bool IntersectsBox2D(const BoundingBox& box) const;

    /// Both tests above: true for every segment that meets the box, and for some that pass over or under it.
    [[nodiscard]] bool IntersectsBox(const BoundingBox& box) const { return OverlapsBoxZ(box) && IntersectsBox2D(box); }

private:
    Point3d m_start;
    Point3d m_end;
    bool m_flag = false;
};

/// Orders lines by start x, end x, start y and end y, each within `kTolerance`.
int CompareLines2D(const Line& a, const Line& b);

/// `CompareLines2D`, then start z and end z.
int CompareLines3D(const Line& a, const Line& b);

} // namespace ZanLib
