/*
 * Carries the settings over into the running program and its view. ApplyToViewer first handles
 * what needs no view, such as the crash handler, the debug log and the language, and stops there
 * if no view exists. Otherwise it makes the view's OpenGL context current and fills the view from
 * the setting tables and from conversions of its own. The camera is placed once navigation, motion
 * and viewpoint are known; then the features are told, stale scene parts are marked and the view
 * is updated. InstallViewSettingsHooks lets the configuration call all this.
 */
#include "Audio/SoundEffects.h"
#include "Config/Language.h"
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Settings/SettingTables.h"
#include "ZanSC/View/Settings/ViewportSettings.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <algorithm>

namespace ZanLib {

// Asks the next apply to mark the whole scene as changed; NoteChanges clears it there.
bool sceneRebuildPending = false;
// While set, PlaceCamera takes the configured height as measured from the ground below the camera.
// Applying the settings does not reset it.
bool startHeightIsRelative = false;

namespace {

using namespace SettingTables;

constexpr double kStartWithinHorizon = 0.9;
constexpr double kRefreshWithinHorizon = 0.955;
// How far above the ground a camera is put that would otherwise start below it.
constexpr double kHeightAfterSurfacing = 3;

// The type of the member picks the Read overload, so a table row needs no converter. Switches go
// through IsFeatureEnabled, not GetBool.
void Read(const Config& settings, const char* path, bool& value) {
    value = settings.IsFeatureEnabled(path);
}

void Read(const Config& settings, const char* path, int& value) {
    value = settings.GetInt(path);
}

void Read(const Config& settings, const char* path, Rgba& value) {
    value = settings.GetFloat4(path, false);
}

// Serves float and double members alike; a float member gets the parsed double narrowed.
template <std::floating_point Number>
void Read(const Config& settings, const char* path, Number& value) {
    value = static_cast<Number>(settings.GetDouble(path));
}

// Reads each row of the given tables into the owner, whatever the row's Way says. The tables of
// one call must hold members of that owner, which is why the view, its stereo state and its motion
// have separate calls.
void ReadFields(const Config& settings, auto& owner, const auto&... tables) {
    const auto readTable = [&](const auto& table) {
        for (const auto& field : table)
            Read(settings, field.path, owner.*field.member);
    };
    (readTable(tables), ...);
}

void ApplyToProgram(const Config& settings) {
    // An empty setting leaves the control window as the user has it; an explicit "no" is still
    // passed on. The docking below works alike.
    if (!settings.GetText("general.hide control window").empty())
        ViewHost::Current().HideControlBar(settings.GetBool("general.hide control window"));
    if (!settings.GetText("general.dock control window").empty())
        ViewHost::Current().DockControlWindow(settings.GetBool("general.dock control window"));

    // An unattended run does not get the handler switched on here, but the setting can still
    // switch it off.
    if (settings.GetBool("general.disable_crash_handler"))
        DisableCrashHandler();
    else if (!RunMode::Current().IsUnattended())
        EnableCrashHandler();

    if (settings.GetBool("general.disable_debug_output"))
        g_DebugLog.mode = 0;
    else if (g_DebugLog.mode == 0)
        g_DebugLog.mode = LogMode::Debugger;

    const std::string language(settings.GetText("language.language"));
    if (!language.empty() && language != Translator::CurrentDomain())
        SetLanguage(language);
}

void ApplyToolWindowSize(const Config& settings) {
    // Takes "640x480" as width and height. Without an "x" the height is 200, and the limits turn
    // "30x20" into 50 by 40.
    const Array<String> parts = settings.GetValue("general.toolwindow_default_size").Split("x", EmptyPieces::Keep);
    const int width = parts.Amount() > 0 ? ParseSettingInt(parts.First().View()) : 0;
    const int height = parts.Amount() > 1 ? ParseSettingInt(parts.Last().View()) : 200;
    ViewHost::Current().SetToolWindowDefaultSize(std::max(width, 50), std::max(height, 40));
}

void ApplyViewpoint(const Config& settings, View& view) {
    // Accepts "x,y,z" or "rel:x,y,z". Without a colon both searches fall back to the whole text:
    // the prefix then is not "rel", and the point is parsed from the first character.
    const std::string_view text = settings.GetText("control.viewpoint");
    const bool inModelCoordinates = EqualsAsciiNoCase(text.substr(0, text.find(':')), "rel");
    view.position = ParsePoint3d(text.substr(text.rfind(':') + 1));
    // The view works in coordinates relative to the model's origin. With an origin at x 1000, a
    // configured 1010 becomes 10.
    if (!inModelCoordinates)
        view.position -= view.map->header.origin;
    view.direction = settings.GetPoint("control.lookat");
    // The angles are derived from the direction, so this has to follow it.
    view.DirectionToAngles();
}

void ApplyFog(const Config& settings, View& view) {
    // The fog distances are shares of the horizon distance, so that comes first: at 4000, a start
    // of 0.5 gives 2000.
    view.ComputeHorizonDistance();
    view.fogStart = settings.GetFloat("rendering.fog_start") * view.horizonDistance;
    view.fogEnd = settings.GetFloat("rendering.fog_end") * view.horizonDistance;
    view.fogDensity = std::max(settings.GetFloat("rendering.fog_density"), 0.0f);
    view.fogColor = settings.GetFloat4("rendering.fog_color", true);
    // An unknown word gives FogMode::None and so turns the fog off.
    view.fogMode = ValueOfWord(kFogModes, settings.GetText("rendering.fog_mode"));
    view.fogEnabled = view.fogMode != FogMode::None;
}

/// The settings that need more than a conversion of their text.
void ApplyDisplay(const Config& settings, View& view) {
    // Until there is a window, the stored window state supplies the size.
    view.width = view.windowCreated ? view.window->Width() : WindowState().width;
    view.height = view.windowCreated ? view.window->Height() : WindowState().height;
    view.stereoState.stereoType = settings.GetInt("rendering.stereo_type");
    view.stereoState.stereoDebug = settings.GetBool("rendering.stereo_debug");

    // Brings a share into a byte: 0.5 gives 128. A value that is not finite gives 0, because
    // converting it to an integer would be undefined.
    const double transparency = std::fmod(settings.GetDouble("rendering.global_transparency") * 256, 256);
    view.globalTransparency = std::isfinite(transparency) ? std::uint8_t(static_cast<int>(transparency)) : 0;
    view.lightPosition = settings.GetPoint("lighting.light_location");
    view.streetLights = settings.GetInt("lighting.streetlight_max_amount") > 0;
    view.linearFiltering = !EqualsAsciiNoCase(settings.GetText("rendering.filtering"), "nearest");
    // Keeps the lower 24 bits of the colour.
    view.compassColor = settings.GetColor("dashboard.compass_color") & 0xFFFFFF;

    view.cullingBits = 0;
    if (settings.GetBool("optimization.cull_only_followground"))
        view.cullingBits |= Culling::OnlyFollowGround;
    if (settings.GetBool("optimization.cull_when_notmoving"))
        view.cullingBits |= Culling::WhenNotMoving;

    view.groundTexture = View::FindMaterialByName(*view.map, settings.GetText("rendering.ground_texture"));
    view.skyTexture = View::FindMaterialByName(*view.map, settings.GetText("rendering.sky_texture"));
}

// Matches the words in exact case, unlike ValueOfWord, or takes a single digit from 0 to 8 as the
// mode's number. Anything else, such as "" or "12", gives no mode and leaves the present one.
std::optional<NavigationMode> ParseNavigationMode(std::string_view text) {
    for (const auto& [word, mode] : kNavigationModes)
        if (text == word)
            return mode;
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '8')
        return static_cast<NavigationMode>(text[0] - '0');
    return std::nullopt;
}

// Later settings win: ground following, then car physics, then an explicit mode. With all three
// set and the mode "pan", the view ends in Pan.
void ApplyNavigationMode(const Config& settings, View& view) {
    view.followGround = ValueOfWord(kFollowGround, settings.GetText("control.followground"));
    if (view.followGround != FollowGround::Off)
        view.SetNavigationMode(view.followGround == FollowGround::On ? NavigationMode::Walk : NavigationMode::Drive);
    else if (view.navigationMode == NavigationMode::Walk || view.navigationMode == NavigationMode::Drive)
        view.SetNavigationMode(NavigationMode::Fly);

    if (settings.GetBool("control.simulate_car_physics"))
        view.SetNavigationMode(NavigationMode::SimulateCar);
    if (const auto mode = ParseNavigationMode(settings.GetText("control.navigation_mode")))
        view.SetNavigationMode(*mode);
    view.trafficEnabled = settings.GetBool("trafficsimulation.traffic_enabled") &&
                          !settings.GetText("trafficsimulation.traffic_model_file").empty();
}

void ApplyMotion(const Config& settings, View& view) {
    MotionController& motion = view.motion;
    ReadFields(settings, motion, kMotion);
    // Derived from the speed that the table has just read, so it must come after ReadFields.
    motion.moving = std::fabs(motion.speed) >= kTolerance;
    motion.mouse3dSensitivity = settings.GetDouble("control.mouse3d_sensitivity_when_moving");

    const std::string_view unit = settings.GetText("dashboard.speedmeter_unit");
    // The step is configured in the displayed unit and kept in metres per second: 18 km/h divided
    // by 3.6 gives 5.
    motion.keySpeedStep =
        static_cast<float>(settings.GetDouble("control.speed_inc_key") / ValueOfWord(kSpeedFactors, unit));
    view.frameStatistics->speedUnit = ValueOfWord(kSpeedUnits, unit);

    // Rebuilt at each apply. Names the model does not have are dropped, and sorting comes first
    // because `unique` removes just neighbouring duplicates.
    std::vector<int>& roads = motion.roadMaterials;
    roads.clear();
    for (const String& name : settings.GetValue("control.offroad_roadmats").Split(","))
        if (const int index = View::FindMaterialByName(*view.map, name.View()); index >= 0)
            roads.push_back(index);
    std::ranges::sort(roads);
    roads.erase(std::ranges::unique(roads).begin(), roads.end());
}

void PlaceCamera(View& view) {
    // A camera above the whole model needs no search, and the first picture then comes without building the trees.
    SCObject* ground = nullptr;
    double groundZ = 0;
    if (startHeightIsRelative || view.position.z <= view.map->GetBoundingBox().maxZ)
        groundZ = view.map->InterpolateZ(view.position, nullptr, nullptr, true, nullptr, &ground);

    // With the ground at 15, a relative height of 2 becomes 17. Without ground below, the height
    // stays as configured.
    if (ground && startHeightIsRelative)
        view.position.z += groundZ;
    view.RefreshCameraPosition(kStartWithinHorizon);
    // Checked after the refresh, which may move the camera. With the ground at 15, a camera at 10
    // is lifted to 18.
    if (ground && groundZ > view.position.z)
        view.position.z = groundZ + kHeightAfterSurfacing;
    view.justStopped = true;
    // Comes last so that the final position is what gets published.
    view.PublishScene();
}

void ApplySound(View& view) {
    if (view.enableSound)
        view.RestartSoundEffects();
    else if (view.soundEffects)
        view.soundEffects->StopAll();
}

/// Marks as stale what was compiled with the switches as they were `before`.
void NoteChanges(View& view, const DisplaySwitches& before) {
    // The exchange stands first in the condition, so the pending flag is cleared even when one of
    // the other tests would have been enough.
    if (std::exchange(sceneRebuildPending, false) || view.transparencySorting != before.transparencySorting ||
        view.groundTexture != before.groundTexture || view.skyTexture != before.skyTexture ||
        view.showTextures != before.showTextures || view.twoSidedLighting != before.twoSidedLighting)
        view.MarkAllChanged();
    // These two need the geometry and the ground anew, not the whole scene.
    if (view.globalTransparency != before.globalTransparency || view.shadows != before.shadows)
        view.geometryChanged = view.groundChanged = true;
}

void ApplyToView(const Config& settings, View& view) {
    // Copies of the old values, taken before the tables overwrite them; NoteChanges and the tests
    // below compare against these.
    const DisplaySwitches before = view;
    const bool wasFullScreen = view.fullScreen;
    const bool wasLinear = view.linearFiltering;

    ReadFields(settings, view, kSwitches, kIntegers, kFloats, kDoubles, kLightColors);
    ReadFields(settings, view.stereoState, kStereo);
    ApplyToolWindowSize(settings);
    ApplyDisplay(settings, view);
    ApplyFog(settings, view);
    ReadViewports(settings, view.viewports);
    // Points into the list just read again, so the old pointer must not be kept.
    view.currentViewport = view.viewports.empty() ? nullptr : &view.viewports.front();
    view.ApplyViewportGroupFilters();

    ApplyNavigationMode(settings, view);
    ApplyMotion(settings, view);
    ApplyViewpoint(settings, view);
    PlaceCamera(view);
    view.SetCursor(view.pickMode != 0 ? CursorShape::Help : CursorShape::ForMode);
    // Sound and texture filters wait for a window; before that, just the members are set.
    if (view.windowCreated) {
        ApplySound(view);
        // The textures loaded so far take a new filter at once.
        if (view.linearFiltering != wasLinear)
            ApplyTextureFiltering(view, view.linearFiltering ? 1 : 0);
    }

    // The features run when the view's members and camera are settled, and before the update.
    // ScenarioActions loads its area files again here.
    view.Notify(&ViewFeature::ApplySettings);
    NoteChanges(view, before);
    // The screen is switched just for an initialised view whose setting really changed.
    const bool switchScreen = view.initialized && view.fullScreen != wasFullScreen;
    view.Update(UpdateFlag::FillMode | UpdateFlag::KeepCamera |
                (switchScreen ? UpdateFlag::FullScreen : UpdateFlag::None));
    view.ArmTimer(0);
}

} // namespace

void ApplyToViewer(ZanSCConfiguration& settings, bool fullRefresh) {
    settings.MarkChanged(false);
    ApplyToProgram(settings);
    if (!theView)
        return;

    // The steps below may call OpenGL, which needs the view's context to be current.
    MakeViewContextCurrent();
    ApplyToView(settings, *theView);
    ViewHost::Current().RebuildMenus();
    if (fullRefresh) {
        // The loading is passed as a callback, so ApplyTextureFolders decides when it runs.
        // Everything is marked changed after it, because compiled parts may refer to the former
        // textures.
        settings.ApplyTextureFolders([] {
            theView->LoadTextures(true, nullptr, true, true);
            theView->MarkAllChanged();
        });
        theView->RefreshCameraPosition(kRefreshWithinHorizon);
        theView->RebuildTexBoards();
    }
}

void InstallViewSettingsHooks() {
    ZanSCConfiguration::GetHooks().applyToViewer = ApplyToViewer;
    ZanSCConfiguration::GetHooks().storeViewerState = StoreViewerState;
}

// At least 1, whatever the setting says, so callers can divide by it.
int ConfiguredGroundSquares() {
    return std::max(Settings().GetInt("optimization.nr_ground_lods"), 1);
}

} // namespace ZanLib
