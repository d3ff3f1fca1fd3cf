/*
 * Ties setting keys to the functions that edit their values. DescribeViewerSettings writes the
 * fixed table into a configuration's schema and is reached through a hook that
 * InstallSettingsSchema sets. The material choosers live in a second table and are added
 * separately, when the view has loaded textures or is already initialized. FindValueEditor
 * searches both tables directly, without needing a configuration.
 */
#include "GUI/Settings/SettingsSchema.h"

#include "Config/Settings.h"
#include "GUI/Settings/ValueEditors.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "ZanSC/View/View.h"

#include <algorithm>
#include <span>

namespace ZanLib {
namespace {

// One row of the tables: a key without its section, the editor for a plain click and, if there is
// one, the editor for a right click.
struct Entry {
    const char* key;
    ValueEditor open;
    // Null means that AddEntry writes no right-click entry for the key.
    ValueEditor rightClick = nullptr;
};

// clang-format off
// In the order in which the editor finds them; a key's right-click entry follows its plain one.
constexpr Entry kEntries[] = {
    {"specular", ChooseColor}, {"ambient", ChooseColor}, {"diffuse", ChooseColor}, {"global_ambient", ChooseColor},
    {"fog_color", ChooseColor}, {"fog_mode", CycleFogMode, PopupFogMode}, {"fog_sky", ToggleYesNo, PopupYesNo},
    {"headlight_color", ChooseColor}, {"headlight_specular", ChooseColor}, {"streetlight_color", ChooseColor},
    {"streetlight_element_materials", ChooseMaterialList, PopupMaterial},
    {"mouse_cursor", CycleMouseCursor, PopupMouseCursor}, {"navigation_mode", CycleNavigationMode, PopupNavigationMode},
    {"alternative_navigation", ToggleYesNo, PopupYesNo}, {"followground", CycleFollowGround, PopupFollowGround},
    {"allow_underground_movement", ToggleYesNo, PopupYesNo}, {"detect_collisions", ToggleYesNo, PopupYesNo},
    {"simulate_car_physics", ToggleYesNo, PopupYesNo}, {"wireframe", ToggleYesNo, PopupYesNo},
    {"debug_detect_collision", ToggleYesNo, PopupYesNo}, {"gouraud", ToggleYesNo, PopupYesNo},
    {"two_sided_lighting", ToggleYesNoRebuild, PopupYesNoRebuild}, {"filtering", CycleFiltering, PopupFiltering},
    {"show_textures", ToggleYesNo, PopupYesNo}, {"enabled", ToggleYesNo, PopupYesNo},
    {"joystick_moves_backwards", ToggleYesNo, PopupYesNo},
    {"joystick_separate_brake_and_gaspedal_axis", ToggleYesNo, PopupYesNo},
    {"enable_joystick", ToggleYesNo, PopupYesNo}, {"viewpoint_localcoords", ToggleYesNo, PopupYesNo},
    {"fixed_viewpoint", ToggleYesNo, PopupYesNo}, {"remember_last_session_viewpoint", ToggleYesNo, PopupYesNo},
    {"fix_horizon", ToggleYesNo, PopupYesNo}, {"language", ChooseLanguage, PopupLanguage},
    {"full_screen", ToggleYesNo, PopupYesNo}, {"disable_crash_handler", ToggleYesNo, PopupYesNo},
    {"disable_debug_output", ToggleYesNo, PopupYesNo}, {"image", ChooseDashboardImage},
    {"cull_only_followground", ToggleYesNo, PopupYesNo}, {"cull_when_notmoving", ToggleYesNo, PopupYesNo},
    {"do_texture_mipmaps", ToggleYesNo, PopupYesNo}, {"shrink_textures_to", ChooseTextureSize, PopupTextureSize},
    {"nr_ground_lods", EnterRestartValue}, {"surface_simplify_threshold", EnterRestartValue},
    {"surface_simplify_z_correction", EnterRestartValue}, {"autosmooth_angle", EnterRestartValue},
    {"autosmooth_meshes", ToggleYesNoRebuild, PopupYesNoRebuild},
    {"autosmooth_debug_normals", ToggleYesNoRebuild, PopupYesNoRebuild},
    {"autosmooth_mesh_angle", EnterRestartValueRebuild}, {"movement_path", ChooseMovementPath},
    {"movement_path_loop", ToggleYesNo, PopupYesNo}, {"speedmeter_color", ChooseColor},
    {"speedmeter_unit", CycleSpeedUnit, PopupSpeedUnit}, {"speedmeter_show_unit", ToggleYesNo, PopupYesNo},
    {"speedmeter_font", ChooseFont}, {"compass_color", ChooseColor}, {"background_color", ChooseColor},
    {"show_compass", ToggleYesNo, PopupYesNo}, {"textures", EditTexturePaths}, {"styles", ChooseStylesFolder},
    {"sounds", EditSoundPaths}, {"startup_model", ChooseStartupModel}, {"show_splash", ToggleYesNo, PopupYesNo},
    {"hide control window", ToggleYesNo, PopupYesNo}, {"dock control window", ToggleYesNo, PopupYesNo},
    {"show_dashboard", ToggleYesNo, PopupYesNo}, {"lookat_relative", ToggleYesNo, PopupYesNo},
    {"show_weather_effects", ToggleYesNo, PopupYesNo}, {"initial_speed", EnterSpeedReading},
    {"fullscreen antialiasing", CycleAntialiasing, PopupAntialiasing},
    {"anisotrophic filtering", CycleAnisotropy, PopupAnisotropy}, {"shadows", ToggleYesNo, PopupYesNo},
    {"shadows_auto_update", ToggleYesNo, PopupYesNo}, {"shadows_force_method", CycleShadowMethod, PopupShadowMethod},
    {"simulated_sky", ToggleYesNo, PopupYesNo}, {"sunlight_dst", ToggleYesNo, PopupYesNo},
    {"sunlight_city", ChooseCity, PopupCity}, {"style", ChooseStyle, PopupStyle},
    {"vertex_shader_filename", ChooseShaderFile}, {"fragment_shader_filename", ChooseShaderFile},
    {"enable_shaders", ToggleYesNo, PopupYesNo}, {"web_camera_enabled", ToggleYesNo, PopupYesNo},
    {"enable_headlights", ToggleYesNo, PopupYesNo}, {"enable_extra_lights", ToggleYesNo, PopupYesNo},
    {"enable_transparency_sorting", ToggleYesNo, PopupYesNo}, {"animation_files", ChooseAnimationFiles},
    {"area_definition_files", ChooseAreaFiles}, {"enable_sound", ToggleYesNo, PopupYesNo},
    {"sound_config_files", ChooseSoundConfigFiles},
    {"rain_ambient_color", ChooseColor}, {"rain_specular_color", ChooseColor}, {"rain_diffuse_color", ChooseColor},
    {"rain_emission_color", ChooseColor}, {"rain_fog_color", ChooseColor}, {"rain_light_ambient_color", ChooseColor},
    {"rain_light_global_ambient_color", ChooseColor}, {"rain_light_specular_color", ChooseColor},
    {"rain_light_diffuse_color", ChooseColor}, {"snow_ambient_color", ChooseColor},
    {"snow_specular_color", ChooseColor}, {"snow_diffuse_color", ChooseColor}, {"snow_emission_color", ChooseColor},
    {"snow_fog_color", ChooseColor}, {"snow_light_ambient_color", ChooseColor},
    {"snow_light_global_ambient_color", ChooseColor}, {"snow_light_specular_color", ChooseColor},
    {"snow_light_diffuse_color", ChooseColor}, {"rain_mode", CycleRainMode, PopupRainMode},
    {"traffic_enabled", ToggleYesNo, PopupYesNo}, {"traffic_model_file", ChooseTrafficFiles},
    {"traffic_devices_file", ChooseTrafficFiles}, {"interpolate_vehicles_onto_ground", ToggleYesNo, PopupYesNo},
    {"vehicle_type", CycleVehicleType, PopupVehicleType}, {"enabled_groups", ChooseGroups},
    {"enable_stereo", ToggleStereo, PopupStereo}, {"web_camera_flippedx", ToggleYesNo, PopupYesNo},
    {"web_camera_flippedy", ToggleYesNo, PopupYesNo}, {"web_camera_autoupdate", ToggleYesNo, PopupYesNo},
    {"hud_watermark_color", ChooseColor},
};
// clang-format on

constexpr ValueEditor kTranslatedEditors[] = {
    ToggleYesNo,       CycleFogMode,      CycleMouseCursor, CycleNavigationMode, CycleFollowGround,
    CycleFiltering,    ChooseTextureSize, CycleSpeedUnit,   CycleAntialiasing,   CycleAnisotropy,
    CycleShadowMethod, CycleRainMode,     CycleVehicleType,
};

// Kept apart because these choosers are added only once the view has textures.
// DescribeViewerSettings does not write them, so after it has cleared a schema they are missing
// until AddMaterialChoosers runs again. FindValueEditor knows them at all times.
constexpr Entry kMaterialEntries[] = {
    {"ground_texture", ChooseMaterial, PopupMaterial},
    {"sky_texture", ChooseMaterial, PopupMaterial},
    {"offroad_roadmats", ChooseMaterialList, PopupMaterial},
};

// A row with two editors gives two schema entries: "fog_mode" with CycleFogMode, then
// "RCLICK:fog_mode" with PopupFogMode. "specular" has no right-click editor and gives one. The
// prefix is turned into a std::string first because two character pointers cannot be added.
void AddEntry(Config& store, const Entry& entry) {
    store.AddSchemaEntry(entry.key, entry.open);
    if (entry.rightClick)
        store.AddSchemaEntry(std::string("RCLICK:") + entry.key, entry.rightClick);
}

// Compares without regard to case, so "Sky_Texture" counts as "sky_texture". Looking for the plain
// key is enough, since AddEntry writes the right-click entry along with it.
bool HasEntry(const Config& store, std::string_view key) {
    for (const String& known : store.schemaKeys)
        if (known.Equals(key, Case::Ignore))
            return true;
    return false;
}

/// Adds the material choosers whenever the view has loaded textures.
class MaterialChooserFeature final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;
    // May run many times, once for each texture update. That is harmless because
    // AddMaterialChoosers skips keys that are already present.
    void OnTexturesUpdated() override { AddMaterialChoosers(Settings()); }
};

} // namespace

// Can be run again on the same store. Clearing the schema first keeps the table's entries from
// piling up, and the list of translated actions is protected by its own check below.
void DescribeViewerSettings(Config& store) {
    store.ClearSchema();
    for (const Entry& entry : kEntries)
        AddEntry(store, entry);
    // Adds a handler only if no action has it yet. Starting from an empty list, the first run adds
    // all 13 and a second run adds none; actions put there by others are left alone.
    for (ValueEditor editor : kTranslatedEditors)
        if (std::ranges::none_of(store.translatedActions,
                                 [editor](const Config::Action& action) { return action.handler == editor; }))
            store.translatedActions.push_back({.handler = editor});
}

// Returns the plain-click editor or null. The match is exact, unlike in HasEntry: "fullscreen
// antialiasing" gives CycleAntialiasing, while "rendering.fullscreen antialiasing", "Fullscreen
// Antialiasing" and "RCLICK:fog_mode" give null. The result must be tested before it is called.
ValueEditor FindValueEditor(std::string_view key) {
    // The tables have different lengths and so different array types; spans let one loop walk
    // both.
    for (const auto& entries : {std::span<const Entry>(kEntries), std::span<const Entry>(kMaterialEntries)})
        for (const Entry& entry : entries)
            if (key == entry.key)
                return entry.open;
    return nullptr;
}

// Only sets the hook and describes nothing itself, so a configuration gets its entries when the
// hook is called. Through the hook, the configuration code can reach these tables without
// including the editor's headers.
void InstallSettingsSchema() {
    ZanSCConfiguration::GetHooks().describeSettings = [](ZanSCConfiguration& settings) {
        DescribeViewerSettings(settings);
    };
}

// Adds just the rows that are missing. On a schema without them, the three rows give six entries,
// as each has a right-click editor; a second call changes nothing. Unlike DescribeViewerSettings,
// it clears nothing.
void AddMaterialChoosers(Config& store) {
    for (const Entry& entry : kMaterialEntries)
        if (!HasEntry(store, entry.key))
            AddEntry(store, entry);
}

// The feature takes care of later texture updates. The check before adding it keeps repeated calls
// from giving the view a second one.
void AddMaterialChoosersOnTextures(View& view) {
    if (!view.FindFeature<MaterialChooserFeature>())
        view.AddFeature<MaterialChooserFeature>();
    // An initialized view may already have loaded its textures, and waiting for the next update
    // would leave the choosers missing until then.
    if (view.initialized)
        AddMaterialChoosers(Settings());
}

// The flag is cleared whether or not the note was shown, so one change is reported once: after
// Apply has shown the note, OK stays quiet unless the mode was changed again in between.
void ShowAntialiasingNote(ZanSCConfiguration& settings) {
    if (settings.antialiasingChanged)
        TitledMessageBox(Tr("Changing fullscreen antialiasing mode requires\nrestarting the viewer to take effect.\n\n"
                            "Also, please remember to save the configuration\nbefore restarting."),
                         Tr("Note"));
    settings.antialiasingChanged = false;
}

} // namespace ZanLib
