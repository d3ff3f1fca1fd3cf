/*
 * Turns one joystick reading into a new speed, then into a turn and a level move of the camera.
 * Only `m_speed` lasts between steps, so a centred stick keeps the camera rolling until it is
 * braked or stopped.
 */
#include "ZanSC/View/Navigation/JoystickDrive.h"

#include "ZanSC/View/State/Camera.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

namespace {

constexpr double kKmhPerMetrePerSecond = 3.6;

/// The deflection as a share of the full range, with the dead zone taken out.
double Deflection(int axis, const JoystickSettings& settings, double sensitivity) {
    const double share = std::clamp(axis / JoystickDrive::kFullDeflection, -1.0, 1.0);
    // The dead zone is tested before the sensitivity applies and is not subtracted: with 17
    // percent, an axis at 160 gives 0, and one at 200 with sensitivity 2 gives 0.4.
    if (std::fabs(share) * 100 < settings.deadZonePercent)
        return 0;
    return std::clamp(share * sensitivity, -1.0, 1.0);
}

} // namespace

void JoystickDrive::Step(Camera& camera, const JoystickReading& reading, const JoystickSettings& settings,
                         double seconds) {
    if (seconds <= 0)
        return;
    const bool speedUp = reading.buttons != 0;
    const double turn =
        Deflection(reading.x, settings, speedUp ? settings.speedUpXzSensitivity : settings.xSensitivity);
    const double pedalSensitivity = speedUp ? settings.speedUpYSensitivity : settings.ySensitivity;
    double gas = -Deflection(reading.y, settings, pedalSensitivity);
    double brake = 0;
    if (settings.separateBrakeAxis) {
        brake = std::max(
            0.0, Deflection(reading.z, settings, speedUp ? settings.speedUpYSensitivity : settings.zSensitivity));
        gas = std::max(0.0, gas);
    } else if (gas < 0 && m_speed > 0) {
        // With one axis, pulling back brakes while the camera rolls forwards; once the speed is 0,
        // the same pull is negative gas.
        brake = -gas;
        gas = 0;
    }

    // At 50 km/h per second, full gas for 0.1 s adds about 1.39 m/s.
    const double gain = settings.speedGain / kKmhPerMetrePerSecond * seconds;
    m_speed += gas * gain;
    if (brake > 0) {
        // Braking stops the camera; it does not reverse it.
        const double slower = brake * gain * settings.brakingRatio;
        m_speed = m_speed > 0 ? std::max(0.0, m_speed - slower) : std::min(0.0, m_speed + slower);
    }
    if (!settings.movesBackwards)
        m_speed = std::max(0.0, m_speed);

    camera.heading -= turn * settings.rotationMax * seconds;
    camera.AnglesToDirection();
    // Normalizing after dropping z keeps the ground speed the same however steeply the camera
    // looks up or down.
    const Point3d level = Point3d{camera.direction.x, camera.direction.y, 0}.Normalized();
    camera.position += level * (m_speed * seconds);
}

} // namespace ZanLib
