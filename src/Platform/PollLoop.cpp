/*
 * Runs timers, descriptor callbacks and posted callbacks on the thread that calls `ProcessEvents`.
 * Each pass sleeps in `poll` until a descriptor is ready, a timer is due, a post arrives or the
 * time is up, and then serves watchers, posts and timers in that order. The lists hold weak
 * pointers while the returned handles own the entries, so dropping a handle ends its registration.
 * Only the posted list has a lock, so timers and watchers must stay on the loop's thread.
 */
#include "Platform/PollLoop.h"

#include <algorithm>
#include <cmath>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ZanLib {
namespace {

/// The handle is the entry's owner. The loop holds on to an entry only while its callback runs.
struct Owner final : EventLoop::Registration {
    explicit Owner(std::shared_ptr<void> owned) : entry(std::move(owned)) {}
    std::shared_ptr<void> entry;
};

template <class Entry>
EventLoop::Handle Register(std::vector<std::weak_ptr<Entry>>& entries, Entry entry) {
    // Passes merely skip dead entries; they are removed here, at the next registration.
    std::erase_if(entries, [](const auto& other) { return other.expired(); });
    auto owned = std::make_shared<Entry>(std::move(entry));
    entries.push_back(owned);
    return std::make_unique<Owner>(std::move(owned));
}

} // namespace

struct PollLoop::Timer {
    double due;
    double interval; ///< Infinite for a timer that fires once.
    Callback callback;
};

struct PollLoop::Watcher {
    pollfd request;
    Callback callback;
};

PollLoop::PollLoop(const Clock& clock) : m_clock(clock), m_wakeUp(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PollLoop::~PollLoop() {
    close(m_wakeUp);
}

EventLoop::Handle PollLoop::StartTimer(int milliseconds, Repeat repeat, Callback callback) {
    const double delay = milliseconds / 1000.0;
    const double interval = repeat == Repeat::Always ? delay : INFINITY;
    return Register(m_timers, Timer{m_clock.Seconds() + delay, interval, std::move(callback)});
}

EventLoop::Handle PollLoop::Watch(int descriptor, Readiness readiness, Callback callback) {
    const short events = readiness == Readiness::Readable ? POLLIN : POLLOUT;
    return Register(m_watchers, Watcher{{descriptor, events, 0}, std::move(callback)});
}

void PollLoop::Post(Callback callback) {
    const std::lock_guard lock(m_postedLock);
    m_posted.push_back(std::move(callback));
    // The eventfd stays readable until `RunPosted` reads it, so a post made just before `poll`
    // still wakes it.
    eventfd_write(m_wakeUp, 1);
}

void PollLoop::ProcessEvents(int waitMilliseconds) {
    // Timers stay due and sockets ready while the loop is held, so they only have to wait.
    if (IsHeld()) {
        poll(nullptr, 0, std::max(waitMilliseconds, 0));
        return;
    }
    AwaitWatchers(MillisecondsToNextTimer(waitMilliseconds));
    RunPosted();
    RunDueTimers();
}

int PollLoop::MillisecondsToNextTimer(int atMost) const {
    double wait = atMost;
    for (const auto& entry : m_timers) {
        if (const auto timer = entry.lock())
            wait = std::min(wait, std::ceil((timer->due - m_clock.Seconds()) * 1000));
    }
    return static_cast<int>(std::max(wait, 0.0));
}

void PollLoop::AwaitWatchers(int waitMilliseconds) {
    // Callbacks may register watchers, which changes `m_watchers`, so the pass works on a copy.
    const auto watchers = m_watchers;
    std::vector<pollfd> requests;
    for (const auto& entry : watchers) {
        const auto watcher = entry.lock();
        // `poll` ignores a negative descriptor; the placeholder keeps both lists at the same
        // index.
        requests.push_back(watcher ? watcher->request : pollfd{-1, 0, 0});
    }
    requests.push_back({m_wakeUp, POLLIN, 0});
    if (poll(requests.data(), requests.size(), waitMilliseconds) <= 0)
        return;

    for (size_t i = 0; i < watchers.size(); ++i) {
        // Locked anew because an earlier callback may have dropped this handle.
        if (const auto watcher = watchers[i].lock(); watcher && requests[i].revents != 0)
            watcher->callback();
    }
}

void PollLoop::RunPosted() {
    std::vector<Callback> posted;
    {
        const std::lock_guard lock(m_postedLock);
        eventfd_t count = 0;
        eventfd_read(m_wakeUp, &count);
        // Swapped out so that callbacks run without the lock and may post again, for the next
        // pass.
        posted.swap(m_posted);
    }
    for (const Callback& callback : posted)
        callback();
}

void PollLoop::RunDueTimers() {
    const double now = m_clock.Seconds();
    for (const auto& entry : std::vector(m_timers)) {
        if (const auto timer = entry.lock(); timer && timer->due <= now) {
            // Set before the callback and counted from now: a 10 ms timer served 35 ms late fires
            // once, not three times. An infinite interval never comes due again.
            timer->due = now + timer->interval;
            timer->callback();
        }
    }
}

} // namespace ZanLib
