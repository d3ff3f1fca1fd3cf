/*
 * Checks that timers pause and resume without losing time, and how durations and dates are
 * written.
 */
#include "General/Time/DateTime.h"
#include "General/Time/TimeKeeper.h"

#include <gtest/gtest.h>

namespace ZanLib {
namespace {

TEST(Timer, StandsStillWhilePausedAndGoesOnFromThere) {
    TimeKeeper keeper;
    ASSERT_TRUE(keeper.AddTimer("load"));
    Timer& timer = *keeper.TimerAt("load");
    // Moves the start back by 1000 ms of real and 500 ms of CPU time, so no waiting is needed; the
    // checks allow 10 ms for the run itself.
    timer.MoveStart(1000, 500);
    EXPECT_FALSE(keeper.AddTimer("load"));
    EXPECT_FALSE(timer.Resume());
    EXPECT_TRUE(keeper.PauseTimer("load"));
    EXPECT_FALSE(timer.Pause());

    const double paused = timer.GetRealTime();
    EXPECT_NEAR(keeper.GetCPUTime("load"), 500, 10);
    EXPECT_EQ(keeper.GetRealTime("load"), paused);
    EXPECT_TRUE(timer.Resume());
    EXPECT_NEAR(timer.GetRealTime(), 1000, 10);
    EXPECT_EQ(keeper.DelAllTimers(), 1);
    EXPECT_EQ(keeper.GetRealTime("load"), 0);
}

TEST(Timer, WritesDurationsAndDates) {
    EXPECT_EQ(FormatDuration(59.9).View(), "00:59");
    // 3725.5 s are 1 h, 2 min and 5.5 s; without the flag the fraction is cut, not rounded.
    EXPECT_EQ(FormatDuration(3725.5).View(), "01:02:05");
    EXPECT_EQ(FormatDuration(3725.5, true).View(), "01:02:5.500");
    EXPECT_EQ((DateTime{2014, 3, 7, 5, 66, 9, 5, 1, 42}.ToString(true).View()), "07.03.2014 09:05:01.042");
}

} // namespace
} // namespace ZanLib
