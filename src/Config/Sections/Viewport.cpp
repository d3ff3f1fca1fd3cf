/*
 * Defines the viewport section as constant data: a key list with default texts and the table that
 * points to it.
 */
#include "Config/ZanSCConfiguration.h"

namespace ZanLib {
namespace {

constexpr KeyDefinition kViewportKeys[] = {
    {"name", ""},
    {"enabled", "yes"},
    {"viewpoint_offset", "0,0,0"},
    {"viewpoint_localcoords", "yes"},
    {"fixed_viewpoint", "no"},
    {"lookat_offset", "0,0,0"},
    {"lookat_relative", "yes"},
    {"fix_horizon", "no"},
    {"window", "0,0,100,100"},
    {"view_angle", "30"},
    {"background_color", "0.1,0.4,1.0"},
    {"show_dashboard", "no"},
    {"show_compass", "yes"},
    {"near_plane_z", "auto"},
    {"far_plane_z", "auto"},
    {"show_weather_effects", "yes"},
    {"win_nr", "0"},
    {"enabled_groups", "*"},
    {"enable_shaders", "yes"},
    {"enable_extra_lights", "yes"},
    {"global_ambient", ""},
};

} // namespace

// Unlike sections such as Weather, this one is not limited to a single record. Each viewport
// record starts from the same defaults, so a line in a file needs to give only what differs.
constinit const SectionTable ZanSCConfiguration::Viewport = {
    .name = "Viewport",
    .displayName = "viewport",
    .header = "[Viewport]",
    .helpPage = "Viewport.htm",
    .imageIndex = 8,
    .singleRecord = false,
    .keys = kViewportKeys,
};

} // namespace ZanLib
