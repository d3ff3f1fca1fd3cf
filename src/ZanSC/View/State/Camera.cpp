/*
 * Converts the direction of view to heading and pitch and back, so that a change to one form can
 * be carried to the other.
 */
#include "ZanSC/View/State/Camera.h"

#include <algorithm>
#include <numbers>

namespace ZanLib {

namespace {
constexpr double kDegree = std::numbers::pi / 180;
}

void Camera::AnglesToDirection() {
    pitch = std::clamp(pitch, -kSteepestPitch, kSteepestPitch);
    // The clamp keeps this above zero, so the direction's x and y still hold the heading for
    // `DirectionToAngles`.
    const double level = std::cos(pitch * kDegree);
    direction = {-std::sin(heading * kDegree) * level, std::cos(heading * kDegree) * level, -std::sin(pitch * kDegree)};
}

void Camera::DirectionToAngles() {
    direction.Normalize();
    heading = std::atan2(-direction.x, direction.y) / kDegree;
    pitch = std::clamp(std::atan2(-direction.z, direction.Length2D()) / kDegree, -kSteepestPitch, kSteepestPitch);
}

} // namespace ZanLib
