/*
 * Runs the editing session on the viewer's settings. OpenSettingsPane takes a snapshot and lets
 * the dialog work on the live settings; Apply and OK pass them to the viewer through HandToViewer,
 * while Cancel copies the snapshot back in OnClose. One static state links these steps, and hiding
 * the pane does not end the session.
 */
#include "GUI/Settings/SettingsPane.h"

#include "Config/SettingEdits.h"
#include "Config/ZanSCConfiguration.h"
#include "GUI/Settings/ConfigDLG.h"
#include "GUI/Settings/EditorPanes.h"
#include "GUI/Settings/SettingsSchema.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/GraphicsLimits.h"

#include <QPointer>

#include <memory>

namespace ZanLib {
namespace {

constexpr int kTimerMs = 300;

// `settings` stays set after the pane closes, which is why the object has to outlive the pane.
// `saved` exists only during a session.
struct PaneState {
    ZanSCConfiguration* settings = nullptr;
    std::unique_ptr<ZanSCConfiguration> saved; ///< As the pane found them.
    QPointer<ConfigDLG> dialog;
    QPointer<QWidget> pane;
};

PaneState& State() {
    static PaneState state;
    return state;
}

/// Tells the user, unless they have asked not to be told again, that the graphics system offers less than a setting
/// asks for, which takes effect only at the next start.
void WarnAboveLimit(const ZanSCConfiguration& settings, const char* path, float limit, const char* messageKey) {
    const int wanted = settings.GetInt(path);
    // A value equal to the limit passes. With 8 wanted and a limit of 4, the note says that 8 is
    // asked for and at most 4 offered.
    if (wanted <= limit)
        return;
    MessageBoxOnce(BoxStyle::IconExclamation, GetRegistryBase(), messageKey, Tr("Note"),
                   Tr("\"%s\" asks for %d, but this graphics system offers at most %d."), path, wanted,
                   static_cast<int>(limit));
}

// Apply asks for the warnings, OK goes without them. The camera has to be settled before
// ApplyToViewer, which hands over the settings as they then stand.
void HandToViewer(ZanSCConfiguration& settings, bool warn) {
    if (warn) {
        WarnAboveLimit(settings, "rendering.fullscreen antialiasing", GetMaxMultisample(),
                       "fullscreen antialiasing warning");
        WarnAboveLimit(settings, "rendering.anisotrophic filtering", GetMaxAnisotropy(),
                       "anisotrophic filtering warning");
    }
    ShowAntialiasingNote(settings);
    if (settings.viewpointEdited)
        settings.viewpointEdited = false; // the typed viewpoint wins over the camera once
    else
        StoreCameraInSettings(settings, true);
    settings.ApplyToViewer(true);
}

// Code 1 is OK and other codes are Cancel. Before the pane has been opened for the first time
// there are no settings, and nothing is done.
bool OnClose(int code) {
    PaneState& state = State();
    if (!state.settings)
        return true;
    ZanSCConfiguration& settings = *state.settings;
    if (code == 1) {
        HandToViewer(settings, false);
    } else if (state.saved) {
        settings = *state.saved;
        if (settings.appliedSinceOpen)
            settings.ApplyToViewer(true);
    }
    settings.appliedSinceOpen = false;
    state.saved.reset();
    if (state.pane)
        state.pane->hide();
    if (state.dialog) {
        // The dialog may still be running this handler, so it is deleted later; the cleared
        // pointer already lets the next opening build a new one.
        state.dialog->deleteLater();
        state.dialog = nullptr;
    }
    return true;
}

} // namespace

void OpenSettingsPane(ZanSCConfiguration& settings) {
    PaneState& state = State();
    // No new snapshot is taken for an open pane, so Cancel still goes back to the first opening,
    // even after an Apply.
    if (state.dialog) {
        ShowInPane(*state.dialog, "Configuration");
        state.dialog->activateWindow();
        return;
    }
    state.settings = &settings;
    // Comes before the snapshot, so that Cancel returns to the viewer's state at the moment of
    // opening and not to an older one.
    settings.StoreViewerState();
    settings.textureFoldersInUse = settings.textureSearchFolders;
    state.saved = std::make_unique<ZanSCConfiguration>(settings);
    settings.antialiasingChanged = settings.appliedSinceOpen = settings.viewpointEdited = false;

    auto* dialog = new ConfigDLG(nullptr, settings);
    state.dialog = dialog;
    dialog->SetButton1(ApplySettingsPane, Tr("Apply"));
    dialog->SetCloseHandler(OnClose);
    // Holds the settings by reference, which relies on their living as long as the program.
    dialog->SetValueChangedHandler(
        [&settings](Config::Base& record, int key) { OnSettingEdited(settings, record, key); });
    dialog->SetTimerHandler(kTimerMs, [](ConfigDLG&, bool moved) {
        if (moved && View::IsReady())
            theView->PostRedisplay();
    });
    state.pane = ShowInPane(*dialog, "Configuration");
}

bool IsSettingsPaneOpen() {
    return State().dialog != nullptr;
}

bool IsSettingsPaneVisible() {
    const PaneState& state = State();
    return state.dialog && (state.pane ? state.pane->isVisible() : state.dialog->isVisible());
}

void ApplySettingsPane() {
    PaneState& state = State();
    if (!state.settings)
        return;
    state.settings->appliedSinceOpen = true;
    HandToViewer(*state.settings, true);
    // HandToViewer rebuilds the tree only when it stores the camera. This call covers a typed
    // viewpoint and a missing view.
    RefreshSettingsEditor();
}

void RefreshSettingsEditor() {
    if (State().dialog)
        State().dialog->RefreshTree();
}

void HideSettingsPane() {
    PaneState& state = State();
    if (state.pane)
        state.pane->hide();
    else if (state.dialog)
        state.dialog->hide();
}

bool CloseSettingsPane() {
    PaneState& state = State();
    if (state.pane)
        state.pane->hide();
    if (state.dialog)
        state.dialog->reject();
    return true;
}

void StoreCameraInSettings(Config& settings, bool refreshEditor) {
    // Without a view there is no camera to read, and the stored viewpoint stays as it is.
    if (!View::IsReady())
        return;
    StoreCameraInSettings(settings);
    if (refreshEditor)
        RefreshSettingsEditor();
}

} // namespace ZanLib
