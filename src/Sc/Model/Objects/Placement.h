#pragma once

#include "GeomEnts/Point3d.h"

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
    bool tilted = false; ///< Whether the tilt applies.
};

} // namespace ZanLib
