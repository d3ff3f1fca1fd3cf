#pragma once

#include "GeomEnts/Point3d.h"

namespace ZanLib {

struct Camera;

/// A window of pixels and the camera that looks through it. The field of view is vertical, in radians.
struct ScreenFrame {
    int width = 1;
    int height = 1;
    double fieldOfView = 1.0472;

    /// The unit direction from the eye through the pixel at (x, y), counted from the top left corner.
    [[nodiscard]] Point3d RayThrough(const Camera& camera, double x, double y) const;

    /// Metres that one pixel covers at `distance` from the eye.
    [[nodiscard]] double MetresPerPixel(double distance) const;
};

/// The camera's right and up directions, of unit length.
[[nodiscard]] Point3d CameraRight(const Camera& camera);
[[nodiscard]] Point3d CameraUp(const Camera& camera);

/// Turns `camera` by these degrees (heading counter-clockwise, pitch downwards) about `pivot`, which it keeps at the
/// same place in the picture.
void TurnAbout(Camera& camera, const Point3d& pivot, double headingDegrees, double pitchDegrees);

} // namespace ZanLib
