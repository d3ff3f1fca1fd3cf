#pragma once

#include <string_view>

namespace ZanLib {

class Config;
class ZanSCConfiguration;

/// The pane in which the user edits the viewer's settings. Edits change the settings at once; Apply hands them to the
/// viewer, OK does that and closes, Cancel puts back the settings of the moment the pane opened. Main thread only.

/// Opens the pane on `settings`, which must live as long as the program, or brings it forward.
void OpenSettingsPane(ZanSCConfiguration& settings);
[[nodiscard]] bool IsSettingsPaneOpen();
/// Open, and its pane not hidden.
[[nodiscard]] bool IsSettingsPaneVisible();

/// Hands the edited settings to the viewer, as the pane's Apply button does.
void ApplySettingsPane();

/// Rebuilds the open editor's tree from the settings.
void RefreshSettingsEditor();

/// Hides the pane, as its close button does; the editing goes on when it shows again.
void HideSettingsPane();

/// Hides the pane and ends the editing as Cancel. True.
bool CloseSettingsPane();

/// Writes the camera into "control.viewpoint" and "control.lookat" and, with `refreshEditor`, shows them in the open
/// editor.
void StoreCameraInSettings(Config& settings, bool refreshEditor);

} // namespace ZanLib
