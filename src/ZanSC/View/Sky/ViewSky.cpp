/*
 * Builds a simulated sky for the view, and then draws it and passes its light and fog on to
 * OpenGL. `InitLighting` gives a new atmosphere its weather, then the clock's time, then the time
 * from the settings if they hold one. When a scene is drawn, `DrawSky` feeds the horizon and the
 * rain into the atmosphere's conditions, has the sky drawn and calls `ApplySkyLight` and
 * `ApplySkyFog`; `DrawClouds` later draws with the view's own light colours. All share
 * `atmosphere`, which is null under the plain sky or without a window; `SetupSkyWeather`,
 * `SetupSkyNow` and `ApplySkyLight` use it unchecked.
 */
#include "Config/Settings.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Sky/Atmosphere.h"
#include "ZanSC/View/Sky/SunPlacement.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Weather/RainFall.h"
#include "ZanSC/View/Window/GL.h"

#include <cstdio>
#include <ctime>

// The view's side of the simulated sky: when it is made and destroyed, what it is told, and the light and fog that the
// scene takes back from it.

namespace ZanLib {

namespace {

constexpr double kLightDistance = 10000;
constexpr float kLeastSkyFog = 5e-05f;

Rgba ReadColor(std::string_view key) {
    return ReadColorSetting(key, false);
}

} // namespace

bool View::InitLighting(bool simulated) {
    simulatedSky = simulated;
    // Must come before `SetupSkyWeather`, which sizes and places the clouds by `horizonDistance`.
    ComputeHorizonDistance();
    if (!simulated) {
        atmosphere.Reset();
        specular = ReadColor("lighting.specular");
        ambient = ReadColor("lighting.ambient");
        diffuse = ReadColor("lighting.diffuse");
        globalAmbient = ReadColor("lighting.global_ambient");
        return true;
    }
    // The sky draws with OpenGL, so a run without a window has none.
    if (atmosphere || !windowCreated)
        return true;
    // An existing atmosphere returned above, so its weather and time survive a repeated call. The
    // clock goes in before the settings, and so stands when `PlaceSunFromSettings` finds no time
    // there.
    atmosphere.Create();
    SetupSkyWeather();
    SetupSkyNow();
    PlaceSunFromSettings();
    ArmTimer(0);
    return true;
}

void View::SetupSkyWeather() {
    SkyConditions& conditions = atmosphere->conditions;
    const double h = horizonDistance;
    conditions.winds = {{.minAltitude = 0, .maxAltitude = 10000, .speed = 50, .direction = 141}};
    conditions.clouds.clear();

    CloudLayer cirrus;
    cirrus.kind = CloudKind::Cirrus;
    // The factor of `h` keeps the layer below the horizon distance when that is small: with h =
    // 5000 the base is 4375, and from about 9143 on it stays at 8000.
    cirrus.baseAltitude = std::min(8000.0, 0.875 * h);
    cirrus.thickness = 100;
    cirrus.width = cirrus.length = 2 * h;
    cirrus.seed = atmosphere->NextSeed();
    conditions.clouds.push_back(cirrus);

    CloudLayer cumulus;
    cumulus.kind = CloudKind::CumulusCongestus;
    cumulus.baseAltitude = std::min(1600.0, 0.65 * h);
    cumulus.thickness = 100;
    // Beyond 50000 the layer grows at 0.4 of the horizon's rate and thins out with its area. For h
    // = 100000, d is 70000 and the density 1e9 / 4.9e9, about 0.2. At h = 50000 both formulas give
    // 0.4, so there is no jump.
    const double d = h > 50000 ? 50000 + 0.4 * (h - 50000) : h;
    cumulus.width = cumulus.length = 2 * d;
    cumulus.density = h > 50000 ? 1e9 / (d * d) : 0.4;
    cumulus.seed = atmosphere->NextSeed();
    cumulus.precipitation = false;
    conditions.clouds.push_back(cumulus);
}

void View::SetupSkyNow() {
    SkyTimeAndPlace& when = atmosphere->conditions.when;
    when.latitude = 60;
    when.longitude = 24;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto take = [](int& field, int value, int low, int high) {
        if (value >= low && value <= high)
            field = value;
    };
    // `tm_year` counts from 1900 and `tm_mon` from 0. A value out of range, such as second 60 of a
    // leap second, leaves the field as it was.
    take(when.year, local.tm_year + 1900, 1582, 1 << 30);
    take(when.month, local.tm_mon + 1, 1, 12);
    take(when.day, local.tm_mday, 1, 31);
    take(when.hour, local.tm_hour, 0, 23);
    take(when.minute, local.tm_min, 0, 59);
    take(when.second, local.tm_sec, 0, 59);
    when.daylightSaving = local.tm_isdst > 0;
    when.timeZone = 2;
}

void View::SetSkyTimeAndLocation(double latitude, double longitude, int year, int month, int day, int hour, int minute,
                                 int second, double timeZone, bool daylightSaving, double brightness) {
    if (!atmosphere)
        return;
    SkyTimeAndPlace& when = atmosphere->conditions.when;
    // Generic because the fields are both doubles and ints. Each value is judged by itself, so a
    // bad one does not stop the others; a NaN fails both comparisons and is dropped too.
    const auto take = [](auto& field, auto value, auto low, auto high) {
        if (value >= low && value <= high)
            field = value;
    };
    take(when.latitude, latitude, -90.0, 90.0);
    take(when.longitude, longitude, -180.0, 180.0);
    take(when.year, year, 1582, 1 << 30);
    take(when.month, month, 1, 12);
    take(when.day, day, 1, 31);
    take(when.hour, hour, 0, 23);
    take(when.minute, minute, 0, 59);
    take(when.second, second, 0, 59);
    take(when.timeZone, timeZone, -12.0, 12.0);
    when.daylightSaving = daylightSaving;

    char text[32];
    std::snprintf(text, sizeof text, "%f", double(SkyBrightness(brightness)));
    atmosphere->SetConfigOption("brightness", text);
    PostRedisplay();
}

void View::PlaceSunFromSettings() {
    const ZanSCConfiguration& settings = Settings();
    const std::optional<SkyTimeAndPlace> when =
        ReadSunSettings({settings.GetText("lighting.sunlight_geolocation"), settings.GetText("lighting.sunlight_time"),
                         settings.GetText("lighting.sunlight_timezone"), settings.GetBool("lighting.sunlight_dst")},
                        std::time(nullptr));
    if (!when)
        return;
    // A temporary set of conditions works out the direction, so the main light is placed even when
    // there is no atmosphere.
    SkyConditions sky;
    sky.when = *when;
    lightPosition = sky.LightDirection() * kLightDistance;
    // The last argument turns the present brightness into the 0 to 30 range: 0.1 gives 0, 0.55
    // gives 15 and 1 gives 30.
    if (atmosphere)
        SetSkyTimeAndLocation(when->latitude, when->longitude, when->year, when->month, when->day, when->hour,
                              when->minute, when->second, when->timeZone, when->daylightSaving,
                              30 * (atmosphere->conditions.brightness - 0.1) / 0.9);
    PostRedisplay();
}

void View::DrawSky() {
    if (!atmosphere)
        return;
    SkyConditions& conditions = atmosphere->conditions;
    conditions.visibility = 1.5 * horizonDistance;
    const bool raining = precipitation && precipitation->IsEnabled();
    if (raining) {
        // The fade goes first, so that the density and `fogColor` are read after it.
        precipitation->ApplyFade();
        const float density = precipitation->SkyFogDensity();
        atmosphere->SetHaze({fogColor[0], fogColor[1], fogColor[2]}, 1000, density);
        conditions.fogSet = true;
        conditions.fogDensity = density;
        conditions.fogColor = {fogColor[0], fogColor[1], fogColor[2]};
    } else {
        // Haze and fog stay set in the atmosphere, so both must be taken back once the rain is
        // over.
        atmosphere->SetHaze({fogColor[0], fogColor[1], fogColor[2]}, 0, 0);
        conditions.fogSet = false;
    }
    atmosphere->DrawSky({.eye = currentCamera.eye,
                         .farDistance = currentCamera.farDistance,
                         .groundHeight = groundHeight,
                         .seconds = GetTimer()});
    ApplySkyLight();
    ApplySkyFog();
}

void View::ApplySkyLight() {
    const Point3d direction = atmosphere->conditions.LightDirection();
    const Rgb color = atmosphere->conditions.LightColor();
    const Rgb sky = atmosphere->conditions.AmbientColor();
    const Rgba black = {0, 0, 0, 1};
    const Rgba light = {color[0], color[1], color[2], 1};
    // The last component, 0, makes this a direction and not a place. OpenGL transforms it by the
    // model-view matrix of the moment, so the camera's must be loaded here.
    const Rgba position = {float(direction.x), float(direction.y), float(direction.z), 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, black.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, light.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, light.data());
    glLightfv(GL_LIGHT0, GL_POSITION, position.data());
    glEnable(GL_LIGHT0);
    // The light of the sky as a whole, in place of the fixed ambient light.
    const Rgba skyLight = {sky[0], sky[1], sky[2], 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, skyLight.data());
    const Rgba white = {1, 1, 1, 1};
    const Rgba none = {0, 0, 0, 0};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none.data());
}

bool View::ApplySkyFog() {
    if (!atmosphere)
        return false;
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_EXP);
    // The sky's own fog counts only without precipitation and above the least density. In `GL_EXP`
    // mode a share exp(-density * distance) of the colour remains: at 5e-05 and a distance of
    // 10000, about 0.61. Otherwise the view's fog settings apply.
    if (atmosphere->HasFog() && !IsActive(Activity::Precipitation) && atmosphere->FogDensity() > kLeastSkyFog) {
        const Rgb color = atmosphere->FogColor();
        const Rgba fog = {color[0], color[1], color[2], 1};
        glFogf(GL_FOG_DENSITY, atmosphere->FogDensity());
        glFogfv(GL_FOG_COLOR, fog.data());
    } else {
        glFogfv(GL_FOG_COLOR, fogColor.data());
        glFogf(GL_FOG_DENSITY, fogDensity);
        glFogf(GL_FOG_START, fogStart);
        glFogf(GL_FOG_END, fogEnd);
        glHint(GL_FOG_HINT, GL_NICEST);
    }
    return true;
}

void View::DrawClouds() {
    if (!atmosphere)
        return;
    // `ApplySkyLight` left the sky's colours in this light. Only the colours are replaced, so the
    // direction still holds for the clouds.
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular.data());
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient.data());
    atmosphere->DrawObjects({.eye = currentCamera.eye,
                             .farDistance = currentCamera.farDistance,
                             .groundHeight = groundHeight,
                             .seconds = GetTimer()});
}

} // namespace ZanLib
