#pragma once

#include "ZanSC/View/Sky/SkyModel.h"

#include <ctime>
#include <optional>
#include <string_view>

namespace ZanLib {

/// The sun's settings as text: "lighting.sunlight_geolocation", "lighting.sunlight_time" ("now", "HH:MM[:SS]" today,
/// or "YYYY-MM-DD HH:MM[:SS]"), "lighting.sunlight_timezone" (hours to add for universal time) and
/// "lighting.sunlight_dst".
struct SunSettings {
    std::string_view geolocation;
    std::string_view time;
    std::string_view timeZone;
    bool daylightSaving = false;
};

/// What the clock of a place reads at the moment `now`: `timeZone` is the hours added to that clock to give universal
/// time, and daylight saving puts it an hour ahead. The computer's own zone plays no part.
[[nodiscard]] std::tm ZoneClock(std::time_t now, float timeZone, bool daylightSaving);

/// The time and place they name, in the sky's conventions, with the zone's clock at `now` standing for "now" and a
/// missing date. Nothing when the place or the time cannot be read.
[[nodiscard]] std::optional<SkyTimeAndPlace> ReadSunSettings(const SunSettings& settings, std::time_t now);

} // namespace ZanLib
