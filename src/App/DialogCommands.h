#pragma once

// The commands that open the windows of the view's lighting, its groups, the language and the About window.

namespace ZanLib {

class SCInfo;
class SCObject;

/// Shows the object's information record in the information window.
void ShowObjectInfoWindow(const SCObject& object, const SCInfo& info);

void ShowMeasuringPanelCommand();
/// Has the user click an object, and tells about it.
void ShowObjectInformationCommand();
void ShowObjectSearchCommand();
void ShowSunPositionCommand();
void ShowLightDirectionCommand();
void ToggleGroupsPane();
[[nodiscard]] bool IsGroupsPaneShown();
/// Shows the groups' switches afresh in the groups pane, when it is open.
void RefreshGroupsPane();
void ChooseLanguageCommand();
void ShowAboutCommand();

} // namespace ZanLib
