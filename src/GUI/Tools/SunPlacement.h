#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "GeomEnts/Point3d.h"

class QDateTime;

namespace ZanLib {

class Config;
class View;

/// A place on earth and a moment, in the senses of the "lighting.sunlight_" keys: longitude and time zone count east
/// as negative, and the zone is the hours added to the clock to give universal time.
struct SunMoment {
    float latitude = 0;  ///< Degrees, north positive.
    float longitude = 0; ///< Degrees, west positive.
    float timeZone = 0;
    int year = 2008, month = 6, day = 28;
    float hour = 14, minute = 30, second = 0;
    bool daylightSaving = false;
    float skyBrightness = 15; ///< 0 to 30.
};

/// Where the sun stands, in degrees: azimuth clockwise from north, elevation above the horizon.
struct SunBearing {
    float azimuth = 0;
    float elevation = 0;
};

/// The moment as the drawn sky takes it, which counts longitude and zone the other way: east and hours ahead of
/// universal time are positive.
[[nodiscard]] SunMoment ForSky(const SunMoment& moment);

/// The clock hour that the sun's calculator takes: an hour less while daylight saving is in force.
[[nodiscard]] float CalculatorHour(const SunMoment& moment);

/// What placing the sun asks of the sun's calculator and of the sky, which others provide. Each does nothing, or
/// gives nothing, until it is set.
struct SunHooks {
    /// The sun's place at a moment. Daylight saving is in the moment; the calculator takes the hour less one then.
    std::function<std::optional<SunBearing>(const SunMoment&)> position;
    /// Hands the moment to the drawn sky.
    std::function<void(const SunMoment&)> setSkyTimeAndLocation;
    /// The shadows must be drawn again, as the light has moved.
    std::function<void()> refreshShadows;
};
[[nodiscard]] SunHooks& GetSunHooks();
/// Sets the hooks to the solar calculator, the view's sky and its shadow map.
void ConnectSunHooks();

/// The light's distance from the origin while shadows are on.
inline constexpr double kShadowLightDistance = 10000;

/// Reads "Latitude: 60 10 15  Longitude: -24 58 15", degrees, minutes and seconds whose sign is the degrees' alone.
/// False, leaving the moment as it was, when fewer than six numbers are there.
bool ParseSunGeolocation(std::string_view text, SunMoment& moment);

/// Takes the date and the clock time.
void SetSunMomentTime(SunMoment& moment, const QDateTime& when);

/// What the clock of the zone reads now, whatever the computer's own zone: `timeZone` and `daylightSaving` in the
/// senses of `SunMoment`.
[[nodiscard]] QDateTime ZoneClockNow(float timeZone, bool daylightSaving);

/// The moment of the keys: "now" is the clock's time.
[[nodiscard]] SunMoment SunMomentFromSettings(const Config& settings);

/// Puts the light where the sun stands: at `kShadowLightDistance` with shadows, else as far as it was. True if it
/// moved.
bool MoveLightToSun(Point3d& light, bool shadows, const SunBearing& bearing);

/// Moves the view's light to where the sun stands at the moment, tells the sky, and asks for new shadows when the
/// light moved. Gives the sun's place, or nothing when there is no calculator.
std::optional<SunBearing> PlaceSun(View& view, const SunMoment& moment);

/// While shadows are on, lets the sun of the settings light the model, when they give both a place and a time.
void PlaceSunForShadows(View& view, const Config& settings);

/// From now on, applying the settings while shadows are on puts the light where the sun stands, as applying them puts
/// it back at "lighting.light_location" first. The drawn sky places its sun itself.
void FollowTheSunForShadows(View& view);

} // namespace ZanLib
