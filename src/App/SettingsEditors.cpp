/*
 * Connects the settings pane, the material editor and the value dialog to the main frame through
 * callbacks, and shows, hides and closes the two editors. No state is kept here: each toggle asks
 * the editor itself whether it is open or shown.
 */
#include "App/SettingsEditors.h"

#include "App/CMainFrame.h"
#include "App/ModelFiles.h"
#include "Config/ConfigBase.h"
#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "GUI/Settings/ChangeValueDLG.h"
#include "GUI/Settings/ConfigDLG.h"
#include "GUI/Settings/EditorPanes.h"
#include "GUI/Settings/MaterialEditor.h"
#include "GUI/Settings/SettingsPane.h"
#include "ZanSC/View/View.h"

#include <QDockWidget>
#include <QPointer>

namespace ZanLib {

void InstallSettingsEditors(CMainFrame* frame) {
    if (!frame) {
        SetPaneEmbedder(nullptr);
        SetMaterialEditorHooks({});
        Config::Base::SetValueEditor(nullptr);
        return;
    }
    // The embedder is kept after this call returns. The `QPointer` turns null once the frame is
    // destroyed, and the embedder then gives null instead of using a dead frame.
    QPointer<CMainFrame> host(frame);
    SetPaneEmbedder([host](QWidget& editor, const char* title) -> QWidget* {
        return host ? &host->EmbedWindow(editor, title, false) : nullptr;
    });
    SetMaterialEditorHooks({.saveModel = SaveModelCommand});
    ChangeValueDLG::Install();
}

void CloseSettingsEditors() {
    CloseMaterialEditor();
    if (IsSettingsPaneOpen())
        CloseSettingsPane();
}

void ToggleSettingsPane() {
    if (IsSettingsPaneVisible())
        HideSettingsPane();
    else
        OpenSettingsPane(Settings());
}

bool IsSettingsPaneShown() {
    return IsSettingsPaneVisible();
}

void ToggleMaterialEditor() {
    // An editor that is open but hidden goes on to the second branch, as a closed one does. That
    // branch needs a ready view because it reads `theView->map`; hiding does not.
    if (IsMaterialEditorOpen() && IsMaterialEditorShown())
        HideMaterialEditor();
    else if (View::IsReady())
        ShowMaterialEditor(*theView->map, -1);
}

bool IsMaterialEditorVisible() {
    return IsMaterialEditorShown();
}

} // namespace ZanLib
