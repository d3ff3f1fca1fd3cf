/*
 * Turns the vehicle's speed into an engine speed in rpm and from that into a pitch, once per call
 * of `EnginePitch`. The rpm trails the value that the current gear's ratio asks for, then a shift
 * down or up is decided from it. An empty ratio list makes the next call read the settings first,
 * which happens at the start and after each upshift.
 */
#include "Audio/Gearbox.h"

#include "Config/Settings.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

void Gearbox::ReadSettings() {
    const auto rpmSetting = [](const char* path, double fallback) {
        const double value = Settings().GetDouble(path);
        return value != 0 ? value : fallback;
    };
    m_minRpm = rpmSetting("control.engine_min_rpm", 700);
    m_maxRpm = rpmSetting("control.engine_max_rpm", 5200);
    // Only the first reading starts from idle; later ones leave the running rpm alone.
    if (m_rpm == 0)
        m_rpm = m_minRpm;

    for (const String& text : Settings().GetValue("control.engine_gear_ratios").Split(",")) {
        if (const double ratio = text.ToDouble(); ratio > 0)
            m_ratios.push_back(ratio);
    }
    if (m_ratios.empty())
        m_ratios = {0.0065, 0.012, 0.0195, 0.03, 0.045};
    // The list may have become shorter since the last reading, and the gear indexes it.
    m_gear = std::min(m_gear, static_cast<int>(m_ratios.size()) - 1);
}

double Gearbox::EnginePitch(const Motion& motion) {
    constexpr double kKilometresPerHour = 3.6;
    constexpr double kSecondsToFollow = 0.25;
    constexpr double kFramesToFollowAtUnknownRate = 5;
    constexpr double kDownshiftRpmPerGear = 200;
    constexpr double kRpmOfPitchOne = 2400;

    if (m_ratios.empty())
        ReadSettings();
    m_forward = motion.forward;

    const double target = motion.speed * kKilometresPerHour / m_ratios[m_gear];
    const bool rateKnown = std::abs(motion.framesPerSecond) >= 0.0001;
    // At 60 frames per second the divisor is 15, so a fifteenth of the gap closes in this frame.
    m_rpm -= (m_rpm - target) / (rateKnown ? motion.framesPerSecond * kSecondsToFollow : kFramesToFollowAtUnknownRate);

    // With a minimum of 700 rpm, gear index 2 is left below 1100 rpm.
    if (m_gear >= 1 && m_gear * kDownshiftRpmPerGear + m_minRpm > m_rpm)
        --m_gear;
    m_rpm = std::max(m_minRpm, m_rpm);
    if (m_rpm > m_maxRpm) {
        m_rpm = m_maxRpm;
        // With the fallback values, 10 m/s in the first gear asks for 36 / 0.0065, about 5538 rpm;
        // once the rpm passes 5200 the next gear asks for 3000.
        if (m_forward && m_gear + 1 < static_cast<int>(m_ratios.size())) {
            ++m_gear;
            m_ratios.clear();
        }
    }
    return m_rpm / kRpmOfPitchOne;
}

} // namespace ZanLib
