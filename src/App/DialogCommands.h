#pragma once

#include "App/ObjectInfoPicking.h"

// The commands that open the windows of the view's lighting, its groups, the language and the About window.

namespace ZanLib {

class SCInfo;
class SCObject;

/// Shows the object's information record in the information window. Not while a point is being picked.
void ShowObjectInfoWindow(const SCObject& object, const SCInfo& info);
/// A command that the view sends to the object information: a clip plane's line pick begins or ends (1043), and the
/// information shown at the pointer would cover it.
void RunObjectInfoCommand(int id);
/// Puts the object information into its picking state for the pick, or takes it out again. Going in hides the
/// tooltip.
void SetObjectInfoPicking(ObjectInfoPicking::Pick pick, bool on);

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
/// The folders in which textures, or sounds, are looked for, edited as their settings' own editor edits them.
void EditTextureFoldersCommand();
void EditSoundFoldersCommand();
void ShowAboutCommand();

} // namespace ZanLib
