/*
 * Checks the simulated sky from its formulas up to drawn pixels. The first tests need no view:
 * they build sky conditions, a cloud image or sun settings directly and test the numbers that come
 * back. The fixture tests store settings first and then open a view, because the sky is made with
 * the window, and they read the result from the view's atmosphere, its light and its frames.
 * Angles and zones change sign on the way: the solar calculator and the settings text count west
 * as positive, while the sky counts east as positive and zones ahead of universal time as
 * positive.
 */
#include "ZanSC/View/Sky/Atmosphere.h"
#include "ZanSC/View/Sky/CloudImage.h"
#include "ZanSC/View/Sky/SkyModel.h"
#include "ZanSC/View/Sky/SunPlacement.h"
#include "ZanSC/View/ViewFixture.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {
namespace {

// Latitude, longitude, zone and year keep their defaults, so the brightness tests below depend on
// the default place as well as on the hour given here.
SkyConditions At(int month, int day, int hour) {
    SkyConditions sky;
    sky.when.month = month;
    sky.when.day = day;
    sky.when.hour = hour;
    sky.when.minute = 0;
    return sky;
}

float Mean(const Rgb& color) {
    return (color[0] + color[1] + color[2]) / 3;
}

// Only the place and zone are set, with the signs opposite to the calculator's, so equal angles
// prove that the conversion flips both. The tolerance is just over 0.01 because the angles are
// truncated to hundredths, where a tiny rounding difference can move a result by a whole step.
TEST(SkyModel, TakesEastAndHoursAheadWhereTheCalculatorTakesWest) {
    SkyTimeAndPlace when;
    when.latitude = 60 + 10.0 / 60;
    when.longitude = 24 + 58.0 / 60;
    when.timeZone = 2;
    const SunAngles sky = SolarPosition(ToSolarCalculator(when));
    const SunAngles calculator = SolarPosition(SolarCalculator());
    EXPECT_NEAR(sky.azimuth, calculator.azimuth, 0.011);
    EXPECT_NEAR(sky.elevation, calculator.elevation, 0.011);

    // Daylight saving puts the clock an hour ahead of the sun.
    when.daylightSaving = true;
    // 15:00 with daylight saving is 14:00 standard time, so the sun must be back at the
    // calculator's default azimuth.
    when.hour = 15;
    EXPECT_NEAR(SolarPosition(ToSolarCalculator(when)).azimuth, calculator.azimuth, 0.011);
}

TEST(SkyModel, DayIsBrightAndNightIsDarkWithStars) {
    const SkyConditions noon = At(6, 21, 13);
    const SkyConditions night = At(12, 21, 23);
    EXPECT_GT(Mean(noon.LightColor()), 0.8f);
    EXPECT_LT(Mean(night.LightColor()), 0.2f);
    // The star visibilities are compared exactly, so the value has to reach its limits of 0 and 1
    // and not merely come near them.
    EXPECT_GT(Mean(noon.Colors().zenith), 3 * Mean(night.Colors().zenith));
    EXPECT_EQ(noon.Colors().starVisibility, 0);
    EXPECT_EQ(night.Colors().starVisibility, 1);
    // The moon lights the night from above, never from under the ground.
    EXPECT_GT(night.LightDirection().z, 0.3);
    EXPECT_NEAR(noon.LightDirection().Length(), 1, 1e-9);
    // The sun at a low angle is redder than at noon.
    const Rgb evening = At(6, 21, 21).LightColor();
    // Blue divided by red drops the overall brightness, so a dim evening light passes only if its
    // hue has changed.
    EXPECT_LT(evening[2] / evening[0], noon.LightColor()[2] / noon.LightColor()[0]);
}

// Brightness options of 30 and 45 both give 1, and 0 and -1 both give 0.1, so values beyond either
// end are held at that end's result.
TEST(SkyModel, BrightnessOptionAndCloudDrift) {
    EXPECT_FLOAT_EQ(SkyBrightness(45), 1);
    EXPECT_FLOAT_EQ(SkyBrightness(30), 1);
    EXPECT_FLOAT_EQ(SkyBrightness(0), 0.1f);
    EXPECT_FLOAT_EQ(SkyBrightness(-1), 0.1f);

    SkyConditions sky;
    EXPECT_EQ(sky.CloudDrift(100), Point3d());
    // 36 km/h from the north moves the clouds 10 m a second to the south.
    sky.winds = {{.minAltitude = 0, .maxAltitude = 10000, .speed = 36, .direction = 0}};
    // The wind's direction is where it blows from, and y grows to the north: 36 km/h is 10 m/s, so
    // 2 seconds from direction 0 give y = -20.
    const Point3d drift = sky.CloudDrift(2);
    EXPECT_NEAR(drift.x, 0, 1e-9);
    EXPECT_NEAR(drift.y, -20, 1e-9);
}

TEST(CloudImage, CoversTheShareAskedForAndTiles) {
    constexpr int kSize = 64;
    for (const double coverage : {0.2, 0.6}) {
        // Each pixel takes two bytes and the second is its alpha, hence 64 * 64 * 2 = 8192 bytes
        // and the odd indices in the count below. A coverage of 0.2 asks for about 819 of the 4096
        // pixels to have an alpha above 0.
        const std::vector<std::uint8_t> image = MakeCloudImage(kSize, 5, coverage, 1);
        ASSERT_EQ(image.size(), std::size_t(kSize * kSize * 2));
        int cloudy = 0;
        for (std::size_t i = 1; i < image.size(); i += 2)
            cloudy += image[i] > 0;
        EXPECT_NEAR(double(cloudy) / (kSize * kSize), coverage, 0.05) << coverage;
        // The last column meets the first as smoothly as any two neighbouring columns meet.
        const auto alpha = [&](int x, int y) { return int(image[std::size_t(2 * (y * kSize + x) + 1)]); };
        int seam = 0;
        int inside = 0;
        for (int y = 0; y < kSize; ++y) {
            seam = std::max(seam, std::abs(alpha(0, y) - alpha(kSize - 1, y)));
            for (int x = 1; x < kSize; ++x)
                inside = std::max(inside, std::abs(alpha(x, y) - alpha(x - 1, y)));
        }
        // The largest step across the seam may equal, but not exceed, the largest step between
        // neighbours inside the image. A fixed limit would not do, since the steps depend on the
        // coverage.
        EXPECT_LE(seam, inside);
    }
    // The same arguments must give the same bytes, so the generator may not draw on a clock or on
    // state left by an earlier call.
    EXPECT_EQ(MakeCloudImage(32, 9, 0.4, 6), MakeCloudImage(32, 9, 0.4, 6));
}

TEST(SunSettings, ReadsPlaceTimeAndZone) {
    const std::time_t now = 0;
    // The text has west positive, so -24 58 15 becomes 24 + 58/60 + 15/3600 = 24.9708 east, and
    // zone "-2" becomes 2 hours ahead.
    auto when = ReadSunSettings({"Latitude: 60 10 15  Longitude: -24 58 15", "2024-06-21 13:05:30", "-2", true}, now);
    ASSERT_TRUE(when);
    EXPECT_EQ(when->year, 2024);
    EXPECT_EQ(when->month, 6);
    EXPECT_EQ(when->day, 21);
    EXPECT_EQ(when->hour, 13);
    EXPECT_EQ(when->minute, 5);
    EXPECT_EQ(when->second, 30);
    EXPECT_NEAR(when->longitude, 24.9708, 1e-4);
    EXPECT_EQ(when->timeZone, 2);
    EXPECT_TRUE(when->daylightSaving);

    when = ReadSunSettings({"Latitude: 60 10 15  Longitude: -24 58 15", "6:30", "-2", false}, now);
    ASSERT_TRUE(when);
    EXPECT_EQ(when->hour, 6);
    EXPECT_EQ(when->minute, 30);

    // In turn: a word, an hour past 23, a month past 12, and a number without minutes. Place and
    // zone are valid, so the time alone must cause the refusal.
    for (const char* time : {"noon", "25:00", "2024-13-01 10:00", "10"})
        EXPECT_FALSE(ReadSunSettings({"Latitude: 60 10 15  Longitude: -24 58 15", time, "-2", false}, now)) << time;
    // Here time and zone are valid and only the place cannot be read.
    EXPECT_FALSE(ReadSunSettings({"Helsinki", "now", "-2", false}, now));
}

TEST(SunSettings, NowIsTheClockOfTheChosenZoneWhateverTheComputersZone) {
    // 2024-01-15 22:30:00 universal time.
    const std::time_t now = 1705357800;
    struct Case {
        const char* zone;
        bool daylightSaving;
        int day, hour, minute;
    };
    // Zone "-2" turns 22:30 into 00:30 on the 16th, and daylight saving makes that 01:30. Zone "5"
    // gives 17:30 on the 15th, and "-5.5" gives 04:00 on the 16th, which covers half hours.
    for (const Case& c : {Case{"-2", false, 16, 0, 30}, Case{"-2", true, 16, 1, 30}, Case{"5", false, 15, 17, 30},
                          Case{"0", false, 15, 22, 30}, Case{"-5.5", false, 16, 4, 0}}) {
        const auto when =
            ReadSunSettings({"Latitude: 60 10 15  Longitude: -24 58 15", "now", c.zone, c.daylightSaving}, now);
        ASSERT_TRUE(when) << c.zone;
        EXPECT_EQ(when->day, c.day) << c.zone;
        EXPECT_EQ(when->hour, c.hour) << c.zone << (c.daylightSaving ? " with daylight saving" : "");
        EXPECT_EQ(when->minute, c.minute) << c.zone;
        // A time without a date takes its day from the chosen zone: 6:30 in zone "-2" belongs to
        // the 16th although it is still the 15th in universal time.
        const auto today = ReadSunSettings({"Latitude: 60 10 15  Longitude: -24 58 15", "6:30", c.zone, false}, now);
        ASSERT_TRUE(today);
        EXPECT_EQ(today->day, c.day) << "the zone's today, " << c.zone;
    }
}

struct Sky : ViewTest {};

TEST_F(Sky, TheSimulatedSkyIsMadeWithAWindowAndShowsTheTimeOfDay) {
    Settings().SetValue("lighting.sunlight_time", "2024-06-21 13:00");
    Settings().SetValue("rendering.simulated_sky", "yes");
    View& view = Open();
    ASSERT_TRUE(view.atmosphere);
    EXPECT_GE(view.horizonDistance, 4500);
    ASSERT_EQ(view.atmosphere->conditions.clouds.size(), 2u);
    EXPECT_EQ(view.atmosphere->conditions.winds.size(), 1u);
    // The main light was put where the sun stands: south and high at midsummer noon.
    EXPECT_LT(view.lightPosition.y, 0);
    // A z above 0.7 of the length means that the light stands more than about 44 degrees above the
    // horizon.
    EXPECT_GT(view.lightPosition.z, 0.7 * view.lightPosition.Length());

    // The camera looks north and about 37 degrees up, and row 4 is near the top of the picture, so
    // the pixel is sky on the side away from the midday sun.
    Look({0, 0, 2}, {0, 50, 40});
    Pixel day = Frame().At(kWidth / 2, 4);
    EXPECT_GT(day.blue, 150);
    EXPECT_GT(day.blue, day.red);

    view.SetSkyTimeAndLocation(60, 24, 2024, 12, 21, 23, 0, 0, 2, false, 30);
    const Pixel night = Frame().At(kWidth / 2, 4);
    EXPECT_LT(night.blue, 60);

    // Out-of-range values are left as they were.
    view.SetSkyTimeAndLocation(95, 200, 1000, 13, 32, 24, 60, 60, 13, false, 30);
    EXPECT_EQ(view.atmosphere->conditions.when.latitude, 60);
    EXPECT_EQ(view.atmosphere->conditions.when.month, 12);
    EXPECT_EQ(view.atmosphere->conditions.when.hour, 23);

    // The view is already open, so this also checks that a changed setting removes an existing
    // atmosphere.
    Set("rendering.simulated_sky", "no");
    EXPECT_FALSE(view.atmosphere);
}

TEST_F(Sky, WideHorizonsGiveThinnerWiderCumulus) {
    Settings().SetValue("rendering.simulated_sky", "yes");
    View& view = Open();
    ASSERT_TRUE(view.atmosphere);
    view.horizonDistance = 60000;
    // Setting the distance alone does not change the clouds, so the weather is set up again before
    // the layers are read.
    view.SetupSkyWeather();
    const CloudLayer& cumulus = view.atmosphere->conditions.clouds.back();
    EXPECT_EQ(cumulus.kind, CloudKind::CumulusCongestus);
    // The width is 1.8 times the horizon distance, 1.8 * 60000 = 108000. The density falls with
    // the square of half that width, 1e9 / 54000², or about 0.34.
    EXPECT_DOUBLE_EQ(cumulus.width, 108000);
    EXPECT_DOUBLE_EQ(cumulus.density, 1e9 / (54000.0 * 54000.0));
    EXPECT_DOUBLE_EQ(cumulus.baseAltitude, 1600);
    EXPECT_DOUBLE_EQ(view.atmosphere->conditions.clouds.front().baseAltitude, 8000);
}

TEST_F(Sky, WithoutAWindowThereIsNoSky) {
    Settings().SetValue("rendering.simulated_sky", "yes");
    View& view = OpenWithoutWindow();
    EXPECT_TRUE(view.InitLighting(true));
    EXPECT_FALSE(view.atmosphere);
    // These two calls have no expectation: the test is that they return when there is no
    // atmosphere.
    view.DrawSky();
    view.SetSkyTimeAndLocation(0, 0, 2024, 1, 1, 0, 0, 0, 0, false, 0);
}

} // namespace
} // namespace ZanLib::Testing
