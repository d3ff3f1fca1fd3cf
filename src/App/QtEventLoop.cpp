#include "App/QtEventLoop.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace ZanLib {

namespace {

using Held = QtEventLoop::Held;

/// A callback may drop its own registration, so it runs from a copy. A timer that comes due while the loop is held
/// runs once when it is released, unless its registration has gone by then.
class TimerRegistration final : public EventLoop::Registration {
public:
    TimerRegistration(int milliseconds, EventLoop::Repeat repeat, EventLoop::Callback callback,
                      const std::shared_ptr<Held>& held)
        : m_callback(std::make_shared<EventLoop::Callback>(std::move(callback))) {
        m_timer.setSingleShot(repeat == EventLoop::Repeat::Once);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [callback = std::weak_ptr(m_callback), held] {
            const std::shared_ptr<EventLoop::Callback> keep = callback.lock();
            if (!keep)
                return;
            if (!EventLoop::IsHeld())
                return (*keep)();
            if (std::ranges::none_of(held->timers, [&](const auto& other) { return other.lock() == keep; }))
                held->timers.push_back(keep);
        });
        m_timer.start(std::max(milliseconds, 0));
    }

private:
    std::shared_ptr<EventLoop::Callback> m_callback;
    QTimer m_timer;
};

/// A socket that becomes ready while the loop is held stops being watched until it is released, and then tells again.
class WatchRegistration final : public EventLoop::Registration {
public:
    WatchRegistration(int descriptor, EventLoop::Readiness readiness, EventLoop::Callback callback,
                      const std::shared_ptr<Held>& held)
        : m_callback(std::make_shared<EventLoop::Callback>(std::move(callback))),
          m_notifier(std::make_shared<QSocketNotifier>(descriptor, readiness == EventLoop::Readiness::Readable
                                                                       ? QSocketNotifier::Read
                                                                       : QSocketNotifier::Write)) {
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated,
                         [callback = m_callback, notifier = std::weak_ptr(m_notifier), held] {
                             if (EventLoop::IsHeld()) {
                                 if (const auto paused = notifier.lock()) {
                                     paused->setEnabled(false);
                                     held->watches.push_back(paused);
                                 }
                                 return;
                             }
                             const std::shared_ptr<EventLoop::Callback> keep = callback;
                             (*keep)();
                         });
    }

private:
    std::shared_ptr<EventLoop::Callback> m_callback;
    std::shared_ptr<QSocketNotifier> m_notifier;
};

} // namespace

EventLoop::Handle QtEventLoop::StartTimer(int milliseconds, Repeat repeat, Callback callback) {
    return std::make_unique<TimerRegistration>(milliseconds, repeat, std::move(callback), m_held);
}

EventLoop::Handle QtEventLoop::Watch(int descriptor, Readiness readiness, Callback callback) {
    return std::make_unique<WatchRegistration>(descriptor, readiness, std::move(callback), m_held);
}

void QtEventLoop::Post(Callback callback) {
    QMetaObject::invokeMethod(
        this,
        [callback = std::move(callback), held = m_held] {
            if (EventLoop::IsHeld())
                held->posted.push_back(callback);
            else
                callback();
        },
        Qt::QueuedConnection);
}

// Queued, so that all runs from the loop itself rather than from within the end of the hold.
void QtEventLoop::OnReleased() {
    Held waiting = std::exchange(*m_held, {});
    for (const std::weak_ptr<QSocketNotifier>& watch : waiting.watches)
        if (const auto notifier = watch.lock())
            notifier->setEnabled(true);
    for (const std::weak_ptr<Callback>& timer : waiting.timers)
        QMetaObject::invokeMethod(
            this,
            [timer] {
                if (const auto callback = timer.lock())
                    (*callback)();
            },
            Qt::QueuedConnection);
    for (Callback& posted : waiting.posted)
        Post(std::move(posted));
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
