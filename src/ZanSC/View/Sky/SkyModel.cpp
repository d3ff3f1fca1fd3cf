/*
 * Answers what the sky looks like and how it lights the scene, working from the time, place,
 * visibility, wind and brightness in SkyConditions. Most answers start from the sun's elevation,
 * which comes from SolarPosition after the signs are converted. Colours are then blended between
 * key elevations, and light, ambient and haze build on them or on smooth ramps. Nothing is cached,
 * so a changed condition shows in the next call, and each call that needs the sun computes it
 * again.
 */
#include "ZanSC/View/Sky/SkyModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// An analytic sky: colours and light from the height of the sun, looked up between a few key heights.

namespace ZanLib {

namespace {

constexpr double kRadians = std::numbers::pi / 180;

/// The key heights of the sun, in degrees, and the sky at each.
struct SkyKey {
    float elevation;
    SkyColors colors;
};

// The elevations must ascend, because Colors() takes the first key that is not below the sun and
// blends it with the one before.
constexpr SkyKey kSkyKeys[] = {
    {-18, {{0.010f, 0.014f, 0.035f}, {0.030f, 0.035f, 0.065f}, {0.030f, 0.035f, 0.065f}, 1}},
    {-9, {{0.030f, 0.050f, 0.130f}, {0.080f, 0.090f, 0.170f}, {0.280f, 0.170f, 0.160f}, 0.7f}},
    {-3, {{0.090f, 0.150f, 0.340f}, {0.260f, 0.270f, 0.390f}, {0.780f, 0.420f, 0.260f}, 0.15f}},
    {2, {{0.160f, 0.300f, 0.600f}, {0.520f, 0.560f, 0.680f}, {1.000f, 0.600f, 0.340f}, 0}},
    {10, {{0.190f, 0.390f, 0.780f}, {0.640f, 0.740f, 0.880f}, {0.960f, 0.820f, 0.640f}, 0}},
    {30, {{0.170f, 0.380f, 0.820f}, {0.660f, 0.780f, 0.930f}, {0.780f, 0.860f, 0.950f}, 0}},
};

Rgb Scale(const Rgb& a, float factor) {
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}

// Azimuth 0 points along +y (north) and 90 along +x (east); both angles are in degrees.
Point3d DirectionOf(double azimuth, double elevation) {
    const double a = azimuth * kRadians;
    const double e = elevation * kRadians;
    return {std::sin(a) * std::cos(e), std::cos(a) * std::cos(e), std::sin(e)};
}

/// Wind speeds are kilometres an hour.
constexpr double kMetresPerSecond = 1000.0 / 3600;

} // namespace

// Longitude 24 east becomes -24 and a zone 2 hours ahead becomes -2. With daylight saving, hour 0
// becomes -1 on the same date; SolarPosition only adds the hour into sums, so that still means the
// hour before midnight.
SolarCalculator ToSolarCalculator(const SkyTimeAndPlace& when) {
    SolarCalculator calculator;
    calculator.latitude = float(when.latitude);
    calculator.longitude = float(-when.longitude);
    calculator.SetTimeZone(float(-when.timeZone));
    calculator.SetDateTime(when.year, when.month, when.day, float(when.hour - (when.daylightSaving ? 1 : 0)),
                           float(when.minute), float(when.second));
    return calculator;
}

SunAngles SkyConditions::Sun() const {
    return SolarPosition(ToSolarCalculator(when));
}

Point3d SkyConditions::SunDirection() const {
    const SunAngles sun = Sun();
    return DirectionOf(sun.azimuth, sun.elevation);
}

Point3d SkyConditions::LightDirection() const {
    const SunAngles sun = Sun();
    // LightColor() is black at exactly -4 degrees, so the jump from the sun's direction to the
    // moon's cannot be seen; keep the two limits equal. The floor of 2 degrees keeps the light
    // from shining up from below the horizon.
    if (sun.elevation > -4)
        return DirectionOf(sun.azimuth, std::max(sun.elevation, 2.0f));
    // The moon, taken to stand opposite the sun, and high enough to light the scene from above.
    return DirectionOf(std::fmod(sun.azimuth + 180.0, 360.0), std::clamp(-sun.elevation, 25.0f, 60.0f));
}

Rgb SkyConditions::LightColor() const {
    const float elevation = Sun().elevation;
    const Rgb low = {1.0f, 0.50f, 0.25f};
    const Rgb high = {1.0f, 0.96f, 0.88f};
    const Rgb moon = {0.10f, 0.12f, 0.18f};
    // The first ramp sets the hue and the second the strength: at 1 degree the light is still
    // almost the low orange, at half strength.
    const Rgb sunlight = Scale(MixColors(low, high, SmoothStep(0, 25, elevation)), SmoothStep(-4, 6, elevation));
    const float night = 1 - SmoothStep(-12, -4, elevation);
    // Sunlight is zero up to -4 degrees and moonlight is zero from there on, so the maximum picks
    // whichever is present.
    const Rgb light = {std::max(sunlight[0], moon[0] * night), std::max(sunlight[1], moon[1] * night),
                       std::max(sunlight[2], moon[2] * night)};
    return Scale(light, brightness);
}

Rgb SkyConditions::AmbientColor() const {
    const SkyColors colors = Colors();
    const Rgb sky = MixColors(colors.horizonAway, colors.zenith, 0.5f);
    const float daylight = 0.08f + 0.5f * SmoothStep(-10, 15, Sun().elevation);
    // Dividing by the blue part keeps the sky's tint but lets `daylight` set the level, and it
    // cancels the dimming already in Colors(). The floor of 0.3 stops a dark night sky from being
    // scaled up to full strength.
    return Scale(sky, daylight * brightness / std::max(0.3f, sky[2]));
}

SkyColors SkyConditions::Colors() const {
    const float elevation = Sun().elevation;
    const auto* upper = std::find_if(std::begin(kSkyKeys), std::end(kSkyKeys),
                                     [&](const SkyKey& key) { return key.elevation >= elevation; });
    SkyColors colors;
    // At or below -18 degrees the first key holds, and above 30 the last, so nothing is
    // extrapolated.
    if (upper == std::begin(kSkyKeys)) {
        colors = upper->colors;
    } else if (upper == std::end(kSkyKeys)) {
        colors = std::prev(upper)->colors;
    } else {
        const SkyKey& lower = *std::prev(upper);
        // A sun at 6 degrees lies between the keys 2 and 10, so t = (6 - 2) / (10 - 2) = 0.5.
        const float t = (elevation - lower.elevation) / (upper->elevation - lower.elevation);
        colors.zenith = MixColors(lower.colors.zenith, upper->colors.zenith, t);
        colors.horizonAway = MixColors(lower.colors.horizonAway, upper->colors.horizonAway, t);
        colors.horizonSun = MixColors(lower.colors.horizonSun, upper->colors.horizonSun, t);
        colors.starVisibility =
            lower.colors.starVisibility + (upper->colors.starVisibility - lower.colors.starVisibility) * t;
    }
    // The lowest brightness, 0.1, still leaves 0.46 of the colour. Star visibility is not dimmed.
    const float dim = 0.4f + 0.6f * brightness;
    colors.zenith = Scale(colors.zenith, dim);
    colors.horizonAway = Scale(colors.horizonAway, dim);
    colors.horizonSun = Scale(colors.horizonSun, dim);
    return colors;
}

// With exponential fog, e^-1.1 is about 0.33. A visibility of zero or less gives 0, which
// Atmosphere::HasFog() takes as no fog.
float SkyConditions::HazeDensity() const {
    // At the visibility distance a third of an object's own colour is left.
    return visibility > 0 ? float(1.1 / visibility) : 0;
}

Rgb SkyConditions::HazeColor() const {
    const SkyColors colors = Colors();
    return MixColors(colors.horizonAway, colors.horizonSun, 0.25f);
}

Point3d SkyConditions::CloudDrift(double seconds) const {
    if (winds.empty())
        return {};
    // The first wind moves all the clouds; its altitude range is not consulted.
    const WindVolume& wind = winds.front();
    // It blows from its direction, so the clouds move the other way.
    const Point3d from = DirectionOf(wind.direction, 0);
    // A wind of 36 km/h from the west (270) is 10 m/s, so after 60 seconds the drift is 600 m
    // east.
    const double metres = wind.speed * kMetresPerSecond * seconds;
    return {-from.x * metres, -from.y * metres, 0};
}

Rgb MixColors(const Rgb& a, const Rgb& b, float t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// The limits must differ, as their difference is the divisor.
float SmoothStep(float low, float high, float x) {
    const float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A value of 15 gives 0.55, and anything above 30 stays at 1.
float SkyBrightness(double value) {
    if (value < 0)
        return 0.1f;
    return float(std::min(value, 30.0) / 30 * 0.9 + 0.1);
}

} // namespace ZanLib
