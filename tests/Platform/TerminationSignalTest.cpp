/*
 * Sends SIGTERM to the test process itself and checks that it arrives as a readable descriptor
 * instead of ending the process. Polling only looks, while taking the requests empties the
 * descriptor, so signals that pile up are answered once.
 */
#include "Platform/TerminationSignal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

namespace ZanLib::Testing {
namespace {

bool IsReadable(int descriptor) {
    pollfd watched{descriptor, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN);
}

TEST(TerminationSignal, TurnsSigtermIntoARequestThatTheProcessLivesOn) {
    const int requests = WatchTerminationRequests();
    ASSERT_GE(requests, 0);
    EXPECT_EQ(WatchTerminationRequests(), requests) << "one pipe for the whole process";
    EXPECT_FALSE(IsReadable(requests));

    // Two signals before the loop looks are one request to end.
    std::raise(SIGTERM);
    std::raise(SIGTERM);
    EXPECT_TRUE(IsReadable(requests));
    EXPECT_TRUE(TakeTerminationRequests());
    EXPECT_FALSE(IsReadable(requests));
    EXPECT_FALSE(TakeTerminationRequests());
}

} // namespace
} // namespace ZanLib::Testing
