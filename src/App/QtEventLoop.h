#pragma once

#include "Platform/EventLoop.h"

#include <QObject>

#include <memory>
#include <vector>

class QSocketNotifier;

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

    /// What came due while the loop was held.
    struct Held {
        std::vector<std::weak_ptr<Callback>> timers;
        std::vector<std::weak_ptr<QSocketNotifier>> watches;
        std::vector<Callback> posted;
    };

private:
    void OnReleased() override;

    std::shared_ptr<Held> m_held = std::make_shared<Held>();
};

} // namespace ZanLib
