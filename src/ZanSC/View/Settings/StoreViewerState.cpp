/*
 * Copies the state of the running viewer back into the configuration. StoreViewerState is the main
 * entry: it stores the language, then, if a view exists, the camera, the plain members, the values
 * that need converting, the viewports and last whatever the view's features add. Plain members go
 * through tables that pair a settings path with a member pointer, and the Write overloads pick the
 * setter that fits the member's type. StoreCameraInSettings can also be called alone, so it tests
 * the view itself.
 */
#include "Config/ZanSCConfiguration.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Settings/SettingTables.h"
#include "ZanSC/View/Settings/ViewportSettings.h"
#include "ZanSC/View/ViewHost.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/RenderWindow.h"

namespace ZanLib {

namespace {

using namespace SettingTables;

void Write(Config& settings, const char* path, bool value) {
    settings.SetBool(path, value);
}

void Write(Config& settings, const char* path, int value) {
    settings.SetInt(path, value);
}

void Write(Config& settings, const char* path, double value) {
    settings.SetDouble(path, value);
}

void Write(Config& settings, const char* path, const Rgba& value) {
    settings.SetValue(path, FormatFloat4(value, false).View());
}

// Writes the rows whose way is Both and passes over the others. The member's type selects the
// Write overload; a float goes to the double one, since that is a promotion and beats the
// conversions to int and bool.
void WriteTable(Config& settings, const auto& owner, const auto& table) {
    for (const auto& field : table)
        if (field.way == Way::Both)
            Write(settings, field.path, owner.*field.member);
}

void StoreWindows(Config& settings, const View& view) {
    settings.SetBool("general.hide control window", ViewHost::Current().IsControlBarHidden());
    settings.SetBool("general.dock control window", ViewHost::Current().IsControlWindowDocked());
    // The window is asked for its size only once it exists; until then the view's own width and
    // height are stored.
    settings.SetInt("general.win_width", view.windowCreated ? view.window->Width() : view.width);
    settings.SetInt("general.win_height", view.windowCreated ? view.window->Height() : view.height);
}

void StoreDisplay(Config& settings, const View& view) {
    WriteTable(settings, view.stereoState, kStereo);
    settings.SetInt("rendering.stereo_type", view.stereoState.stereoType);
    settings.SetBool("rendering.stereo_debug", view.stereoState.stereoDebug);
    WriteTable(settings, view, kLightColors);
    settings.SetValue("lighting.light_location", FormatPoint3d(view.lightPosition).View());
    settings.SetBool("optimization.cull_only_followground", view.cullingBits & Culling::OnlyFollowGround);
    settings.SetBool("optimization.cull_when_notmoving", view.cullingBits & Culling::WhenNotMoving);
    settings.SetValue("rendering.filtering", view.linearFiltering ? "linear" : "nearest");
    // One key carries both switch and mode: with fog off, the word for None is stored, whatever
    // mode the view still holds.
    settings.SetValue("rendering.fog_mode", WordOfValue(kFogModes, view.fogEnabled ? view.fogMode : FogMode::None));
}

void StoreNavigation(Config& settings, const View& view) {
    settings.SetValue("control.followground", WordOfValue(kFollowGround, view.followGround));
    settings.SetValue("control.navigation_mode", WordOfValue(kNavigationModes, view.navigationMode));
    // Derived from the navigation mode, so this key and the one above agree.
    settings.SetBool("control.simulate_car_physics", view.navigationMode == NavigationMode::SimulateCar);
    settings.SetBool("trafficsimulation.traffic_enabled", view.trafficEnabled);

    WriteTable(settings, view.motion, kMotion);
    settings.SetDouble("control.mouse3d_sensitivity_when_moving", view.motion.mouse3dSensitivity);
    // The step is stored in the unit the settings name for the speedmeter, so the unit has to be
    // read before the step can be converted.
    const double factor = ValueOfWord(kSpeedFactors, settings.GetText("dashboard.speedmeter_unit"));
    settings.SetDouble("control.speed_inc_key", static_cast<float>(view.motion.keySpeedStep * factor));
}

} // namespace

void StoreCameraInSettings(Config& settings) {
    if (!theView)
        return;
    // The view's position is relative to the model's origin, which is added back: origin (1000,
    // 2000, 0) and position (5, 5, 10) give (1005, 2005, 10). The direction below is a vector and
    // takes no origin.
    settings.SetValue("control.viewpoint", FormatPoint3d(theView->position + theView->map->header.origin).View(),
                      false);
    settings.SetValue("control.lookat", FormatPoint3d(theView->direction).View(), false);
    startHeightIsRelative = false;
}

void StoreViewerState(ZanSCConfiguration& settings) {
    settings.SetValue("language.language", Translator::CurrentDomain());
    // Clears the mark after the language is stored and before the rest, so only what the later
    // writes do to it can remain.
    settings.MarkChanged(false);
    if (!theView)
        return;
    View& view = *theView;

    // For these two the settings have the last word.
    view.treePruneDistance = settings.GetFloat("optimization.tree_prune_dist");
    view.treeCutoffDistance = settings.GetFloat("optimization.tree_cutoff_dist");

    StoreCameraInSettings(settings);
    WriteTable(settings, view, kSwitches);
    WriteTable(settings, view, kIntegers);
    WriteTable(settings, view, kFloats);
    WriteTable(settings, view, kDoubles);
    StoreWindows(settings, view);
    StoreDisplay(settings, view);
    StoreNavigation(settings, view);
    StoreViewports(settings, view.viewports);
    // Runs last, so a key that a feature stores replaces what was written for it above.
    view.Notify(&ViewFeature::StoreSettings);
}

} // namespace ZanLib
