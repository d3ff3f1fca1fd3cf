/*
 * Measures real and processor time with a single set of numbers, m_mark, whose meaning depends on
 * m_paused: start readings while running, totals while paused. Pause and Resume both replace the
 * mark by "now minus mark", which turns either meaning into the other. The getters give the mark
 * itself or its distance from now, and the usage texts are made from the same figures.
 */
#include "General/Time/Timer.h"

#include "General/Translator.h"
#include "Platform/Clock.h"

#include <algorithm>
#include <ctime>

#include <sys/resource.h>

namespace ZanLib {
namespace {

/// Over a shorter time the processor load means nothing.
constexpr double kShortestMeasuredSeconds = 0.0001;

double ToSeconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

} // namespace

Timer::Timer() : m_mark(Sample()) {}

void Timer::Reset() {
    *this = Timer();
}

bool Timer::Pause() {
    if (m_paused)
        return false;
    // Started at 100 and paused at 103, the timer has a mark of 3. Resume at 110 makes it 107, so
    // at 112 the timer reads 5.
    m_mark = SinceMark();
    m_paused = true;
    return true;
}

bool Timer::Resume() {
    if (!m_paused)
        return false;
    m_mark = SinceMark();
    m_paused = false;
    return true;
}

double Timer::GetRealTime() const {
    return m_paused ? m_mark.real : SystemClock().Seconds() - m_mark.real;
}

double Timer::GetCPUTime() const {
    const Times elapsed = Elapsed();
    return elapsed.user + elapsed.kernel;
}

String Timer::GetUsageText(bool shortForm) const {
    return UsageText(Elapsed(), shortForm);
}

String Timer::UsageText(const Times& times, bool shortForm) {
    const auto [real, user, kernel] = times;
    const double cpu = user + kernel;
    // The processor time covers all threads, so 2 s of it within 1 s of real time give 200 %.
    const double percent = real > kShortestMeasuredSeconds ? cpu / real * 100 : 100.0;

    String text;
    if (shortForm) {
        text.Format(Tr("Real %7.3f (%7.3f), CPU %7.3f [%7.3f U, %7.3f S, %7.2f%%]"), real, real, cpu, user, kernel,
                    percent);
    } else {
        text.Format(Tr("Real time used %7.3f, CPU time used %7.3f [%7.3f user, %7.3f kernel, %7.2f%% in average]"),
                    real, cpu, user, kernel, percent);
    }
    return text;
}

void Timer::SetElapsedRealTime(double seconds) {
    m_mark.real = m_paused ? seconds : SystemClock().Seconds() - seconds;
}

void Timer::MoveStart(double realSeconds, double cpuSeconds) {
    m_mark.real -= realSeconds;
    // The whole processor amount goes to the user part, which is enough for the sum in GetCPUTime.
    m_mark.user -= cpuSeconds;
}

Timer::Times Timer::Sample() {
    const double real = SystemClock().Seconds();
    rusage usage{};
    // If getrusage fails, clock gives the processor time as one sum, which is stored as user time.
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return {real, static_cast<double>(std::clock()) / CLOCKS_PER_SEC, 0};
    return {real, ToSeconds(usage.ru_utime), ToSeconds(usage.ru_stime)};
}

/// Turns start readings into totals, and totals back into start readings.
Timer::Times Timer::SinceMark() const {
    const Times now = Sample();
    return {now.real - m_mark.real, now.user - m_mark.user, now.kernel - m_mark.kernel};
}

Timer::Times Timer::Elapsed() const {
    return m_paused ? m_mark : SinceMark();
}

uint32_t GetMilliseconds() {
    // The step over 64 bits makes the value wrap at 2^32; converting a double that is too large
    // straight to 32 bits is undefined.
    return static_cast<uint32_t>(static_cast<uint64_t>(SystemClock().Seconds() * 1000));
}

String FormatDuration(double seconds, bool withFraction) {
    // An estimate of the time remaining can be anything, also infinite or no number.
    seconds = seconds > 0 ? std::min<double>(seconds, INT32_MAX) : 0;
    // 3725 s give 62 whole minutes and a rest of 5 s, which become "01:", "02:" and "05".
    const int totalMinutes = static_cast<int>(seconds) / 60;
    const double rest = seconds - totalMinutes * 60;

    String text;
    if (totalMinutes >= 60)
        text.Format("%02i:", totalMinutes / 60);
    text.AppendFormat("%02i:", totalMinutes % 60);
    if (withFraction)
        text.AppendFormat("%02.3f", rest);
    else
        text.AppendFormat("%02i", static_cast<int>(rest));
    return text;
}

String FormatDuration(const Timer& timer, bool withFraction) {
    return FormatDuration(timer.GetRealTime(), withFraction);
}

} // namespace ZanLib
