/*
 * Turns a mouse drag into camera movement, with one gesture object chosen by MakeGesture from the
 * button and the navigation mode. Steering works from the offset to the anchor and the elapsed
 * time, so it goes on while the pointer rests. Looking, panning and rotating work from the
 * pointer's movement since the last position, and grabbing from its present position alone.
 */
#include "ZanSC/View/Navigation/Gestures.h"

#include "GeomEnts/Angles.h"
#include "ZanSC/View/State/Camera.h"
#include "ZanSC/View/State/NavigationState.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

namespace {

/// How far a pan slides when nothing lies under the pointer.
constexpr double kPanDistance = 50;

/// A ray that climbs less steeply than this never meets the grabbed point's level in front of the eye.
constexpr double kLeastDescent = 1e-3;

/// The offset from the anchor as a share of half the window: right and up are positive.
std::pair<double, double> SteeringOffset(const DragState& drag) {
    // In a window 800 pixels wide, a pointer 100 pixels right of the anchor gives 0.25. The
    // minimum of 2 keeps the divisor at 1 or more.
    const double halfWidth = std::max(drag.screen.width, 2) / 2.0;
    const double halfHeight = std::max(drag.screen.height, 2) / 2.0;
    return {(drag.x - drag.anchorX) / halfWidth, (drag.anchorY - drag.y) / halfHeight};
}

} // namespace

void SteerGesture::Step(Camera& camera, const DragState& drag, double seconds) {
    const auto [right, forward] = SteeringOffset(drag);
    camera.heading -= right * m_speeds.mouseRotation * seconds;
    camera.AnglesToDirection();
    Point3d way = camera.direction;
    // Dropping z keeps the eye at its height, and normalizing restores full speed: looking 60
    // degrees down, the flat part is only half as long.
    if (m_level)
        way = Point3d{way.x, way.y, 0}.Normalized();
    camera.position += way * (forward * m_speeds.mouseSpeed * seconds);
}

void LookGesture::Step(Camera& camera, const DragState& drag, double /*seconds*/) {
    camera.heading -= (drag.x - drag.lastX) * m_speeds.mouseRotation / std::max(drag.screen.width, 1);
    // Pitch is divided by the width too, so a pixel turns the camera equally far in both
    // directions.
    camera.pitch += (drag.y - drag.lastY) * m_speeds.mouseRotation / std::max(drag.screen.width, 1);
    camera.AnglesToDirection();
}

PanGesture::PanGesture(const Camera& camera, const DragState& drag, double defaultDistance)
    : m_distance(defaultDistance) {
    if (drag.grabbed)
        m_distance = std::max(DotProduct(*drag.grabbed - camera.position, camera.direction), 0.1);
}

void PanGesture::Step(Camera& camera, const DragState& drag, double /*seconds*/) {
    const double metres = drag.screen.MetresPerPixel(m_distance);
    // The camera moves against the pointer, so that the picture follows it.
    camera.position -= CameraRight(camera) * ((drag.x - drag.lastX) * metres);
    camera.position += CameraUp(camera) * ((drag.y - drag.lastY) * metres);
}

void RotateGesture::Step(Camera& camera, const DragState& drag, double /*seconds*/) {
    const double perPixel = m_speeds.mouseRotation / std::max(drag.screen.width, 1);
    TurnAbout(camera, m_pivot, -(drag.x - drag.lastX) * perPixel, (drag.y - drag.lastY) * perPixel);
}

void GrabGesture::Step(Camera& camera, const DragState& drag, double /*seconds*/) {
    const Point3d ray = drag.screen.RayThrough(camera, drag.x, drag.y);
    const double rise = m_grabbed.z - camera.position.z;
    // The ray must reach the grabbed point's level in front of the eye.
    if (std::fabs(ray.z) < kLeastDescent || rise / ray.z <= 0)
        return;
    // For an eye 10 m above the point and ray.z = -0.5, this is -10 / -0.5 = 20 m. Stepping back
    // that far from the point puts it under the pointer again, with the eye's height unchanged.
    const double along = rise / ray.z;
    camera.position.x = m_grabbed.x - ray.x * along;
    camera.position.y = m_grabbed.y - ray.y * along;
}

std::unique_ptr<Gesture> MakeGesture(NavigationMode mode, DragButton button, const Camera& camera,
                                     const DragState& drag, const NavigationSpeeds& speeds,
                                     const std::optional<Point3d>& centre) {
    const bool onGround = mode == NavigationMode::Walk || mode == NavigationMode::Drive;
    const Point3d ahead = camera.position + camera.direction * kPanDistance;
    const auto rotate = [&](const std::optional<Point3d>& pivot) {
        return std::make_unique<RotateGesture>(speeds, pivot.value_or(ahead));
    };

    // The middle button pans in every mode, so it is tested before the mode is looked at.
    if (button == DragButton::Middle)
        return std::make_unique<PanGesture>(camera, drag, kPanDistance);
    if (button == DragButton::Right) {
        if (mode == NavigationMode::Fly || onGround)
            return std::make_unique<LookGesture>(speeds);
        return rotate(drag.grabbed);
    }

    switch (mode) {
    case NavigationMode::Fly: return std::make_unique<SteerGesture>(speeds, false);
    case NavigationMode::Walk:
    case NavigationMode::Drive: return std::make_unique<SteerGesture>(speeds, true);
    case NavigationMode::Turn: return std::make_unique<LookGesture>(speeds);
    case NavigationMode::Pan: return std::make_unique<PanGesture>(camera, drag, kPanDistance);
    case NavigationMode::Examine:
    case NavigationMode::Explore: return rotate(drag.grabbed);
    // Orbit turns about the given centre, whatever was grabbed; without a centre, the pivot is the
    // point 50 m ahead.
    case NavigationMode::Orbit: return rotate(centre);
    case NavigationMode::Drag:
        if (drag.grabbed)
            return std::make_unique<GrabGesture>(*drag.grabbed);
        return std::make_unique<PanGesture>(camera, drag, kPanDistance);
    // Modes without a drag gesture give null, which the caller must expect.
    default: return nullptr;
    }
}

} // namespace ZanLib
