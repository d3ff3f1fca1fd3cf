#pragma once

#include "GeomEnts/Point3d.h"

namespace ZanLib {

struct Camera;
struct Viewport;

enum class Eye : int { Left = -1, Mono = 0, Right = 1 };

/// What one viewport is drawn from.
struct EyeCamera {
    Point3d eye;
    Point3d lookAt;
    Point3d up;
    double fieldOfView = 0; ///< Degrees, from bottom to top.
    double aspect = 1;
    double nearDistance = 0;
    double farDistance = 0;

    /// Sets `eye`, `lookAt` and `up` from the camera and the viewport's offsets.
    void Aim(const Camera& camera, const Viewport& viewport, const Point3d& modelOrigin);
};

} // namespace ZanLib
