// Whether two polylines that meet really cross, which turns on the sides from which they reach and leave each other.

#include "GeomEnts/PolyLine.h"

#include <algorithm>

namespace ZanLib {
namespace {

/// The side of the bend from `before` over `corner` to `after` on which `point` lies.
int SideOfBend(const Point3d& before, const Point3d& corner, const Point3d& after, const Point3d& point) {
    const Line arriving(before, corner);
    const Line leaving(corner, after);
    const int first = arriving.Side(point, true);
    const int second = leaving.Side(point, true);
    if (first == second || arriving.Side(after, false) == first)
        return second;
    if (leaving.Side(before, false) == second)
        return first;
    return first == 0 ? second : second == 0 ? first : 0;
}

/// A polyline with a vertex wherever another meets it, and without a closing repeat.
struct Walk {
    PolyLine points;
    bool closed;
    int count;

    Walk(const PolyLine& polyline, const PolyLine& other)
        : points(polyline.InsertIntersectionVertices(other, nullptr, true)) {
        points.RemoveNear2DDuplicates(kRepeatTolerance);
        closed = points.IsClosed();
        count = int(points.Amount()) - closed;
    }

    [[nodiscard]] int Wrap(int i) const { return (i + count) % count; }
    [[nodiscard]] const Point3d& operator[](int i) const { return points[Wrap(i)]; }
    [[nodiscard]] bool Has(int i) const { return closed || (i >= 0 && i < count); }
    [[nodiscard]] bool IsAt(int i, const Point3d& point) const { return Has(i) && IsSamePoint((*this)[i], point); }
};

/// Whether `b`, which reaches vertex `i` of `a` at its own vertex `j`, leaves it on the other side.
bool ChangesSide(const Walk& a, int i, const Walk& b, int j) {
    const int arrival = b.Has(j - 1) ? a.points.SideOfPointAtVertex(i, b[j - 1]) : 0;
    if (arrival == 0)
        return false;
    for (const int lastStep = j + b.count; j < lastStep && b.Has(j + 1); ++j) {
        if (a.IsAt(i + 1, b[j + 1]))
            i = a.Wrap(i + 1);
        else if (a.IsAt(i - 1, b[j + 1]))
            i = a.Wrap(i - 1);
        else
            return a.points.SideOfPointAtVertex(i, b[j + 1]) == -arrival;
    }
    return false;
}

} // namespace

int PolyLine::SideOfPointAtVertex(int i, const Point3d& reference, bool spikePass) const {
    const bool closed = IsClosed();
    const int last = int(Amount()) - 1;
    if (last < 2 || (closed ? i < 0 || i > last : i <= 0 || i >= last))
        return 0;
    const Point3d& corner = data[i];
    if (!spikePass && IsSamePoint(corner, reference))
        return 0;

    // The closing point of a ring is its first, so neither is the other's neighbour.
    const Point3d& before = data[i == 0 ? last - 1 : i - 1];
    const Point3d& after = data[i == last ? 1 : i + 1];
    if (std::fabs(CrossProduct2D(after - corner, before - corner)) >= kSideTolerance)
        return SideOfBend(before, corner, after, reference);
    if (DotProduct(corner - before, after - corner) > 0)
        return Line(before, corner).Side(reference, true);

    // The tip of a spike has one side only: that of the remaining polyline on which it stands.
    PolyLine rest = *this;
    rest.RemoveAt(i);
    if (i > 0 && i < last && IsSamePoint(before, after))
        rest.RemoveAt(i--);
    return rest.SideOfPointAtVertex(std::min(i, int(rest.Amount()) - 1), corner, true);
}

Contact PolyLine::Crosses(const PolyLine& other) const {
    if (IsEmpty() || other.IsEmpty() || !GetBoundingBox().Intersects2D(other.GetBoundingBox()))
        return Contact::None;
    if (Amount() == 1 || other.Amount() == 1) {
        const Containment place =
            Amount() == 1 ? other.ContainsPoint(First(), false, true) : ContainsPoint(other.First(), false, true);
        return place == Containment::OnBoundary ? Contact::Touching : Contact::None;
    }

    const Walk a(*this, other);
    const Walk b(other, *this);
    Contact result = Contact::None;
    for (int i = 0; i < a.count; ++i) {
        for (int j = 0; j < b.count; ++j) {
            if (!IsSamePoint(a.points[i], b.points[j]))
                continue;
            if (ChangesSide(a, i, b, j))
                return Contact::Crossing;
            result = Contact::Touching;
        }
    }
    return result;
}

} // namespace ZanLib
