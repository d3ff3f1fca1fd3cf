#pragma once

#include "TUMB/Base3D/Vector.h"

#include <array>

namespace TUMB_Base3D {

struct BBall {
    BVector m_vCenter;
    double m_dRadius = 0;
};

struct BOrientedBox {
    BVector m_vCenter;
    std::array<BVector, 3> m_vAxis; ///< Unit vectors: x, y and z.
    BVector m_dHalfExtent;
};

/// The one point at which two shapes are taken to touch.
struct BContact {
    BVector normal;
    BVector point;
    double depth = 0;
};

/// A direction of the world in the box's frame.
inline BVector WorldToBox(const BOrientedBox& box, const BVector& world) {
    return {Dot(box.m_vAxis[0], world), Dot(box.m_vAxis[1], world), Dot(box.m_vAxis[2], world)};
}

/// A direction of the box's frame in the world.
inline BVector BoxToWorld(const BOrientedBox& box, const BVector& local) {
    return box.m_vAxis[0] * local.x + box.m_vAxis[1] * local.y + box.m_vAxis[2] * local.z;
}

/// Gives the length of `vector`, and unless that is 0 sets `unit` to its direction.
inline double NormalizeOrKeep(BVector& unit, const BVector& vector) {
    const double length = vector.Length();
    if (length != 0)
        unit = vector / length;
    return length;
}

} // namespace TUMB_Base3D
