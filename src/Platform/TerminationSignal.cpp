#include "Platform/TerminationSignal.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ZanLib {

namespace {

/// Both ends of the pipe that the handler writes into; -1 until it is made.
int g_requests[2] = {-1, -1};

void OnTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe holds a request already.
    [[maybe_unused]] const ssize_t written = ::write(g_requests[1], &byte, 1);
    errno = saved;
}

} // namespace

int WatchTerminationRequests() {
    if (g_requests[0] >= 0)
        return g_requests[0];
    if (::pipe2(g_requests, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_requests[0] = g_requests[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0) {
        ::close(g_requests[0]);
        ::close(g_requests[1]);
        g_requests[0] = g_requests[1] = -1;
    }
    return g_requests[0];
}

bool TakeTerminationRequests() {
    if (g_requests[0] < 0)
        return false;
    bool taken = false;
    char bytes[16];
    while (::read(g_requests[0], bytes, sizeof bytes) > 0)
        taken = true;
    return taken;
}

} // namespace ZanLib
