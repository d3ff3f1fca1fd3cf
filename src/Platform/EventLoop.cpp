/*
 * Keeps the installed loop and the number of live holds, which are shared by all loops.
 */
#include "Platform/EventLoop.h"

#include "Platform/PollLoop.h"

#include <atomic>

namespace ZanLib {
namespace {

std::atomic<EventLoop*> g_installed;
int g_holds = 0;

} // namespace

// The fallback loop is built on first use.
EventLoop& EventLoop::Current() {
    if (EventLoop* installed = g_installed)
        return *installed;
    static PollLoop fallback;
    return fallback;
}

EventLoop::Hold::Hold() {
    ++g_holds;
}

EventLoop::Hold::~Hold() {
    // With nested holds only the last to go releases the waiting work.
    if (--g_holds == 0)
        Current().OnReleased();
}

bool EventLoop::IsHeld() {
    return g_holds > 0;
}

void EventLoop::Install(EventLoop* loop) {
    g_installed = loop;
}

} // namespace ZanLib
