/*
 * Reads the system clock as local time and writes it as text with the day first.
 */
#include "General/Time/DateTime.h"

#include <ctime>

namespace ZanLib {

DateTime DateTime::Now() {
    // One reading gives both the seconds and the milliseconds, so they belong to the same moment.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900, and months and days of the year from 0: March 2014 arrives as 114
    // and 2.
    return {.year = local.tm_year + (local.tm_year < 70 ? 2000 : 1900),
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .weekday = local.tm_wday,
            .dayOfYear = local.tm_yday + 1,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .milliseconds = static_cast<int>(now.tv_nsec / 1'000'000)};
}

String DateTime::ToString(bool withMilliseconds) const {
    String text;
    text.Format("%02i.%02i.%04i %02i:%02i:%02i", day, month, year, hour, minute, second);
    if (withMilliseconds)
        text.AppendFormat(".%03i", milliseconds);
    return text;
}

String GetDateTimeString(bool withMilliseconds) {
    return DateTime::Now().ToString(withMilliseconds);
}

} // namespace ZanLib
