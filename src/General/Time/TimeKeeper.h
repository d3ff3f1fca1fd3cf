#pragma once

#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"
#include "General/Time/Timer.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ZanLib {

/// Owns a set of stopwatches, found by their exact names.
class TimeKeeper {
public:
    /// Starts a new timer. False, leaving the old one alone, when the name is taken.
    bool AddTimer(std::string_view name);
    [[nodiscard]] bool HasTimer(std::string_view name) const;
    /// False for an unknown name.
    bool PauseTimer(std::string_view name);

    /// Seconds, or 0 for an unknown name.
    [[nodiscard]] double GetRealTime(std::string_view name) const;
    [[nodiscard]] double GetCPUTime(std::string_view name) const;

    /// Null for an unknown name. Valid until `DelAllTimers`.
    [[nodiscard]] Timer* TimerAt(std::string_view name);
    /// In the order of adding.
    [[nodiscard]] Array<String> GetTimerNames() const { return m_names; }

    /// Gives the number of timers deleted.
    int DelAllTimers();

private:
    Array<String> m_names;
    std::map<std::string, Timer, std::less<>> m_timers;
};

} // namespace ZanLib
