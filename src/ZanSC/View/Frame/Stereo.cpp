/*
 * Loads the OpenGL view and projection matrices for one eye, and keeps the distance at which the
 * two eyes' pictures meet. `StereoCamera` reads that distance, which `MeasureStereoFocusDistance`
 * moves towards whatever lies in the middle of the first viewport.
 */
#include "ZanSC/View/Frame/Stereo.h"

#include "GeomEnts/Angles.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"

#include <algorithm>
#include <optional>

namespace ZanLib {

namespace {

constexpr double kNearestFocus = 0.5;

void LoadLookAt(const Point3d& eye, const Point3d& target, const Point3d& up) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
}

/// `shift` moves the frustum's window sideways, in metres at the near plane.
void LoadPerspective(const EyeCamera& camera, double shift) {
    // Half the window's height at the near plane: 90 degrees and a near distance of 0.5 give 0.5.
    const double top = camera.nearDistance * std::tan(ToRadians(camera.fieldOfView) / 2);
    const double right = top * camera.aspect;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(shift - right, shift + right, -top, top, camera.nearDistance, camera.farDistance);
}

// Needs the depth buffer of the picture that the viewport's matrices drew, with the context
// current; otherwise the point is not where the scene is.
std::optional<Point3d> PointInMiddle(const View& view) {
    const Viewport& viewport = view.viewports.front();
    const PixelRect rect = viewport.InPixels(view.width, view.height);
    const GLint bounds[] = {rect.x, rect.y, rect.width, rect.height};
    const int x = rect.x + rect.width / 2;
    const int y = rect.y + rect.height / 2;

    // Starts at the far plane, so a read that fails counts as nothing hit.
    float depth = 1;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    Point3d point;
    if (depth >= 1 || !gluUnProject(x, y, depth, viewport.modelviewMatrix.data(), viewport.projectionMatrix.data(),
                                    bounds, &point.x, &point.y, &point.z))
        return std::nullopt;
    return point;
}

} // namespace

bool StereoCamera(const StereoState& stereo, Eye eye, const EyeCamera& camera) {
    if (eye == Eye::Mono) {
        LoadLookAt(camera.eye, camera.lookAt, camera.up);
        LoadPerspective(camera, 0);
        return true;
    }

    const Point3d ahead = (camera.lookAt - camera.eye).Normalized();
    // Negative for the left eye. Each eye moves by the full `ocularDistance`, so the two are twice
    // that apart.
    const double sideways = static_cast<int>(eye) * stereo.ocularDistance;
    const Point3d offset = CrossProduct(ahead, camera.up).Normalized() * sideways;
    switch (stereo.stereoType) {
    case StereoState::ShiftedFrustums:
        LoadLookAt(camera.eye + offset, camera.lookAt + offset, camera.up);
        // The window shifts against the eye, so that both frustums coincide at the focus distance.
        // An eye 0.03 to the right, with near 1 and focus 3, gets -0.01.
        LoadPerspective(camera, -sideways * camera.nearDistance / stereo.focusDistance);
        return true;
    case StereoState::TurnedEyes:
    case StereoState::TurnedEyesAlternative:
        // Both eyes turn to one point on the middle line, so their frustums stay symmetrical.
        LoadLookAt(camera.eye + offset, camera.eye + ahead * stereo.focusDistance, camera.up);
        LoadPerspective(camera, 0);
        return true;
    // The matrices are left as they were.
    default: return false;
    }
}

void MeasureStereoFocusDistance(View& view) {
    const double start = GetTimer();
    StereoState& stereo = view.stereoState;
    if (const std::optional<Point3d> point = PointInMiddle(view)) {
        // The pictures meet a little behind the point, which thus stands out of the screen.
        const double wanted = std::max(Distance(view.position, *point) + stereo.outwardDisplacement, kNearestFocus);
        // Covers a part of the gap that grows with the frame's time: speed 2 and 0.1 s close a
        // fifth of it. The upper limit of 1 prevents overshooting after a long frame.
        const double share = std::clamp(stereo.stereoFocusSpeed * view.frameSeconds, 0.0, 1.0);
        stereo.focusDistance += (wanted - stereo.focusDistance) * share;
    }
    // Follows the camera even when nothing was hit and the distance stayed the same.
    stereo.focusPoint = view.position + view.direction * stereo.focusDistance;
    stereo.measuringSeconds = GetTimer() - start;
}

} // namespace ZanLib
