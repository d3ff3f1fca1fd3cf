/*
 * Keeps named timers in a map for lookup, and their names in an array as well, because the map is
 * sorted and would lose the order of adding. AddTimer and DelAllTimers change both together.
 */
#include "General/Time/TimeKeeper.h"

namespace ZanLib {

bool TimeKeeper::AddTimer(std::string_view name) {
    // try_emplace leaves the timer under an existing key untouched, so its time is not lost.
    if (!m_timers.try_emplace(std::string(name)).second)
        return false;
    m_names.Append(String(name));
    return true;
}

bool TimeKeeper::HasTimer(std::string_view name) const {
    return m_timers.contains(name);
}

bool TimeKeeper::PauseTimer(std::string_view name) {
    Timer* timer = TimerAt(name);
    if (timer)
        timer->Pause();
    return timer != nullptr;
}

double TimeKeeper::GetRealTime(std::string_view name) const {
    const auto found = m_timers.find(name);
    return found == m_timers.end() ? 0.0 : found->second.GetRealTime();
}

double TimeKeeper::GetCPUTime(std::string_view name) const {
    const auto found = m_timers.find(name);
    return found == m_timers.end() ? 0.0 : found->second.GetCPUTime();
}

Timer* TimeKeeper::TimerAt(std::string_view name) {
    const auto found = m_timers.find(name);
    // Map nodes stay put when others are added, so this address survives later AddTimer calls.
    return found == m_timers.end() ? nullptr : &found->second;
}

int TimeKeeper::DelAllTimers() {
    const auto count = static_cast<int>(m_timers.size());
    m_timers.clear();
    m_names.Clear();
    return count;
}

} // namespace ZanLib
