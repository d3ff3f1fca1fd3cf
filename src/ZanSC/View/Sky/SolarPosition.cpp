/*
 * Computes where the sun stands for a place and clock time. SolarPosition turns the date into
 * centuries since 2000, derives the sun's declination and the equation of time from that, and
 * combines them with the clock, zone and longitude into an hour angle. From this come azimuth and
 * elevation, the latter raised by refraction. Angles are in degrees except where a formula yields
 * radians, and west and "hours to add" are positive throughout.
 */
#include "ZanSC/View/Sky/SolarPosition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The sun's position after the published low-precision solar formulas (mean longitude, equation of centre, equation
// of time), in floats as the stored positions were computed.

namespace ZanLib {

namespace {

constexpr float kPi = 3.141592653589793f;
constexpr float kRadians = kPi / 180;

float Sin(float degrees) {
    return std::sin(degrees * kRadians);
}
float Cos(float degrees) {
    return std::cos(degrees * kRadians);
}

// The minutes and seconds move away from zero with the sign of the degrees: -24 58 0 gives
// -24.967, not -23.033.
float DegreesMinutesSeconds(float degrees, float minutes, float seconds) {
    return degrees >= 0 ? degrees + minutes / 60 + seconds / 3600 : degrees - minutes / 60 - seconds / 3600;
}

/// Into 0 to 360, by remainder so that a huge date still ends.
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

/// Past 1440 minutes goes back by whole days; exactly 1440 stays.
float WrapMinutes(float minutes) {
    // Negative minutes pass through unchanged; SolarPosition brings them into range as an hour
    // angle.
    if (minutes <= 1440)
        return minutes;
    const float wrapped = std::fmod(minutes, 1440.0f);
    return wrapped == 0 ? 1440 : wrapped;
}

// Floor rounds down on both sides of zero: 1.239 gives 1.23, while -1.234 gives -1.24.
float Truncate(float value) {
    return std::floor(value * 100) / 100;
}

// The formulas give seconds of arc, hence the division by 3600: at the horizon 1735 becomes about
// 0.48 degrees. The polynomial covers the range around zero, where dividing by the tangent would
// blow up.
float RefractionDegrees(float elevation) {
    if (elevation > 85)
        return 0;
    const float te = std::tan(elevation * kRadians);
    float correction = 0;
    if (elevation > 5)
        correction = 58.1f / te - 0.07f / (te * te * te) + 0.000086f / (te * te * te * te * te);
    else if (elevation > -0.575f)
        correction = 1735 + elevation * (-518.2f + elevation * (103.4f + elevation * (-12.79f + elevation * 0.711f)));
    else
        correction = -20.774f / te;
    return correction / 3600;
}

} // namespace

SolarCalculator::SolarCalculator() {
    SetLocation(60, 10, 0, -24, 58, 0);
}

void SolarCalculator::SetLocation(float latitudeDegrees, float latitudeMinutes, float latitudeSeconds,
                                  float longitudeDegrees, float longitudeMinutes, float longitudeSeconds) {
    latitude = DegreesMinutesSeconds(latitudeDegrees, latitudeMinutes, latitudeSeconds);
    longitude = DegreesMinutesSeconds(longitudeDegrees, longitudeMinutes, longitudeSeconds);
}

void SolarCalculator::SetDateTime(int newYear, int newMonth, int newDay, float newHour, float newMinute,
                                  float newSecond) {
    year = std::uint32_t(newYear);
    month = std::uint32_t(newMonth);
    day = std::uint32_t(newDay);
    hour = newHour;
    minute = newMinute;
    second = newSecond;
}

double JulianDay(float year, float month, float day) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. For 1 January 2000 the result is 2451544.5, as Julian days
    // begin at noon.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const double a = std::floor(year / 100.0);
    const double b = 2 - a + std::floor(a / 4);
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

SunAngles SolarPosition(const SolarCalculator& c) {
    const float clockHours = c.hour + c.minute / 60 + c.second / 3600;
    // A float of this size holds only quarter days, so the slow terms below move in six-hour
    // steps. The exact time of day enters through `solarMinutes`. Widening this to double would
    // change the results slightly.
    const float jd = float(JulianDay(float(c.year), float(c.month), float(c.day)) + (clockHours + c.timeZone) / 24);
    const float t = float((jd - 2451545.0) / 36525.0);

    const float l0 = WrapDegrees(280.46646f + t * (36000.76983f + 0.0003032f * t));
    const float m = 357.52911f + t * (35999.05029f - 0.0001537f * t);
    const float e = 0.016708634f - t * (0.000042037f + 0.0000001267f * t);
    const float centre = Sin(m) * (1.914602f - t * (0.004817f + 0.000014f * t)) +
                         Sin(2 * m) * (0.019993f - 0.000101f * t) + Sin(3 * m) * 0.000289f;
    const float omega = 125.04f - 1934.136f * t;
    const float lambda = l0 + centre - 0.00569f - 0.00478f * Sin(omega);
    const float e0 = 23 + (26 + (21.448f - t * (46.815f + t * (0.00059f - t * 0.001813f))) / 60) / 60;
    const float epsilon = e0 + 0.00256f * Cos(omega);
    const float declination = std::asin(Sin(epsilon) * Sin(lambda)) / kRadians;

    const float y = std::pow(std::tan(epsilon * kRadians / 2), 2.0f);
    const float etime = y * Sin(2 * l0) - 2 * e * Sin(m) + 4 * e * y * Sin(m) * Cos(2 * l0) -
                        0.5f * y * y * Sin(4 * l0) - 1.25f * e * e * Sin(2 * m);
    // `etime` is in radians; the sky turns one degree in 4 minutes, so this gives minutes.
    const float equationOfTime = 4 * etime / kRadians;

    // For the default place and time, 870 clock minutes, less 120 for the zone and plus about 99.9
    // for the longitude, make about 849.9 before the equation of time.
    const float solarMinutes =
        WrapMinutes(equationOfTime - 4 * c.longitude + 60 * c.timeZone + c.hour * 60 + c.minute + c.second / 60);
    // Solar noon, 720 minutes, gives 0; the morning is negative and the afternoon positive.
    float hourAngle = solarMinutes / 4 - 180;
    if (hourAngle < -180)
        hourAngle += 360;

    // Rounding can push the sum just past 1, where acos would return NaN.
    const float cosZenith = std::clamp(
        Sin(c.latitude) * Sin(declination) + Cos(c.latitude) * Cos(declination) * Cos(hourAngle), -1.0f, 1.0f);
    const float zenith = std::acos(cosZenith) / kRadians;

    float azimuth = 0;
    const float d = Cos(c.latitude) * Sin(zenith);
    // At a pole, or with the sun straight overhead or underfoot, the divisor vanishes and no
    // azimuth is defined, so a fixed one is used.
    if (std::fabs(d) > 0.001f) {
        const float a = std::clamp((Sin(c.latitude) * Cos(zenith) - Sin(declination)) / d, -1.0f, 1.0f);
        azimuth = 180 - std::acos(a) / kRadians;
        // The arc cosine cannot tell morning from afternoon. A morning azimuth of 135 has its
        // afternoon mirror at -135, which the last step turns into 225.
        if (hourAngle > 0)
            azimuth = -azimuth;
    } else {
        azimuth = c.latitude > 0 ? 180 : 0;
    }
    if (azimuth < 0)
        azimuth += 360;

    const float elevation = 90 - (zenith - RefractionDegrees(90 - zenith));
    return {Truncate(azimuth), Truncate(elevation)};
}

bool ParseGeolocation(const char* text, SolarCalculator& calculator) {
    // Values are gathered here first so that a failed read leaves the calculator untouched. The
    // second pattern accepts the six bare numbers and overwrites whatever the first one had
    // stored.
    float v[6] = {};
    if (std::sscanf(text, "Latitude: %f %f %f Longitude: %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6 &&
        std::sscanf(text, "%f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6)
        return false;
    calculator.SetLocation(v[0], v[1], v[2], v[3], v[4], v[5]);
    return true;
}

} // namespace ZanLib
