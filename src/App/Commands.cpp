/*
 * Holds the table of the shell's commands and the small functions that its rows point to. A row
 * ties an id, a menu and a text to an action, and may add a key, a test for being enabled and a
 * test for the check mark. Actions reach the view through `theView`: some send it a key, others
 * change one of its fields or parts and then ask for an update or a refresh of the menus. The rest
 * go to the shell or to functions of other modules. Callers read the table through `Commands`,
 * judge a row with `IsEnabled` and get the help on keys from `KeysHelpPage`, which is made from
 * the same rows.
 */
#include "App/Commands.h"

#include "App/DialogCommands.h"
#include "App/ExportCommands.h"
#include "App/InformationCommands.h"
#include "App/MeasureCommands.h"
#include "App/ModelFiles.h"
#include "App/PackageCommands.h"
#include "App/SettingsEditors.h"
#include "App/Shell.h"
#include "App/ViewChoices.h"
#include "App/ViewerTools.h"
#include "Config/Settings.h"
#include "GUI/Kit/HelpPages.h"
#include "GUI/Tools/SunPlacement.h"
#include "General/DebugLog.h"
#include "General/Translator.h"
#include "ZanSC/View/Driving/VehicleDriving.h"
#include "ZanSC/View/Navigation/Keys.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/ClipPlaneOverlay.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/Overlays/Dashboard.h"
#include "ZanSC/View/Overlays/PointCloud.h"
#include "ZanSC/View/Shaders/ShaderProgram.h"
#include "ZanSC/View/Shadows/ShadowMap.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Weather/RainFall.h"

namespace ZanLib {

namespace {

// Must hold before `theView` is used. The functions below ask it themselves even where their row
// names it as the enabling test, so an action that is run directly while there is no view does
// nothing.
bool HasView() {
    return View::IsReady();
}

Check CheckOf(bool on) {
    return on ? Check::On : Check::Off;
}

/// Hands a key to the view as if it had been typed there, so that the menu and the key do one thing.
void Key(int key, bool special = false, int modifiers = 0) {
    // Shift is told by the case of the letter, not by `modifiers`: "Shift+T" in the table sends
    // 'T' and "T" sends 't'. Keys that are not characters, such as Home or F11, need `special`.
    if (!HasView())
        return;
    // `OnKeyboard` has no argument for modifiers, so they are put into the view's field for the
    // length of the call. "Back" sends the left arrow with Alt this way.
    const int before = std::exchange(theView->modifiers, modifiers);
    theView->OnKeyboard(key, special, false);
    // The former modifiers are put back, else the Alt of a menu command would still count for the
    // next input that reads this field.
    theView->modifiers = before;
}

// The field is a template argument, so each use gives a plain function without state that a table
// row can hold. With no view the result is `Check::Off`, which lets the menus be built before the
// view is ready.
template <auto field>
Check SwitchCheck() {
    return HasView() ? CheckOf(theView->*field) : Check::Off;
}

// `update` names what has to be made again because of the switch, beyond the new picture. The
// compass needs nothing and keeps the default, while the second board style passes `TexBoards |
// Geometry`. A new switch that changes built data has to pass its flags here, or the old data
// stays in use.
template <auto field, std::uint32_t update = UpdateFlag::None>
void FlipSwitch() {
    if (!HasView())
        return;
    // The field may come from a base class of the view, as those of `DisplaySwitches` and
    // `Lighting` do. The flip comes before `Update` and the menu refresh, so that both work with
    // the new value.
    theView->*field = !(theView->*field);
    theView->Update(update);
    Shell().RefreshMenuState();
}

/// Enabling a plane has the user pick the line along which it cuts.
template <int index>
void ToggleClipPlane() {
    // `clipPlanes` can be null although the view is ready, so it is tested separately, here and in
    // `ClipPlaneCheck`.
    if (!HasView() || !theView->clipPlanes)
        return;
    // `index` counts from 0 while the menu counts from 1: "Clip plane 1" is `ToggleClipPlane<0>`
    // and "Clip plane 6" is `ToggleClipPlane<5>`. The check function in the same row must have the
    // same index.
    SetClipPlaneEnabled(*theView, index, !theView->clipPlanes->IsEnabled(index));
    Shell().RefreshMenuState();
}

// The condition is the whole of `HasView() && theView->clipPlanes`, since `&&` binds tighter than
// `?:`. The plane is therefore asked only when both hold.
template <int index>
Check ClipPlaneCheck() {
    return HasView() && theView->clipPlanes ? CheckOf(theView->clipPlanes->IsEnabled(index)) : Check::Off;
}

/// Shadows are drawn from a map that is made again once they are on, or may follow the camera again.
template <bool DisplaySwitches::*field>
void FlipShadowSwitch() {
    if (!HasView())
        return;
    // The request comes before the flip, so the `Update` inside `FlipSwitch` already finds the map
    // marked for renewal. It is made whether the switch goes on or off; a view without a shadow
    // map just flips the switch.
    if (theView->shadowMap)
        theView->shadowMap->RequestRefresh();
    // The sun is placed after this call, because `PlaceSunForShadows` is given the view and should
    // find the new state of the switch in it.
    FlipSwitch<field>();
    // Shadows that come on are cast by the sun of the settings from the first frame.
    PlaceSunForShadows(*theView, Settings());
}

void RemoveClipPlane() {
    if (!HasView())
        return;
    // The caller does not choose the plane. The menus are refreshed afterwards because the check
    // marks of the six clip plane rows depend on which planes are enabled.
    RemoveLastClipPlane(*theView);
    Shell().RefreshMenuState();
}

/// The dashboard's switches are settings, which the dashboard reads again.
template <const char* path>
void FlipDashboardSetting() {
    // With no dashboard the setting is left as it is too, so the command has no hidden effect that
    // would show up later.
    if (!HasView() || !theView->dashboard)
        return;
    Settings().SetBool(path, !Settings().GetBool(path));
    // The view keeps the switch too, and writes it back whenever it stores its state into the settings.
    theView->showDashboard = Settings().GetBool("dashboard.enabled");
    // `Init` has to come after `SetBool`, since it takes the switches from the settings. For the
    // head-up display this is how the change gets to the dashboard: the line before copies only
    // "dashboard.enabled", which that command leaves unchanged.
    theView->dashboard->Init(false);
    theView->Update();
    Shell().RefreshMenuState();
}

// Reads the setting rather than the view's copy, so unlike the other checks it needs no view.
template <const char* path>
Check DashboardSettingCheck() {
    return CheckOf(Settings().GetBool(path));
}

// The paths are named arrays because a string literal cannot be a template argument of type `const
// char*`. `FlipDashboardSetting` and `DashboardSettingCheck` get the same array in a row, which
// keeps the action and its check mark on one setting.
constexpr char kDashboardEnabled[] = "dashboard.enabled";
constexpr char kHudEnabled[] = "dashboard.hud_enabled";

template <RainFall::Kind kind>
void ToggleWeather() {
    // `precipitation` may be null while the view is ready. The command then does nothing, and
    // `WeatherCheck` gives `Check::Off` for the same case.
    if (HasView() && theView->precipitation)
        theView->precipitation->Toggle(kind);
}

template <RainFall::Kind kind>
Check WeatherCheck() {
    return CheckOf(HasView() && theView->precipitation && theView->precipitation->IsOn(kind));
}

/// The key starts the kind of precipitation last chosen, or lets it fade out.
void TogglePrecipitation() {
    if (HasView() && theView->precipitation)
        theView->precipitation->Update();
}

// Serves both as the enabling test of the two shader rows and as the guard inside their actions.
// `Available` is asked last, so only when there is a view with a program object.
bool HasShaders() {
    return HasView() && theView->shaderProgram && ShaderProgram::Available();
}

/// Switching shaders on builds the program from its files; switching them off deletes it.
void ToggleShaders() {
    if (!HasShaders())
        return;
    theView->enableShaders = !theView->enableShaders;
    // The flag already has its new value here: true means that shaders have just been switched on.
    // `Use` comes before `Load` in this branch, and `ReloadShaders` keeps the same order.
    if (theView->enableShaders) {
        theView->shaderProgram->Use();
        theView->shaderProgram->Load();
    } else {
        theView->shaderProgram->Stop(true);
        // Geometry is made again only on the way off, after the program has been stopped.
        theView->Update(UpdateFlag::Geometry);
    }
    Shell().RefreshMenuState();
}

/// Builds the program again from its files, as after editing them.
void ReloadShaders() {
    // While shaders are off there is nothing to reload, and files edited in the meantime are read
    // anyway when `ToggleShaders` switches them on.
    if (!HasShaders() || !theView->enableShaders)
        return;
    theView->shaderProgram->Use();
    theView->shaderProgram->Load();
}

// `mode` is a set of bits, so the window is tested on its own, whatever other targets the log has.
bool IsDebugLogShown() {
    return (g_DebugLog.mode & LogMode::Window) != 0;
}

/// Sends the debug log to its window as well, which opens at once, or stops sending it there.
void ToggleDebugLogWindow() {
    // The exclusive or turns over the window's bit alone; the other bits of `mode` keep their
    // values.
    g_DebugLog.mode ^= LogMode::Window;
    // The pointer is loaded once, so the null test and the call use the same window.
    // `IsDebugLogShown` reads the mode just changed, hence the empty text that opens the window is
    // written only when the log was switched on. Without it the window would wait for the next
    // message.
    if (LogWindow* window = g_DebugLog.window.load(); window && IsDebugLogShown())
        window->Write("");
    Shell().RefreshMenuState();
}

template <NavigationMode mode>
void SetMode() {
    if (HasView())
        theView->SetNavigationMode(mode);
}

// Compares with the view's current mode instead of keeping a state of its own, so of the mode rows
// at most one has a check mark, however the mode was set.
template <NavigationMode mode>
Check ModeCheck() {
    return HasView() ? CheckOf(theView->navigationMode == mode) : Check::Off;
}

void ToggleDemoOrbit() {
    if (!HasView())
        return;
    // A second call ends the orbit through `StopMotion` and returns before the history is touched.
    if (theView->demoOrbit) {
        theView->StopMotion();
        return;
    }
    // The viewpoint is stored before the orbit starts to move the camera, so that the user can go
    // back to the place where it began.
    theView->PushViewpointHistory();
    theView->demoOrbit = true;
    theView->Update();
}

// Relies on a ready view having a navigator; unlike the dashboard or the clip planes it is not
// tested for null. The same holds for `CanGoForward`.
bool CanGoBack() {
    return HasView() && theView->navigator->History().CanGoBack();
}

bool CanGoForward() {
    return HasView() && theView->navigator->History().CanGoForward();
}

/// Runs one of the driving commands, when there is a view with the vehicle engine.
template <void (VehicleDriving::*command)()>
void Drive() {
    // `Of` may give null for a view that is ready, so having a view is not enough. The command is
    // a member function given as a template argument, which lets one wrapper serve all the driving
    // rows.
    if (VehicleDriving* driving = HasView() ? VehicleDriving::Of(theView) : nullptr) {
        (driving->*command)();
        // Refreshes the menus after any driving command, since some of them, such as
        // `ToggleTraffic`, have a state that `DriveCheck` reports.
        Shell().RefreshMenuState();
    }
}

bool CanDrive() {
    return HasView() && VehicleDriving::Of(theView);
}

// Takes the getter that belongs to the row's action: `ToggleTraffic` goes with `TrafficOn`,
// `ToggleLaneLines` with `LaneLinesOn`.
template <bool (VehicleDriving::*state)() const>
Check DriveCheck() {
    const VehicleDriving* driving = HasView() ? VehicleDriving::Of(theView) : nullptr;
    return driving ? CheckOf((driving->*state)()) : Check::Off;
}

/// Shows a point file with the model. The view is there from the start on, with an empty model when none is open.
void OpenPointFileCommand() {
    if (HasView())
        OpenPointFile(*theView);
}

// The navigation modes take their ids from here: 32800 for "Fly" up to 32810 for "Drag", with no
// row at 32809. Ids of other commands have to stay out of this range.
constexpr int kFirstModeId = 32800;

// A null enabling test means that the command can run at any time, and a null key keeps the row
// out of the help on keys. "Style" and "Viewports" have no action; they carry a function for their
// choices and one that applies a choice, so code that runs a row must allow for a null action. Ids
// must be unique even when rows share an action: "New" and "Close" both call `NewModel`, but
// "Close" needs a model. Where an action sends a key to the view, that key and the one in the key
// column must be changed together. Rows appear on the help page in this order.
const Command kCommands[] = {
    {57600, MenuName::File, "&New", "Ctrl+N", [] { Shell().NewModel(); }},
    {57601, MenuName::File, "&Open...", "Ctrl+O", OpenModelCommand, nullptr, nullptr, true},
    {57603, MenuName::File, "&Save model...", "Ctrl+S", SaveModelCommand, HasModel},
    {57602, MenuName::File, "&Close", nullptr, [] { Shell().NewModel(); }, HasModel},
    {32612, MenuName::File, "Export viewer &package...", nullptr, ExportViewerPackageCommand, HasView, nullptr, false,
     true},
    {32613, MenuName::File, "&Upload to web service...", nullptr, OpenHarlLiveExportDialog, HasView},
    {32614, MenuName::File, "Export &Geometry...", "E", ExportGeometryCommand, HasView},
    {32615, MenuName::File, "Export &VRML...", nullptr, ExportVrmlCommand, HasView},
    {32610, MenuName::File, "&Import...", nullptr, ImportFileFromDialog, nullptr, nullptr, false, true},
    {32611, MenuName::File, "Import from p&lug-in...", nullptr, ImportFromPluginDialog},
    {32616, MenuName::File, "Open p&oint file...", "Shift+L", OpenPointFileCommand, CanOpenPointFiles},
    {32860, MenuName::File, "&Print...", "Ctrl+P", PrintViewCommand, HasView, nullptr, false, true},
    {32861, MenuName::File, "Save &image...", nullptr, SaveImageCommand, HasView},
    {32862, MenuName::File, "Save &bitmap...", nullptr, SaveBitmapCommand, HasView},
    {32863, MenuName::File, "Save &metafile...", nullptr, SaveMetafileCommand, HasView},
    {32864, MenuName::File, "Cop&y view to clipboard", nullptr, CopyViewCommand, HasView},
    {57665, MenuName::File, "E&xit", "Ctrl+Q", [] { Shell().QuitProgram(); }, nullptr, nullptr, false, true},

    {32771, MenuName::View, "&Textures", "T", [] { Key('t'); }, HasView, SwitchCheck<&DisplaySwitches::showTextures>},
    {32772, MenuName::View, "&Wireframe", "L", [] { Key('l'); }, HasView, SwitchCheck<&DisplaySwitches::wireframe>},
    {32773, MenuName::View, "Show &Elements", "Shift+T", [] { Key('T'); }, HasView,
     SwitchCheck<&DisplaySwitches::showTexBoards>},
    {32774, MenuName::View, "Show &Objects", "B", [] { Key('b'); }, HasView, SwitchCheck<&DisplaySwitches::showBlocks>},
    {32775, MenuName::View, "&Gouraud shading", "G", [] { Key('g'); }, HasView, SwitchCheck<&DisplaySwitches::gouraud>},
    {32776, MenuName::View, "&Real alpha", "Shift+R", [] { Key('R'); }, HasView,
     SwitchCheck<&DisplaySwitches::realAlpha>},
    {32777, MenuName::View, "&Horizon", nullptr, FlipSwitch<&DisplaySwitches::showHorizon>, HasView,
     SwitchCheck<&DisplaySwitches::showHorizon>},
    {32778, MenuName::View, "&Status text", nullptr, FlipSwitch<&DisplaySwitches::showStatusText>, HasView,
     SwitchCheck<&DisplaySwitches::showStatusText>},
    {32779, MenuName::View, "Always &redraw", "U", [] { Key('u'); }, HasView,
     SwitchCheck<&DisplaySwitches::alwaysRedraw>},
    {32783, MenuName::View, "Sty&le", nullptr, nullptr, HasView, nullptr, false, true, StyleChoices, SwitchStyle},
    {32784, MenuName::View, "&Viewports", nullptr, nullptr, HasView, nullptr, false, false, ViewportChoices,
     ToggleViewport},
    {32780, MenuName::View, "&Full screen", "F11", [] { Key(SpecialKey::F11, true); }, HasView,
     [] { return HasView() ? CheckOf(theView->fullScreen) : Check::Off; }, false, true},
    {32781, MenuName::View, "&Control window", "Tab", [] { Shell().HideControlBar(!Shell().IsControlBarHidden()); },
     nullptr, [] { return CheckOf(!Shell().IsControlBarHidden()); }},
    {32782, MenuName::View, "R&eset windows", nullptr, [] { Shell().ResetWindows(); }},
    {32980, MenuName::View, "Clip plane &1", nullptr, ToggleClipPlane<0>, HasView, ClipPlaneCheck<0>, false, true},
    {32981, MenuName::View, "Clip plane &2", nullptr, ToggleClipPlane<1>, HasView, ClipPlaneCheck<1>},
    {32982, MenuName::View, "Clip plane &3", nullptr, ToggleClipPlane<2>, HasView, ClipPlaneCheck<2>},
    {32983, MenuName::View, "Clip plane &4", nullptr, ToggleClipPlane<3>, HasView, ClipPlaneCheck<3>},
    {32984, MenuName::View, "Clip plane &5", nullptr, ToggleClipPlane<4>, HasView, ClipPlaneCheck<4>},
    {32985, MenuName::View, "Clip plane &6", nullptr, ToggleClipPlane<5>, HasView, ClipPlaneCheck<5>},
    {32986, MenuName::View, "Remove clip plane", "Shift+C", RemoveClipPlane, HasView},
    {32987, MenuName::View, "Co&mpass", nullptr, FlipSwitch<&DisplaySwitches::showCompass>, HasView,
     SwitchCheck<&DisplaySwitches::showCompass>, false, true},
    {32988, MenuName::View, "&Dashboard", "Shift+H", FlipDashboardSetting<kDashboardEnabled>, HasView,
     DashboardSettingCheck<kDashboardEnabled>},
    {32989, MenuName::View, "Head-&up display", nullptr, FlipDashboardSetting<kHudEnabled>, HasView,
     DashboardSettingCheck<kHudEnabled>},
    {32990, MenuName::View, "R&ain", nullptr, ToggleWeather<RainFall::Kind::Rain>, HasView,
     WeatherCheck<RainFall::Kind::Rain>, false, true},
    {32991, MenuName::View, "S&now", nullptr, ToggleWeather<RainFall::Kind::Snow>, HasView,
     WeatherCheck<RainFall::Kind::Snow>},
    {32992, MenuName::View, "Second board st&yle", "Shift+B",
     FlipSwitch<&DisplaySwitches::secondBoardStyle, UpdateFlag::TexBoards | UpdateFlag::Geometry>, HasView,
     SwitchCheck<&DisplaySwitches::secondBoardStyle>, false, true},
    {32993, MenuName::View, "Te&xture scaling", nullptr,
     FlipSwitch<&DisplaySwitches::textureScaling, UpdateFlag::Geometry | UpdateFlag::Ground>, HasView,
     SwitchCheck<&DisplaySwitches::textureScaling>},
    {32994, MenuName::View, "Enable Shadows", nullptr, FlipShadowSwitch<&DisplaySwitches::shadows>, HasView,
     SwitchCheck<&DisplaySwitches::shadows>, false, true},
    {32995, MenuName::View, "Update Shadows While Moving", nullptr,
     FlipShadowSwitch<&DisplaySwitches::shadowsAutoUpdate>, HasView, SwitchCheck<&DisplaySwitches::shadowsAutoUpdate>},

    {kFirstModeId + 0, MenuName::Navigation, "&Fly", nullptr, SetMode<NavigationMode::Fly>, HasView,
     ModeCheck<NavigationMode::Fly>, true},
    {kFirstModeId + 1, MenuName::Navigation, "&Walk", nullptr, SetMode<NavigationMode::Walk>, HasView,
     ModeCheck<NavigationMode::Walk>, true},
    {kFirstModeId + 2, MenuName::Navigation, "&Drive", nullptr, SetMode<NavigationMode::Drive>, HasView,
     ModeCheck<NavigationMode::Drive>, true},
    {kFirstModeId + 3, MenuName::Navigation, "Simulate &car", nullptr, SetMode<NavigationMode::SimulateCar>, CanDrive,
     ModeCheck<NavigationMode::SimulateCar>, true},
    {kFirstModeId + 4, MenuName::Navigation, "T&urn", nullptr, SetMode<NavigationMode::Turn>, HasView,
     ModeCheck<NavigationMode::Turn>, true},
    {kFirstModeId + 5, MenuName::Navigation, "&Pan", nullptr, SetMode<NavigationMode::Pan>, HasView,
     ModeCheck<NavigationMode::Pan>, true},
    {kFirstModeId + 6, MenuName::Navigation, "&Examine", nullptr, SetMode<NavigationMode::Examine>, HasView,
     ModeCheck<NavigationMode::Examine>, true},
    {kFirstModeId + 7, MenuName::Navigation, "&Orbit", nullptr, SetMode<NavigationMode::Orbit>, HasView,
     ModeCheck<NavigationMode::Orbit>, true},
    {kFirstModeId + 8, MenuName::Navigation, "E&xplore", nullptr, SetMode<NavigationMode::Explore>, HasView,
     ModeCheck<NavigationMode::Explore>, true},
    {kFirstModeId + 10, MenuName::Navigation, "Dr&ag", nullptr, SetMode<NavigationMode::Drag>, HasView,
     ModeCheck<NavigationMode::Drag>, true},
    {32850, MenuName::Navigation, "Follow &ground", "F", [] { Key('f'); }, HasView,
     [] { return HasView() ? CheckOf(theView->followGround == FollowGround::On) : Check::Off; }, false, true},
    {32851, MenuName::Navigation, "&Razor", "R", [] { Key('r'); }, HasView,
     [] { return HasView() ? CheckOf(theView->followGround == FollowGround::Razor) : Check::Off; }},
    {32852, MenuName::Navigation, "&Collision", "C", [] { Key('c'); }, HasView,
     [] { return HasView() ? CheckOf(theView->detectCollisions) : Check::Off; }},
    {32853, MenuName::Navigation, "&Back", "Alt+Left", [] { Key(SpecialKey::Left, true, KeyModifier::Alt); }, CanGoBack,
     nullptr, true, true},
    {32854, MenuName::Navigation, "For&ward", "Alt+Right", [] { Key(SpecialKey::Right, true, KeyModifier::Alt); },
     CanGoForward, nullptr, true},
    {32855, MenuName::Navigation, "W&hole model", "Home", [] { Key(SpecialKey::Home, true); }, HasView, nullptr, true},
    {32856, MenuName::Navigation, "De&mo orbit", nullptr, ToggleDemoOrbit, HasView,
     [] { return HasView() ? CheckOf(theView->demoOrbit) : Check::Off; }, false, true},

    {32880, MenuName::Viewpoints, "&Viewpoints...", "V", ToggleViewpointPalette,
     [] { return HasView() && !IsRecordingPath(); }, [] { return CheckOf(IsViewpointPaletteShown()); }, true},
    {32889, MenuName::Viewpoints, "&Next viewpoint", "Ctrl+.", NextViewpoint, HasViewpoints},
    {32890, MenuName::Viewpoints, "Pre&vious viewpoint", "Ctrl+,", PreviousViewpoint, HasViewpoints},
    {32857, MenuName::Viewpoints, "Save &path", nullptr, SavePathFromPalette, CanSavePathFromPalette, nullptr, false,
     true},
    {32881, MenuName::Viewpoints, "Re&cord movement path", nullptr, RecordMovementPath,
     [] { return HasView() && !IsRecordingPath(); }, nullptr, false, true},
    {32882, MenuName::Viewpoints, "S&top recording", nullptr, StopRecordingPath, IsRecordingPath},
    {32883, MenuName::Viewpoints, "&Save movement path...", nullptr, SaveMovementPath, HasRecordedPath},
    {32884, MenuName::Viewpoints, "P&lay movement path...", nullptr, PlayMovementPath, HasView},
    {32885, MenuName::Viewpoints, "Pa&use movement path", nullptr, PauseMovementPath, IsPlayingPath,
     [] { return CheckOf(IsPathPaused()); }},
    {32886, MenuName::Viewpoints, "Stop movement pat&h", nullptr, StopMovementPath, IsPlayingPath},
    {32891, MenuName::Viewpoints, "Load &animation files...", nullptr, LoadAnimationFilesCommand, HasView, nullptr,
     false, true},
    {32892, MenuName::Viewpoints, "Rest&art animations", nullptr, RestartAnimations, HasAnimation},
    {32893, MenuName::Viewpoints, "Pause anima&tions", nullptr, PauseAnimations, HasAnimation,
     [] { return CheckOf(AreAnimationsPaused()); }},
    {32894, MenuName::Viewpoints, "Stop animati&ons", nullptr, StopAnimations, HasAnimation},
    {32895, MenuName::Tools, "Se&ttings...", nullptr, ToggleSettingsPane, nullptr,
     [] { return CheckOf(IsSettingsPaneShown()); }, true},
    {32896, MenuName::Tools, "&Materials...", nullptr, ToggleMaterialEditor, HasView,
     [] { return CheckOf(IsMaterialEditorVisible()); }},
    {32870, MenuName::Tools, "&Reload settings", nullptr, [] { Shell().ReloadSettings(); }, nullptr, nullptr, false,
     true},
    {32871, MenuName::Tools, "&Performance test", nullptr, [] { Shell().RunPerformanceTest(); }, HasView},
    {32872, MenuName::Tools, "Volume &between surfaces...", nullptr, RunTinVolumeCommand, HasView, nullptr, false,
     true},
    {32873, MenuName::Tools, "&Quantities...", nullptr, RunQuantityCommand, HasView},
    {32868, MenuName::Tools, "Area o&f selection", nullptr, RunAreaOfSelectionCommand, HasView},
    {32874, MenuName::Tools, "Clash d&etection...", "Shift+K", RunClashCommand, HasView},
    {32875, MenuName::Tools, "Cross sect&ion...", nullptr, ShowCrossSectionCommand, HasView},
    {32887, MenuName::Tools, "&Measure...", nullptr, ShowMeasuringPanelCommand, HasView},
    {32888, MenuName::Tools, "Searc&h objects...", nullptr, ShowObjectSearchCommand, HasView},
    {32869, MenuName::Tools, "Object &information", nullptr, ShowObjectInformationCommand, HasView, nullptr, true},
    {32867, MenuName::Tools, "Model i&nformation", "I", ShowModelInformationCommand, HasView},
    {32876, MenuName::Tools, "S&un position...", nullptr, ShowSunPositionCommand, HasView, nullptr, false, true},
    {32877, MenuName::Tools, "Light &direction...", nullptr, ShowLightDirectionCommand, HasView},
    {32878, MenuName::Tools, "&Groups...", nullptr, ToggleGroupsPane, HasView,
     [] { return CheckOf(IsGroupsPaneShown()); }},
    {32866, MenuName::Tools, "Texture folder&s...", nullptr, EditTextureFoldersCommand},
    {32865, MenuName::Tools, "Sound folders...", nullptr, EditSoundFoldersCommand},
    {32879, MenuName::Tools, "Lan&guage...", nullptr, ChooseLanguageCommand},
    {32897, MenuName::Tools, "Texture rep&ort", nullptr, ShowTextureReportCommand, HasView, nullptr, false, true},
    {32898, MenuName::Tools, "Reload te&xtures", nullptr, ReloadAllTextures, HasView},
    {32899, MenuName::Tools, "Debug &log", nullptr, ToggleDebugLogWindow, nullptr,
     [] { return CheckOf(IsDebugLogShown()); }},

    {57668, MenuName::Help, "&Contents", nullptr, [] { OpenHelpPage(kContentsPage); }},
    {57667, MenuName::Help, "&Keys", "F1", [] { Shell().ShowKeys(); }},
    {32900, MenuName::Help, "&System information", nullptr, [] { Shell().ShowSystemInformation(); }},
    {57664, MenuName::Help, "&About...", nullptr, ShowAboutCommand, nullptr, nullptr, false, true},

    // Keys of the view that have no menu item.
    {32950, MenuName::None, "Quit", "Shift+Q", [] { Shell().QuitProgram(); }},
    {32951, MenuName::None, "Full screen on", "Shift+P", [] { Key('P'); }},
    {32952, MenuName::None, "Full screen off", "P", [] { Key('p'); }},
    {32959, MenuName::None, "Clash detection with the last choices", "K", [] { RunClashDetectionDialog(false); },
     HasView},
    {32957, MenuName::None, "Wind sway of trees", "Y", FlipSwitch<&DisplaySwitches::windSway>, HasView},
    {32958, MenuName::None, "Headlights", "H", FlipSwitch<&Lighting::headlights>, HasView},
    {32969, MenuName::None, "Rain or snow", "N", TogglePrecipitation,
     [] { return HasView() && theView->precipitation; }},
    {32970, MenuName::None, "Shaders", "X", ToggleShaders, HasShaders,
     [] { return HasView() ? CheckOf(theView->enableShaders) : Check::Off; }},
    {32971, MenuName::None, "Reload the shaders", "Shift+X", ReloadShaders, HasShaders},
    {32953, MenuName::None, "Raise the heights", "Z", [] { Key('z'); }, HasView},
    {32954, MenuName::None, "Lower the heights", "Shift+Z", [] { Key('Z'); }, HasView},
    {32955, MenuName::None, "Debug display of normals", "Alt+G", [] { Key('g', false, KeyModifier::Alt); }, HasView},
    {32956, MenuName::None, "Debug display of buildings", "Alt+B", [] { Key('b', false, KeyModifier::Alt); }, HasView},

    // The simulated car and the traffic.
    {32960, MenuName::None, "Traffic", "F5", Drive<&VehicleDriving::ToggleTraffic>, CanDrive,
     DriveCheck<&VehicleDriving::TrafficOn>},
    {32961, MenuName::None, "Free camera", "F6", Drive<&VehicleDriving::ToggleFreeCamera>, CanDrive,
     DriveCheck<&VehicleDriving::FreeCameraOn>},
    {32962, MenuName::None, "Drop the car at the pointer", "F7", Drive<&VehicleDriving::DropCarAtPointer>, CanDrive},
    {32963, MenuName::None, "Put the car on the nearest lane", "F8", Drive<&VehicleDriving::SnapToLane>, CanDrive},
    {32964, MenuName::None, "Autodrive along the lanes", "F9", Drive<&VehicleDriving::ParkCar>, CanDrive},
    {32965, MenuName::None, "List the traffic cars in the debug log", "Shift+F5", Drive<&VehicleDriving::ListCars>,
     CanDrive},
    {32966, MenuName::None, "Lane lines", "Shift+F6", Drive<&VehicleDriving::ToggleLaneLines>, CanDrive,
     DriveCheck<&VehicleDriving::LaneLinesOn>},
    {32967, MenuName::None, "Free lines of the traffic", "Shift+F7", Drive<&VehicleDriving::ToggleFreeLines>, CanDrive,
     DriveCheck<&VehicleDriving::FreeLinesOn>},
    {32968, MenuName::None, "Horn", "F4", Drive<&VehicleDriving::Horn>, CanDrive},
};

/// The keys that the view takes itself while it has the focus, for moving the camera and the first clip plane: key
/// names and what they do.
struct MotionKey {
    // Shown as it stands: the help page does not translate the names of keys.
    const char* keys;
    // English text, which goes through `Tr` only when the page is made, so the page is in the
    // language set at that time.
    const char* meaning;
};

// Used for the help page alone and binds no key. When the view's handling of one of these keys or
// drags changes, the text here has to be changed by hand.
constexpr MotionKey kMotionKeys[] = {
    {"Up, Down, W, S", "Forward and back"},
    {"Left, Right", "Turn"},
    {"A, D", "Sideways"},
    {"Page Up, Page Down", "Up and down"},
    {"Shift", "Four times as fast"},
    {"Escape", "Stops motion and picks, a recording and a movement path"},
    {"Space", "Pauses or continues a movement path"},
    {"Left drag", "Moves as the navigation mode says"},
    {"Right drag", "Examines; turns in fly, walk and drive"},
    {"Middle drag", "Pans"},
    {"Wheel", "Moves 15 % of the way to the point under the pointer"},
    {"J", "Switches the first clip plane on"},
    {"M, Shift+M", "Moves the first clip plane along its normal and back"},
    {"O, Shift+O", "Turns the first clip plane"},
};

// Makes a key name or menu text fit to stand between HTML tags. Quotation marks are left alone, so
// the result is not meant for the value of an attribute.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // In menu texts "&" marks the letter to press and is not part of the words: "R&eset
        // windows" becomes "Reset windows". Since all of them are dropped, none is left that would
        // need escaping, but a text that wants to show an ampersand loses it here.
        if (c == '&')
            continue;
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

} // namespace

// A view of the static table, not a copy, so it and references to its rows stay valid until the
// program ends.
std::span<const Command> Commands() {
    return kCommands;
}

bool IsEnabled(const Command& command, bool modelInReach) {
    // This comes before `modelInReach` is looked at, so a row without a test is enabled even when
    // that is false. "Open" is such a row.
    if (!command.enabled)
        return true;
    // When `modelInReach` is false the row's own test is not called at all. "Print" is then
    // disabled although `HasView` might be true.
    return modelInReach && command.enabled();
}

std::string KeysHelpPage() {
    std::string page = "<table>";
    // Appends to `page` by reference and escapes both cells, so callers pass raw texts. The views
    // are used only during the call, which is why the result of `Tr` can be passed directly.
    const auto row = [&page](std::string_view keys, std::string_view meaning) {
        page += "<tr><td><b>" + Escaped(keys) + "</b></td><td>" + Escaped(meaning) + "</td></tr>";
    };
    // The keys that the view takes itself come first, then the commands in the order of their
    // table.
    for (const MotionKey& key : kMotionKeys)
        row(key.keys, Tr(key.meaning));
    // Rows are listed whether or not they are enabled now, also those of `MenuName::None`, whose
    // keys appear in no menu. The text is translated with its "&" still in it and loses the mark
    // afterwards in `Escaped`: "&New" with "Ctrl+N" gives a row "Ctrl+N", "New" in English.
    for (const Command& command : kCommands)
        if (command.key)
            row(command.key, Tr(command.text));
    return page + "</table>";
}

} // namespace ZanLib
