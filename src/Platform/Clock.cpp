/*
 * Hands out one shared clock without state, which reads the steady clock as seconds in floating
 * point.
 */
#include "Platform/Clock.h"

#include <chrono>

namespace ZanLib {
namespace {

class SteadyClock final : public Clock {
public:
    [[nodiscard]] double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// Initialised at compile time, so static initialisers elsewhere can already use it.
constinit const SteadyClock g_steadyClock;

} // namespace

const Clock& SystemClock() {
    return g_steadyClock;
}

} // namespace ZanLib
