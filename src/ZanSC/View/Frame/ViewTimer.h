#pragma once

#include "DataStruct/SlidingBuffer.h"
#include "Platform/EventLoop.h"

namespace ZanLib {

class View;

/// Has the event loop call the view's `OnTimer` and `OnDisplay`. With neither asked for, it holds no timer at all.
class ViewTimer {
public:
    explicit ViewTimer(View& view) : m_view(view) {}

    /// Of several requests, the earliest holds.
    void ArmTick(int milliseconds);
    void PostFrame();

    /// Notes that a frame is done, and gives the mean seconds between the last ones. Pauses do not count.
    [[nodiscard]] double MeasureFrameTime();

    /// Whether nothing is due, now or later.
    [[nodiscard]] bool IsAsleep() const { return !m_tick && !m_frame; }

private:
    void Start(EventLoop::Handle& handle, int milliseconds, void (View::*work)());

    View& m_view;
    EventLoop::Handle m_tick;
    EventLoop::Handle m_frame;
    double m_tickDue = 0;
    double m_lastFrame = -1;
    SlidingBuffer<double, 25> m_frameTimes;
};

} // namespace ZanLib
