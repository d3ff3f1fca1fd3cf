/*
 * Defines the weather section as constant data, with keys for rain, for snow and for drops and
 * trickles on the windscreen. The table points to the key list, and a new record takes its default
 * texts from there. No row is an Extension key, so the whole section is saved and shown whether or
 * not extensions are enabled.
 */
#include "Config/ZanSCConfiguration.h"

namespace ZanLib {
namespace {

// Colours are four numbers in one text. The ambient, specular and diffuse rain colours start out
// equal, and the emission colour is about two fifths of them: 0.4 becomes 0.16 and 0.7 becomes
// 0.28. The fade-in times all start at 20.0, so effects, fog and light keep the same pace unless
// one is changed.
constexpr KeyDefinition kWeatherKeys[] = {
    {"rain_mode", "none"},
    {"rain_max_dist", "15.0"},
    {"raindrop_min_size", "0.5"},
    {"raindrop_max_size", "1.0"},
    {"raindrop_length", "0.03"},
    {"rain_ambient_color", "0.4,0.46,0.47,0.7"},
    {"rain_specular_color", "0.4,0.46,0.47,0.7"},
    {"rain_diffuse_color", "0.4,0.46,0.47,0.7"},
    {"rain_emission_color", "0.16,0.18,0.18,0.28"},
    {"rain_density", "30.0"},
    {"rain_falling_speed", "4.5"},
    {"rain_whirl", "0.0"},
    {"rain_sidewind", "0.3"},
    {"rain_fadein_time", "20.0"},
    {"rain_fog_color", "0.868,0.722,0.812,1.0"},
    {"rain_fog_density", "0.002"},
    {"rain_fog_fadein_time", "20.0"},
    {"rain_light_ambient_color", "0.2,0.2,0.2,1.0"},
    {"rain_light_global_ambient_color", "0.2,0.2,0.2,1.0"},
    {"rain_light_specular_color", "0.2,0.2,0.2,1.0"},
    {"rain_light_diffuse_color", "0.33,0.33,0.33,1.0"},
    {"rain_light_fadein_time", "20.0"},
    {"snowflake_min_size", "0.5"},
    {"snowflake_max_size", "4.5"},
    {"snow_ambient_color", "0.95,0.95,0.95,1.0"},
    {"snow_specular_color", "0.95,0.95,0.95,1.0"},
    {"snow_diffuse_color", "0.95,0.95,0.95,1.0"},
    {"snow_emission_color", "0.95,0.95,0.95,1.0"},
    {"snow_density", "30.0"},
    {"snow_falling_speed", "0.8"},
    {"snow_whirl", "0.0"},
    {"snow_sidewind", "0.3"},
    {"snow_fadein_time", "20.0"},
    {"snow_fog_color", "0.59,0.61,0.62,0.52"},
    {"snow_fog_density", "0.005"},
    {"snow_fog_fadein_time", "20.0"},
    {"snow_light_ambient_color", "0.847,0.867,0.906,1.0"},
    {"snow_light_global_ambient_color", "0.847,0.867,0.906,1.0"},
    {"snow_light_specular_color", "0.847,0.867,0.906,1.0"},
    {"snow_light_diffuse_color", "0.38,0.38,0.38,1.0"},
    {"snow_light_fadein_time", "20.0"},
    {"windscreen_drops_fadein_time", "20.0"},
    {"windscreen_trickles_fadein_time", "20.0"},
    {"windscreen_drop_min_size", "0.0015"},
    {"windscreen_drop_max_size", "0.015"},
    {"windscreen_drop_density", "1.0"},
    {"windscreen_trickle_density", "0.35"},
    {"windscreen_trickle_texture", "Windscreen_Trickle.tga"},
    {"windscreen_drop_texture", "Windscreen_Drop.tga"},
};

} // namespace

constinit const SectionTable ZanSCConfiguration::Weather = {
    .name = "Weather",
    .displayName = "weather",
    .header = "[Weather]",
    .helpPage = "Weather.htm",
    .imageIndex = 16,
    .singleRecord = true,
    .keys = kWeatherKeys,
};

} // namespace ZanLib
