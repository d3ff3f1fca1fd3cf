#pragma once

// The two ways between the settings and the running view. What only one feature needs, that feature reads and writes
// in `ViewFeature::ApplySettings` and `StoreSettings`.

namespace ZanLib {

class Config;
class ZanSCConfiguration;

/// Makes `ZanSCConfiguration::ApplyToViewer` and `StoreViewerState` call the two functions below.
void InstallViewSettingsHooks();

/// Copies the settings into the program and, if there is one, the view. That moves the camera to "control.viewpoint";
/// to keep it where it is, call `StoreCameraInSettings` first. `fullRefresh` also takes up changed texture folders and
/// draws a frame.
void ApplyToViewer(ZanSCConfiguration& settings, bool fullRefresh);

/// Writes what the user can change in the view back into the settings.
void StoreViewerState(ZanSCConfiguration& settings);

/// Sets "control.viewpoint" and "control.lookat" without marking the settings as unsaved. It does nothing without a
/// view.
void StoreCameraInSettings(Config& settings);

/// Has the next `ApplyToViewer` rebuild all that the view has compiled.
extern bool sceneRebuildPending;

/// The height in "control.viewpoint" counts from the ground. `StoreCameraInSettings` clears it.
extern bool startHeightIsRelative;

/// "optimization.nr_ground_lods", but at least 1.
[[nodiscard]] int ConfiguredGroundSquares();

} // namespace ZanLib
