/*
 * Turns the sun's text settings into the time and place that the sky model takes. The place is
 * read first, then the zone, whose clock supplies today's date and the time for "now"; a written
 * time then replaces the parts it names. An unreadable place or time gives no result, whereas an
 * unreadable zone falls back to -2.
 */
#include "ZanSC/View/Sky/SunPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace ZanLib {

std::tm ZoneClock(std::time_t now, float timeZone, bool daylightSaving) {
    constexpr long kSecondsPerHour = 3600;
    // The zone is subtracted because it is the hours to add for universal time: at 12:00 universal
    // time, -2 reads 14:00, or 15:00 with daylight saving. The shifted moment is then split up as
    // if it were universal time.
    const std::time_t there =
        now - std::lround(timeZone * kSecondsPerHour) + (daylightSaving ? std::time_t{kSecondsPerHour} : 0);
    std::tm clock{};
    gmtime_r(&there, &clock);
    return clock;
}

std::optional<SkyTimeAndPlace> ReadSunSettings(const SunSettings& settings, std::time_t now) {
    SolarCalculator place;
    if (!ParseGeolocation(std::string(settings.geolocation).c_str(), place))
        return std::nullopt;

    float zone = 0;
    if (std::sscanf(std::string(settings.timeZone).c_str(), "%f", &zone) != 1 || zone < -12 || zone > 12)
        zone = -2;
    const std::tm local = ZoneClock(now, zone, settings.daylightSaving);
    SkyTimeAndPlace when;
    when.year = local.tm_year + 1900;
    when.month = local.tm_mon + 1;
    when.day = local.tm_mday;
    when.hour = local.tm_hour;
    when.minute = local.tm_min;
    // tm_sec may be 60 in a leap second.
    when.second = std::min(local.tm_sec, 59);

    const std::string time(settings.time);
    if (time != "now") {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        char end = 0;
        // The seconds are optional, so five fields are enough; `end` catches a character right
        // after them. "14:30" stops after one number and falls through to the form without a date,
        // which keeps the zone's today.
        if (std::sscanf(time.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &end) >= 5 &&
            end == 0) {
            when.year = year;
            when.month = month;
            when.day = day;
        } else if (second = 0, end = 0;
                   std::sscanf(time.c_str(), "%d:%d:%d%c", &hour, &minute, &second, &end) < 2 || end != 0) {
            return std::nullopt;
        }
        if (when.month < 1 || when.month > 12 || when.day < 1 || when.day > 31 || hour < 0 || hour > 23 || minute < 0 ||
            minute > 59 || second < 0 || second > 59)
            return std::nullopt;
        when.hour = hour;
        when.minute = minute;
        when.second = second;
    }

    // The settings keep the calculator's signs: west and "hours to add" are positive there.
    when.latitude = place.latitude;
    when.longitude = -place.longitude;
    when.timeZone = -zone;
    // The hour stays as the clock shows it; ToSolarCalculator takes the daylight hour off.
    when.daylightSaving = settings.daylightSaving;
    return when;
}

} // namespace ZanLib
