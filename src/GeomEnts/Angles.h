#pragma once

#include "GeomEnts/Point3d.h"

#include <cmath>
#include <numbers>

namespace ZanLib {

[[nodiscard]] constexpr double ToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

[[nodiscard]] constexpr double ToDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

/// The same direction within [0, 2 pi).
[[nodiscard]] inline double NormalizeAngle(double radians) {
    constexpr double kTurn = 2 * std::numbers::pi;
    double angle = radians - std::floor(radians * 0.5 / std::numbers::pi) * kTurn;
    if (angle < 0)
        angle += kTurn;
    // Rounding takes a tiny negative angle to a whole turn.
    return angle >= kTurn ? 0 : angle;
}

/// The angle between two directions. It is negative when `a` lies below `b`, or at the same height south of it.
[[nodiscard]] inline double SignedAngle(const Point3d& a, const Point3d& b) {
    const double cosine = DotProduct(a.Normalized(), b.Normalized());
    if (std::fabs(cosine) >= 1)
        return cosine > 0 ? 0 : std::numbers::pi;
    const bool negative = std::fabs(a.z - b.z) < kTolerance ? a.y < b.y : a.z < b.z;
    return negative ? -std::acos(cosine) : std::acos(cosine);
}

} // namespace ZanLib
