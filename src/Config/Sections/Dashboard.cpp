/*
 * Defines the dashboard section as constant data: a list of keys with default texts, and a table
 * that points to it. A record made from the table starts with these defaults, and the keys are
 * saved and shown in the order of the rows.
 */
#include "Config/ZanSCConfiguration.h"

namespace ZanLib {
namespace {

// Defaults are texts, numbers and colours included. A row without a third value is an ordinary
// key; the Extension rows can still be read and set when extensions are off, but are then neither
// saved nor shown.
constexpr KeyDefinition kDashboardKeys[] = {
    {"enabled", "no"},
    {"image", ""},
    {"transparency", "0", KeyKind::Extension},
    {"speedmeter_x", "36.6"},
    {"speedmeter_y", "69.9"},
    {"speedmeter_height", "1.7"},
    {"speedmeter_unit", "km/h"},
    {"speedmeter_show_unit", "yes"},
    {"speedmeter_color", "0.21,0,0"},
    {"speedmeter_font", "Lucida Console"},
    {"show_compass", "no"},
    {"compass_x", "50.0"},
    {"compass_y", "92.5"},
    {"compass_size", "7.0"},
    {"compass_color", "1.0,0.0,0.0"},
    {"hud_enabled", "no", KeyKind::Extension},
    {"hud_x", "0.5", KeyKind::Extension},
    {"hud_y", "0.8", KeyKind::Extension},
    {"hud_height", "0.12", KeyKind::Extension},
    {"hud_local_height", "80", KeyKind::Extension},
    {"hud_coord_columns", "0,60,130,190", KeyKind::Extension},
    {"hud_coord_images", "0,1,0,57,1,2,38,80,2,3,0,51", KeyKind::Extension},
    {"hud_coord_texts", "0,1,57,80,1,2,0,40,2,3,57,80", KeyKind::Extension},
    {"hud_coord_speedmeter", "1,2,0,40", KeyKind::Extension},
    {"hud_text_height", "18", KeyKind::Extension},
    {"hud_text_height_small", "10", KeyKind::Extension},
    {"hud_text_color", "1,1,1", KeyKind::Extension},
    {"hud_watermark_color", "0.612,0.812,1.000,0.000", KeyKind::Extension},
    {"hud_watermark_transparency", "0.5", KeyKind::Extension},
    {"hud_watermark_scale", "1.2", KeyKind::Extension},
    {"default_merivo_actions", "", KeyKind::Extension},
};

} // namespace

constinit const SectionTable ZanSCConfiguration::Dashboard = {
    .name = "Dashboard",
    .displayName = "dashboard",
    .header = "[Dashboard]",
    .helpPage = "Dashboard.htm",
    .imageIndex = 4,
    .singleRecord = true,
    .keys = kDashboardKeys,
};

} // namespace ZanLib
