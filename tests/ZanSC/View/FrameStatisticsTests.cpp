/*
 * Moves a hand-driven clock and a camera position, then checks the distance, speed, frame rate and
 * texts that result. In the two motion tests a small lambda advances the clock, shifts the
 * position and calls Update last, so that each update sees one finished step. The text test sets
 * the figures itself and compares the formatted strings; no window is opened.
 */
#include "ZanSC/View/Frame/FrameStatistics.h"

#include "Platform/Clock.h"
#include "ZanSC/View/Frame/ViewStatus.h"
#include "ZanSC/View/RecordingHost.h"
#include "ZanSC/View/ViewFixture.h"

#include <gmock/gmock.h>

namespace ZanLib::Testing {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using Statistics = ViewTest;

TEST_F(Statistics, CountsAJumpAsDistanceButNotAsSpeed) {
    View& view = OpenWithoutWindow();
    view.frameCount = 6;
    ManualClock clock;
    FrameStatistics statistics(clock);
    const auto frame = [&](double metres) {
        clock.Advance(0.5);
        statistics.worldPosition.x += metres;
        statistics.Update(view);
    };

    for (int i = 0; i < 31; ++i)
        frame(1);
    // Twenty frames span nineteen intervals of 0.5 s, which is 9.5 s. That gives about 2.1 frames
    // per second, and with 1 m a frame about 7.6 km/h.
    EXPECT_FLOAT_EQ(statistics.framesPerSecond, 20 / 9.5f);
    EXPECT_NEAR(statistics.speed, 20 / 9.5 * 3.6, 1e-4);

    frame(500);
    // The first of the 31 steps is not counted, so 30 + 500 = 530. The jump pushes a 1 m step out
    // of the average but adds nothing itself, which leaves 19 m over 9.5 s.
    EXPECT_EQ(statistics.distanceTravelled, 530);
    EXPECT_NEAR(statistics.speed, 19 / 9.5 * 3.6, 1e-4);
}

TEST_F(Statistics, ACameraThatComesToRestReportsNoSpeedInItsNextFrame) {
    RecordingHost host;
    View& view = OpenWithoutWindow();
    view.frameCount = 6;
    ManualClock clock;
    FrameStatistics statistics(clock);
    const auto frame = [&](double seconds, double metres) {
        clock.Advance(seconds);
        statistics.worldPosition.x += metres;
        statistics.Update(view);
    };
    // A flight of 60 m/s; its last step comes within the time that the report waits between two frames.
    for (int i = 0; i < 40; ++i)
        frame(0.02, 1.2);
    EXPECT_GT(statistics.speed, 200);
    // A step of 1.2 m in 0.02 s is 216 km/h; twenty steps over nineteen intervals turn it into 216
    // * 20 / 19, about 227.
    EXPECT_THAT(host.statistics, HasSubstr(" 227 km/h"));
    statistics.NoteRest();
    // Only 1 ms has passed, yet the report has to be rewritten, or the host would go on showing
    // 227 km/h for a resting camera.
    frame(0.001, 1.2);
    EXPECT_EQ(statistics.speed, 0);
    EXPECT_THAT(host.statistics, HasSubstr("   0 km/h"));
    frame(0.5, 0);
    EXPECT_EQ(statistics.speed, 0);
}

TEST_F(Statistics, Texts) {
    View& view = OpenWithoutWindow();
    // The view's own statistics are needed here, because FormatStatusLine is given nothing but the
    // view.
    FrameStatistics& statistics = *view.frameStatistics;
    statistics.speed = 100;
    EXPECT_EQ(statistics.FormatSpeed(SpeedUnit::Knots, true), "  54 knots");
    EXPECT_EQ(statistics.FormatSpeed(SpeedUnit::MilesPerHour, false), "  62");

    view.frameCounts[FrameCount::TotalDrawn] = 10;
    view.frameCounts[FrameCount::Total] = 99;
    statistics.framesPerSecond = 2.5;
    statistics.gear = -1;
    statistics.rpm = 900;
    statistics.extraText = "once";
    // Ten triangles at 2.5 frames per second make 25/sec, and gear -1 is written as R.
    EXPECT_EQ(statistics.FormatReport(view), "    10 triangles this frame (    25/sec,     99 total).\n"
                                             "Position: (0.0, 0.0, 100.0)\nLooking at: (0.0, 0.0, 0.0)\n"
                                             "Gear: R   RPM:  900\nonce");
    // Formatting a report uses up extraText, so a second report no longer holds it.
    EXPECT_THAT(statistics.FormatReport(view), Not(HasSubstr("once")));

    view.nearFixed = true;
    EXPECT_EQ(FormatStatusLine(view), "2.5  speed=0.000 nearz=0.05");
    view.followGround = FollowGround::On;
    EXPECT_EQ(FormatStatusLine(view), "2.5 1.2m");
    view.followGround = FollowGround::Razor;
    EXPECT_THAT(FormatStatusLine(view), EndsWith("b 1.00, z0 0.00 ]"));
}

} // namespace
} // namespace ZanLib::Testing
