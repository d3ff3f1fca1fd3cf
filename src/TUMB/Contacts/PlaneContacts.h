#pragma once

// Planes, discs and triangles, for the pair routines of a user's own shapes.

#include "TUMB/Base3D/Segment.h"
#include "TUMB/Contacts/Primitives.h"

#include <optional>

namespace TUMB_Base3D {

/// The points whose dot product with the unit normal is the offset.
struct BPlane {
    BVector m_vNormal;
    double m_dOffset = 0;
};

struct BDisc {
    BVector m_vNormal;
    BVector m_vCenter;
    double m_dRadius = 0;
};

/// The point of the rim that lies deepest behind the plane; nothing for a disc parallel to it.
[[nodiscard]] std::optional<BContact> DiscDeepestPoint(const BDisc& disc, const BPlane& plane);

/// How far the ball reaches behind the plane, at the foot of its centre. The depth is negative for a ball clear of it.
[[nodiscard]] BContact SpherePlaneDepth(const BBall& ball, const BPlane& plane);

struct BDiscContact : BContact {
    bool onRim = false;
};

/// The contact on the disc's face or rim, with the normal towards the ball.
[[nodiscard]] std::optional<BDiscContact> SphereDiscContact(const BBall& ball, const BDisc& disc);

/// Two unit vectors perpendicular to each other and to the unit `normal`.
[[nodiscard]] std::array<BVector, 2> PlaneSpace(const BVector& normal);

/// Whether `point`, seen along `normal`, lies strictly inside the triangle of `vertex` and `edge`.
[[nodiscard]] bool PointInsideTriangle(const BVector& point, const BVector& normal, const BVector& vertex,
                                       const BSegment& edge);

/// Whether the given edge of each triangle passes through the other triangle.
[[nodiscard]] bool EdgeTrianglesIntersect(const BVector& vertexA, const BSegment& edgeA, const BVector& vertexB,
                                          const BSegment& edgeB);

} // namespace TUMB_Base3D
