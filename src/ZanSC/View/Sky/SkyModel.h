#pragma once

#include "GeomEnts/Point3d.h"
#include "ZanSC/View/Sky/SolarPosition.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ZanLib {

using Rgb = std::array<float, 3>;

/// A wind from `minAltitude` to `maxAltitude` metres. The speed is in kilometres an hour, the direction the degrees
/// clockwise from north that it blows from.
struct WindVolume {
    double minAltitude = 0;
    double maxAltitude = 0;
    double speed = 0;
    double direction = 0;
};

enum class CloudKind { Cirrus, CumulusCongestus };

/// A layer of clouds, in metres above the ground, centred on (x, y) round the camera.
struct CloudLayer {
    CloudKind kind = CloudKind::CumulusCongestus;
    double baseAltitude = 0;
    double thickness = 0;
    double width = 0;
    double length = 0;
    double density = 0.4; ///< The share of the sky covered, 0 to 1.
    double x = 0;
    double y = 0;
    std::uint32_t seed = 1;
    bool precipitation = true; ///< Whether the layer rains of its own accord.
};

/// The local clock time and the place, as the sky takes them: longitude positive to the east, and the time zone the
/// hours ahead of universal time.
struct SkyTimeAndPlace {
    int year = 2008;
    int month = 6;
    int day = 28;
    int hour = 14;
    int minute = 30;
    int second = 0;
    double timeZone = 2;
    bool daylightSaving = false;
    double latitude = 60;
    double longitude = 24;
};

/// The one place where the sky's conventions become the solar calculator's.
[[nodiscard]] SolarCalculator ToSolarCalculator(const SkyTimeAndPlace& when);

/// The colours of the sky for one position of the sun.
struct SkyColors {
    Rgb zenith{};
    Rgb horizonAway{};        ///< At the horizon opposite the sun.
    Rgb horizonSun{};         ///< At the horizon below the sun.
    float starVisibility = 0; ///< 0 by day to 1 at night.
};

/// What the sky and its weather are made of. Plain data, apart from the answers it derives: no window is needed.
struct SkyConditions {
    std::vector<WindVolume> winds;
    std::vector<CloudLayer> clouds;
    SkyTimeAndPlace when;
    double visibility = 30000; ///< Metres.
    bool fogSet = false;       ///< Fog set from outside, as by rain.
    float fogDensity = 0;
    Rgb fogColor{};
    float brightness = 1; ///< 0.1 to 1.

    [[nodiscard]] SunAngles Sun() const;
    /// Unit vector towards the sun, z up and y north.
    [[nodiscard]] Point3d SunDirection() const;
    /// Towards the light that counts: the sun, or the moon when the sun is down.
    [[nodiscard]] Point3d LightDirection() const;
    [[nodiscard]] Rgb LightColor() const;
    /// The light that the sky as a whole sheds.
    [[nodiscard]] Rgb AmbientColor() const;
    [[nodiscard]] SkyColors Colors() const;
    /// The haze that lets the scene fade into the horizon: from the visibility, in the horizon's colour.
    [[nodiscard]] float HazeDensity() const;
    [[nodiscard]] Rgb HazeColor() const;
    /// Metres the clouds have drifted after `seconds`, east and north.
    [[nodiscard]] Point3d CloudDrift(double seconds) const;
};

/// a + (b - a) t for each component.
[[nodiscard]] Rgb MixColors(const Rgb& a, const Rgb& b, float t);
/// 0 below `low`, 1 above `high`, and a smooth S between.
[[nodiscard]] float SmoothStep(float low, float high, float x);

/// The brightness option of the sky: 0.1 when negative, else 0.1 to 1 as the value goes from 0 to 30.
[[nodiscard]] float SkyBrightness(double value);

} // namespace ZanLib
