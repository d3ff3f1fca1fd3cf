/*
 * Works out where a viewport's eye stands, what it looks at and which way is up. The eye starts at
 * the camera or at a fixed viewpoint, the target is set from it, and only then is a free
 * viewpoint's offset added, so that this offset moves the eye but not the target.
 */
#include "ZanSC/View/Frame/EyeCamera.h"

#include "ZanSC/View/Frame/Viewport.h"
#include "ZanSC/View/State/Camera.h"

namespace ZanLib {

namespace {

constexpr Point3d kVertical(0, 0, 1);
constexpr double kNoAxis = 1e-10;

/// Looking straight up or down would leave the picture's rotation undefined.
constexpr double kNudge = 1e-5;

/// The look-at offset is given as right, ahead and up.
Point3d TurnedWithCamera(const Viewport& viewport, const Point3d& direction, const Point3d& up) {
    // At heading 0 the camera faces +x, so ahead goes to x and right to -y: an offset of 1 to the
    // right becomes (0, -1, 0).
    Point3d offset(viewport.lookatOffset.y, -viewport.lookatOffset.x, viewport.lookatOffset.z);
    // The double product is the part of `up` at right angles to the direction. It vanishes when
    // both are parallel, and the offset then stays unturned.
    const Point3d axis = viewport.fixHorizon ? kVertical : CrossProduct(direction, CrossProduct(up, direction));
    if (!IsSamePoint(axis, {}, kNoAxis))
        Point3d::RotateAroundAxis(offset, axis / axis.Length(), Point3d::DirectionAngle2D({}, direction));
    return offset;
}

} // namespace

void EyeCamera::Aim(const Camera& camera, const Viewport& viewport, const Point3d& modelOrigin) {
    eye = camera.position;
    if (viewport.fixedViewpoint)
        eye = viewport.viewpointLocalCoords ? viewport.viewpointOffset : viewport.viewpointOffset - modelOrigin;
    up = viewport.fixHorizon ? kVertical : camera.up;

    if (viewport.lookatRelative) {
        const Point3d offset = TurnedWithCamera(viewport, camera.direction, up);
        lookAt = eye + camera.direction + offset;
        if (viewport.fixHorizon) {
            const double slope = offset == Point3d() ? 0 : offset.z / offset.Length();
            // The camera's own pitch is dropped here; only the offset's slope lifts or lowers the
            // target.
            lookAt.z = camera.position.z + slope * camera.direction.Length2D();
        }
    } else {
        lookAt = eye + viewport.lookatOffset;
    }

    if (!viewport.viewpointLocalCoords && !viewport.fixedViewpoint)
        eye += viewport.viewpointOffset;
    if (IsSamePoint2D(lookAt, camera.position) || IsSamePoint2D(lookAt, eye))
        lookAt.y += kNudge;
}

} // namespace ZanLib
