// Triangulating a polygon with lines inside it. Each line is joined to the outline by a bridge and walked there and
// back, which leaves one ring with slits that no ear can cross.

#include "GeomStructs/Surface.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace ZanLib {
namespace {

class SlitRing {
public:
    explicit SlitRing(const PolyLine& outline) : m_ring(outline) {
        m_ring.RemoveNear2DDuplicates(0.001);
        m_ring.Close();
        m_inside = m_ring.IsClockwise() ? kRightSide : kLeftSide;
    }

    [[nodiscard]] const PolyLine& Ring() const { return m_ring; }

    /// Gives the ring a vertex wherever `line` meets it.
    void AddVerticesAt(const PolyLine& line) { m_ring = m_ring.InsertIntersectionVertices(line, nullptr, true); }

    /// Leaves out a line that lies outside.
    void Bridge(const PolyLine& line) {
        const int entry = int(std::ranges::min_element(line, {}, &Point3d::x) - line.begin());
        PolyLine slit(line.GetRange(entry, -1));
        slit.InsertArray(line.Reversed());
        slit.InsertArray(line.GetRange(0, entry));
        slit.RemoveNear2DDuplicates(kRepeatTolerance);

        const int anchor = FindAnchor(line, slit);
        if (anchor < 0)
            return;
        if (slit.Orientation(m_ring[anchor]) == m_inside)
            slit.Reverse();
        slit.InsertAt(0, m_ring[anchor]);
        m_ring.InsertArray(slit, anchor);
        m_ring.RemoveNear2DDuplicates(kRepeatTolerance);
        m_ring.InvalidateBoundingBox();
    }

private:
    /// The nearest vertex from which a bridge reaches the start of `slit` inside the ring, crossing nothing; or -1.
    [[nodiscard]] int FindAnchor(const PolyLine& line, const PolyLine& slit) const {
        const Point3d& entry = slit.First();
        std::vector<int> vertices(m_ring.Amount());
        std::iota(vertices.rbegin(), vertices.rend(), 0);
        std::ranges::stable_sort(vertices, {}, [&](int i) { return SquaredDistance2D(m_ring[i], entry); });
        for (int i : vertices) {
            const Line bridge(m_ring[i], entry);
            if (bridge.Length2D() < kSideTolerance
                    ? slit.Amount() < 2 || OpensTowards(i, slit[1])
                    : OpensTowards(i, entry) && IsClear(bridge, m_ring) && IsClear(bridge, line))
                return i;
        }
        return -1;
    }

    /// Whether the way from vertex `i` to `point` starts inside the ring. The ring may pass one place several times.
    [[nodiscard]] bool OpensTowards(int i, const Point3d& point) const {
        const int last = int(m_ring.Amount()) - 1;
        if (last < 1)
            return false;
        const Line arriving(m_ring[i == 0 ? last - 1 : i - 1], m_ring[i]);
        const Line leaving(m_ring[i], m_ring[i == last ? 1 : i + 1]);
        const auto isInside = [&](const Line& edge, const Point3d& p) {
            return -m_inside * CrossProduct2D(edge.Direction(), p - m_ring[i]) > kEdgeBias;
        };
        const bool convex = isInside(arriving, leaving.GetEnd());
        return convex ? isInside(arriving, point) && isInside(leaving, point)
                      : isInside(arriving, point) || isInside(leaving, point);
    }

    /// Whether `obstacle` meets `bridge` at its ends only.
    static bool IsClear(const Line& bridge, const PolyLine& obstacle) {
        return std::ranges::all_of(obstacle.IntersectionsWithLine(bridge, nullptr, true), [&](const Point3d& point) {
            return IsSamePoint2D(point, bridge.GetStart()) || IsSamePoint2D(point, bridge.GetEnd());
        });
    }

    PolyLine m_ring;
    int m_inside;
};

} // namespace

Surface PolyLine::TriangulateWithHoles(const Array<PolyLine>& holes) const {
    if (Area2D() == 0)
        return TriangulateToSurface();
    SlitRing slitRing(*this);
    const PolyLine outline = slitRing.Ring();

    // From left to right, so that a line is never walled in by one that is still to come.
    Array<PolyLine> lines = holes;
    DoSort(lines, SortMode::KeepAll, CompareByBoxMinX);
    for (const PolyLine& line : lines) {
        if (line.IsEmpty())
            continue;
        const PolyArray pieces = line.SplitAtIntersections(slitRing.Ring(), false);
        slitRing.AddVerticesAt(line);
        if (pieces.Amount() < 2) {
            slitRing.Bridge(line);
            continue;
        }
        for (const PolyLine* piece : pieces)
            if (outline.ContainsSegmentMidpoint(piece->GetSegment(0)) == Containment::Inside)
                slitRing.Bridge(*piece);
    }
    return slitRing.Ring().TriangulateToSurface();
}

} // namespace ZanLib
