/*
 * Checks how the progress bar computes its position, when it redraws, and how cancelling and
 * silencing act on it. Jobs map their own 0 to 100 onto a part of the bar, scopes open and close
 * the window, and the display receives copies of the state through Redraw. The clocks are set by
 * hand, so throttling is tested without waiting.
 */
#include "General/Progress.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

class ProgressWindow : public testing::Test, public ProgressDisplay {
protected:
    // The fixture is its own display, so Open, Close and Redraw record what a window would have
    // shown.
    ProgressWindow() { m_progress.SetDisplay(this); }

    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    void Redraw(const ProgressState& state) override { m_drawn = state; }

    ManualClock m_clock;
    // Has to be declared after m_clock, which is handed to its constructor.
    Progress m_progress{m_clock};
    ProgressState m_drawn;
    bool m_open = false;
};

TEST_F(ProgressWindow, InnerJobNeverReachesBeyondTheOuter) {
    {
        ProgressJob outer(50, {}, m_progress);
        // Half of a job that covers 50 of the bar is 25.
        outer.Step(1, 2);
        EXPECT_EQ(m_progress.GetProgress(), 25);
        {
            // At 80 the inner job would run past the outer one's end at 50, so it gets just 25 to
            // 50. Its 50 percent is then 25 + 12.5 = 37.5, its 60 percent is 40, and its end is
            // 50.
            ProgressJob inner(80, {}, m_progress);
            m_progress.SetProgress(50);
            EXPECT_EQ(m_progress.GetProgress(), 37.5);
            m_progress.AddProgress(10);
            EXPECT_EQ(m_progress.GetProgress(), 40);
        }
        EXPECT_EQ(m_progress.GetProgress(), 50);
    }
    m_progress.SetProgress(150);
    EXPECT_EQ(m_progress.GetProgress(), 100);
    m_progress.Show();
    EXPECT_EQ(m_progress.GetProgress(), 0);
}

TEST_F(ProgressWindow, RedrawsAreThrottledAndOnlyOnTheDisplaysThread) {
    m_progress.Show();
    m_progress.StartStopwatch();
    m_progress.SetProgress(10);
    m_clock.Advance(0.25);
    m_progress.SetProgress(20);
    m_clock.Advance(0.25);
    // The temporary thread is joined within this statement, so the text is set before the check
    // and nothing runs beside it.
    std::jthread([&] { m_progress.SetText("worker"); }).join();
    // Still 10: the move to 20 came only 0.25 s after the last drawing, and the text at 0.5 s came
    // from another thread. The next move on this thread draws both changes.
    EXPECT_EQ(m_drawn.position, 10);
    m_progress.SetProgress(30);
    EXPECT_EQ(m_drawn.position, 30);
    EXPECT_EQ(m_drawn.text, "worker");
    EXPECT_EQ(m_drawn.secondsUsed, 0.5);
}

TEST_F(ProgressWindow, CancelFreezesTheWorkAndEndsWithItsScope) {
    {
        const ProgressScope scope(m_progress);
        EXPECT_EQ(m_drawn.secondsUsed, 0) << "the window opens with its time line";
        m_clock.Advance(2);
        { const ProgressScope nested(m_progress); }
        // The time counts from the outer scope, whose window the nested one left open.
        EXPECT_EQ(m_progress.State().secondsUsed, 2);
        ProgressJob job(100, "working", m_progress);
        m_progress.EnableCancel([] { return false; });
        EXPECT_FALSE(job.Step(1, 4));
        m_progress.Cancel();
        EXPECT_TRUE(m_open);
        // After the cancel Step returns true to tell the work to stop, and the bar stays at 25
        // instead of moving to 50.
        EXPECT_TRUE(job.Step(2, 4));
        EXPECT_EQ(m_progress.GetProgress(), 25);
    }
    EXPECT_FALSE(m_open);
    // The cancel must not outlive its scope, or the next job would stop at once.
    EXPECT_FALSE(m_progress.PumpMessages());
    EXPECT_FALSE(m_progress.State().cancelShown);
    EXPECT_FALSE(m_progress.State().secondsUsed);
}

TEST_F(ProgressWindow, SilenceAndDroppedJobsLeaveTheBarAlone) {
    m_progress.SetSilenced(true);
    m_progress.Show();
    ProgressJob(50, "unseen", m_progress).Step(1, 2);
    EXPECT_FALSE(m_open);
    EXPECT_EQ(m_progress.GetProgress(), 0);
    m_progress.SetSilenced(false);
    {
        const ProgressJob beforeTheWindow(10, {}, m_progress);
        m_progress.Show();
        // Show has dropped the job made before it, so that job's destructor must not end this
        // newer one. The 50 set below still counts within the pushed job and gives 25.
        m_progress.PushJob(50);
    }
    m_progress.SetProgress(50);
    EXPECT_EQ(m_progress.GetProgress(), 25);
}

/// A manual clock that counts how often it is read.
class CountingClock final : public Clock {
public:
    [[nodiscard]] double Seconds() const override {
        ++reads;
        return seconds;
    }
    // Mutable because Seconds is const but has to count its calls.
    mutable int reads = 0;
    double seconds = 0;
};

TEST(ProgressReports, MovesTooSmallToShowSkipTheClockButLaterOnesAreDrawn) {
    struct Display : ProgressDisplay {
        void Redraw(const ProgressState& state) override { drawn = state; }
        ProgressState drawn;
    } display;
    CountingClock clock;
    Progress progress(clock);
    progress.SetDisplay(&display);
    progress.Show();
    {
        ProgressJob job(100, {}, progress);
        constexpr std::size_t kSteps = 100'000;
        for (std::size_t step = 0; step < kSteps; ++step) {
            // Time runs along with the job, from 0 to just under one second, so a drawn position
            // above 60 proves that drawing went on after 0.6 s.
            clock.seconds = static_cast<double>(step) / kSteps;
            EXPECT_FALSE(job.Step(step, kSteps));
        }
        // One read for each tenth of a percent and one for the text.
        EXPECT_LE(clock.reads, 1'010);
        EXPECT_GT(display.drawn.position, 60);
        clock.seconds = 2;
        progress.SetText("end");
        EXPECT_EQ(display.drawn.text, "end");
        // The last step is 99,999 of 100,000, or 99.999 percent. Moves that were too small to draw
        // are still kept and appear with the next drawing.
        EXPECT_NEAR(display.drawn.position, 100, 0.01);
    }
    clock.seconds = 3;
    progress.SetProgress(10);
    EXPECT_EQ(display.drawn.position, 10);
}

} // namespace
} // namespace ZanLib
