/*
 * Turns the text of the city file into City records: ReadCityTable fetches the text from the
 * program's folder, ParseCityTable takes it line by line, and Fields cuts a line at its bars. The
 * views passed on the way point into that text, while the strings of a City are copies and outlive
 * it.
 */
#include "GUI/Settings/CityTable.h"
#include "Zan/CaseFolding.h"

#include "General/Locations.h"
#include "Platform/TextMode.h"

namespace ZanLib {
namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t bar = line.find('|', start);
        // After the last bar `bar - start` is npos less start, still no less than what is left, so
        // substr takes the rest. "a||b" gives three fields, the middle one empty.
        fields.push_back(Trimmed(line.substr(start, bar - start), " \t\r"));
        if (bar == std::string_view::npos)
            return fields;
        start = bar + 1;
    }
}

} // namespace

std::vector<City> ParseCityTable(std::string_view text) {
    std::vector<City> cities;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end), " \t\r");
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() < 4 || fields[0].empty())
            continue;
        cities.push_back(
            {.name = std::string(fields[0]),
             .geolocation = "Latitude: " + std::string(fields[1]) + "  Longitude: " + std::string(fields[2]),
             .timeZone = std::string(fields[3])});
    }
    return cities;
}

std::vector<City> ReadCityTable() {
    const std::optional<std::string> text = ReadTextFile(GetExecutableFolder() + "/sc-cities.ini");
    return text ? ParseCityTable(*text) : std::vector<City>();
}

std::vector<std::string> CityNames(const std::vector<City>& cities) {
    std::vector<std::string> names;
    for (const City& city : cities)
        names.push_back(city.name);
    return names;
}

} // namespace ZanLib
