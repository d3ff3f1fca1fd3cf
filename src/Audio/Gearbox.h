#pragma once

#include <vector>

namespace ZanLib {

/// An automatic gearbox that exists for the engine's sound and the dashboard; it does not drive the vehicle.
class Gearbox {
public:
    struct Motion {
        double speed = 0; ///< Metres per second, not negative.
        bool forward = true;
        double framesPerSecond = 0; ///< 0 while unknown.
    };

    /// Follows the vehicle for one frame and gives the pitch of the engine's sound.
    double EnginePitch(const Motion& motion);

    [[nodiscard]] int Rpm() const { return static_cast<int>(m_rpm); }
    /// From 1, or -1 in reverse.
    [[nodiscard]] int ShownGear() const { return m_forward ? m_gear + 1 : -1; }

private:
    void ReadSettings();

    std::vector<double> m_ratios; ///< km/h for each rpm. Emptied to have the settings read again.
    double m_minRpm = 0;
    double m_maxRpm = 0;
    double m_rpm = 0;
    int m_gear = 0;
    bool m_forward = true;
};

} // namespace ZanLib
