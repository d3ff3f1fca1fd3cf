/*
 * Moves the eye up or down by one time step towards the ground height plus the eye height: above
 * that level it falls under gravity, at or below it is lifted there at once. The speed lives in
 * the caller's `fall`, so the same object has to come back each step.
 */
#include "ZanSC/View/Navigation/GroundFollower.h"

#include "GeomEnts/Point3d.h"
#include "ZanSC/View/State/NavigationState.h"

namespace ZanLib {

void GroundFollower::Step(Point3d& eye, std::optional<double> ground, FollowGround mode, double eyeHeight,
                          FreeFall& fall, double seconds) {
    if (mode == FollowGround::Off || !ground) {
        fall.active = false;
        fall.velocity = 0;
        return;
    }
    const double target = *ground + eyeHeight;
    if (eye.z > target) {
        // In the air: fall, starting with the speed that the last step had.
        fall.active = true;
        fall.velocity -= kGravity * seconds;
        eye.z += fall.velocity * seconds;
        if (eye.z > target)
            return;
    }
    const double climbed = target - eye.z;
    eye.z = target;
    fall.active = false;
    // A Razor climb of 0.5 m in 0.1 s leaves 5 m/s upwards for the next fall to start from.
    fall.velocity = mode == FollowGround::Razor && seconds > 0 ? climbed / seconds : 0;
    if (fall.velocity < 0)
        fall.velocity = 0;
}

} // namespace ZanLib
