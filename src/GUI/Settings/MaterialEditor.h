#pragma once

#include "Config/Config.h"

#include <functional>

namespace ZanLib {

class SCFile;
class ConfigDLG;

/// The editor of a model's materials, in a pane of the main window: one at a time. It edits the model's own materials
/// and keeps a copy of them, which Cancel puts back. It closes as Cancel when the model's objects are about to go.
/// Main thread only.

/// What the editor needs of the application; each does nothing until it is set.
struct MaterialEditorHooks {
    std::function<void()> saveModel;
};
void SetMaterialEditorHooks(MaterialEditorHooks hooks);

/// Opens the editor on `model` or brings it forward. A valid `selection` selects that material; -2 clears the
/// selection.
bool ShowMaterialEditor(SCFile& model, int selection);

/// Hides the editor's pane; the editor stays open. True.
bool HideMaterialEditor();

[[nodiscard]] bool IsMaterialEditorOpen();
[[nodiscard]] bool IsMaterialEditorShown();

/// The open editor, or null.
[[nodiscard]] ConfigDLG* MaterialEditor();

/// Ends the editing as Cancel.
void CloseMaterialEditor();

/// The chooser of a material's texture: an image file, looked for along the texture folders of the current style.
/// Gives the file's name without its folder, or `value` on Cancel.
std::optional<String> ChooseMaterialTextureFile(const String& value, void* parent, Config& store, Config::Base* record);

} // namespace ZanLib
