#pragma once

#include "Platform/EventLoop.h"

#include <QObject>

namespace ZanLib {

/// The program's event loop, run by Qt: timers are `QTimer`s, watches are `QSocketNotifier`s and posted calls are
/// queued to the main thread.
class QtEventLoop final : public QObject, public EventLoop {
    Q_OBJECT

public:
    [[nodiscard]] Handle StartTimer(int milliseconds, Repeat repeat, Callback callback) override;
    [[nodiscard]] Handle Watch(int descriptor, Readiness readiness, Callback callback) override;
    void Post(Callback callback) override;
    void ProcessEvents(int waitMilliseconds = 0) override;
};

} // namespace ZanLib
