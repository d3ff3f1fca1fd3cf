#include "ZanSC/View/Navigation/DriverControls.h"

#include "ZanSC/View/Navigation/KeyMotion.h"

#include <algorithm>

namespace ZanLib {

namespace {

/// Slower than this, the car counts as standing, and Down reverses.
constexpr double kStandingSpeed = 0.1;

DriverInput FromPedal(double pedal, double steering, double carSpeed) {
    DriverInput input{.steering = std::clamp(steering, -1.0, 1.0)};
    pedal = std::clamp(pedal, -1.0, 1.0);
    if (pedal > 0) {
        if (carSpeed < -kStandingSpeed)
            input.brake = pedal;
        else
            input.throttle = pedal;
    } else if (pedal < 0) {
        if (carSpeed > kStandingSpeed) {
            input.brake = -pedal;
        } else {
            input.throttle = -pedal;
            input.reverse = true;
        }
    }
    return input;
}

} // namespace

DriverInput DriverControls(const HeldKeys& keys, const std::optional<std::pair<double, double>>& drag,
                           double carSpeed) {
    if (drag)
        return FromPedal(drag->second, drag->first, carSpeed);
    // Left turns counter-clockwise, which is steering to the left.
    return FromPedal(keys.forward, -keys.turn, carSpeed);
}

} // namespace ZanLib
