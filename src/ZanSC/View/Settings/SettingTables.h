/*
 * Ties setting paths to members, and words in settings to values, so that a plain setting needs
 * one row here and no code of its own. ReadFields in ApplyToViewer.cpp walks the field tables and
 * lets the member's type choose the conversion. The word tables are searched by ValueOfWord for
 * reading and by WordOfValue for the way back. Settings that depend on other values, such as the
 * fog distances, are converted in ApplyToViewer.cpp instead.
 */
#pragma once

#include "Zan/CaseFolding.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/View.h"

#include <string_view>

// The settings that are simply a member of the view, and the words that stand for the view's enumerations.

namespace ZanLib::SettingTables {

// Applying the settings reads rows of both kinds without looking at this mark.
enum class Way { ApplyOnly, Both };

// One row: a path and the member it fills. A table has a single owner and a single value type,
// which is why the view's settings are split by type.
template <class Owner, class T>
struct Field {
    const char* path;
    T Owner::*member;
    Way way = Way::Both;
};

// NoteChanges compares some of these with their former values, among them the textures, the
// shadows and the two-sided lighting. A new switch that affects compiled parts of the scene needs
// a comparison there too. ScenarioActions::DrawDashboard asks the settings directly for
// "dashboard.enabled" and "dashboard.hud_enabled", not these members.
inline constexpr Field<View, bool> kSwitches[] = {
    {"general.full_screen", &View::fullScreen},
    {"lighting.two_sided_lighting", &View::twoSidedLighting, Way::ApplyOnly},
    {"lighting.enable_headlights", &View::headlights},
    {"rendering.enable_transparency_sorting", &View::transparencySorting, Way::ApplyOnly},
    {"rendering.fog_sky", &View::fogSky, Way::ApplyOnly},
    {"rendering.debug_detect_collision", &View::debugCollisions, Way::ApplyOnly},
    {"rendering.show_textures", &View::showTextures},
    {"rendering.gouraud", &View::gouraud},
    {"rendering.wireframe", &View::wireframe},
    {"rendering.shadows", &View::shadows},
    {"rendering.shadows_auto_update", &View::shadowsAutoUpdate},
    {"rendering.enable_shaders", &View::enableShaders},
    {"rendering.simulated_sky", &View::simulatedSky},
    {"control.detect_collisions", &View::detectCollisions},
    {"control.alternative_navigation", &View::alternativeNavigation},
    {"control.allow_underground_movement", &View::allowUnderground},
    {"control.enable_joystick", &View::enableJoystick},
    {"control.joystick_separate_brake_and_gaspedal_axis", &View::separateBrakeAxis},
    {"control.enable_sound", &View::enableSound},
    {"control.use_improved_flyto", &View::improvedFlyTo, Way::ApplyOnly},
    {"dashboard.enabled", &View::showDashboard},
    {"dashboard.hud_enabled", &View::showHud, Way::ApplyOnly},
    {"dashboard.show_compass", &View::showCompass},
};

// The configured window size. The size used for drawing, `width` and `height`, is set in
// ApplyDisplay from the window itself or its stored state.
inline constexpr Field<View, int> kIntegers[] = {
    {"general.win_width", &View::windowWidth, Way::ApplyOnly},
    {"general.win_height", &View::windowHeight, Way::ApplyOnly},
    {"rendering.shadows_texture_size", &View::shadowsTextureSize},
};

inline constexpr Field<View, float> kFloats[] = {
    {"optimization.tree_prune_dist", &View::treePruneDistance},
    {"optimization.tree_cutoff_dist", &View::treeCutoffDistance},
    {"optimization.surface_cutoff_dist", &View::surfaceCutoffDistance},
    {"optimization.block_cutoff_dist", &View::blockCutoffDistance},
    {"dashboard.compass_x", &View::compassX, Way::ApplyOnly},
    {"dashboard.compass_y", &View::compassY, Way::ApplyOnly},
    {"dashboard.compass_size", &View::compassSize, Way::ApplyOnly},
};

inline constexpr Field<View, double> kDoubles[] = {
    {"control.followgroundz", &View::eyeHeight},
    {"control.look_ahead_collision_distance", &View::lookAheadDistance},
    {"control.debug_detect_collision_fallthrough", &View::fallthroughDepth},
    {"control.debug_detect_collision_walkheight", &View::walkHeight},
    {"control.collision_distance_probe_side_points", &View::probeSideDistance},
};

// Read by the Rgba overload, which passes false to GetFloat4. The fog colour passes true and is
// therefore read in ApplyFog.
inline constexpr Field<View, Rgba> kLightColors[] = {
    {"lighting.specular", &View::specular},
    {"lighting.ambient", &View::ambient},
    {"lighting.diffuse", &View::diffuse},
    {"lighting.global_ambient", &View::globalAmbient},
};

// Members of the view's stereo state, so they are read with that object as the owner. The stereo
// type and the debug switch are read in ApplyDisplay.
inline constexpr Field<StereoState, double> kStereo[] = {
    {"rendering.stereo_ocular_distance", &StereoState::ocularDistance},
    {"rendering.stereo_outward_displacement", &StereoState::outwardDisplacement},
    {"rendering.stereo_focus_speed", &StereoState::stereoFocusSpeed},
    {"rendering.oculus_render_scale", &StereoState::oculusRenderScale, Way::ApplyOnly},
};

// The initial speed goes straight into the current speed, so applying the settings resets it, and
// ApplyMotion then works out `moving`. The key's speed step is missing here because it depends on
// the speed unit.
inline constexpr Field<MotionController, float> kMotion[] = {
    {"control.initial_speed", &MotionController::speed, Way::ApplyOnly},
    {"control.speed_mouse", &MotionController::mouseSpeed},
    {"control.rotation_mouse", &MotionController::mouseRotation},
    {"control.rotation_max_key", &MotionController::keyRotationMax},
    {"control.speed_inc_joystick", &MotionController::joystickSpeedStep},
    {"control.rotation_max_joystick", &MotionController::joystickRotationMax},
    {"control.attenuation", &MotionController::attenuation},
    {"control.offroad_bump", &MotionController::offroadBump},
};

// The text is a view, so it must point to something that lasts, as the string literals below do.
template <class T>
struct Word {
    std::string_view text;
    T value;
};

// Has no fallback entry: ParseNavigationMode searches it by itself and reports an unknown word as
// no mode. It compares in exact case, so new words should be written as users are to type them.
inline constexpr Word<NavigationMode> kNavigationModes[] = {
    {"fly", NavigationMode::Fly},         {"walk", NavigationMode::Walk},
    {"drive", NavigationMode::Drive},     {"simulatecar", NavigationMode::SimulateCar},
    {"turn", NavigationMode::Turn},       {"pan", NavigationMode::Pan},
    {"examine", NavigationMode::Examine}, {"orbit", NavigationMode::Orbit},
    {"drag", NavigationMode::Drag},
};

// In the rest, the first also stands for every unknown word.

inline constexpr Word<FollowGround> kFollowGround[] = {
    {"no", FollowGround::Off}, {"yes", FollowGround::On}, {"razor", FollowGround::Razor}};

// "none" has to stay first, so that a misspelt mode means no fog.
inline constexpr Word<FogMode> kFogModes[] = {{"none", FogMode::None},
                                              {"linear", FogMode::Linear},
                                              {"exponential", FogMode::Exponential},
                                              {"exponential2", FogMode::Exponential2}};

// ApplyMotion looks up the same text here and in kSpeedFactors, so a new unit needs a row in both,
// spelt alike.
inline constexpr Word<SpeedUnit> kSpeedUnits[] = {{"km/h", SpeedUnit::KilometresPerHour},
                                                  {"mph", SpeedUnit::MilesPerHour},
                                                  {"knots", SpeedUnit::Knots},
                                                  {"m/s", SpeedUnit::MetresPerSecond}};

/// One metre per second in each unit. Stored speeds rely on the figure for miles, which is slightly high.
inline constexpr Word<double> kSpeedFactors[] = {
    {"m/s", 1}, {"km/h", 3.6}, {"knots", 1.9438445092340777}, {"mph", 2.237414543194531}};

/// In any letter case.
template <class T, std::size_t N>
T ValueOfWord(const Word<T> (&words)[N], std::string_view text) {
    // The first match wins, so "KM/H" finds "km/h".
    for (const Word<T>& word : words)
        if (EqualsAsciiNoCase(word.text, text))
            return word.value;
    // The fallback for unknown and empty text, which makes the order of a table matter. An array
    // has at least one element, so this one exists.
    return words[0].value;
}

/// Empty for a value that has no word.
template <class T, std::size_t N>
std::string_view WordOfValue(const Word<T> (&words)[N], T value) {
    // Compares for exact equality, and if two words share a value, the earlier one is given.
    for (const Word<T>& word : words)
        if (word.value == value)
            return word.text;
    return {};
}

} // namespace ZanLib::SettingTables
