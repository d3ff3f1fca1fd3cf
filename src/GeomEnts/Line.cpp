/*
 * Measures how points, boxes and other segments lie to a segment, in plan or in space, and orders
 * segments for sorting. The measures in plan rest on two helpers: `CrossTo` gives side and
 * distance, `FootFraction` the position along the line. `FootFraction` divides by the squared
 * length in plan, so its callers first deal with segments too short to have a direction.
 */
#include "GeomEnts/Line.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// A segment shorter than this in plan has no direction.
constexpr double kNoLength = 1e-8;

/// Positive when `point` lies to the left.
double CrossTo(const Line& line, const Point3d& point) {
    // The size is the length in plan times the distance from the carrier. For a line from (0, 0)
    // to (10, 0) and the point (3, 2) it is 20, and 20 / 10 gives the distance 2.
    return CrossProduct2D(line.Direction(), point - line.GetStart());
}

/// The fraction of the way at which the foot of `point` lies, in plan. The line must have a length there.
double FootFraction(const Line& line, const Point3d& point) {
    const Point3d d = line.Direction();
    const Point3d toPoint = point - line.GetStart();
    // For the same line and point this is 30 / 100 = 0.3.
    return (d.x * toPoint.x + d.y * toPoint.y) / (d.x * d.x + d.y * d.y);
}

template <class T>
void Store(T* result, const T& value) {
    if (result)
        *result = value;
}

int CompareOnAxis(const Line& a, const Line& b, int axis) {
    // The starts decide before the ends. The negated test lets a difference that is not a number
    // count as unequal instead of passing for a match.
    for (const double difference : {a.GetStart()[axis] - b.GetStart()[axis], a.GetEnd()[axis] - b.GetEnd()[axis]})
        if (!(std::fabs(difference) < kTolerance))
            return difference < 0 ? -1 : 1;
    return 0;
}

/// A parameter along a segment, kept as a quotient until it is known to lie between 0 and 1.
struct Quotient {
    static constexpr double kNegligible = 1e-7;

    double numerator;
    double denominator;

    [[nodiscard]] double Clamped() const {
        // Divides only when the numerator is positive and below the denominator, so a denominator
        // of 0 does no harm.
        return numerator < kNegligible ? 0 : numerator >= denominator ? 1 : numerator / denominator;
    }
};

} // namespace

Line::Line(double x1, double y1, double z1, double x2, double y2, double z2, bool ordered)
    : Line({x1, y1, z1}, {x2, y2, z2}) {
    if (ordered && !(x2 > x1) && (std::fabs(x1 - x2) >= kTolerance || !(y2 > y1)))
        Reverse();
}

Contact Line::PointAtZ(double z, Point3d& point) const {
    // A level line would make the division below one by zero.
    if (m_start.z == m_end.z) {
        if (z != m_start.z)
            return Contact::None;
        point = m_start;
        return Contact::Crossing;
    }
    const double t = (z - m_start.z) / Direction().z;
    point = m_start + Direction() * t;
    // Sets the height exactly, free of the rounding in the sum. For a sloping line `point` is
    // written even when the result is `None`.
    point.z = z;
    // The tolerance applies to the fraction, not to a distance, and also accepts points slightly
    // beyond the ends.
    if (std::fabs(t) < kTolerance || std::fabs(t - 1) < kTolerance)
        return Contact::Touching;
    return t > 0 && t < 1 ? Contact::Crossing : Contact::None;
}

double Line::HeightAt(const Point3d& point) const {
    const double length = Length2D();
    // Distance has no sign, so a point behind the start gets the same height as one equally far
    // ahead. On a line that rises 10 over a length of 20, a point 5 away lies 2.5 above the start.
    return length == 0 ? m_start.z : m_start.z + Direction().z * ZanLib::Distance2D(m_start, point) / length;
}

void Line::Rotate(const Point3d& axis, double angle) {
    Point3d::RotateAroundAxis(m_start, axis, angle);
    Point3d::RotateAroundAxis(m_end, axis, angle);
}

bool Line::IsLeft(const Point3d& point) const {
    return Direction().y * (m_end.x - point.x) > Direction().x * (m_end.y - point.y);
}

int Line::Side(const Point3d& point, bool tolerant) const {
    const double cross = CrossTo(*this, point);
    if (tolerant && std::fabs(cross) < kSideTolerance)
        return 0;
    // Without tolerance, a point exactly on the line counts as right.
    return cross > 0 ? kLeftSide : kRightSide;
}

double Line::Distance2D(const Point3d& point, double* along) const {
    const double length = Length2D();
    const bool isPoint = length < kTolerance;
    Store(along, isPoint ? 0 : FootFraction(*this, point) * length);
    return isPoint ? ZanLib::Distance2D(m_start, point) : std::fabs(CrossTo(*this, point)) / length;
}

double Line::DistanceToSegment2D(const Point3d& point, int* side, double* t) const {
    const double length = Length2D();
    const bool isPoint = length < kNoLength;
    const double cross = CrossTo(*this, point);
    const double fraction = isPoint ? 0 : FootFraction(*this, point);
    // A segment without direction reports the right side for every point.
    Store(side, isPoint || cross < 0 ? kRightSide : cross > 0 ? kLeftSide : 0);
    Store(t, fraction);
    // `PointAt` stops at the ends, so this is the distance to the nearer end, or to the start when
    // the segment has no direction.
    if (isPoint || fraction < 0 || fraction > 1)
        return ZanLib::Distance2D(PointAt(fraction), point);
    return std::fabs(cross) / length;
}

bool Line::Project(const Point3d& point, Point3d* foot, double* perpendicular, double* along, double* t) const {
    const double length = Length2D();
    const bool isPoint = length < kNoLength;
    const double fraction = isPoint ? 0 : FootFraction(*this, point);
    Store(perpendicular, isPoint ? Distance(point, m_start) : std::fabs(CrossTo(*this, point)) / length);
    Store(along, isPoint ? Distance(point, m_start) : std::fabs(fraction) * length);
    Store(t, fraction);
    // Written last, after every use of `point`, so both may be the same object.
    Store(foot, m_start + Direction() * std::fabs(fraction));
    return isPoint || (fraction > 0 && fraction < 1);
}

Point3d Line::ClosestPoint(const Point3d& point) const {
    // The fraction comes from the plan but is applied to the direction in space, so the result
    // follows the slope of the line.
    return Length2D() < kTolerance ? m_start : m_start + Direction() * FootFraction(*this, point);
}

bool Line::ClosestPointOnSegment(const Point3d& point, Point3d& closest, double* distance) const {
    const double squaredLength = Direction().SquaredLength();
    const double t = squaredLength == 0 ? 0 : DotProduct(point - m_start, Direction()) / squaredLength;
    // The distance is taken before `closest` is written, in case the caller passes one object for
    // both points.
    Store(distance, Distance(point, PointAt(t)));
    closest = PointAt(t);
    return t >= 0 && t <= 1;
}

double Line::SegmentDistance3D(const Line& other, Point3d* onThis, Point3d* onOther) const {
    const Point3d u = Direction();
    const Point3d v = other.Direction();
    const Point3d w = m_start - other.m_start;
    const double uu = DotProduct(u, u), uv = DotProduct(u, v), vv = DotProduct(v, v);
    const double uw = DotProduct(u, w), vw = DotProduct(v, w);
    // Zero when the segments are parallel or one of them is a single point.
    const double determinant = uu * vv - uv * uv;

    Quotient s{uv * vw - vv * uw, determinant};
    Quotient t{uu * vw - uv * uw, determinant};
    // Parallel segments have no unique nearest pair, so this one is pinned at its start, as it is
    // when the foot falls before the start. The nearest place on the other segment is then worked
    // out for that end.
    if (determinant < Quotient::kNegligible || s.numerator < 0) {
        s = {0, 1};
        t = {vw, vv};
    } else if (s.numerator > s.denominator) {
        s = {1, 1};
        t = {vw + uv, vv};
    }
    // Where an end of the other segment is nearest, its foot on this one is found afresh.
    if (t.numerator <= 0)
        s = {-uw, uu};
    else if (t.numerator > t.denominator)
        s = {uv - uw, uu};

    // Clamping comes last. From (0, 0, 0)-(10, 0, 0) to (20, 5, 0)-(20, 15, 0), s is first pinned
    // to 1, which makes t -50 / 100; s is then found afresh as 200 / 100. Clamped to 1 and 0, they
    // give (10, 0, 0) and (20, 5, 0).
    const Point3d here = PointAt(s.Clamped());
    const Point3d there = other.PointAt(t.Clamped());
    Store(onThis, here);
    Store(onOther, there);
    return Distance(here, there);
}

bool Line::IsPointNear2D(const Point3d& point, double tolerance) const {
    const double squaredLength = SquaredDistance2D(m_start, m_end);
    // Such a short segment is judged by its start alone, which for a positive tolerance also keeps
    // zero lengths out of the divisions below.
    if (tolerance > squaredLength)
        return IsSamePoint2D(point, m_start, tolerance);

    const double limit = tolerance * tolerance;
    const double cross = CrossTo(*this, point);
    const double t = FootFraction(*this, point);
    if (t < 0 || t > 1) {
        // `beyond` and `aside` are fractions of the length: with length 10, a point 1 past the end
        // and 2 to the side gives 0.1 and 0.2. The second test below uses the real distance.
        const double beyond = t < 0 ? t : t - 1;
        const double aside = cross / squaredLength;
        if (beyond * beyond + aside * aside > limit || SquaredDistance2D(point, PointAt(t)) > limit)
            return false;
    }
    // The squared distance from the carrier, found without a square root.
    return limit > cross * cross / squaredLength;
}

bool Line::IntersectsBox2D(const BoundingBox& box) const {
    if (std::max(m_start.x, m_end.x) < box.minX || std::min(m_start.x, m_end.x) > box.maxX ||
        std::max(m_start.y, m_end.y) < box.minY || std::min(m_start.y, m_end.y) > box.maxY)
        return false;
    // What is left misses the box only if all four corners lie on one side of the carrier.
    const auto [least, most] = std::minmax({CrossTo(*this, box.GetCorner(0)), CrossTo(*this, box.GetCorner(1)),
                                            CrossTo(*this, box.GetCorner(2)), CrossTo(*this, box.GetCorner(3))});
    // Zero counts as meeting, so a line through just a corner passes. A segment of no length gives
    // 0 for all corners and is decided by the bounds above.
    return least <= 0 && most >= 0;
}

int CompareLines2D(const Line& a, const Line& b) {
    const int order = CompareOnAxis(a, b, 0);
    return order != 0 ? order : CompareOnAxis(a, b, 1);
}

int CompareLines3D(const Line& a, const Line& b) {
    // Height decides only between lines that agree in plan.
    const int order = CompareLines2D(a, b);
    return order != 0 ? order : CompareOnAxis(a, b, 2);
}

} // namespace ZanLib
