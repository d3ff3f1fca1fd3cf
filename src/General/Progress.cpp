/*
 * Keeps the state of a piece of work (text, position, nested jobs, cancellation) behind a mutex
 * and draws it on a display. Any thread may report, but only the one that called SetDisplay
 * reaches the display; the others just change the state. Reports pass through MoveTo, which
 * ignores them while silenced or cancelled, and RedrawIfDue, which limits drawing. The lock is
 * released before the display or a callback is called. ProgressJob and ProgressScope tie jobs and
 * the window to a C++ scope.
 */
#include "General/Progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZanLib {
namespace {

constexpr double kRedrawSeconds = 0.35;
constexpr double kPumpSeconds = 0.2;
constexpr double kSmallestScale = 0.0001;

/// Also turns the result of 0 / 0 into 0.
double ClampPercent(double percent) {
    return percent > 0 ? std::min(percent, 100.0) : 0;
}

} // namespace

Progress& Progress::Main() {
    static Progress progress;
    return progress;
}

Progress& Progress::Transfer() {
    static Progress progress;
    return progress;
}

void Progress::SetDisplay(ProgressDisplay* display) {
    const Lock lock(m_mutex);
    m_display = display;
    // The calling thread becomes the display's thread, so this must be called on the thread that
    // runs the window.
    m_displayThread = std::this_thread::get_id();
}

void Progress::Show() {
    Lock lock(m_mutex);
    if (m_silenced)
        return;
    if (!std::exchange(m_work.shown, true)) {
        // Work that ran without a window has left its traces.
        m_work.state.text.clear();
        m_work.position = 0;
        m_work.jobs.clear();
        // A new generation tells each ProgressJob opened earlier that its entry is gone, so its
        // destructor does not pop a job of the new work.
        ++m_generation;
    }
    SetCancelled(false);
    if (ProgressDisplay* display = DisplayOfThisThread()) {
        // State() takes the mutex itself, so the lock has to be given up first.
        lock.unlock();
        display->Open();
        display->Redraw(State());
    }
}

void Progress::Hide() {
    Lock lock(m_mutex);
    if (m_silenced)
        return;
    // Replacing the whole record drops text, jobs, callbacks and stopwatch together. The old copy
    // still tells whether there was a window to close.
    const Work ended = std::exchange(m_work, {});
    SetCancelled(false);
    ++m_generation;
    ProgressDisplay* display = DisplayOfThisThread();
    lock.unlock();
    if (display && ended.shown)
        display->Close();
}

bool Progress::IsShown() const {
    const Lock lock(m_mutex);
    return m_work.shown;
}

bool Progress::SetSilenced(bool silenced) {
    const Lock lock(m_mutex);
    // A cancellation during silence stays in m_work.cancelled and is reported once silence ends.
    // The former setting is returned so that the caller can restore it.
    m_stopped = m_work.cancelled && !silenced;
    return std::exchange(m_silenced, silenced);
}

void Progress::SetText(std::string_view text) {
    Lock lock(m_mutex);
    if (m_silenced || m_work.cancelled)
        return;
    m_work.state.text = text;
    m_work.pendingChange = true;
    RedrawIfDue(lock);
}

std::string Progress::GetText() const {
    const Lock lock(m_mutex);
    return m_work.state.text;
}

// Gives the new job a share of the current one, starting at the present position. With no job open
// and the position at 20, a portion of 50 gives scale 0.5 and start 20, so SetProgress(50) then
// moves to 45. A nested portion is cut to what the outer job has left.
void Progress::PushJob(double portion) {
    const Lock lock(m_mutex);
    const Job outer = CurrentJob();
    portion = ClampPercent(portion);
    if (!m_work.jobs.empty()) {
        // A scale close to zero would make the division meaningless; such a job counts as having
        // nothing left.
        const double remaining = outer.scale >= kSmallestScale ? (outer.End() - m_work.position) / outer.scale : 0;
        portion = std::min(portion, ClampPercent(remaining));
    }
    m_work.jobs.push_back({outer.scale * portion / 100, m_work.position});
}

void Progress::PopJob() {
    Lock lock(m_mutex);
    if (m_work.cancelled || m_work.jobs.empty())
        return;
    // The position jumps to the job's end even if the work reported less, but not beyond the end
    // of the outer job, which is current after the pop. While silenced the job is still removed,
    // matching PushJob, but the position stays.
    const double end = m_work.jobs.back().End();
    m_work.jobs.pop_back();
    m_work.pendingChange = true;
    MoveTo(lock, std::min(end, CurrentJob().End()));
}

void Progress::SetProgress(double percent) {
    Lock lock(m_mutex);
    const Job job = CurrentJob();
    MoveTo(lock, job.start + job.scale * ClampPercent(percent));
}

void Progress::AddProgress(double percent) {
    Lock lock(m_mutex);
    // The step is a percentage of the current job, counted from the present position; a negative
    // one moves back.
    MoveTo(lock, m_work.position + CurrentJob().scale * percent);
}

void Progress::SetTotalProgress(double percent) {
    Lock lock(m_mutex);
    MoveTo(lock, percent);
}

float Progress::GetProgress() const {
    const Lock lock(m_mutex);
    return static_cast<float>(m_work.position);
}

bool Progress::PumpMessages() {
    Lock lock(m_mutex);
    return PumpMessages(lock);
}

bool Progress::PumpMessages(Lock& lock) {
    // Redraw may already have released the lock on the way here, and DisplayOfThisThread must be
    // called with it held.
    if (!lock.owns_lock())
        lock.lock();
    ProgressDisplay* display = DisplayOfThisThread();
    lock.unlock();
    if (display)
        display->ProcessEvents();
    // Read after the events, so a press of Cancel handled just now is returned at once.
    return m_stopped;
}

bool Progress::Report(double percent) {
    Lock lock(m_mutex);
    const Job job = CurrentJob();
    MoveTo(lock, job.start + job.scale * ClampPercent(percent));
    return PumpMessages(lock);
}

void Progress::EnableCancel(CancelCallback callback, bool shown, std::string_view caption) {
    Lock lock(m_mutex);
    m_work.onCancel = std::move(callback);
    m_work.state.cancelShown = shown;
    m_work.state.cancelCaption = caption;
    Redraw(lock);
}

void Progress::SetExtraButton(std::string_view caption, std::function<void()> callback) {
    Lock lock(m_mutex);
    m_work.onExtra = std::move(callback);
    m_work.state.extraCaption = caption;
    Redraw(lock);
}

void Progress::StartStopwatch() {
    const Lock lock(m_mutex);
    m_work.stopwatchStart = m_clock.Seconds();
}

ProgressState Progress::State() const {
    const Lock lock(m_mutex);
    ProgressState state = m_work.state;
    state.position = static_cast<float>(m_work.position);
    if (m_work.stopwatchStart)
        state.secondsUsed = m_clock.Seconds() - *m_work.stopwatchStart;
    return state;
}

void Progress::Cancel() {
    Lock lock(m_mutex);
    SetCancelled(true);
    const CancelCallback callback = m_work.onCancel;
    ProgressDisplay* display = DisplayOfThisThread();
    lock.unlock();
    // The callback runs without the lock, so it may use this object. Returning false keeps the
    // window open, though the work is already marked as cancelled; without a callback the window
    // closes.
    if ((!callback || callback()) && display)
        display->Close();
}

void Progress::PressExtraButton() {
    Lock lock(m_mutex);
    const std::function<void()> callback = m_work.onExtra;
    lock.unlock();
    if (callback)
        callback();
}

// Null on any other thread, which is what keeps display calls on the window's thread. Call it with
// the mutex held.
ProgressDisplay* Progress::DisplayOfThisThread() const {
    return m_displayThread == std::this_thread::get_id() ? m_display : nullptr;
}

Progress::Job Progress::CurrentJob() const {
    // Without a job, percentages refer to the whole bar.
    return m_work.jobs.empty() ? Job{1, 0} : m_work.jobs.back();
}

void Progress::MoveTo(Lock& lock, double position) {
    if (m_silenced || m_work.cancelled)
        return;
    m_work.position = ClampPercent(position);
    RedrawIfDue(lock);
}

void Progress::SetCancelled(bool cancelled) {
    m_work.cancelled = cancelled;
    m_stopped = cancelled && !m_silenced;
}

void Progress::RedrawIfDue(Lock& lock) {
    if (!m_work.shown || !DisplayOfThisThread())
        return;
    // Work may report a million times; the clock costs more than the rest of a report. A move too small to show waits
    // for the next visible one, or for the window's own tick.
    const auto tenths = static_cast<std::int64_t>(m_work.position * 10);
    // Positions 12.34 and 12.39 both give 123 and end here without asking the clock; 12.41 gives
    // 124 and goes on. A changed text sets pendingChange and gets past this test.
    if (tenths == m_work.lastTenths && !m_work.pendingChange)
        return;
    m_work.lastTenths = tenths;
    const double now = m_clock.Seconds();
    if (m_work.lastRedraw && now - *m_work.lastRedraw < kRedrawSeconds)
        return;
    m_work.lastRedraw = now;
    Redraw(lock);
}

// Releases the lock on every path, so callers must lock again before touching shared state.
void Progress::Redraw(Lock& lock) {
    ProgressDisplay* display = m_work.shown ? DisplayOfThisThread() : nullptr;
    if (display)
        m_work.pendingChange = false;
    lock.unlock();
    if (display)
        display->Redraw(State());
}

ProgressJob::ProgressJob(double portion, std::string_view text, Progress& progress) : m_progress(progress) {
    progress.PushJob(portion);
    if (!text.empty())
        progress.SetText(text);
    const Progress::Lock lock(progress.m_mutex);
    // Remembered so that the destructor can tell whether Show or Hide has since thrown the job
    // list away.
    m_generation = progress.m_generation;
}

ProgressJob::~ProgressJob() {
    Progress::Lock lock(m_progress.m_mutex);
    const bool stillOpen = m_generation == m_progress.m_generation;
    lock.unlock();
    if (stillOpen)
        m_progress.PopJob();
}

bool ProgressJob::Step(std::size_t done, std::size_t total) {
    // 3 of 8 reports 37.5. A total of 0 counts as finished, which also avoids the division.
    return m_progress.Report(total == 0 ? 100 : 100.0 * static_cast<double>(done) / static_cast<double>(total));
}

// Only the scope that found no window opens one, and only it hides it again; scopes nested inside
// leave the window alone.
ProgressScope::ProgressScope(Progress& progress) : m_progress(progress), m_opened(!progress.IsShown()) {
    // The clock first, so that the window opens with its time line.
    if (m_opened) {
        progress.StartStopwatch();
        progress.Show();
    }
}

ProgressScope::~ProgressScope() {
    if (m_opened)
        m_progress.Hide();
}

void PumpMessages() {
    Progress::Main().PumpMessages();
}

void PumpMessagesThrottled() {
    // Kept per thread; the initial value lets the first call pump at once.
    thread_local double due = -HUGE_VAL;
    if (SystemClock().Seconds() < due)
        return;
    PumpMessages();
    // Counted from the end of pumping, so slow event handling does not use up the pause.
    due = SystemClock().Seconds() + kPumpSeconds;
}

} // namespace ZanLib
