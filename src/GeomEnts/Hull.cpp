// The hull of a point set, by monotone chains, and the smallest rectangle round it.

#include "General/Progress.h"
#include "GeomEnts/PolyLine.h"

#include <numbers>

namespace ZanLib {
namespace {

/// The upper or lower half of a hull, which grows from left to right.
class Chain {
public:
    // Starting with one point means that `Extend` can ask for the last point from the outset.
    Chain(const Point3d& first, bool upper, double maxEdge) : m_points{first}, m_upper(upper), m_maxEdge(maxEdge) {}

    [[nodiscard]] const PolyLine& Points() const { return m_points; }

    /// False when the chain already ends there.
    bool Extend(const Point3d& point) {
        if (Distance2D(point, m_points.Last()) < kTolerance)
            return false;
        // One new point can make several earlier ones fall inside, so the test repeats with each
        // new last pair.
        while (m_points.Amount() >= 2 && !KeepsMiddle(*m_points.Get(-2), m_points.Last(), point))
            m_points.Pop();
        m_points.Append(point);
        return true;
    }

    /// Drops the points that lie inside once the ring goes on to `point`, which the other chain holds.
    void AimAt(const Point3d& point) {
        // Extending removes the points that `point` makes needless, and the pop takes only `point`
        // off again. If the chain already ended there, nothing was added and nothing may be
        // popped.
        if (Extend(point))
            m_points.Pop();
    }

private:
    [[nodiscard]] bool KeepsMiddle(const Point3d& before, const Point3d& middle, const Point3d& after) const {
        if (Distance2D(middle, after) < kTolerance)
            return false;
        const Line chord(before, after);
        // The chain runs to the right, so left of the chord is above it. A point exactly on the
        // chord is not left: the lower chain keeps it.
        if (chord.IsLeft(middle) == m_upper)
            return true;
        const double length = chord.Length2D();
        // A negative `m_maxEdge` forbids dents. With 5, a chord of 8 may be replaced by edges of 5
        // and 4, since the chord is long enough and both edges are shorter than it.
        const bool mayBendIn = m_maxEdge >= 0 && m_maxEdge <= length;
        return mayBendIn && Distance2D(middle, after) < length && Distance2D(before, middle) < length;
    }

    PolyLine m_points;
    bool m_upper;
    double m_maxEdge;
};

bool CancelledAt(uint32_t done, uint32_t total) {
    constexpr uint32_t kPointsPerReport = 500;
    if (done % kPointsPerReport != 0)
        return false;
    Progress::Main().SetProgress(100.0 * done / total);
    return Progress::Main().PumpMessages();
}

// Takes a copy of the points, so that turning them leaves the caller's hull as it was.
BoundingBox TurnedBox(Point3dArray points, double heading) {
    points.Rotate({}, heading);
    return points.GetBoundingBox();
}

} // namespace

PolyLine Point3dArray::ConvexHull(double maxEdge) {
    // Reorders this array itself. The chains rely on that order, with the two ends of the hull at
    // `First` and `Last`.
    DoSort(*this, SortMode::Unique, ComparePoint2DFine);
    sorted = true;
    if (IsEmpty())
        return {};

    Chain upper(First(), true, maxEdge);
    Chain lower(First(), false, maxEdge);
    for (uint32_t i = 1; i < Amount(); ++i) {
        // A cancelled run returns the upper chain so far, which is not a closed ring.
        if (CancelledAt(i, Amount()))
            return upper.Points();
        const Point3d& point = data[i];
        // A point between the heights of the two ends may belong to either half, so both chains
        // get it. With ends at y 0 and 4, a point at 2 goes to both, one at 5 only to the upper
        // chain and one at 0 only to the lower.
        if ((point.y > Last().y || point.y > First().y) && !upper.Extend(point))
            continue;
        if (point.y <= Last().y || point.y <= First().y)
            lower.Extend(point);
    }
    upper.AimAt(Last());
    lower.AimAt(Last());

    // Reversed, the upper chain ends at the first point, where the lower chain begins; the pop
    // keeps it from appearing twice. The ring runs counter-clockwise.
    PolyLine hull = upper.Points().Reversed();
    hull.Pop();
    hull.InsertArray(lower.Points());
    hull.Close();
    return hull;
}

PolyLine Point3dArray::MinimumAreaRectangle() {
    constexpr double kDegree = std::numbers::pi / 180;
    PolyLine hull = ConvexHull();
    const Point3d centre = hull.GetBoundingBox().Center();
    // Turning is about the origin, and the boxes hold floats, which are finer near zero.
    hull.Translate(-centre);

    double bestHeading = 0;
    BoundingBox best = TurnedBox(hull, 0);
    // A quarter turn only swaps the sides of the box, so 0 to 89 cover all whole degrees. The
    // result is the best of these headings.
    for (int degrees = 1; degrees < 90; ++degrees) {
        if (const BoundingBox box = TurnedBox(hull, degrees * kDegree); box.Area2D() < best.Area2D()) {
            best = box;
            bestHeading = degrees * kDegree;
        }
    }

    PolyLine rectangle{best.NorthWest(), best.SouthWest(), best.SouthEast(), best.NorthEast(), best.NorthWest()};
    // Undoes the two moves in reverse order: first the turn, then the shift.
    rectangle.Rotate({}, -bestHeading);
    rectangle.Translate(centre);
    return rectangle;
}

} // namespace ZanLib
