/*
 * Moves the camera from the held keys: the style first decides how the speed changes, then the
 * distance for the step is worked out, and last the camera is turned and shifted along its new
 * direction. Only the forward speed persists in `m_speed`; turning, sideways motion and rising end
 * with their keys.
 */
#include "ZanSC/View/Navigation/KeyMotion.h"

#include "ZanSC/View/Navigation/CameraRay.h"
#include "ZanSC/View/State/Camera.h"
#include "ZanSC/View/State/NavigationState.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

NavigationSpeeds NavigationSpeeds::From(const MotionController& motion) {
    NavigationSpeeds speeds;
    speeds.keyPace = motion.keySpeedStep;
    speeds.keyRotation = motion.keyRotationMax;
    speeds.mouseSpeed = motion.mouseSpeed / 3.6;
    speeds.mouseRotation = motion.mouseRotation;
    speeds.attenuation = motion.attenuation;
    return speeds;
}

void KeyMotion::ChangeSpeed(const HeldKeys& keys, KeyStyle style, double pace, double seconds) {
    // A key held for 0.25 s gains one pace, however many steps that time is cut into.
    const double gain = pace / kGainPeriod * seconds;
    switch (style) {
    case KeyStyle::Walk: m_speed = keys.forward * pace; return;
    case KeyStyle::Drive:
        if (keys.forward > 0) {
            m_speed += gain;
        } else if (keys.forward < 0) {
            // Braking stops the camera first; only a fresh press reverses it.
            m_speed = m_speed > 0 ? std::max(0.0, m_speed - gain) : m_speed - gain;
        }
        return;
    case KeyStyle::Fly:
        // Without a key the camera coasts, which `Step` works out.
        m_speed += keys.forward * gain;
        return;
    }
}

void KeyMotion::Step(Camera& camera, const HeldKeys& keys, KeyStyle style, const NavigationSpeeds& speeds,
                     double seconds) {
    if (seconds <= 0)
        return;
    const double factor = keys.fast ? kFastFactor : 1;
    const double pace = speeds.keyPace * factor;

    const double before = m_speed;
    ChangeSpeed(keys, style, pace, seconds);
    // The mean speed of the step, so that the distance does not depend on the steps' length while accelerating.
    double travelled = (before + m_speed) / 2 * seconds;
    if (style == KeyStyle::Fly && keys.forward == 0 && m_speed != 0) {
        // The attenuation is the share of speed lost per 1/60 s: at 0.1, a step of 1/30 s keeps
        // 0.9 squared, or 0.81.
        const double keep = std::pow(1 - std::clamp(speeds.attenuation, 0.0, 1.0), seconds / kCoastPeriod);
        m_speed *= keep;
        // This is the integral of the decaying speed: with `keep` at 0.81 the camera covers about
        // 0.90 of `before * seconds`. The formula would divide by zero at 1 and has no finite
        // logarithm at 0, so those cases use `keep` itself.
        travelled = before * seconds * (keep == 1 || keep <= 0 ? keep : (keep - 1) / std::log(keep));
        // Decay alone only approaches zero, so this cut-off is what lets `IsCoasting` turn false.
        if (std::fabs(m_speed) < kStoppedSpeed)
            m_speed = 0;
    }

    camera.heading += keys.turn * speeds.keyRotation * factor * seconds;
    camera.AnglesToDirection();

    Point3d way = camera.direction;
    if (style != KeyStyle::Fly)
        way = Point3d{way.x, way.y, 0}.Normalized();
    camera.position += way * travelled;
    camera.position += CameraRight(camera) * (keys.sideways * pace * seconds);
    camera.position.z += keys.rise * pace * seconds;
}

} // namespace ZanLib
