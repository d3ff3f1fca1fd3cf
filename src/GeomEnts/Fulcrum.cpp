/*
 * Finds three points on which a body can rest, with its centre above the triangle between them.
 * The search starts at the lowest point, adds a second on the side of the centre, then a third
 * that the body would meet first when it tips over that edge. While the centre lies outside the
 * triangle, the edge it lies beyond becomes the new edge and the third point is sought again.
 * `Run` fills `found`, which `FindFulcrumPoints` then copies out.
 */
#include "GeomEnts/Line.h"
#include "GeomEnts/Point3dArray.h"
#include "GeomEnts/PolyLine.h"

#include <numeric>
#include <optional>

namespace ZanLib {
namespace {

/// Tips a body over one edge after another, until its centre lies over the three points that touch the floor.
class FulcrumSearch {
public:
    // The centre is the plain mean of the points, so there must be at least one.
    explicit FulcrumSearch(std::span<const Point3d> points)
        : m_points(points), m_centre(std::accumulate(points.begin(), points.end(), Point3d()) / points.size()) {}

    bool Run() {
        found[0] = Least([](const Point3d& point) { return std::optional(point.z); });
        found[1] = found[0] ? SecondPoint(Corner(0)) : std::nullopt;
        // The limit ends a search that rounding sends in circles.
        for (size_t tips = 0; found[1] && tips < 2 * m_points.size(); ++tips) {
            found[2] = ThirdPoint({Corner(0), Corner(1)});
            if (!found[2])
                return false;
            const Point3d ring[] = {Corner(0), Corner(1), Corner(2), Corner(0)};
            if (RingContains(ring, m_centre, true) != Containment::Outside)
                return true;
            if (!TipOver())
                return false;
        }
        return false;
    }

    // Indices into `m_points`. What was found stays here when `Run` fails; `Corner` may only be
    // used on a filled entry.
    std::optional<uint32_t> found[3];

private:
    const Point3d& Corner(int i) const { return m_points[*found[i]]; }

    /// The first point with the smallest score, among those that have one.
    std::optional<uint32_t> Least(auto&& score) const {
        std::optional<uint32_t> best;
        double bestScore = 0;
        for (uint32_t i = 0; i < m_points.size(); ++i)
            if (const std::optional<double> value = score(m_points[i]); value && (!best || *value < bestScore)) {
                best = i;
                bestScore = *value;
            }
        return best;
    }

    std::optional<uint32_t> SecondPoint(const Point3d& first) const {
        // Has no height, so the product below measures direction in plan only and drops points
        // that lie away from the centre.
        const Point3d inward(m_centre.x - first.x, m_centre.y - first.y);
        return Least([&](const Point3d& point) -> std::optional<double> {
            if (IsSamePoint(point, first) || DotProduct(inward, point - first) < 0)
                return std::nullopt;
            return point.z;
        });
    }

    std::optional<uint32_t> ThirdPoint(const Line& edge) const {
        const int centreSide = edge.IsLeft(m_centre) ? kLeftSide : kRightSide;
        return Least([&](const Point3d& point) -> std::optional<double> {
            const double reach = Distance2D(edge.Midpoint(), point);
            // The tolerant side is 0 for points on the edge, its own corners included, and so
            // never equals `centreSide`. The check of `reach` keeps the division below from zero.
            if (edge.Side(point, true) != centreSide || reach < kTolerance)
                return std::nullopt;
            // The slope from the middle of the edge: a point 2 higher at distance 4 scores 0.5 and
            // beats one that is 1 higher at distance 1.
            return (point.z - edge.Midpoint().z) / reach;
        });
    }

    /// Makes the edge beyond which the centre lies the first two corners.
    bool TipOver() {
        // This line leaves the triangle through the edge beyond which the centre lies. The edge
        // between corners 0 and 1 is not tried, because the third point was chosen on the centre's
        // side of it.
        const Line towardsCentre((Corner(0) + Corner(1) + Corner(2)) / 3, m_centre);
        for (const int corner : {0, 1}) {
            Point3d crossing;
            if (towardsCentre.Intersect2D({Corner(2), Corner(corner)}, crossing) != Contact::None) {
                // Must come before the next assignment: when `corner` is 0, that one overwrites
                // the index read here.
                found[1] = found[corner];
                found[0] = found[2];
                return true;
            }
        }
        return false;
    }

    std::span<const Point3d> m_points;
    Point3d m_centre;
};

} // namespace

bool Point3dArray::FindFulcrumPoints(Point3d (&fulcrum)[3], uint32_t* indices) const {
    const auto take = [&](uint32_t corner, uint32_t index) {
        fulcrum[corner] = (*this)[index];
        if (indices)
            indices[corner] = index;
    };
    if (Amount() <= 3) {
        // Entries of `fulcrum` beyond the number of points are left as they were.
        for (uint32_t i = 0; i < Amount(); ++i)
            take(i, i);
        return true;
    }
    FulcrumSearch search(Span());
    const bool rests = search.Run();
    for (uint32_t corner = 0; corner < 3; ++corner)
        if (search.found[corner])
            take(corner, *search.found[corner]);
    return rests;
}

} // namespace ZanLib
