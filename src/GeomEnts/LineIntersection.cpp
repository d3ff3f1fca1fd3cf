// Where two segments meet in plan. Cutting, collision and traffic rely on each tolerance and tie-break here.
// "Vertical" means along y.

#include "GeomEnts/Line.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// An extent in x, or a difference of slopes, below this is none.
constexpr double kFlat = 1e-8;

bool Near(double a, double b, double tolerance = kTolerance) {
    return std::fabs(a - b) < tolerance;
}

/// Whether `point` lies within the segment's extent on one axis. An extent of nothing forgives rounding.
bool InRange(const Line& line, const Point3d& point, int axis) {
    constexpr double kRounding = 1e-10;
    const double value = point[axis], from = line.GetStart()[axis], to = line.GetEnd()[axis];
    return (value >= std::min(from, to) && value <= std::max(from, to)) ||
           (Near(value, from, kRounding) && Near(value, to, kRounding));
}

bool IsEndOf(const Line& line, const Point3d& point) {
    return IsSamePoint2D(point, line.GetStart()) || IsSamePoint2D(point, line.GetEnd());
}

double Slope(const Line& line) {
    return line.Direction().y / line.Direction().x;
}

double YAt(const Line& line, double x) {
    return line.GetStart().y + (x - line.GetStart().x) * Slope(line);
}

/// Follows the ray from `top` towards smaller y until it meets `line`. `Touching` means that `top` lies on it.
Contact DropOnto(const Line& line, const Point3d& top, Point3d& point, bool touch) {
    point = top;
    if (touch && IsEndOf(line, top))
        return Contact::Touching;
    // A line along y has no slope to work with. It can hold `top`, but the ray does not cross it.
    if (Near(line.GetStart().x, line.GetEnd().x))
        return touch && Near(line.GetStart().x, top.x) && InRange(line, top, 1) ? Contact::Touching : Contact::None;

    point.y = YAt(line, top.x);
    if (!InRange(line, top, 0))
        return Contact::None;
    if (touch && Near(point.y, top.y))
        return Contact::Touching;
    return top.y > point.y ? Contact::Crossing : Contact::None;
}

Contact MeetVertical(const Line& vertical, const Line& other, Point3d& point, bool touch, bool topTouches) {
    const auto [bottom, top] = std::minmax(vertical.GetStart().y, vertical.GetEnd().y);
    // The ray has no lower end, so a hit may lie below `bottom` and is checked against it
    // afterwards. When `topTouches` is set and `touch` is not, a top that lies on `other` ends as
    // None.
    const Contact below = DropOnto(other, {vertical.GetStart().x, top}, point, topTouches);
    if (touch && below == Contact::Touching)
        return point.y > bottom || Near(point.y, bottom) ? Contact::Touching : Contact::None;
    if (below != Contact::Crossing)
        return Contact::None;
    if (touch && (Near(point.y, bottom) || Near(point.y, top) || IsEndOf(other, point)))
        return Contact::Touching;
    return point.y > bottom || Near(point.y, bottom, kFlat) ? Contact::Crossing : Contact::None;
}

bool FindEndOn(const Line& carrier, const Line& line, Point3d& point) {
    for (const Point3d& end : {line.GetStart(), line.GetEnd()}) {
        if (carrier.IsPointNear2D(end, kTolerance)) {
            point = end;
            return true;
        }
    }
    return false;
}

/// Gives where the overlap of two parallel segments begins.
bool FindOverlap(const Line& a, const Line& b, Point3d& point) {
    const auto [minA, maxA] = std::minmax(a.GetStart().x, a.GetEnd().x);
    const auto [minB, maxB] = std::minmax(b.GetStart().x, b.GetEnd().x);
    // Parallel lines share a carrier when they cut x = 0 at the same height. Extents that share
    // just one x still overlap.
    if (maxA < minB || maxB < minA || !Near(YAt(a, 0), YAt(b, 0)))
        return false;
    // Extents 0 to 5 and 3 to 9 give x = 3. That is the x of one of the four ends, so y is copied
    // from there instead of computed.
    point.x = std::max(minA, minB);
    for (const Point3d& end : {a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd()}) {
        if (Near(end.x, point.x, kFineTolerance)) {
            point.y = end.y;
            break;
        }
    }
    return true;
}

// The order of the cases matters. Lines along y go first because `Slope` divides by the extent in
// x, and parallel ones go before the formula because it divides by the difference of the slopes.
Contact Meet(const Line& a, const Line& b, Point3d& point, bool touch) {
    if (std::fabs(a.Direction().x) < kFlat)
        return MeetVertical(a, b, point, touch, touch);
    if (std::fabs(b.Direction().x) < kFlat)
        return MeetVertical(b, a, point, touch, true);
    // An end on the other line is settled here, so that the result is that very end and not a
    // rounded crossing.
    if (touch && (FindEndOn(a, b, point) || FindEndOn(b, a, point)))
        return Contact::Touching;
    if (Near(Slope(a), Slope(b), kFlat))
        return !FindOverlap(a, b, point) ? Contact::None : touch ? Contact::Touching : Contact::Crossing;

    const Point3d& startA = a.GetStart();
    const Point3d& startB = b.GetStart();
    // Sets the two line equations equal and solves for x. For (0, 0) to (4, 4) and (0, 4) to (4,
    // 0) the slopes are 1 and -1, so x = 0 + (0 + 0 - 4) / -2 = 2, and y = 2.
    point.x = startB.x + ((startB.x - startA.x) * Slope(a) + startA.y - startB.y) / (Slope(b) - Slope(a));
    point.y = YAt(b, point.x);
    const bool onBoth = InRange(a, point, 0) && InRange(b, point, 0) && InRange(a, point, 1) && InRange(b, point, 1);
    return onBoth ? Contact::Crossing : Contact::None;
}

} // namespace

Contact Line::Intersect2D(const Line& other, Point3d& point, bool touch) const {
    // Works on a copy so that the caller's z survives. The x and y are written even for None, so
    // the result decides whether they mean anything.
    Point3d found = point;
    const Contact contact = Meet(*this, other, found, touch);
    point = {found.x, found.y, point.z};
    return contact;
}

Contact Line::Intersect2DWithZ(const Line& other, Point3d& point, ZMode mode, bool touch) const {
    const Contact contact = Intersect2D(other, point, touch);
    switch (mode) {
    case ZMode::First: point.z = HeightAt(point); break;
    case ZMode::Second: point.z = other.HeightAt(point); break;
    case ZMode::Mean: point.z = (HeightAt(point) + other.HeightAt(point)) * 0.5; break;
    default: point.z = 0;
    }
    return contact;
}

Contact Line::Meet2D(const Line& other, Point3d& point, ZMode mode) const {
    for (int axis = 0; axis < 2; ++axis) {
        // The braces pick the `std::minmax` that returns values. Without them it would return
        // references to the temporaries that `operator[]` gives here.
        const auto [low, high] = std::minmax({m_start[axis], m_end[axis]});
        const auto [otherLow, otherHigh] = std::minmax({other.m_start[axis], other.m_end[axis]});
        if (high + kTolerance < otherLow || otherHigh + kTolerance < low)
            return Contact::None;
    }
    const Contact contact = Intersect2DWithZ(other, point, mode, true);
    // The ray in `MeetVertical` can report an end of the other line that lies below the vertical
    // one. A vertical from (0, 0) to (0, 10) and a line from (0, -3) to (5, 20) touch there at y =
    // -3; `bottom` is 0, so the result becomes None.
    const double bottom = std::max(std::min(m_start.y, m_end.y), std::min(other.m_start.y, other.m_end.y));
    return contact == Contact::Touching && point.y < bottom - kTolerance ? Contact::None : contact;
}

} // namespace ZanLib
