#pragma once

namespace ZanLib {

struct MotionController;

/// How fast input moves the camera, in metres, seconds and degrees.
struct NavigationSpeeds {
    double keyPace = 5 / 3.6;      ///< The walking pace, and what a forward key gains per quarter second in flight.
    double keyRotation = 80;       ///< Degrees per second while a turning key is held.
    double mouseSpeed = 200 / 3.6; ///< At half a window's offset from the anchor.
    double mouseRotation = 140;    ///< At half a window's offset; a drag across the window turns as many degrees.
    double attenuation = 0.03;     ///< The share of speed that coasting loses per sixtieth of a second.

    [[nodiscard]] static NavigationSpeeds From(const MotionController& motion);
};

} // namespace ZanLib
