// Offsetting a polyline, and cutting it where it meets another or itself.

#include "GeomEnts/PolyArray.h"

#include <algorithm>
#include <numbers>

namespace ZanLib {
namespace {

constexpr double kPi = std::numbers::pi;

/// The longest mitre, in offset distances.
constexpr double kMitreLimit = 25;

/// The shift that moves vertex `i` one unit away from both its segments. A ring comes without its closing repeat.
Point3d MitreAt(const PolyLine& points, uint32_t i, bool closed, bool left) {
    const uint32_t count = points.Amount();
    // Both angles are seen from the vertex. An open end has only one neighbour, so the missing one
    // is placed straight opposite, which makes the shift there perpendicular to the segment.
    double toPrevious = Point3d::DirectionAngle2D(points[i], points[(i + count - 1) % count]);
    double toNext = Point3d::DirectionAngle2D(points[i], points[(i + 1) % count]);
    if (!closed && i == 0)
        toPrevious = toNext - kPi;
    else if (!closed && i + 1 == count)
        toNext = toPrevious + kPi;

    // Sweeping counter-clockwise from the previous point to the next covers the right-hand side of
    // the path. For a path going east and then north the angles are 180 and 90 degrees, the sweep
    // is 270 and its half 135. The heading becomes 315 degrees and the length 1 / sin 135 = 1.414,
    // which is the shift (1, -1).
    const double halfOpening = (toNext - toPrevious + (toNext < toPrevious ? 2 * kPi : 0)) / 2;
    const double heading = toPrevious + halfOpening + (left ? kPi : 0);
    // The lower bound on the sine caps the shift at `kMitreLimit` and prevents a division by zero
    // at a spike.
    const double length = 1 / std::max(std::fabs(std::sin(halfOpening)), 1 / kMitreLimit);
    return Point3d(std::cos(heading), std::sin(heading)) * length;
}

/// Whether the points lie on opposite sides of `line`.
bool Separates(const Line& line, const Point3d& a, const Point3d& b) {
    return line.Side(a, true) * line.Side(b, true) < 0;
}

} // namespace

PolyArray PolyLine::Offset(double distance, bool splitLoops, bool dropDuplicates) const {
    const bool closed = IsClosed();
    // The outside of a clockwise ring is on its left, that of a counter-clockwise one on its
    // right. A negative distance swaps the side, so only its absolute value is used below.
    const bool left = (closed && IsClockwise()) != (distance < 0);
    PolyLine corners = *this;
    if (dropDuplicates)
        corners.RemoveNear2DDuplicates(kRepeatTolerance);
    // With the closing repeat in place, the first vertex would have itself as its previous
    // neighbour.
    if (closed)
        corners.Pop();

    PolyLine parallel;
    for (uint32_t i = 0; i < corners.Amount(); ++i)
        parallel.Append(corners[i] + MitreAt(corners, i, closed, left) * std::fabs(distance));
    if (closed && !parallel.IsEmpty())
        parallel.Append(parallel.First());

    PolyArray result;
    if (!splitLoops) {
        result.Add(std::move(parallel));
        return result;
    }
    const PolyArray loops = parallel.SplitIntoSimpleLoops();
    // A closed polyline keeps the loops that run in its own sense. An open one keeps clockwise
    // loops when shifted to the right and counter-clockwise ones when shifted to the left. The
    // open rest, or a loop that is the only piece, stays regardless.
    const bool keptSense = closed ? IsClockwise() : !left;
    for (PolyLine* loop : loops)
        if (loops.Amount() == 1 || !loop->IsClosed() || loop->IsClockwise() == keptSense)
            result.Add(std::move(*loop));
    return result;
}

Point3dArray PolyLine::IntersectionsWithLine(const Line& line, Array<int>* segments, bool touching, ZMode mode) const {
    Point3dArray points;
    Contact previous = Contact::None;
    for (uint32_t i = 0; i + 1 < Amount(); ++i) {
        Point3d point;
        Contact contact = line.Meet2D({data[i], data[i + 1]}, point, mode);
        // A line through a vertex only touches the two segments that meet there. It crosses if
        // their far ends lie on opposite sides: the chain (0, -1), (0, 0), (0, 1) crosses the x
        // axis once, at its middle point. `previous` being a touch ensures that `data[i - 1]`
        // exists.
        if (contact == Contact::Touching && previous == Contact::Touching && Separates(line, data[i - 1], data[i + 1]))
            contact = Contact::Crossing;
        if (contact == Contact::Crossing || (touching && contact == Contact::Touching)) {
            points.Append(point);
            if (segments)
                segments->Append(int(i));
        }
        previous = contact;
    }
    // Sorting or dropping points would break their pairing with the entries of `segments`, so this
    // is done only without that list.
    if (!segments) {
        DoSort(points, SortMode::Unique, ComparePoint2D);
        points.sorted = true;
    }
    return points;
}

PolyLine PolyLine::IntersectionsWithPolyLine(const PolyLine& other, Array<int>* segments) const {
    PolyLine points;
    // Within one segment the points may come in order of x and y instead of along it. The joint
    // mode reverses such a run when its last point is the shared one.
    for (const Line& segment : other.GetLines())
        points.Append(PolyLine(IntersectionsWithLine(segment, segments)), JointMode::DropOrReverse);
    return points;
}

PolyLine PolyLine::InsertIntersectionVertices(const PolyLine& other, Array<int>* indices, bool touching,
                                              ZMode mode) const {
    PolyLine result;
    bool gained = false;
    // Gives the place of `point`, or of the vertex that stands for it.
    const auto keep = [&result](const Point3d& point) {
        if (result.IsEmpty() || !IsSamePoint2D(point, result.Last()))
            result.Append(point);
        return int(result.Amount()) - 1;
    };
    for (const Line& segment : GetLines()) {
        keep(segment.GetStart());
        Point3dArray crossings = other.IntersectionsWithLine(segment, nullptr, touching, mode);
        // A segment from (10, 0) to (0, 0) crossed at x = 3 and x = 7 gets them in that order, but
        // the new vertices must follow its direction: 7, then 3.
        crossings.SortByDistanceFrom(segment.GetStart());
        for (const Point3d& crossing : crossings) {
            if (IsSamePoint(crossing, segment.GetStart()) || IsSamePoint(crossing, segment.GetEnd()))
                continue;
            gained = true;
            const int place = keep(crossing);
            if (indices)
                indices->Append(place);
        }
    }
    // This also covers an empty polyline, for which `Last` below would have no point to give.
    if (!gained)
        return *this;
    keep(Last());
    return result;
}

PolyArray PolyLine::SplitAtIntersections(const PolyLine& other, bool dropCrossings) const {
    Array<int> cuts{0};
    const PolyLine whole = InsertIntersectionVertices(other, &cuts, true);
    PolyArray pieces;
    if (whole.Amount() < 2) {
        pieces.Add(whole);
        return pieces;
    }

    const int last = int(whole.Amount()) - 1;
    cuts.Append(last);
    for (uint32_t k = 0; k + 1 < cuts.Amount(); ++k) {
        // With five points and a cut at index 2, the pieces are 0 to 2 and 2 to 4, or 0 to 1 and 3
        // to 4 when crossings are dropped. The ends of the chain itself are not crossings and
        // stay.
        const int from = cuts[k] + (dropCrossings && cuts[k] != 0);
        const int to = cuts[k + 1] - (dropCrossings && cuts[k + 1] != last);
        if (!dropCrossings && IsSamePoint(whole[from], whole[to]))
            cuts.RemoveAt(int(k) + 1);
        else if (from < to)
            pieces.Add(PolyLine(whole.GetRange(from, to)));
    }
    return pieces;
}

PolyArray PolyLine::SplitAtSelfTouching() {
    PolyArray pieces;
    for (int i = 0; i + 1 < int(Amount()); ++i) {
        // `j` stops short of the last point, so the closing repeat of a ring is not taken for a
        // loop. This also ends the recursion on a loop cut out below.
        for (int j = i + 1; j + 1 < int(Amount()); ++j) {
            if (!IsSamePoint2D(data[i], data[j]))
                continue;
            pieces.InsertCopies(PolyLine(GetRange(i, j)).SplitAtSelfTouching());
            // In P, A, B, P, C the loop P, A, B, P is cut out and P, C remains. The second P moves
            // to place `i`, and the search goes on from there for further loops through it.
            RemoveAt(i, j - i);
            j = i;
        }
    }
    if (!IsEmpty()) {
        pieces.Add(PolyLine());
        *pieces.Last() = *this; // Unlike a copy, an assignment takes the box and the extra point along.
    }
    return pieces;
}

PolyArray PolyLine::SplitIntoSimpleLoops() const {
    PolyLine whole = InsertIntersectionVertices(*this);
    // Neighbouring duplicates would otherwise come out as loops of two equal points.
    whole.RemoveNear2DDuplicates(kRepeatTolerance);
    return whole.SplitAtSelfTouching();
}

} // namespace ZanLib
