/*
 * Declares an event loop built on `poll`, in which `ProcessEvents` makes one pass over watchers,
 * posted callbacks and timers.
 */
#pragma once

#include "Platform/Clock.h"
#include "Platform/EventLoop.h"

#include <mutex>
#include <vector>

namespace ZanLib {

/// The event loop of a run without windows.
class PollLoop final : public EventLoop {
public:
    /// `clock` must outlive the loop.
    explicit PollLoop(const Clock& clock = SystemClock());
    ~PollLoop() override;

    [[nodiscard]] Handle StartTimer(int milliseconds, Repeat repeat, Callback callback) override;
    [[nodiscard]] Handle Watch(int descriptor, Readiness readiness, Callback callback) override;
    void Post(Callback callback) override;
    void ProcessEvents(int waitMilliseconds = 0) override;

private:
    struct Timer;
    struct Watcher;

    [[nodiscard]] int MillisecondsToNextTimer(int atMost) const;
    void AwaitWatchers(int waitMilliseconds);
    void RunPosted();
    void RunDueTimers();

    const Clock& m_clock;
    // Weak, because the handle given to the caller owns the entry.
    std::vector<std::weak_ptr<Timer>> m_timers;
    std::vector<std::weak_ptr<Watcher>> m_watchers;
    // Guards `m_posted` alone, which `Post` fills and `RunPosted` empties.
    std::mutex m_postedLock;
    std::vector<Callback> m_posted;
    // An eventfd that `Post` writes to, which ends a wait in `poll`.
    int m_wakeUp;
};

} // namespace ZanLib
