/*
 * Derives a camera's picture axes from its heading and direction, then uses them to cast a ray
 * through a pixel and to turn the camera about a pivot. The ray is the direction plus a share of
 * the right and up axes. CameraUp reads the stored direction, so heading and direction must agree
 * before it or RayThrough is called.
 */
#include "ZanSC/View/Navigation/CameraRay.h"

#include "GeomEnts/Angles.h"
#include "ZanSC/View/State/Camera.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

namespace {

/// Turns `vector` by `radians` counter-clockwise about the vertical.
Point3d TurnFlat(const Point3d& vector, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c, vector.z};
}

/// Turns `vector` by `radians` about the unit `axis`.
Point3d TurnAbout(const Point3d& vector, const Point3d& axis, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return vector * c + CrossProduct(axis, vector) * s + axis * (DotProduct(axis, vector) * (1 - c));
}

} // namespace

Point3d CameraRight(const Camera& camera) {
    const double heading = ToRadians(camera.heading);
    return {std::cos(heading), std::sin(heading), 0};
}

Point3d CameraUp(const Camera& camera) {
    return CrossProduct(CameraRight(camera), camera.direction).Normalized();
}

Point3d ScreenFrame::RayThrough(const Camera& camera, double x, double y) const {
    const double halfHeight = std::tan(fieldOfView / 2);
    const double halfWidth = halfHeight * width / std::max(height, 1);
    // With a width of 800, x = 0 gives -1, 400 gives 0 and 800 gives +1; `upwards` flips y, which
    // grows downwards.
    const double across = 2 * x / std::max(width, 1) - 1;
    const double upwards = 1 - 2 * y / std::max(height, 1);
    return (camera.direction + CameraRight(camera) * (across * halfWidth) + CameraUp(camera) * (upwards * halfHeight))
        .Normalized();
}

double ScreenFrame::MetresPerPixel(double distance) const {
    return 2 * distance * std::tan(fieldOfView / 2) / std::max(height, 1);
}

void TurnAbout(Camera& camera, const Point3d& pivot, double headingDegrees, double pitchDegrees) {
    const double oldPitch = camera.pitch;
    camera.heading += headingDegrees;
    camera.pitch = std::clamp(camera.pitch + pitchDegrees, -Camera::kSteepestPitch, Camera::kSteepestPitch);
    const Point3d right = CameraRight(camera);

    Point3d offset = TurnFlat(camera.position - pivot, ToRadians(headingDegrees));
    // Uses the pitch change left after the clamp, or the pivot would shift in the picture at the
    // limit. The minus is there because a positive turn about `right` raises the view.
    offset = TurnAbout(offset, right, -ToRadians(camera.pitch - oldPitch));
    camera.position = pivot + offset;
    camera.AnglesToDirection();
}

} // namespace ZanLib
