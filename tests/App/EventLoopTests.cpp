#include "App/QtEventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <optional>
#include <string>

#include <unistd.h>

namespace ZanLib {
namespace {

void RunFor(int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

// A modal box runs Qt's loop within work: while the loop is held, nothing of ours may run in it.
TEST(QtEventLoop, TimersSocketsAndPostedCallsWaitWhileTheLoopIsHeld) {
    int argc = 1;
    char name[] = "AppTests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QtEventLoop loop;
    EventLoop::Install(&loop);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);

    std::string ran;
    std::optional<EventLoop::Hold> hold(std::in_place);
    const auto once = loop.StartTimer(0, EventLoop::Repeat::Once, [&] { ran += 'o'; });
    const auto repeating = loop.StartTimer(5, EventLoop::Repeat::Always, [&] { ran += 'r'; });
    auto gone = loop.StartTimer(0, EventLoop::Repeat::Once, [&] { ran += 'g'; });
    char byte = 0;
    const auto watch = loop.Watch(ends[0], EventLoop::Readiness::Readable, [&] {
        ASSERT_EQ(read(ends[0], &byte, 1), 1);
        ran += 'w';
    });
    loop.Post([&] { ran += 'p'; });
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    RunFor(60);
    EXPECT_EQ(ran, "");

    gone.reset();
    hold.reset();
    RunFor(30);
    // Each runs once for all that it missed; the repeating timer then goes on by itself.
    EXPECT_EQ(std::count(ran.begin(), ran.end(), 'o'), 1);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), 'w'), 1);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), 'p'), 1);
    EXPECT_GE(std::count(ran.begin(), ran.end(), 'r'), 1);
    EXPECT_EQ(ran.find('g'), std::string::npos) << "a timer whose handle went before the release never runs";
    EventLoop::Install(nullptr);
    close(ends[0]);
    close(ends[1]);
}

} // namespace
} // namespace ZanLib
