// A polyline as a chain: its segments, joints and the places along it.

#include "GeomEnts/PolyLine.h"

#include "GeomEnts/Triangle3d.h"

#include <algorithm>
#include <limits>

namespace ZanLib {
namespace {

Point3d RightOf(const Line& segment) {
    // Travel towards +y, direction (0, 1), gives (1, 0). The height is dropped, so the result is
    // level.
    const Point3d direction = segment.Direction().Normalized();
    return {direction.y, -direction.x};
}

struct Station {
    int segment;
    double t;
};

/// Where `distance` falls on a chain of at least two points.
Station StationAt(const PolyLine& chain, double distance) {
    // With segments of 10 and 20, a distance of 15 passes the first and ends in the second:
    // `walked` is 30 and t is 1 - 15 / 20 = 0.25. A distance of exactly 10 gives t = 0 on the
    // second segment, because the comparison is strict. The last segment takes whatever remains,
    // and one without length gives t = 1 instead of a division by zero.
    double walked = 0;
    for (uint32_t i = 0;; ++i) {
        const double length = Distance(chain[i], chain[i + 1]);
        walked += length;
        if (walked > distance || i + 2 == chain.Amount())
            return {int(i), length == 0 ? 1 : 1 - (walked - distance) / length};
    }
}

} // namespace

void PolyLine::Close() {
    // A single point is its own first and last, so nothing is added to it. The appended point lies
    // within the present extents, so a valid box stays right.
    if (!IsEmpty() && !IsSamePoint(First(), Last()))
        Append(First());
}

bool PolyLine::TrimEnd(const Point3d& point, bool remove) {
    if (IsEmpty() || !IsSamePoint(point, Last()))
        return false;
    if (remove)
        Pop();
    return true;
}

Line PolyLine::GetSegment(int i) const {
    const int count = int(Amount());
    if (i < 0 || i >= count || (i == count - 1 && !IsClosed()))
        return {};
    // In a closed polyline the last index leads from the closing repeat to the first point, a
    // segment without real length. The closing edge itself is the one before it: index 3 for a
    // square stored as five points.
    return {data[i], data[(i + 1) % count]};
}

Array<Line> PolyLine::GetLines() const {
    Array<Line> lines(Amount());
    for (uint32_t i = 1; i < Amount(); ++i)
        lines.Append({data[i - 1], data[i]});
    return lines;
}

// `other` is a copy, so it can be reversed without touching the caller's polyline. A shared point
// is taken off this end and comes back as part of `other`.
void PolyLine::Append(PolyLine other, JointMode mode) {
    if (mode != JointMode::Keep && !other.IsEmpty()) {
        TrimEnd(other.First(), true);
        if (!TrimEnd(other.First(), true) && mode == JointMode::DropOrReverse && TrimEnd(other.Last(), true))
            other.Reverse();
    }
    InsertArray(other);
}

PolyLine PolyLine::Join(const PolyLine& a, const PolyLine& b) {
    PolyLine joined;
    // The four calls below try each pairing of ends, and the first that fits wins. For a = P, Q
    // and b = Q, R the second fits: b reversed is R, Q, a reversed is Q, P, and the result is R,
    // Q, P.
    const auto joinAt = [&](const PolyLine& head, const PolyLine& tail) {
        if (!IsSamePoint(head.Last(), tail.First()))
            return false;
        joined.InsertArray(head);
        joined.AppendBlock(tail.data + 1, int(tail.Amount()) - 1);
        return true;
    };
    const bool share =
        !a.IsEmpty() && !b.IsEmpty() &&
        (joinAt(b.Reversed(), a) || joinAt(b.Reversed(), a.Reversed()) || joinAt(b, a.Reversed()) || joinAt(b, a));
    if (!share) {
        joined.InsertArray(a);
        joined.InsertArray(b);
    }
    return joined;
}

PolyLine PolyLine::Reversed() const {
    PolyLine reversed{Array<Point3d>(Span())};
    reversed.Reverse();
    return reversed;
}

int PolyLine::Orientation(const Point3d& reference) const {
    if (Area2D() >= kTolerance)
        return IsClockwise() ? 1 : -1;
    for (uint32_t i = 1; i < Amount(); ++i) {
        // The triangle spans two successive segments, and the first one uses `reference` as the
        // point before the chain. Straight stretches have no area and are passed over.
        const double area = Triangle3d{i == 1 ? reference : data[i - 2], data[i - 1], data[i]}.SignedArea2D();
        if (std::fabs(area) >= kTolerance)
            return area < 0 ? -1 : 1;
    }
    return 0;
}

Point3d PolyLine::PointAtFraction(double fraction, int* segment, double* t, double offset) const {
    const Station station = Amount() < 2 ? Station{} : StationAt(*this, Length3D() * std::clamp(fraction, 0.0, 1.0));
    if (segment)
        *segment = station.segment;
    if (t)
        *t = station.t;
    // Without a segment there is no direction of travel, so the offset goes along x.
    if (Amount() < 2)
        return (IsEmpty() ? Point3d() : First()) + Point3d(offset, 0);

    const Line line = GetSegment(station.segment);
    // The ends are returned as stored, free of the rounding that interpolation would bring.
    const Point3d point = fraction <= 0 ? First() : fraction >= 1 ? Last() : line.PointAt(station.t);
    return std::fabs(offset) < kTolerance ? point : point + RightOf(line) * offset;
}

Point3d PolyLine::PointAtDistance(double distance, int* segment, double* t, double offset) const {
    const double length = Length3D();
    // Dividing by a length near zero is avoided by passing the distance on as the fraction. It is
    // clamped there, and both ends of so short a chain practically coincide.
    return PointAtFraction(length < kTolerance ? distance : distance / length, segment, t, offset);
}

Point3d PolyLine::DirectionAtDistance(double distance) const {
    int segment = 0;
    PointAtDistance(distance, &segment);
    return GetSegment(segment).Direction().Normalized();
}

Point3d PolyLine::PerpendicularAtDistance(double distance) const {
    return RightOf({{}, DirectionAtDistance(distance)});
}

int PolyLine::FindNearestPoint(const Point3d& point, double* distance, int* side, double* along) const {
    struct {
        int segment = 0;
        double distance = std::numeric_limits<double>::max();
        int side = 0;
        double along = 0;
    } best;
    const int count = int(Amount());
    if (count == 1)
        best.distance = Distance(point, First());

    double walked = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const Line segment(data[i], data[i + 1]);
        int pointSide = 0;
        double t = 0;
        // The strict comparison keeps the earlier of two equally near segments, as happens at a
        // shared corner. `t` is not clamped, which lets `along` become negative or exceed the
        // length.
        if (const double gap = segment.DistanceToSegment2D(point, &pointSide, &t); gap < best.distance) {
            // A point that is nearest to a corner lies on the outside of the bend.
            if (t < 0 && i > 0)
                pointSide = -segment.Side(data[i - 1], true);
            else if (t > 1 && i + 2 < count)
                pointSide = -segment.Side(data[i + 2], true);
            best = {i, gap, pointSide, walked + t * segment.Length()};
        }
        walked += segment.Length();
    }

    // An empty polyline leaves `*distance` untouched, while the other results become 0.
    if (distance && count > 0)
        *distance = best.distance;
    if (side)
        *side = best.side;
    if (along)
        *along = best.along;
    return best.segment;
}

int CompareByBoxMinX(const PolyLine& a, const PolyLine& b) {
    // `GetExtents` reuses a box marked valid, so a polyline changed since then needs
    // `InvalidateBoundingBox` before it is sorted by this.
    const double difference = a.GetExtents().minX - b.GetExtents().minX;
    return std::fabs(difference) < kTolerance ? 0 : difference < 0 ? -1 : 1;
}

} // namespace ZanLib
