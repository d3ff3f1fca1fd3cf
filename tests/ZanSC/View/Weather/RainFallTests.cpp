/*
 * Runs rain and snow showers against the view's fog and lights. With a ManualClock the tests step
 * through fade-in, fade-out and the end of a shower without waiting, and check that the view gets
 * back the values it had before. Others start and stop the weather through the settings or through
 * Toggle, which has to keep the stored mode in step with what is falling.
 */
#include "Platform/Clock.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Weather/RainFall.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {
namespace {

struct Precipitation : ViewTest {};

TEST_F(Precipitation, AShowerFadesTheFogAndLightsInAndGivesThemBackExactly) {
    View& view = OpenWithoutWindow();
    view.fogMode = FogMode::Linear;
    view.fogDensity = 0.0001f;
    view.fogColor = {0.9f, 0.8f, 0.7f, 1};
    // This copies just the Lighting part of the view, before the shower touches it.
    const Lighting before = view;
    ManualClock clock;
    RainFall rain(view, clock);
    EXPECT_EQ(rain.GetKind(), RainFall::Kind::Rain);
    EXPECT_FALSE(rain.IsEnabled());
    EXPECT_EQ(rain.ParticleCount(), 1920);

    rain.Start();
    EXPECT_TRUE(view.IsActive(Activity::Precipitation));
    clock.Advance(10);
    rain.ApplyFade();
    // Ten seconds are half of the fade-in, so the density is midway between 0.0001 and 0.002:
    // 0.0021 / 2 = 0.00105.
    EXPECT_FLOAT_EQ(view.fogDensity, 0.00105f);
    EXPECT_EQ(view.fogMode, FogMode::Exponential);
    EXPECT_DOUBLE_EQ(rain.GetFadeFraction(), 0.5);

    // A new shower while the last fades out keeps what was there before either.
    clock.Advance(15);
    rain.BeginStop();
    clock.Advance(10);
    // The view still holds partly faded values here. Saving them as the originals would make Stop
    // restore the wrong fog and lights.
    rain.Start();
    clock.Advance(5);
    rain.ApplyFade();
    rain.Stop();
    EXPECT_FALSE(rain.IsEnabled());
    EXPECT_EQ(view.fogMode, before.fogMode);
    // The comparison is exact, so the old values must be kept and put back; undoing the fade by
    // arithmetic could leave rounding errors.
    EXPECT_EQ(view.fogDensity, before.fogDensity);
    EXPECT_EQ(view.fogColor, before.fogColor);
    EXPECT_EQ(view.ambient, before.ambient);
    EXPECT_EQ(view.diffuse, before.diffuse);
    EXPECT_EQ(view.specular, before.specular);
    EXPECT_EQ(view.globalAmbient, before.globalAmbient);
}

TEST_F(Precipitation, AFadeOutEndsByItselfOnceTheLastDropsHaveFallen) {
    View& view = OpenWithoutWindow();
    const float density = view.fogDensity;
    ManualClock clock;
    RainFall rain(view, clock);
    rain.Start();
    clock.Advance(30);
    EXPECT_DOUBLE_EQ(rain.GetFadeFraction(), 1);
    EXPECT_TRUE(rain.Update()) << "it begins to stop";
    EXPECT_TRUE(rain.IsFadingOut());
    clock.Advance(10);
    EXPECT_DOUBLE_EQ(rain.GetFadeFraction(), 0.5);
    // 2 x 15 / 4.5 + 20 seconds: the last drops are down.
    clock.Advance(17);
    // 10 + 17 = 27 seconds exceed the 26.67 needed. Neither Update nor Stop is called in between,
    // so these queries alone must find the shower over and the fog restored.
    EXPECT_DOUBLE_EQ(rain.GetFadeFraction(), 0);
    EXPECT_FALSE(rain.IsEnabled());
    EXPECT_EQ(view.fogDensity, density);
}

TEST(RainFallLists, AFractionOfTheListsIsDrawn) {
    EXPECT_EQ(RainFall::ListsToDraw(8, 0.5), 4);
    EXPECT_EQ(RainFall::ListsToDraw(8, 0), 0);
    EXPECT_EQ(RainFall::ListsToDraw(8, 1.7), 8);
    // The product is rounded to the nearest list: 8 x 0.06 = 0.48 gives none and 8 x 0.07 = 0.56
    // gives one. Fractions above 1 are capped at the full number.
    EXPECT_EQ(RainFall::ListsToDraw(8, 0.06), 0);
    EXPECT_EQ(RainFall::ListsToDraw(8, 0.07), 1);
}

TEST_F(Precipitation, TheSettingsStartRainAndUnchangedOnesLeaveItFalling) {
    View& view = Open();
    Look({0, -10, 2}, {0, 0, 2});
    Set("weather.rain_mode", "Rain");
    ASSERT_TRUE(view.precipitation);
    EXPECT_TRUE(view.precipitation->IsEnabled());
    Frame();
    EXPECT_EQ(view.precipitation->FadeHistorySize(), 8u);
    // Reading the same settings again must neither stop the rain nor begin its fade-out.
    view.precipitation->ReadSettings(3, false);
    EXPECT_TRUE(view.precipitation->IsEnabled());
    EXPECT_FALSE(view.precipitation->IsFadingOut());
    Set("weather.rain_mode", "none");
    EXPECT_FALSE(view.precipitation->IsEnabled());
    Set("weather.rain_mode", "SNOW");
    EXPECT_EQ(view.precipitation->GetKind(), RainFall::Kind::Snow);
    EXPECT_TRUE(view.precipitation->IsEnabled());
    Frame();
}

TEST_F(Precipitation, TheMenusRainAndSnowStartTheirKindAndStopIt) {
    View& view = Open();
    Look({0, -10, 2}, {0, 0, 2});
    RainFall& weather = *view.precipitation;
    weather.Toggle(RainFall::Kind::Rain);
    EXPECT_TRUE(weather.IsOn(RainFall::Kind::Rain));
    EXPECT_FALSE(weather.IsOn(RainFall::Kind::Snow));
    EXPECT_EQ(Settings().GetText("weather.rain_mode"), "Rain");
    Frame();
    weather.Toggle(RainFall::Kind::Snow);
    EXPECT_TRUE(weather.IsOn(RainFall::Kind::Snow)) << "snow takes the rain's place";
    EXPECT_FALSE(weather.IsFadingOut());
    EXPECT_EQ(Settings().GetText("weather.rain_mode"), "Snow");
    Frame();
    weather.Toggle(RainFall::Kind::Snow);
    EXPECT_FALSE(weather.IsEnabled());
    EXPECT_EQ(Settings().GetText("weather.rain_mode"), "None");
    EXPECT_EQ(weather.GetKind(), RainFall::Kind::Snow) << "the keyboard would start snow again";
    // Changing another weather setting makes the mode be read again. The snow stays off because
    // Toggle stored None; a stale Snow would bring it back.
    Set("weather.rain_max_dist", "20");
    EXPECT_FALSE(weather.IsEnabled()) << "a later reading of the settings leaves it off";
    weather.Toggle(RainFall::Kind::Snow);
    EXPECT_TRUE(weather.IsOn(RainFall::Kind::Snow)) << "and starts again";
}

} // namespace
} // namespace ZanLib::Testing
