#pragma once

// The settings pane and the material editor, as the application opens and docks them.

namespace ZanLib {

class CMainFrame;

/// Docks the editors into `frame` and makes the record editor the one of every settings record. Null undoes it.
void InstallSettingsEditors(CMainFrame* frame);

/// Ends both editors as Cancel.
void CloseSettingsEditors();

void ToggleSettingsPane();
[[nodiscard]] bool IsSettingsPaneShown();

void ToggleMaterialEditor();
[[nodiscard]] bool IsMaterialEditorVisible();

} // namespace ZanLib
