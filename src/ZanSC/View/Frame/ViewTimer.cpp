/*
 * Drives the view by two timers that fire once: a tick that moves the camera and a frame that
 * draws it. `OnTimer` steps the camera and arms the next tick while something moves; `OnDisplay`
 * does likewise after drawing, and when all is at rest neither is armed again. `Start` puts off
 * both kinds of work while the host is busy.
 */
#include "ZanSC/View/Frame/ViewTimer.h"

#include "General/EntryPoint.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <numeric>

namespace ZanLib {

namespace {

/// A longer time between two frames means that the view has slept.
constexpr double kLongestFrame = 0.5;

/// Whether the user, or the orbit that stands in for the user, is moving the camera.
bool IsSteered(const View& view) {
    return view.mouseButtons != 0 || view.fall.active || view.motion.moving || view.demoOrbit ||
           (view.navigator && view.navigator->IsFlying());
}

void StepCamera(View& view) {
    // The orbit takes the place of all other steering.
    if (view.demoOrbit)
        return view.DemoOrbitStep();
    if (view.IsActive(Activity::PathPlaying | Activity::PathPaused) || view.navigator->IsFlying())
        return view.StartMovementTimer();

    // The mouse is handled before the fall, so the step already sees this tick's steering.
    if (view.fall.active) {
        view.OnMouseNavigate();
        view.FallStep();
    } else {
        if (view.motion.moving)
            view.NavigationStep();
        if (view.mouseButtons != 0)
            view.OnMouseNavigate();
    }
    if (view.cameraChanged)
        view.UpdateCamera(true);
}

} // namespace

void ViewTimer::ArmTick(int milliseconds) {
    const double due = GetTimer() + milliseconds / 1000.0;
    // With a tick due in 500 ms, a request for 1000 ms is dropped and one for 100 ms takes its
    // place.
    if (m_tick && m_tickDue <= due)
        return;
    m_tickDue = due;
    Start(m_tick, milliseconds, &View::OnTimer);
}

void ViewTimer::PostFrame() {
    if (!m_frame)
        Start(m_frame, 0, &View::OnDisplay);
}

void ViewTimer::Start(EventLoop::Handle& handle, int milliseconds, void (View::*work)()) {
    handle = EventLoop::Current().StartTimer(milliseconds, EventLoop::Repeat::Once, [this, &handle, work] {
        // The handle stays set while waiting, so further requests do not add timers.
        if (ViewHost::Current().IsBusy() || !m_view.initialized)
            return Start(handle, kBusyRetryMilliseconds, work);
        const auto call = [&view = m_view, work] { (view.*work)(); };
        // Cleared before the work runs, so that the work can arm the same timer again. That may
        // destroy this closure, so `call` holds its own copies.
        handle.reset();
        RunGuarded(call);
    });
}

double ViewTimer::MeasureFrameTime() {
    const double now = GetTimer();
    const double seconds = now - std::exchange(m_lastFrame, now);
    // A pause is left out, yet the clock has moved on, so the next frame is measured afresh.
    if (seconds < kLongestFrame)
        m_frameTimes.Push(seconds);
    if (m_frameTimes.Amount() == 0)
        return m_view.frameSeconds;
    return std::accumulate(m_frameTimes.begin(), m_frameTimes.end(), 0.0) / m_frameTimes.Amount();
}

void View::ArmTimer(int milliseconds) {
    timer->ArmTick(milliseconds);
}

void View::PostRedisplay() {
    if (windowCreated)
        timer->PostFrame();
}

bool View::NeedsContinuousRedraw() const {
    return IsSteered(*this) || simulatedSky || alwaysRedraw ||
           IsActive(Activity::PathPlaying | Activity::Traffic | Activity::Driving | Activity::Joystick |
                    Activity::AnimationPlaying | Activity::Precipitation | Activity::HeadMounted);
}

// Not the opposite of `NeedsContinuousRedraw`: it also asks for a loaded animation, and ignores
// traffic, for one.
bool View::IsIdle() const {
    return !IsSteered(*this) && !alwaysRedraw && IsActive(Activity::AnimationLoaded) &&
           !IsActive(Activity::PathPlaying | Activity::HeadMounted | Activity::AnimationPlaying);
}

void View::OnTimer() {
    if (framesHeld)
        return;
    MakeViewContextCurrent();
    PublishScene();
    // Makes `StepCamera` update the camera even if no step moves it.
    cameraChanged = true;
    Notify(&ViewFeature::OnTick);

    // Asked before the step, so that one more tick follows the last movement and draws the view at rest.
    const bool continuous = NeedsContinuousRedraw();
    if (!continuous)
        moving = false;
    StepCamera(*this);
    if (continuous)
        ArmTimer(0);
}

} // namespace ZanLib
