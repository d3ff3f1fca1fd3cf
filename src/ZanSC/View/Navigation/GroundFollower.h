#pragma once

#include <optional>

namespace ZanLib {

enum class FollowGround : int;
struct FreeFall;
struct Point3d;

/// Keeps the eye at a height above the ground, falling where the ground drops away.
class GroundFollower {
public:
    static constexpr double kGravity = 9.81; ///< Metres per second squared.

    /// Moves `eye` for `seconds` above `ground`, the surface's height under it, or nothing where there is none (the
    /// height is then kept). `fall` holds the vertical speed between steps. With `FollowGround::Razor` the eye keeps
    /// the vertical speed that climbing gave it, and so jumps crests.
    static void Step(Point3d& eye, std::optional<double> ground, FollowGround mode, double eyeHeight, FreeFall& fall,
                     double seconds);
};

} // namespace ZanLib
