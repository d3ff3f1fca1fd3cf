#pragma once

#include <functional>
#include <memory>

namespace ZanLib {

/// The main thread's loop: timers, watched sockets and calls posted from other threads.
/// All but `Post` is for the main thread only. Callbacks must not throw.
class EventLoop {
public:
    using Callback = std::function<void()>;

    /// Keeps a timer or a watch alive. It may be dropped at any time, also inside its own callback.
    class Registration {
    public:
        virtual ~Registration() = default;
    };
    using Handle = std::unique_ptr<Registration>;

    enum class Repeat { Once, Always };
    enum class Readiness { Readable, Writable };

    virtual ~EventLoop() = default;

    /// Calls back after `milliseconds`; with 0, as soon as the loop is idle.
    [[nodiscard]] virtual Handle StartTimer(int milliseconds, Repeat repeat, Callback callback) = 0;

    /// Calls back whenever `descriptor` is ready, closed by its peer or in error. Drop the handle before closing it.
    [[nodiscard]] virtual Handle Watch(int descriptor, Readiness readiness, Callback callback) = 0;

    /// Has the main thread call back once, in the order of posting. Any thread.
    virtual void Post(Callback callback) = 0;

    /// Runs what is due. If nothing is, waits up to `waitMilliseconds` for something to be.
    virtual void ProcessEvents(int waitMilliseconds = 0) = 0;

    /// While one lives, timers, watches and posted calls wait, and what came due meanwhile runs once the last is gone.
    /// For a modal box that opens within work which they could start again. Main thread only.
    class [[nodiscard]] Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
    [[nodiscard]] static bool IsHeld();

    /// The installed loop, or else a `PollLoop`.
    [[nodiscard]] static EventLoop& Current();

    /// `loop` must live until it is replaced; null brings the default back.
    static void Install(EventLoop* loop);

protected:
    /// The last `Hold` has gone: let what waited run.
    virtual void OnReleased() {}
};

} // namespace ZanLib
