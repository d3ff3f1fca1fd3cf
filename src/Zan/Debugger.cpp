/*
 * Finds a tracer by reading the process's own status from `/proc`, and keeps the answer in atomics
 * that the threads share until the clock shows another second.
 */
#include "Zan/Debugger.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace ZanLib {
namespace {

bool HasTracer() {
    const int file = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // The last byte stays zero, which `strstr` needs.
    char status[1024] = {};
    const bool gotStatus = read(file, status, sizeof status - 1) > 0;
    close(file);
    // The newline ties the match to the start of a line.
    constexpr std::string_view kField = "\nTracerPid:";
    const char* field = std::strstr(status, kField.data());
    return gotStatus && field && std::atoi(field + kField.size()) != 0;
}

} // namespace

bool IsDebuggerAttached() {
    static std::atomic<std::time_t> askedAt = 0;
    static std::atomic<bool> attached = false;
    if (const std::time_t now = std::time(nullptr); now != askedAt) {
        attached = HasTracer();
        // Stored after the answer, so no thread takes the new time for an old answer.
        askedAt = now;
    }
    return attached;
}

} // namespace ZanLib
