#include "Platform/EventLoop.h"

#include "Platform/PollLoop.h"

#include <atomic>

namespace ZanLib {
namespace {

std::atomic<EventLoop*> g_installed;

} // namespace

EventLoop& EventLoop::Current() {
    if (EventLoop* installed = g_installed)
        return *installed;
    static PollLoop fallback;
    return fallback;
}

void EventLoop::Install(EventLoop* loop) {
    g_installed = loop;
}

} // namespace ZanLib
