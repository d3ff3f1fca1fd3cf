#pragma once

#include "GUI/Settings/ValueEditors.h"

#include <string_view>

// Which editor the settings editor runs for each of the viewer's keys, and the few hooks with which the viewer's
// settings take part in the editor's life. Main thread only.

namespace ZanLib {

class Config;
class ZanSCConfiguration;
class View;

/// Fills the schema of the viewer's settings: the editors of every key, and the editors whose words are shown
/// translated. Replaces the entries that were there; the translated lists only grow.
void DescribeViewerSettings(Config& store);

/// The editor that opening a value of the key runs, the material choosers included; null for a key that is typed.
[[nodiscard]] ValueEditor FindValueEditor(std::string_view key);

/// Makes every viewer's settings object describe its keys so when it is set up. Call it before the program's settings
/// are started.
void InstallSettingsSchema();

/// Adds the material choosers of the ground, the sky and the off-road materials, unless they are there already.
void AddMaterialChoosers(Config& store);

/// Has the view add the material choosers to the program's settings each time it has loaded the model's textures, and
/// adds them at once if it has started, as it has loaded them by then.
void AddMaterialChoosersOnTextures(View& view);

/// Tells the user that the antialiasing mode takes effect after a restart, if an editor changed it; then forgets
/// the change.
void ShowAntialiasingNote(ZanSCConfiguration& settings);

} // namespace ZanLib
