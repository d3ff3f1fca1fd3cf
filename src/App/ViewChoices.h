#pragma once

#include "App/Commands.h"

#include <cstddef>
#include <vector>

namespace ZanLib {

// The View menu's submenus of styles and of viewports.

/// "Default" and the styles of the styles folder, the current one checked.
[[nodiscard]] std::vector<Choice> StyleChoices();

/// Switches to the style of one of `StyleChoices` and loads the textures again, those of its folder first. A style
/// whose folder has gone meanwhile is refused with a message, and the style stays as it was.
void SwitchStyle(std::size_t index, const Choice& style);

/// One entry for each viewport of the settings, checked while the view draws it.
[[nodiscard]] std::vector<Choice> ViewportChoices();

/// Switches the view's viewport at `index` on or off.
void ToggleViewport(std::size_t index, const Choice& viewport);

/// Loads every texture of the model again from the texture folders, under the progress window.
void ReloadAllTextures();

} // namespace ZanLib
