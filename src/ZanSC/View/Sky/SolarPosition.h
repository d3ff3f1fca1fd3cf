#pragma once

#include <cstdint>

namespace ZanLib {

/// Where on earth and when the sun is looked for. Longitude is positive to the west, and the time zone is the hours
/// added to the clock time to give universal time (-2 for a place two hours ahead of it); stored settings rely on both.
/// Daylight saving is the caller's: pass the hour less one while it is in force.
struct SolarCalculator {
    float latitude = 0;  ///< Degrees, north positive.
    float longitude = 0; ///< Degrees, west positive.
    float timeZone = -2;
    std::uint32_t year = 2008;
    std::uint32_t month = 6;
    std::uint32_t day = 28;
    float second = 0;
    float minute = 30;
    float hour = 14;

    /// Helsinki, on a summer afternoon.
    SolarCalculator();

    /// Each value is degrees, minutes and seconds, whose sign is that of the degrees alone.
    void SetLocation(float latitudeDegrees, float latitudeMinutes, float latitudeSeconds, float longitudeDegrees,
                     float longitudeMinutes, float longitudeSeconds);
    void SetTimeZone(float hours) { timeZone = hours; }
    void SetDateTime(int newYear, int newMonth, int newDay, float newHour, float newMinute, float newSecond);
};

/// Degrees, each truncated to hundredths.
struct SunAngles {
    float azimuth = 0;   ///< Clockwise from north, 0 to below 360.
    float elevation = 0; ///< Above the horizon, with refraction.
};

/// The sun's place in the sky, in single precision.
[[nodiscard]] SunAngles SolarPosition(const SolarCalculator& calculator);

/// The Julian day number; `day` may carry a fraction.
[[nodiscard]] double JulianDay(float year, float month, float day);

/// Reads "Latitude: 60 10 15  Longitude: -24 58 15", the form the settings keep. False, leaving `calculator` as it
/// was, when the text holds fewer than six numbers.
bool ParseGeolocation(const char* text, SolarCalculator& calculator);

} // namespace ZanLib
