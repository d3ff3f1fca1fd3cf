#pragma once

#include "Platform/Clock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ZanLib {

/// What a progress window shows.
struct ProgressState {
    std::string text;                  ///< Empty until the work has said what it does.
    float position = 0;                ///< Percent of the whole bar.
    std::optional<double> secondsUsed; ///< Nothing: no time line.
    bool cancelShown = false;
    std::string cancelCaption; ///< Empty: the usual one.
    std::string extraCaption;  ///< Empty: no extra button.
};

/// The window of a `Progress`. It is called only on the thread that installed it.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    virtual void Open() {}
    virtual void Close() {}
    virtual void Redraw(const ProgressState&) {}

    /// Keeps the windows painted and takes this window's clicks. Called often, also while the window is closed.
    virtual void ProcessEvents() {}
};

/// How far long work has come. Each level of the work claims a portion of the level above it and reports in percent of
/// its own job; this class turns that into one position. Every call is safe without a display, while hidden and from
/// any thread, so callers test nothing first:
///
///     ProgressJob job(30, Translate("Reading objects"));
///     for (int i = 0; i < count; ++i) {
///         if (job.Step(i, count))
///             return false;
class Progress {
public:
    /// Gives whether the window is to close.
    using CancelCallback = std::function<bool()>;

    explicit Progress(const Clock& clock = SystemClock()) : m_clock(clock) {}

    /// The program's progress window.
    [[nodiscard]] static Progress& Main();

    /// A second one, for uploads and the exports that go with them, which can run beside the first.
    [[nodiscard]] static Progress& Transfer();

    /// `display` must live until it is replaced; null shows nothing.
    void SetDisplay(ProgressDisplay* display);

    /// Opens the window, starting at 0 with no jobs unless it is open already, and forgets a cancel.
    void Show();

    /// Closes the window and forgets jobs, text, buttons, stopwatch and cancel.
    void Hide();
    [[nodiscard]] bool IsShown() const;

    /// While silenced, showing, hiding, texts and reports do nothing; jobs still open and close. Gives the old state.
    bool SetSilenced(bool silenced);

    /// After a cancel, texts, reports and `PopJob` are ignored until the next `Show` or `Hide`.
    void SetText(std::string_view text);
    [[nodiscard]] std::string GetText() const;

    /// Opens a job that takes `portion` percent of the current one, or what is left of it. Prefer `ProgressJob`.
    void PushJob(double portion);

    /// Closes the innermost job, if there is one, and moves the bar to its end.
    void PopJob();

    /// In percent of the current job. Redraws come at most every 350 ms; a move of less than a tenth of a percent since
    /// the last one that was looked at waits for the next larger move, text or job end, or for the window's own tick.
    void SetProgress(double percent);
    void AddProgress(double percent);

    /// In percent of the whole bar.
    void SetTotalProgress(double percent);
    [[nodiscard]] float GetProgress() const;

    /// Lets the window work. True once the user has cancelled; never while silenced.
    bool PumpMessages();

    /// `callback` may be empty. An empty `caption` is the usual one.
    void EnableCancel(CancelCallback callback = {}, bool shown = true, std::string_view caption = {});
    void SetExtraButton(std::string_view caption, std::function<void()> callback);

    /// Shows the time used and the time remaining, counted from now.
    void StartStopwatch();

    /// For the display: what to draw, and its two buttons.
    [[nodiscard]] ProgressState State() const;
    void Cancel();
    void PressExtraButton();

private:
    friend class ProgressJob;

    struct Job {
        double scale; ///< The fraction of the whole bar.
        double start;
        [[nodiscard]] double End() const { return start + 100 * scale; }
    };

    /// All that `Hide` forgets.
    struct Work {
        ProgressState state;
        double position = 0;
        std::vector<Job> jobs;
        std::optional<double> stopwatchStart;
        std::optional<double> lastRedraw;
        std::int64_t lastTenths = -1; ///< The position, in tenths of a percent, when the clock was last read.
        bool pendingChange = false;   ///< A text or a job end that no redraw has shown yet.
        CancelCallback onCancel;
        std::function<void()> onExtra;
        bool shown = false;
        bool cancelled = false;
    };

    using Lock = std::unique_lock<std::mutex>;

    [[nodiscard]] ProgressDisplay* DisplayOfThisThread() const;
    [[nodiscard]] Job CurrentJob() const;
    void MoveTo(Lock& lock, double position);
    /// `SetProgress` and `PumpMessages` in one pass.
    bool Report(double percent);
    bool PumpMessages(Lock& lock);
    void SetCancelled(bool cancelled);
    void RedrawIfDue(Lock& lock);
    void Redraw(Lock& lock);

    const Clock& m_clock;
    mutable std::mutex m_mutex;
    ProgressDisplay* m_display = nullptr;
    std::thread::id m_displayThread;
    Work m_work;
    unsigned m_generation = 0; ///< Changes whenever the jobs are dropped.
    bool m_silenced = false;
    std::atomic<bool> m_stopped = false; ///< Cancelled and not silenced, for a report's last look without the lock.
};

/// A job that is open for the length of a scope.
class ProgressJob {
public:
    /// Takes `portion` percent of the enclosing job and shows `text`, unless that is empty.
    explicit ProgressJob(double portion, std::string_view text = {}, Progress& progress = Progress::Main());
    ~ProgressJob();
    ProgressJob(const ProgressJob&) = delete;
    ProgressJob& operator=(const ProgressJob&) = delete;

    /// Reports that `done` of `total` steps are done and lets the window work. True once the user has cancelled.
    bool Step(std::size_t done, std::size_t total);

private:
    Progress& m_progress;
    unsigned m_generation;
};

/// Shows the progress window for the length of a scope, with the time used and the time remaining counted from its
/// start. One that is open already is left as it is.
class ProgressScope {
public:
    explicit ProgressScope(Progress& progress = Progress::Main());
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Progress& m_progress;
    bool m_opened;
};

/// Silences the main progress window for the length of a scope.
class ProgressSilence {
public:
    ProgressSilence() : m_wasSilenced(Progress::Main().SetSilenced(true)) {}
    ~ProgressSilence() { Progress::Main().SetSilenced(m_wasSilenced); }
    ProgressSilence(const ProgressSilence&) = delete;
    ProgressSilence& operator=(const ProgressSilence&) = delete;

private:
    bool m_wasSilenced;
};

/// Keeps the windows alive during long work. Only the progress windows get input.
void PumpMessages();

/// The same, at most once in 200 ms.
void PumpMessagesThrottled();

} // namespace ZanLib
