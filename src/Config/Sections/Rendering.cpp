/*
 * Defines the rendering section as constant data, from drawing modes, sky and fog to shadows,
 * stereo, camera and clip planes. The table points to the key list, whose default texts fill each
 * new record. Code reaches a value by section and key, as in "rendering.shadows" or
 * "rendering.style".
 */
#include "Config/ZanSCConfiguration.h"

namespace ZanLib {
namespace {

// One text shared by the six clip planes, so that they start out the same: switched off, at the
// origin and without rotation. It uses the same name=value form, parted by semicolons, as the
// extra lights of the lighting section.
constexpr const char* kUnclipped = "enabled=no;origin=0,0,0;rotation=0,0,0";

// Values stay texts until they are asked for: "4096" for the shadow texture size becomes a number
// only through a call such as GetInt. Ordinary and Extension keys are mixed because the row order
// is also the order of display.
constexpr KeyDefinition kRenderingKeys[] = {
    {"wireframe", "no"},
    {"gouraud", "yes"},
    {"filtering", "linear"},
    {"show_textures", "yes"},
    {"horizon_distance", "3"},
    {"sky_texture", "Env_Sky"},
    {"ground_texture", "Env_Horizon"},
    {"fog_mode", "exponential"},
    {"fog_sky", "no"},
    {"fog_start", "0.1"},
    {"fog_end", "1"},
    {"fog_density", "0.0001"},
    {"fog_color", "0.5,0.6,0.8"},
    {"fullscreen antialiasing", "no"},
    {"anisotrophic filtering", "no"},
    {"style", ""},
    {"shadows", "no"},
    {"shadows_auto_update", "no"},
    {"shadows_texture_size", "4096"},
    {"shadows_force_method", ""},
    {"simulated_sky", "no"},
    {"vertex_shader_filename", ""},
    {"fragment_shader_filename", ""},
    {"enable_shaders", "no"},
    {"enable_stereo", "no"},
    {"stereo_type", "3", KeyKind::Extension},
    {"stereo_debug", "no", KeyKind::Extension},
    {"stereo_ocular_distance", "0.0325"},
    {"stereo_outward_displacement", "0.5"},
    {"stereo_focus_speed", "1"},
    {"oculus_render_scale", "1.25"},
    {"web_camera_enabled", "no", KeyKind::Extension},
    {"web_camera_flippedx", "no", KeyKind::Extension},
    {"web_camera_flippedy", "no", KeyKind::Extension},
    {"web_camera_index", "0", KeyKind::Extension},
    {"web_camera_autoupdate", "yes", KeyKind::Extension},
    {"web_camera_resolution", "640,480", KeyKind::Extension},
    {"web_camera_fps", "60", KeyKind::Extension},
    {"web_camera_format", "auto", KeyKind::Extension},
    {"enable_transparency_sorting", "no"},
    {"enable_transparency_sort_method", "2", KeyKind::Extension},
    {"debug_detect_collision", "no", KeyKind::Extension},
    {"global_transparency", "0.0", KeyKind::Extension},
    {"clip_plane_1", kUnclipped, KeyKind::Extension},
    {"clip_plane_2", kUnclipped, KeyKind::Extension},
    {"clip_plane_3", kUnclipped, KeyKind::Extension},
    {"clip_plane_4", kUnclipped, KeyKind::Extension},
    {"clip_plane_5", kUnclipped, KeyKind::Extension},
    {"clip_plane_6", kUnclipped, KeyKind::Extension},
};

} // namespace

constinit const SectionTable ZanSCConfiguration::Rendering = {
    .name = "Rendering",
    .displayName = "rendering",
    .header = "[Rendering]",
    .helpPage = "Rendering.htm",
    .imageIndex = 3,
    .singleRecord = true,
    .keys = kRenderingKeys,
};

} // namespace ZanLib
