#pragma once

#include <string>
#include <string_view>
#include <vector>

// The cities that the sun position offers, read from "sc-cities.ini" beside the program. A line is
// "name|latitude|longitude|zone": the latitude and longitude as degrees, minutes and seconds, with east negative, and
// the zone as the hours added to the clock to give universal time, so all three are as the "lighting.sunlight_" keys
// keep them. Lines that start with ";" and lines of fewer fields are passed over.

namespace ZanLib {

struct City {
    std::string name;
    std::string geolocation; ///< As "lighting.sunlight_geolocation" holds it.
    std::string timeZone;    ///< As "lighting.sunlight_timezone" holds it.
};

[[nodiscard]] std::vector<City> ParseCityTable(std::string_view text);

/// Empty when the file is missing.
[[nodiscard]] std::vector<City> ReadCityTable();

[[nodiscard]] std::vector<std::string> CityNames(const std::vector<City>& cities);

} // namespace ZanLib
