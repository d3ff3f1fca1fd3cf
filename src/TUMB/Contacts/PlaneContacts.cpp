/*
 * Works out contacts of balls and discs with planes, and tests triangles against each other, by
 * dot products with the surfaces' normals. `SphereDiscContact` builds on `SpherePlaneDepth`, and
 * the triangle test on `PointInsideTriangle`. Nothing is kept between calls.
 */
#include "TUMB/Contacts/PlaneContacts.h"

namespace TUMB_Base3D {
namespace {

bool PassesThroughTriangle(const BSegment& segment, const BVector& vertex, const BSegment& edge) {
    const BVector normal = Cross(edge.m_vector, edge.m_start - vertex).Normalized();
    const double startHeight = Dot(normal, segment.m_start - edge.m_start);
    const double endHeight = Dot(normal, segment.At(1) - edge.m_start);
    // Ends on opposite sides give a negative product; an end exactly in the plane gives 0 and does
    // not count. Past this check the divisor below cannot be 0: heights 3 and -1 cross at 3 / 4 of
    // the segment.
    if (!(startHeight * endHeight < 0))
        return false;
    return PointInsideTriangle(segment.At(startHeight / (startHeight - endHeight)), normal, vertex, edge);
}

} // namespace

std::optional<BContact> DiscDeepestPoint(const BDisc& disc, const BPlane& plane) {
    constexpr double kParallelCosine = 0.9999999;
    const double cosine = Dot(plane.m_vNormal, disc.m_vNormal);
    // Near parallel, `uphill` shrinks towards zero and the division by its length would break
    // down.
    if (std::abs(cosine) > kParallelCosine)
        return std::nullopt;
    const BVector uphill = plane.m_vNormal - disc.m_vNormal * cosine;
    const BVector point = disc.m_vCenter + uphill * (-disc.m_dRadius / uphill.Length());
    return BContact{plane.m_vNormal, point, plane.m_dOffset - Dot(point, plane.m_vNormal)};
}

BContact SpherePlaneDepth(const BBall& ball, const BPlane& plane) {
    const double height = Dot(plane.m_vNormal, ball.m_vCenter) - plane.m_dOffset;
    return {plane.m_vNormal, ball.m_vCenter - plane.m_vNormal * height, ball.m_dRadius - height};
}

std::optional<BDiscContact> SphereDiscContact(const BBall& ball, const BDisc& disc) {
    const double diameter = 2 * ball.m_dRadius;
    const BContact onPlane = SpherePlaneDepth(ball, {disc.m_vNormal, Dot(disc.m_vNormal, disc.m_vCenter)});
    if (onPlane.depth < 0 || onPlane.depth > diameter)
        return std::nullopt;

    const BVector outwards = onPlane.point - disc.m_vCenter;
    if (outwards.Length() < disc.m_dRadius) {
        // The depth is measured from the front, so a centre behind the disc needs the other side's
        // view: radius 1 and height -0.25 give 1.25, which becomes 2 - 1.25 = 0.75 with the normal
        // turned round.
        const bool inFront = ball.m_dRadius > onPlane.depth;
        return BDiscContact{inFront ? onPlane : BContact{-onPlane.normal, onPlane.point, diameter - onPlane.depth}};
    }

    const BVector rim = disc.m_vCenter + outwards * (disc.m_dRadius / outwards.Length());
    const BVector towardsBall = ball.m_vCenter - rim;
    const double depth = ball.m_dRadius - towardsBall.Length();
    if (depth <= 0)
        return std::nullopt;
    return BDiscContact{{towardsBall.Normalized(), rim, depth}, true};
}

std::array<BVector, 2> PlaneSpace(const BVector& normal) {
    // Keeping the larger of x and y means `first` cannot be zero for a unit normal; (0, 0, 1)
    // gives (0, -1, 0).
    const bool mostlyX = std::abs(normal.x) > std::abs(normal.y);
    const BVector first = (mostlyX ? BVector(normal.z, 0, -normal.x) : BVector(0, -normal.z, normal.y)).Normalized();
    return {first, Cross(normal, first)};
}

bool PointInsideTriangle(const BVector& point, const BVector& normal, const BVector& vertex, const BSegment& edge) {
    const auto sideOf = [&](const BVector& from, const BVector& along) {
        return Dot(Cross(along, normal), point - from);
    };
    const double first = sideOf(vertex, edge.m_start - vertex);
    // Equal signs on all three sides mean inside, so either winding works; a point on a side gives
    // 0 and is outside.
    return first * sideOf(edge.m_start, edge.m_vector) > 0 && first * sideOf(edge.At(1), vertex - edge.At(1)) > 0;
}

bool EdgeTrianglesIntersect(const BVector& vertexA, const BSegment& edgeA, const BVector& vertexB,
                            const BSegment& edgeB) {
    return PassesThroughTriangle(edgeB, vertexA, edgeA) && PassesThroughTriangle(edgeA, vertexB, edgeB);
}

} // namespace TUMB_Base3D
