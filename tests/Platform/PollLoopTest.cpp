/*
 * Drives an event loop by hand through ProcessEvents and records which callbacks ran, and in what
 * order. Timer tests use a manual clock, so that their order does not hang on real time; timers
 * and watches last as long as their handles.
 */
#include "Platform/PollLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include <unistd.h>

namespace ZanLib {
namespace {

TEST(PollLoop, TimersFireWhenDueUntilTheirHandleGoes) {
    ManualClock clock;
    PollLoop loop(clock);
    std::string fired;
    const auto once = loop.StartTimer(150, EventLoop::Repeat::Once, [&] { fired += 'o'; });
    EventLoop::Handle repeating;
    // At 110 ms r is added, at 220 ms the one-shot timer due at 150 goes before r, and at 330 ms
    // the callback drops its own handle yet must live on to add the last r.
    repeating = loop.StartTimer(100, EventLoop::Repeat::Always, [&] {
        if (fired.size() == 3)
            repeating.reset();
        fired += 'r';
    });

    loop.ProcessEvents();
    EXPECT_EQ(fired, "");
    for (int step = 0; step < 6; ++step) {
        clock.Advance(0.11);
        loop.ProcessEvents();
    }
    EXPECT_EQ(fired, "rorr");
}

TEST(PollLoop, WakesForAReadableDescriptorAndForAnotherThread) {
    PollLoop loop;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    int calls = 0;
    auto watch = loop.Watch(ends[0], EventLoop::Readiness::Readable, [&] { ++calls; });
    loop.ProcessEvents();
    EXPECT_EQ(calls, 0);

    ASSERT_EQ(write(ends[1], "x", 1), 1);
    loop.ProcessEvents(60'000);
    EXPECT_EQ(calls, 1);
    watch.reset();

    const std::jthread other([&] { loop.Post([&] { calls += 10; }); });
    loop.ProcessEvents(60'000);
    EXPECT_EQ(calls, 11);
    close(ends[0]);
    close(ends[1]);
}

TEST(PollLoop, WhatComesDueWhileHeldWaitsForTheRelease) {
    ManualClock clock;
    PollLoop loop(clock);
    std::string fired;
    const auto timer = loop.StartTimer(10, EventLoop::Repeat::Once, [&] { fired += 't'; });
    std::optional<EventLoop::Hold> hold(std::in_place);
    EXPECT_TRUE(EventLoop::IsHeld());
    loop.Post([&] { fired += 'p'; });
    clock.Advance(0.02);
    loop.ProcessEvents(1);
    EXPECT_EQ(fired, "");

    // Posted work that was held back runs before the timer that came due.
    hold.reset();
    EXPECT_FALSE(EventLoop::IsHeld());
    loop.ProcessEvents();
    EXPECT_EQ(fired, "pt");
}

} // namespace
} // namespace ZanLib
