/*
 * Turns the "[viewport]" records of the settings into Viewport objects and writes their enabled
 * state back. ReadViewports sizes the list and has ReadViewport fill each element from the texts
 * of one record, with small parsers for rectangles, clipping planes and colours. Record and
 * viewport are matched by index alone, so the order must stay the same between reading and
 * storing.
 */
#include "ZanSC/View/Settings/ViewportSettings.h"

#include "Config/ConfigBase.h"
#include "GeomEnts/Angles.h"
#include "Zan/CaseFolding.h"

#include <algorithm>

namespace ZanLib {

namespace {

constexpr std::string_view kHeader = "[viewport]";

/// "x,y,width,height" in percent from the top left. What is missing stays as it was.
void ReadRectangle(std::string_view text, Viewport& viewport) {
    // Empty pieces are kept so that each number stays at its index: in "10,,50,50" the last two
    // are still width and height.
    const Array<String> parts = String(text).Split(",", EmptyPieces::Keep);
    const auto part = [&](std::uint32_t index, double otherwise) {
        return index < parts.Amount() ? ParseSettingDouble(parts[index].View()) / 100 : otherwise;
    };
    // The height comes first because the bottom depends on it. The text measures from the top, the
    // viewport from the bottom: "0,10,50,50" gives height 0.5 and bottom 1 - 0.1 - 0.5 = 0.4.
    const double height = part(3, viewport.height);
    viewport.left = static_cast<float>(part(0, viewport.left));
    if (parts.Amount() > 1)
        viewport.bottom = static_cast<float>(1 - part(1, 0) - height);
    viewport.width = static_cast<float>(part(2, viewport.width));
    viewport.height = static_cast<float>(height);
}

// Empty text counts as "auto"; both give the marker kAutomatic instead of a distance.
float ParsePlane(std::string_view text) {
    const bool automatic = text.empty() || EqualsAsciiNoCase(text, "auto");
    return automatic ? Viewport::kAutomatic : static_cast<float>(ParseSettingDouble(text));
}

std::array<std::uint8_t, 3> ParseBackground(std::string_view text) {
    if (text.empty())
        return {25, 100, 255};
    const std::uint32_t color = ParseColor(text);
    // The lowest byte becomes the first component: 0xFF6419 gives 25, 100, 255, the same as the
    // default for empty text.
    return {std::uint8_t(color), std::uint8_t(color >> 8), std::uint8_t(color >> 16)};
}

void ReadViewport(const Config::Base& record, Viewport& viewport) {
    const auto isYes = [&](const char* key) { return IsYes(record.GetText(key)); };
    // True for anything but "no", empty text included, so switches read this way are on unless
    // they are turned off expressly.
    const auto isNotNo = [&](const char* key) { return !EqualsAsciiNoCase(record.GetText(key), "no"); };

    viewport.name = record.GetText("name");
    viewport.enabled = isNotNo("enabled");
    viewport.winNr = ParseSettingInt(record.GetText("win_nr"));
    ReadRectangle(record.GetText("window"), viewport);

    viewport.viewpointOffset = ParsePoint3d(record.GetText("viewpoint_offset"));
    viewport.viewpointLocalCoords = isYes("viewpoint_localcoords");
    viewport.fixedViewpoint = isYes("fixed_viewpoint");
    viewport.lookatOffset = ParsePoint3d(record.GetText("lookat_offset"));
    viewport.lookatRelative = isYes("lookat_relative");
    viewport.fixHorizon = isYes("fix_horizon");
    // The settings hold degrees, the viewport radians: 90 becomes about 1.57.
    viewport.viewAngle = static_cast<float>(ToRadians(ParseSettingDouble(record.GetText("view_angle"))));
    viewport.nearPlaneZ = ParsePlane(record.GetText("near_plane_z"));
    viewport.farPlaneZ = ParsePlane(record.GetText("far_plane_z"));

    viewport.backgroundColor = ParseBackground(record.GetText("background_color"));
    viewport.showDashboard = isYes("show_dashboard");
    viewport.showCompass = isYes("show_compass");
    viewport.showWeatherEffects = isNotNo("show_weather_effects");
    viewport.shaders = isNotNo("enable_shaders");
    viewport.extraLights = isNotNo("enable_extra_lights");
    // Only whether the text is empty matters here: any text turns the view's own ambient light off
    // for this viewport.
    viewport.useViewAmbient = record.GetText("global_ambient").empty();
    viewport.enabledGroups = record.GetText("enabled_groups");
}

} // namespace

void ReadViewports(const Config& settings, std::vector<Viewport>& viewports) {
    const int section = settings.FindSectionByHeader(kHeader);
    if (section < 0)
        return;
    // A file without a viewport gets the default one, as a missing key gets its default.
    const int count = settings.RecordCount(section);
    // Leaves at least one element, so front() below is valid. Elements that exist already are
    // kept, and a number missing from a rectangle falls back to what the viewport at that index
    // held.
    viewports.resize(static_cast<std::size_t>(std::max(count, 1)));
    if (count == 0)
        ReadViewport(settings.Prototype(section), viewports.front());
    for (int i = 0; i < count; ++i)
        ReadViewport(settings.Record(section, i), viewports[i]);
}

void StoreViewports(Config& settings, const std::vector<Viewport>& viewports) {
    // A viewport without a record at its index is skipped. The text is replaced in place, inside
    // the record's own value.
    for (std::size_t i = 0; i < viewports.size(); ++i)
        if (const Config::Base* record = settings.GetRecordByHeader(kHeader, static_cast<int>(i)))
            *record->GetValueByKey("enabled") = viewports[i].enabled ? "yes" : "no";
}

} // namespace ZanLib
