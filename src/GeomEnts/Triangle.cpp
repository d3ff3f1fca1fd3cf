/*
 * Answers questions about an indexed triangle by fetching its corners from the caller's point
 * array and handing the geometry to `Triangle3d` and `PolyLine`. The polygon tests compare boxes
 * first, then look for contact with the outline, and only then judge by the centroid.
 */
#include "GeomEnts/Triangle.h"

#include "GeomEnts/PolyLine.h"

#include <algorithm>

namespace ZanLib {

Triangle::Triangle(uint32_t i0, uint32_t i1, uint32_t i2, uint32_t value)
    : Triangle(i0, i1, i2, kNoNeighbour, kNoNeighbour, kNoNeighbour, value) {
    std::ranges::sort(points);
}

BoundingBox Triangle::GetBoundingBox(const Points& surface) const {
    // The stored box is not tied to `surface`, so it must be dropped when a corner moves.
    if (!m_cache.box)
        m_cache.box = std::make_unique<BoundingBox>(Corners(surface).GetBoundingBox());
    return *m_cache.box;
}

Line Triangle::Normal(const Points& surface, bool upward) const {
    const Point3d centroid = Centroid(surface);
    const Point3d normal = Corners(surface).NormalVector();
    return {centroid, upward && normal.z < 0 ? centroid - normal : centroid + normal};
}

Contact Triangle::ClassifyPolyLine2D(const PolyLine& polyline, const Points& surface) const {
    const Triangle3d corners = Corners(surface);
    if (!polyline.GetBoundingBox().Intersects2D(corners.GetBoundingBox()))
        return Contact::None;
    Contact result = Contact::None;
    for (uint32_t i = 1; i < polyline.Amount() && result != Contact::Crossing; ++i)
        if (const Contact contact = corners.ClassifyLine2D({polyline[i - 1], polyline[i]}); contact != Contact::None)
            result = contact;
    return result;
}

Containment Triangle::ClassifyByPolygon(const PolyLine& polygon, const Points& surface, bool checkCrossing) const {
    if (!polygon.GetBoundingBox().Intersects2D(Corners(surface).GetBoundingBox()))
        return Containment::Outside;
    // Without contact the outline leaves the whole triangle on one side, so the centroid can speak
    // for all of it.
    if (checkCrossing && ClassifyPolyLine2D(polygon, surface) != Contact::None)
        return Containment::OnBoundary;
    return polygon.ContainsPoint(Centroid(surface));
}

} // namespace ZanLib
