#pragma once

#include "GeomEnts/Point3d.h"

#include <cstdint>

namespace ZanLib {

/// Where a mesh stands and how it is turned. Angles are degrees.
struct MeshPose {
    Point3d position;
    Point3d scale = {1, 1, 1};
    double heading = 0; ///< About the vertical.
    double tiltAngle = 0;
    Point3d tiltAxis;
    Point3d tiltPivot; ///< From the position.
};

/// A pose as animations and vehicles hand it to a mesh.
struct Placement : MeshPose {
    bool tilted = false;  ///< Whether the tilt applies.
    double pitch = 0;     ///< About the mesh's y axis, after the heading.
    double roll = 0;      ///< About the mesh's x axis, after the pitch.
    int32_t groupId = -1; ///< The group it is highlighted as; -1 for the mesh's own.
    double cutoffDistance =
        0; ///< Above 0.1, it draws the mesh only this near to the eye, if the view's own is not nearer.
};

} // namespace ZanLib
