// The ears of a polygon, and the plain triangulation that clips them.

#include "GeomEnts/PolyLine.h"

#include <numbers>

namespace ZanLib {
namespace {

/// The counter-clockwise angle at `pivot` from one point to another.
double Sweep(const Point3d& pivot, const Point3d& from, const Point3d& to) {
    const double angle = Point3d::DirectionAngle2D(pivot, to) - Point3d::DirectionAngle2D(pivot, from);
    return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

/// Judges a vertex without an angle of its own, such as the tip of a spike, by the place where the ways to it and from
/// it part.
bool IsConvexWhereWaysPart(const PolyLine& ring, int sense, int vertex) {
    const int count = int(ring.Amount());
    const auto wrap = [count](int i) { return (i + count) % count; };
    // The next vertex in one direction that lies elsewhere, but not beyond `stop`.
    const auto advance = [&](int from, int step, int stop) {
        int i = wrap(from + step);
        while (i != stop && IsSamePoint(ring[i], ring[from]))
            i = wrap(i + step);
        return i;
    };

    int back = wrap(vertex - 1);
    int ahead = wrap(vertex + 1);
    int fork = vertex;
    int inner = vertex;
    for (int steps = 0; steps < count; ++steps) {
        inner = std::exchange(fork, ahead);
        const int lastBack = std::exchange(back, advance(back, -1, ahead));
        if (back == ahead)
            break;
        ahead = advance(ahead, 1, lastBack);
        if (back == ahead || !IsSamePoint(ring[back], ring[ahead]))
            break;
    }
    const double toInner = Sweep(ring[fork], ring[back], ring[inner]);
    const double toAhead = Sweep(ring[fork], ring[back], ring[ahead]);
    return sense < 0 ? toInner > toAhead : toAhead > toInner;
}

bool IsEar(const PolyLine& polygon, uint32_t i) {
    // Clipping the closing point would open the ring, which would then contain no diagonal.
    if (i + 1 == polygon.Amount())
        return false;
    const Line diagonal(polygon[i + 1], polygon[i - 1]);
    return polygon.ContainsSegmentMidpoint(diagonal) != Containment::Outside &&
           polygon.IntersectsLine(diagonal) != Contact::Crossing;
}

} // namespace

bool PolyLine::IsConvexAt(int sense, const Line& diagonal, int i) const {
    constexpr double kOnDiagonal = 1e-6;
    if (IsEmpty())
        return false;
    const int vertex = i % int(Amount());
    if (std::fabs(CrossProduct2D(diagonal.Direction(), data[vertex] - diagonal.GetStart())) < kOnDiagonal)
        return IsConvexWhereWaysPart(*this, sense, vertex);
    return diagonal.Side(data[vertex], false) == sense;
}

Point3dArray PolyLine::TriangulateEars() const {
    Point3dArray corners;
    PolyLine rest = *this;
    bool forced = false;
    while (rest.Amount() > 2) {
        const uint32_t countBefore = rest.Amount();
        for (uint32_t i = 1; i < rest.Amount() && rest.Amount() > 2;) {
            if (forced || rest.Amount() == 3 || IsEar(rest, i)) {
                corners.AppendValues({rest[(i + 1) % rest.Amount()], rest[i - 1], rest[i]});
                rest.RemoveAt(int(i));
                forced = false;
            } else {
                ++i;
            }
        }
        forced = rest.Amount() == countBefore;
    }
    return corners;
}

} // namespace ZanLib
