#pragma once

// The commands that open the windows of the view's lighting, its groups, the language and the About window.

namespace ZanLib {

void ShowMeasuringPanelCommand();
void ShowObjectSearchCommand();
void ShowSunPositionCommand();
void ShowLightDirectionCommand();
void ToggleGroupsPane();
[[nodiscard]] bool IsGroupsPaneShown();
void ChooseLanguageCommand();
void ShowAboutCommand();

} // namespace ZanLib
