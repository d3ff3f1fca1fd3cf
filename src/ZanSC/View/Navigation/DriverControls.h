#pragma once

#include <optional>
#include <utility>

namespace ZanLib {

struct HeldKeys;

/// What the driver of the simulated car asks for, as the vehicle takes it.
struct DriverInput {
    double steering = 0; ///< -1 full left to +1 full right.
    double throttle = 0; ///< 0 to 1.
    double brake = 0;    ///< 0 to 1.
    bool reverse = false;

    bool operator==(const DriverInput&) const = default;
};

/// The driver's input from the keys, or from a left drag's offset from its anchor (right and up positive, as shares
/// of half the window), which wins while it lasts. Up accelerates; Down brakes while the car rolls forward, then
/// reverses. `carSpeed` is in metres per second, negative backwards.
[[nodiscard]] DriverInput DriverControls(const HeldKeys& keys, const std::optional<std::pair<double, double>>& drag,
                                         double carSpeed);

} // namespace ZanLib
