/*
 * Turns a camera's matrices into six inward planes and tests points, boards and boxes against
 * them. `Extract` has to run first; the tests then read the stored planes and reject a shape as
 * soon as one plane has it wholly on its outer side. A value of exactly 0 counts as outside.
 */
#include "GeomEnts/Frustum.h"

#include "Zan/Assert.h"

#include <algorithm>

namespace ZanLib {
namespace {

// The four side planes come first in `PlaneIndex`, so the value of `Far` is also their number.
int TestedPlanes(bool nearAndFar) {
    return nearAndFar ? Frustum::PlaneCount : Frustum::Far;
}

} // namespace

void Frustum::Extract(const float* projection, const float* modelView) {
    float clip[4][4] = {}; // By row, then column.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                clip[row][column] += projection[4 * k + row] * modelView[4 * column + k];

    // Each plane is where one clip coordinate equals w or -w.
    constexpr struct {
        // The entries follow the order of `PlaneIndex`. The first, {0, -1}, gives w - x, which is
        // positive to the left of the right-hand bound.
        int row;
        float sign;
    } kBounds[PlaneCount] = {{0, -1}, {0, 1}, {1, 1}, {1, -1}, {2, -1}, {2, 1}};
    for (int i = 0; i < PlaneCount; ++i) {
        const auto term = [&](int column) { return clip[3][column] + kBounds[i].sign * clip[kBounds[i].row][column]; };
        // Dividing all four terms by the length of the normal makes `ValueAt` a true distance,
        // which `IntersectsUprightRect` needs when it adds half a width.
        const float length = std::sqrt(term(0) * term(0) + term(1) * term(1) + term(2) * term(2));
        // A far plane so distant that floats lose its normal cuts nothing off.
        m_planes[i] = length > 0 ? FloatPlane{term(0) / length, term(1) / length, term(2) / length, term(3) / length}
                                 : FloatPlane{0, 0, 0, term(3)};
    }
}

Plane Frustum::GetPlane(int plane) const {
    if (!ZAN_VERIFY(plane >= 0 && plane <= Near))
        return {};
    return {m_planes[plane].a, m_planes[plane].b, m_planes[plane].c, m_planes[plane].d};
}

Point3d Frustum::GetCornerRay(int ray) const {
    if (!ZAN_VERIFY(ray >= 0 && ray <= 3))
        return {};
    // The ray number is itself the index of its first plane: 0 is `Right` with `Bottom`, 3 is
    // `Top` with `Right`.
    constexpr PlaneIndex kPartner[] = {Bottom, Top, Left, Right};
    Point3d direction;
    GetPlane(ray).IntersectPlane(GetPlane(kPartner[ray]), direction);
    // The line where two planes meet may come out pointing either way, so it is turned to agree
    // with the direction of view.
    return DotProduct(direction, GetNearNormal()) < 0 ? -direction : direction;
}

bool Frustum::ContainsPoint(const Point3d& point, bool nearAndFar) const {
    return std::all_of(m_planes, m_planes + TestedPlanes(nearAndFar), [&](const FloatPlane& plane) {
        return plane.a * point.x + plane.b * point.y + plane.c * point.z + plane.d > 0;
    });
}

bool Frustum::IntersectsUprightRect(const Point3d& centre, float width, float height, bool nearAndFar) const {
    for (int i = 0; i < TestedPlanes(nearAndFar); ++i) {
        // Against the bottom plane the board's upper edge is the last to leave, against the top
        // plane its lower edge. A board 4 high is thus tested 2 above or 2 below its centre.
        const float rise = i == Bottom ? height / 2 : i == Top ? -height / 2 : 0;
        const float reach = i == Right || i == Left ? width / 2 : 0;
        if (m_planes[i].ValueAt(float(centre.x), float(centre.y), float(centre.z) + rise) + reach <= 0)
            return false;
    }
    return true;
}

bool Frustum::IntersectsBox(const BoundingBox& box, bool nearAndFar) const {
    // Only the corner that lies farthest along the normal matters.
    return std::all_of(m_planes, m_planes + TestedPlanes(nearAndFar), [&](const FloatPlane& plane) {
        return plane.ValueAt(plane.a > 0 ? box.maxX : box.minX, plane.b > 0 ? box.maxY : box.minY,
                             plane.c > 0 ? box.maxZ : box.minZ) > 0;
    });
}

} // namespace ZanLib
