#pragma once

#include "ZanSC/View/Navigation/Speeds.h"

namespace ZanLib {

struct Camera;

/// Which movement keys are held. Each axis is -1, 0 or +1.
struct HeldKeys {
    int forward = 0;   ///< Up or w: +1; Down or s: -1.
    int turn = 0;      ///< Left: +1, counter-clockwise.
    int sideways = 0;  ///< d: +1, to the right.
    int rise = 0;      ///< Page Up: +1.
    bool fast = false; ///< Shift: four times as fast.

    [[nodiscard]] bool Any() const { return forward != 0 || turn != 0 || sideways != 0 || rise != 0; }
};

/// How the keys move the camera.
enum class KeyStyle {
    Fly,   ///< Forward accelerates along the view, and the camera coasts when it is let go.
    Walk,  ///< A steady pace on the level while the key is held.
    Drive, ///< Forward accelerates and back brakes, on the level; the speed is kept when they are let go.
};

/// The camera's motion under the keys. Give it the seconds since the last step: the result does not depend on how
/// the time is cut into steps, but for the rounding of the coasting.
class KeyMotion {
public:
    static constexpr double kFastFactor = 4;
    static constexpr double kGainPeriod = 0.25; ///< Seconds in which a held key adds one pace.
    static constexpr double kCoastPeriod = 1.0 / 60;
    static constexpr double kStoppedSpeed = 0.01; ///< Metres per second below which coasting ends.

    /// Moves and turns `camera` for `seconds`.
    void Step(Camera& camera, const HeldKeys& keys, KeyStyle style, const NavigationSpeeds& speeds, double seconds);

    /// Whether a further step would move the camera with no key held.
    [[nodiscard]] bool IsCoasting() const { return m_speed != 0; }
    /// Metres per second along the view; negative backwards.
    [[nodiscard]] double Speed() const { return m_speed; }
    void SetSpeed(double speed) { m_speed = speed; }
    void Stop() { m_speed = 0; }

private:
    void ChangeSpeed(const HeldKeys& keys, KeyStyle style, double pace, double seconds);

    double m_speed = 0;
};

} // namespace ZanLib
