#include "ZanSC/View/Sky/SolarPosition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZanLib {
namespace {

TEST(SolarPosition, DefaultsGiveHelsinkiOnASummerAfternoon) {
    const SolarCalculator calculator;
    EXPECT_FLOAT_EQ(calculator.latitude, 60 + 10.0f / 60);
    EXPECT_FLOAT_EQ(calculator.longitude, -(24 + 58.0f / 60));
    const SunAngles sun = SolarPosition(calculator);
    EXPECT_NEAR(sun.azimuth, 224.97, 0.02);
    EXPECT_NEAR(sun.elevation, 47.03, 0.02);
    // Truncated to hundredths.
    EXPECT_FLOAT_EQ(sun.azimuth * 100, std::floor(sun.azimuth * 100 + 0.001f));
}

TEST(SolarPosition, JulianDays) {
    EXPECT_DOUBLE_EQ(JulianDay(2000, 1, 1.5), 2451545);
    EXPECT_DOUBLE_EQ(JulianDay(1987, 1, 27), 2446822.5);
    EXPECT_DOUBLE_EQ(JulianDay(1999, 1, 1), 2451179.5);
    EXPECT_DOUBLE_EQ(JulianDay(1988, 6, 19.5), 2447332);
}

// Almanac values for the sun near noon, to a few tenths of a degree.
TEST(SolarPosition, MatchesAlmanacValues) {
    struct Case {
        const char* where;
        float latitude, longitude, zone;
        int year, month, day;
        float hour, minute;
        float azimuth, elevation;
    };
    const Case cases[] = {
        // Greenwich at the March equinox, noon universal time.
        {"Greenwich", 51.4769f, 0.0005f, 0, 2024, 3, 20, 12, 0, 177.7f, 38.65f},
        // Boulder, Colorado, at the June solstice: west of Greenwich, seven hours behind universal time. Near noon
        // the elevation is 90 - latitude + 23.44.
        {"Boulder", 40.0150f, 105.2705f, 7, 2024, 6, 21, 12, 0, 177.5f, 73.4f},
        // Sydney on the same day: east is negative, ten hours ahead; 90 - 33.87 - 23.44 at noon, due north.
        {"Sydney", -33.8688f, -151.2093f, -10, 2024, 6, 21, 12, 0, 359.2f, 32.7f},
    };
    for (const Case& c : cases) {
        SolarCalculator calculator;
        calculator.latitude = c.latitude;
        calculator.longitude = c.longitude;
        calculator.SetTimeZone(c.zone);
        calculator.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, 0);
        const SunAngles sun = SolarPosition(calculator);
        EXPECT_NEAR(sun.azimuth, c.azimuth, 0.3) << c.where;
        EXPECT_NEAR(sun.elevation, c.elevation, 0.3) << c.where;
    }
}

// Published figures, not our own arithmetic: the sun's apparent declination of -7.78507 degrees and equation of time
// of +13 min 42.6 s at 1992 October 13.0 (Meeus, Astronomical Algorithms, examples 25.a and 28.b), and the 2024 March
// equinox at 03:06 and June solstice at 20:51 universal time, when the declination is 0 and +23.44.
TEST(SolarPosition, MatchesPublishedEphemerisFigures) {
    struct Case {
        const char* what;
        float latitude, longitude; // west positive
        int year, month, day;
        float hour, minute;
        float azimuth, elevation, tolerance;
    };
    // Where the true solar time is noon (720 min) or 06:00 at the given universal time: 4 x longitude = equation of
    // time + clock minutes - solar minutes.
    const float meeusNoon = (13.71f - 720) / 4;
    const float equinoxNoon = (186 - 7.4f - 720) / 4;
    const float equinoxSunrise = (186 - 7.4f - 360) / 4;
    const Case cases[] = {
        // At the equator, the transit elevation is 90 - |declination|; with the equation of time right the sun
        // stands due south then. Refraction adds 0.002 degrees.
        {"1992-10-13 transit at the equator", 0, meeusNoon, 1992, 10, 13, 0, 0, 180, 90 - 7.78507f + 0.002f, 0.02f},
        // Greenwich at noon on the solstice day: 90 - 51.4769 + 23.44, refraction 0.009.
        {"2024 solstice noon at Greenwich", 51.4769f, 0.0015f, 2024, 6, 20, 12, 2, 180, 61.97f, 0.03f},
        // At the equinox instant, 40 degrees north: transit at 50 degrees (refraction 0.014), and the sun rises due
        // east. The clock time enters the declination in steps of six hours (a single-precision Julian day), which
        // here moves it by +0.05 degrees.
        {"2024 equinox transit at 40 N", 40, equinoxNoon, 2024, 3, 20, 3, 6, 180, 50.014f, 0.07f},
        {"2024 equinox sunrise at 40 N", 40, equinoxSunrise, 2024, 3, 20, 3, 6, 90, 0.48f, 0.1f},
    };
    for (const Case& c : cases) {
        SolarCalculator calculator;
        calculator.latitude = c.latitude;
        calculator.longitude = c.longitude;
        calculator.SetTimeZone(0);
        calculator.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, 0);
        const SunAngles sun = SolarPosition(calculator);
        EXPECT_NEAR(sun.elevation, c.elevation, c.tolerance) << c.what;
        EXPECT_NEAR(sun.azimuth, c.azimuth, 0.3) << c.what;
    }
}

TEST(SolarPosition, LocationSignComesFromTheDegrees) {
    SolarCalculator calculator;
    calculator.SetLocation(0, 30, 0, -10, 30, 36);
    EXPECT_FLOAT_EQ(calculator.latitude, 0.5f);
    EXPECT_FLOAT_EQ(calculator.longitude, -10.51f);
    EXPECT_TRUE(ParseGeolocation("Latitude: 60 10 15  Longitude: -24 58 15", calculator));
    EXPECT_NEAR(calculator.latitude, 60.1708, 1e-4);
    EXPECT_NEAR(calculator.longitude, -24.9708, 1e-4);
    EXPECT_FALSE(ParseGeolocation("Latitude: north", calculator));
    EXPECT_NEAR(calculator.latitude, 60.1708, 1e-4);
}

TEST(SolarPosition, ExtremeInputsEndAndStayInRange) {
    SolarCalculator calculator;
    // A huge clock time once looped by whole days for ever; it must end with sane angles.
    calculator.SetDateTime(2008, 6, 28, 1e7f, 0, 0);
    SunAngles sun = SolarPosition(calculator);
    EXPECT_GE(sun.azimuth, 0);
    EXPECT_LT(sun.azimuth, 360);
    EXPECT_GE(sun.elevation, -90.5);
    EXPECT_LE(sun.elevation, 90.5);

    // At the pole the azimuth has no direction to take.
    calculator = SolarCalculator();
    calculator.latitude = 90;
    EXPECT_EQ(SolarPosition(calculator).azimuth, 180);
    calculator.latitude = -90;
    EXPECT_EQ(SolarPosition(calculator).azimuth, 0);

    // At midnight in Helsinki's winter the sun is below the horizon, with the low-sun refraction term.
    calculator = SolarCalculator();
    calculator.SetDateTime(2008, 12, 21, 0, 0, 0);
    sun = SolarPosition(calculator);
    EXPECT_LT(sun.elevation, -40);
    EXPECT_GT(sun.elevation, -60);
}

} // namespace
} // namespace ZanLib
