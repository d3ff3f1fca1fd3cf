// Turning a polygon into a surface by clipping its ears.

#include "GeomStructs/Surface.h"

#include <algorithm>
#include <vector>

namespace ZanLib {
namespace {

/// A triangle that might be clipped off at its middle corner.
class Ear {
public:
    // The box is grown by the tolerance so that a point on an edge, or just off it, still reaches
    // the exact test in Locate. An ungrown box could report such a point as outside.
    explicit Ear(const Triangle3d& corners)
        : m_corners(corners),
          m_reach(BoundingBoxBase<double>::FromPoints({corners.p0, corners.p1, corners.p2}).Grown(kTolerance)) {}

    [[nodiscard]] Containment Locate(const Point3d& point) const {
        return m_reach.Contains2D(point) ? m_corners.PointInTriangle2D(point, true) : Containment::Outside;
    }

    /// Whether some of `ring` lies inside.
    [[nodiscard]] bool IsEnteredBy(const PolyLine& ring) const {
        const uint32_t count = ring.Amount();
        for (uint32_t i = 0; i < count; ++i) {
            // The midpoint of an edge is tested too, since an edge can run through the triangle
            // while both its ends lie outside or on the border.
            const Containment place = Locate(ring[i]);
            if (place == Containment::Inside ||
                (i + 1 < count && Locate((ring[i] + ring[i + 1]) / 2) == Containment::Inside))
                return true;
            // A corner on the border is no obstacle by itself, because the ear's own three corners
            // lie there as well. It counts only if an edge next to it crosses the diagonal from p0
            // to p2, which clipping would turn into a new edge. Adding count before subtracting 1
            // keeps the unsigned index from wrapping at i = 0.
            if (place == Containment::OnBoundary && (CrossesDiagonal({ring[(i + count - 1) % count], ring[i]}) ||
                                                     CrossesDiagonal({ring[i], ring[(i + 1) % count]})))
                return true;
        }
        return false;
    }

private:
    [[nodiscard]] bool CrossesDiagonal(const Line& segment) const {
        Point3d point;
        return segment.Meet2D({m_corners.p0, m_corners.p2}, point) == Contact::Crossing;
    }

    Triangle3d m_corners;
    BoundingBoxBase<double> m_reach;
};

class EarClipper {
public:
    // The order matters: repeated points go first, so that orientation and surface come from the
    // same cleaned ring, and sorting precedes the first triangle, because triangles store indices
    // into the sorted points.
    explicit EarClipper(const PolyLine& polygon) : m_polygon(polygon), m_rest(polygon) {
        m_rest.RemoveNear2DDuplicates(kRepeatTolerance);
        m_sense = m_rest.IsClockwise() ? -1 : 1;
        m_surface = Surface(m_rest);
        m_surface.SortUnique();
    }

    /// Goes round the ring. Slivers are taken only after a round without an ear, and a second such round ends the work.
    Surface Run() && {
        uint32_t at = 0;
        // With 5 corners left, failures 0 to 5 demand a real area, 6 to 10 admit slivers, and 11
        // ends the loop.
        for (uint32_t failures = 0; m_rest.Amount() >= 3 && failures <= 2 * m_rest.Amount();) {
            const uint32_t count = m_rest.Amount();
            at %= count;
            const int tip = int((at + 1) % count);
            const Triangle3d corners{m_rest[at], m_rest[tip], m_rest[(at + 2) % count]};
            // A corner that coincides with its predecessor is dropped without a triangle. The
            // failure count stays, yet the loop still ends because the ring has shrunk.
            if (IsSamePoint2D(corners.p0, corners.p1, kFineTolerance)) {
                m_rest.RemoveAt(tip);
            } else if (IsEar(corners, tip, failures > count)) {
                m_surface.AddTriangle(IndexOf(corners.p0), IndexOf(corners.p1), IndexOf(corners.p2), 0);
                m_centroids.push_back(corners.Centroid());
                // The position stays put, so the same first corner is tried next with the corner
                // that follows the removed tip.
                m_rest.RemoveAt(tip);
                failures = 0;
            } else {
                ++at;
                ++failures;
            }
        }
        return std::move(m_surface);
    }

private:
    [[nodiscard]] bool IsEar(const Triangle3d& corners, int tip, bool takeSlivers) const {
        constexpr double kSliverArea = 1e-5;
        if ((!takeSlivers && corners.Area2D() < kSliverArea) ||
            !m_rest.IsConvexAt(m_sense, {corners.p0, corners.p2}, tip))
            return false;
        // The remaining ring no longer has the corners clipped earlier, so the full polygon is
        // tested as well. The centroids reveal a triangle already cut off that lies under this
        // one.
        const Ear ear(corners);
        return !ear.IsEnteredBy(m_rest) && !ear.IsEnteredBy(m_polygon) &&
               std::ranges::none_of(m_centroids,
                                    [&](const Point3d& c) { return ear.Locate(c) == Containment::Inside; });
    }

    [[nodiscard]] uint32_t IndexOf(const Point3d& point) const {
        if (const int index = m_surface.FindPoint(point); index >= 0)
            return uint32_t(index);
        // The sorted search can miss among many points of nearly the same x.
        const auto distance = [&](const Point3d& candidate) { return SquaredDistance(candidate, point); };
        return uint32_t(std::ranges::min_element(m_surface, {}, distance) - m_surface.begin());
    }

    // Only a reference, so the polygon must outlive the clipper.
    const PolyLine& m_polygon;
    PolyLine m_rest;
    int m_sense;
    Surface m_surface;
    std::vector<Point3d> m_centroids;
};

} // namespace

Surface PolyLine::TriangulateToSurface() const {
    return EarClipper(*this).Run();
}

} // namespace ZanLib
