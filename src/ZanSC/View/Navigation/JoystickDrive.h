#pragma once

namespace ZanLib {

struct Camera;

/// How the joystick's axes drive the camera. Speeds in km/h, as the settings give them.
struct JoystickSettings {
    double speedGain = 50;       ///< km/h per second at full deflection.
    double rotationMax = 50;     ///< Degrees per second at full deflection.
    double brakingRatio = 2.3;   ///< Braking gains this many times faster than speeding up.
    double deadZonePercent = 17; ///< Deflections below this share of the range count as none.
    double xSensitivity = 1;
    double ySensitivity = 1;
    double zSensitivity = 1;
    double speedUpYSensitivity = 2;  ///< In place of the y and z sensitivities while a button is held.
    double speedUpXzSensitivity = 2; ///< In place of the x sensitivity while a button is held.
    bool movesBackwards = true;
    bool separateBrakeAxis = false; ///< The brake is on z, and y is the gas pedal alone.
};

/// One reading of the first joystick: its axes from -1000 to 1000, y negative when pushed forward.
struct JoystickReading {
    int x = 0;
    int y = 0;
    int z = 0;
    unsigned buttons = 0;
};

/// Turns and speeds the camera from joystick readings. Runs without a device.
class JoystickDrive {
public:
    static constexpr double kFullDeflection = 1000;

    /// Moves `camera` for `seconds` along its heading, on the level.
    void Step(Camera& camera, const JoystickReading& reading, const JoystickSettings& settings, double seconds);

    /// Metres per second; negative backwards.
    [[nodiscard]] double Speed() const { return m_speed; }
    void Stop() { m_speed = 0; }

private:
    double m_speed = 0;
};

} // namespace ZanLib
