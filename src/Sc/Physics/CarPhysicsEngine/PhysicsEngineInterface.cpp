/*
 * Keeps the driver's controls within their limits, hands them to the engine and lets released ones
 * fade. `ApplyDriverInput` shapes the steering, passes the controls on and only then decays them,
 * so the engine gets a value before it has faded. Throttle and brake exclude each other, since
 * setting one clears the other. The limits come from the settings through `ApplyVehicleSettings`,
 * and `PhysicsEnginePtr` owns the engine that is built by name.
 */
#include "Sc/Physics/CarPhysicsEngine/PhysicsEngineInterface.h"

#include "Config/ValueTexts.h"
#include "Platform/Clock.h"
#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"
#include "Sc/Physics/SettingText.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {
namespace {

constexpr double kUnset = 0.0001;
constexpr double kKilometresPerHour = 3.6;

} // namespace

PhysicsEngineInterface::PhysicsEngineInterface(const Clock* clock) : m_clock(clock ? clock : &SystemClock()) {}

double PhysicsEngineInterface::Now() const {
    return m_clock->Seconds();
}

void PhysicsEngineInterface::SetVehicleParameters(double newMaxSteering, double newSteeringSpeedAttenuation,
                                                  double newSteeringLinearity, double newMaxThrottle,
                                                  double newMaxBrake, double newMotorBraking,
                                                  double newStoppedTurnRate) {
    maxSteering = newMaxSteering;
    steeringSpeedAttenuation = newSteeringSpeedAttenuation;
    steeringLinearity = newSteeringLinearity;
    maxThrottle = newMaxThrottle;
    maxBrake = newMaxBrake;
    motorBraking = newMotorBraking;
    stoppedTurnRate = newStoppedTurnRate;
}

// At an attenuation of 1 and 100 km/h the divisor is 2, so 20 degrees become 10.
double PhysicsEngineInterface::ApplySteeringCurve(double value) {
    if (!joystickEnabled || directSteering)
        return value;
    // With a linearity of 2 and a limit of 30, a value of 15 is a share of 0.5, which becomes 0.25
    // and so 7.5 degrees. The sign is put back afterwards, because a power of a negative share is
    // undefined for most exponents.
    if (std::abs(steeringLinearity - 1) >= kUnset) {
        const double share = value / maxSteering;
        const double sign = share < 0 ? -1 : 1;
        value = std::pow(std::clamp(std::abs(share), 0.0, 1.0), steeringLinearity) * sign * maxSteering;
    }
    // The attenuation is per 100 km/h.
    if (std::abs(steeringSpeedAttenuation) >= kUnset)
        value /= GetSpeed() * kKilometresPerHour / 100 * steeringSpeedAttenuation + 1;
    return value;
}

void PhysicsEngineInterface::AddThrottle(double delta) {
    SetThrottle(throttle + delta);
}

void PhysicsEngineInterface::SetThrottle(double value) {
    brake = 0;
    // A negative throttle is allowed, whereas the brake starts at 0.
    throttle = std::clamp(value, -maxThrottle, maxThrottle);
}

void PhysicsEngineInterface::AddBrake(double delta) {
    SetBrake(brake + delta);
}

void PhysicsEngineInterface::SetBrake(double value) {
    throttle = 0;
    brake = std::clamp(value, 0.0, maxBrake);
}

void PhysicsEngineInterface::SetSteering(double value, bool direct) {
    directSteering = direct;
    const double held = std::clamp(value, -maxSteering, maxSteering);
    if (direct)
        appliedSteering = held;
    // `ApplyDriverInput` works out `appliedSteering` again from this value; `directSteering` then
    // makes the curve leave it as it is.
    steering = held;
}

void PhysicsEngineInterface::ApplyDriverInput() {
    appliedSteering = ApplySteeringCurve(steering);
    SetStoppedTurnRate(stoppedTurnRate);
    ApplyControls(throttle, brake, appliedSteering, motorBraking);
    DecayControls();
}

void PhysicsEngineInterface::DecayControls() {
    // A control that is let go loses a fifth of a second's share of its value, but never more than half, in a cycle.
    constexpr double kFallTime = 0.2;
    constexpr double kKeySteeringRate = 4;

    const double now = Now();
    // The first call has no earlier time to measure from, so nothing moves in it.
    const double seconds = m_lastDecay < 0 ? 0 : now - m_lastDecay;
    // After 0.05 s, 1 - 0.05 / 0.2 = 0.75 of the value is kept; from 0.1 s on it is a half.
    const double kept = std::clamp(1 - seconds / kFallTime, 0.5, 1.0);
    if (!acceleratorHeld)
        throttle *= kept;
    if (!brakeHeld)
        brake *= kept;
    // A held key turns by 4 degrees per second, thus 0.2 degrees in 0.05 s.
    if (steeringKey != 0)
        steering = std::clamp(steering + steeringKey * kKeySteeringRate * seconds, -maxSteering, maxSteering);
    else
        steering *= kept;
    m_lastDecay = now;
}

void ApplyVehicleSettings(const Config& settings, PhysicsEngineInterface& engine) {
    const auto number = [&](std::string_view path, std::string_view fallback) {
        const std::string_view text = SettingText(settings, path, fallback);
        return ParseSettingDouble(text.empty() ? fallback : text);
    };
    const auto unlessZero = [](double value, double fallback) { return std::abs(value) < kUnset ? fallback : value; };
    // `ApplySteeringCurve` divides by the largest steering angle, and a throttle or brake limit of
    // 0 would hold that control at rest, so zeros are replaced there. An attenuation of at least 0
    // keeps the curve's divisor at 1 or more. Motor braking and the stopped turn rate may be 0.
    engine.SetVehicleParameters(unlessZero(number("physics.max_turnangle", "30.3"), 30.3),
                                std::max(number("physics.turnangle_speedattenuation", "0.0"), 0.0),
                                unlessZero(number("physics.turnangle_linearity", "1.0"), 1.0),
                                unlessZero(number("physics.max_acceleration", "1.0"), 1.0),
                                unlessZero(number("physics.max_braking", "1.0"), 1.0),
                                number("physics.motor_braking", "0.07"), number("physics.turnangle_stopped", "0"));
}

void PhysicsEnginePtr::Create(PhysicsEnginePtr& holder, const String& name, const Clock* clock) {
    // The old engine is destroyed before the new one is built, so the holder's two engines do not
    // exist side by side.
    holder.m_engine.reset();
    if (name.View() == kRolvex)
        holder.m_engine = std::make_unique<RolvexIface>(clock);
}

PhysicsEnginePtr& PhysicsEnginePtr::Instance() {
    static PhysicsEnginePtr holder;
    return holder;
}

} // namespace ZanLib
