#pragma once

#include "DataStruct/StringBase.h"

#include <cstdint>

namespace ZanLib {

/// A stopwatch for real time and for the processor time of the whole process. It runs from construction.
class Timer {
public:
    Timer();

    /// Starts again from zero, running.
    void Reset();
    /// False, with nothing changed, when already paused.
    bool Pause();
    /// False, with nothing changed, when already running.
    bool Resume();

    /// Seconds of real time. Reads one clock, so it is cheap enough for every frame.
    [[nodiscard]] double GetRealTime() const;
    /// Seconds of user and kernel time, all threads together.
    [[nodiscard]] double GetCPUTime() const;
    /// One translated line with the real time, the processor times and the load in percent.
    [[nodiscard]] String GetUsageText(bool shortForm = false) const;

    /// Seconds of real, user and kernel time.
    struct Times {
        double real = 0;
        double user = 0;
        double kernel = 0;
    };
    /// What `GetUsageText` tells. It takes no memory, so a signal handler may read it.
    [[nodiscard]] Times Elapsed() const;
    /// The line of `GetUsageText` for times read earlier.
    [[nodiscard]] static String UsageText(const Times& times, bool shortForm = false);

    /// Makes the real time read `seconds` now.
    void SetElapsedRealTime(double seconds);
    /// Adds the amounts to a running timer and takes them off a paused one.
    void MoveStart(double realSeconds, double cpuSeconds);

private:
    static Times Sample();
    [[nodiscard]] Times SinceMark() const;

    /// The readings at the start while running; the totals so far while paused.
    Times m_mark;
    bool m_paused = false;
};

/// Milliseconds since the system started. It wraps after 49 days, so use only differences.
[[nodiscard]] uint32_t GetMilliseconds();

/// "mm:ss", or "hh:mm:ss" from one hour on. The fraction adds three decimals to the seconds.
[[nodiscard]] String FormatDuration(double seconds, bool withFraction = false);
/// The same for the real time of a timer.
[[nodiscard]] String FormatDuration(const Timer& timer, bool withFraction = false);

} // namespace ZanLib
