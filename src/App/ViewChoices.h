#pragma once

#include "App/Commands.h"

#include <cstddef>
#include <vector>

namespace ZanLib {

// The View menu's submenus of styles and of viewports.

/// "Default" and the styles of the styles folder, the current one checked.
[[nodiscard]] std::vector<Choice> StyleChoices();

/// Switches to the style at `index` of `StyleChoices` and loads the textures again, those of its folder first. A style
/// whose folder has gone meanwhile is refused with a message, and the style stays as it was.
void ChooseStyleAt(std::size_t index);

/// One entry for each viewport of the settings, checked while the view draws it.
[[nodiscard]] std::vector<Choice> ViewportChoices();

/// Switches the view's viewport at `index` on or off.
void ToggleViewportAt(std::size_t index);

/// Loads every texture of the model again from the texture folders, under the progress window.
void ReloadAllTextures();

} // namespace ZanLib
