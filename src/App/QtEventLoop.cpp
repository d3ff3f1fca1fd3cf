#include "App/QtEventLoop.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <memory>

namespace ZanLib {

namespace {

/// A callback may drop its own registration, so it runs from a copy.
class TimerRegistration final : public EventLoop::Registration {
public:
    TimerRegistration(int milliseconds, EventLoop::Repeat repeat, EventLoop::Callback callback)
        : m_callback(std::make_shared<EventLoop::Callback>(std::move(callback))) {
        m_timer.setSingleShot(repeat == EventLoop::Repeat::Once);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [callback = m_callback] {
            const std::shared_ptr<EventLoop::Callback> keep = callback;
            (*keep)();
        });
        m_timer.start(std::max(milliseconds, 0));
    }

private:
    std::shared_ptr<EventLoop::Callback> m_callback;
    QTimer m_timer;
};

class WatchRegistration final : public EventLoop::Registration {
public:
    WatchRegistration(int descriptor, EventLoop::Readiness readiness, EventLoop::Callback callback)
        : m_callback(std::make_shared<EventLoop::Callback>(std::move(callback))),
          m_notifier(descriptor,
                     readiness == EventLoop::Readiness::Readable ? QSocketNotifier::Read : QSocketNotifier::Write) {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [callback = m_callback] {
            const std::shared_ptr<EventLoop::Callback> keep = callback;
            (*keep)();
        });
    }

private:
    std::shared_ptr<EventLoop::Callback> m_callback;
    QSocketNotifier m_notifier;
};

} // namespace

EventLoop::Handle QtEventLoop::StartTimer(int milliseconds, Repeat repeat, Callback callback) {
    return std::make_unique<TimerRegistration>(milliseconds, repeat, std::move(callback));
}

EventLoop::Handle QtEventLoop::Watch(int descriptor, Readiness readiness, Callback callback) {
    return std::make_unique<WatchRegistration>(descriptor, readiness, std::move(callback));
}

void QtEventLoop::Post(Callback callback) {
    QMetaObject::invokeMethod(this, std::move(callback), Qt::QueuedConnection);
}

void QtEventLoop::ProcessEvents(int waitMilliseconds) {
    if (waitMilliseconds <= 0)
        return QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A timer of its own ends the wait if nothing else does.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.start(waitMilliseconds);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace ZanLib
