/*
 * Runs one editing session at a time on the materials of a model. ShowMaterialEditor fills a
 * single static state with the edited configuration, a backup, a model observer and the dialog,
 * and the dialog's buttons then apply, save or load through that state. Ending the session goes
 * through OnMaterialEditorClosed, which keeps the edits or copies the backup back and then empties
 * the state. Hiding the pane leaves the state as it is, so the editing can go on later.
 */
#include "GUI/Settings/MaterialEditor.h"

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "GUI/Settings/ConfigDLG.h"
#include "GUI/Settings/EditorPanes.h"
#include "GUI/Settings/FileChoosers.h"
#include "GUI/Settings/MaterialConfig.h"
#include "GUI/Settings/SettingsTreeWidget.h"
#include "GUI/Settings/ValueEditors.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ModelObserver.h"
#include "ZanSC/View/State/ChangeFlags.h"
#include "ZanSC/View/View.h"

#include <QPointer>

#include <memory>

namespace ZanLib {
namespace {

constexpr int kTimerMs = 300;
constexpr const char* kBuilderFilter = "SC model builder INI files (*.INI)|*.ini|All Files (*.*)|*.*||";

// Built on first use, so the hooks can be set early without depending on the order in which static
// objects of other source files are set up.
MaterialEditorHooks& Hooks() {
    static MaterialEditorHooks hooks;
    return hooks;
}

/// Closes the editor before the materials that it shows go away.
class ModelWatch final : public ModelObserver {
public:
    // Closing can destroy this very observer, because OnMaterialEditorClosed resets State().watch.
    // Touch no member after the call.
    void OnObjectRemoving(SCObject& object) override {
        if (object.GetTypeId() == SCMaterial::kTypeId)
            CloseMaterialEditor();
    }
    // The model passed in is not compared with the edited one, so a notice about a different model
    // ends the session too.
    void OnModelClearing(SCFile&) override { CloseMaterialEditor(); }
    void OnModelReplaced(SCFile&) override { CloseMaterialEditor(); }
};

// `edited` is set for as long as a session lasts. The two widgets are held by QPointer because Qt
// may delete them on its own, and the pointers then read as null instead of dangling.
struct EditorState {
    std::unique_ptr<MaterialConfig> edited;
    std::unique_ptr<MaterialConfig> backup; ///< Copies, by position, of the materials as the editor found them.
    std::unique_ptr<ModelWatch> watch;
    QPointer<ConfigDLG> dialog;
    QPointer<QWidget> pane;
};

EditorState& State() {
    static EditorState state;
    return state;
}

// Readiness is asked when a hook runs, not when the hooks are built, so materials can be applied
// while there is no view to refresh.
MaterialConfig::ApplyHooks ViewHooks() {
    return {.reloadTextures =
                [](const std::vector<bool>& materials) {
                    if (View::IsReady())
                        theView->ReloadMaterialTextures(&materials);
                },
            .updateView =
                [] {
                    if (!View::IsReady())
                        return;
                    theView->Update(UpdateFlag::FillMode | UpdateFlag::Geometry);
                    theView->RebuildTexBoards();
                }};
}

void ApplyNow() {
    if (MaterialConfig* edited = State().edited.get()) {
        // Remembered for the close handler: after an Apply, Cancel has to apply once more to bring
        // the view back to the restored materials.
        edited->applied = true;
        edited->ApplyMaterials(ViewHooks());
    }
}

void SaveMaterialsAsIni() {
    EditorState& state = State();
    if (!state.edited)
        return;
    MessageBoxOnce(BoxStyle::IconInformation, GetRegistryBase(), "sc-modeler.ini replace", Tr("Note"), "%s",
                   Tr("If you select an existing SC model builder\n.INI file, only the material section will be "
                      "replaced.\n\nOtherwise, just the material section will be saved. You\ncan cut'n'paste it to "
                      "an existing SC model builder config."));
    const std::optional<std::string> path =
        AskForFileName(true, Tr("Save material .INI"), Tr(kBuilderFilter), "", "ini");
    // A cancelled chooser and a failed save both end here, so the note about reloading follows a
    // successful save only.
    if (!path || !SaveMaterialSection(*state.edited, *path))
        return;
    MessageBoxOnce(BoxStyle::IconInformation, GetRegistryBase(), "sc-modeler.ini not loaded autmatically", Tr("Note"),
                   "%s",
                   Tr("Note that material changes are not automatically updated\ninto the model builder if it is "
                      "open and running.\n\nYou have to reload the sc-modeler.ini in the model builder\nto activate "
                      "the changes there."));
}

void LoadMaterialsFromIni() {
    EditorState& state = State();
    if (!state.edited)
        return;
    const std::optional<std::string> path =
        AskForFileName(false, Tr("Load material .INI"), Tr(kBuilderFilter), "", "ini");
    // The file is loaded into `edited` and the backup is left alone, so Cancel still undoes a
    // load. The tree is rebuilt because it would otherwise go on showing the old values.
    if (path && LoadMaterialSection(*state.edited, *path) && state.dialog)
        state.dialog->RefreshTree();
}

// Code 1 is OK, as QDialog::Accepted is; other codes count as Cancel. Safe to reach with parts of
// the state already null, since each is tested first.
bool OnMaterialEditorClosed(int code) {
    EditorState& state = State();
    if (state.pane)
        state.pane->hide();
    if (state.dialog) {
        // The call may come from inside the dialog, so its deletion waits for the event loop.
        // Clearing the pointer now makes IsMaterialEditorOpen false at once and lets the next
        // ShowMaterialEditor build a new dialog.
        state.dialog->deleteLater();
        state.dialog = nullptr;
    }
    if (state.edited) {
        if (code != 1 && state.backup)
            MaterialConfig::CopyMaterials(*state.edited, *state.backup, false, false);
        // Runs after the backup is copied back. Code 2 with `applied` set restores the materials
        // and applies them again; code 2 without it only restores them; code 1 applies the edits
        // as they stand.
        if (code == 1 || state.edited->applied)
            state.edited->ApplyMaterials(ViewHooks());
    }
    state.watch.reset();
    state.backup.reset();
    state.edited.reset();
    return true;
}

} // namespace

void SetMaterialEditorHooks(MaterialEditorHooks hooks) {
    Hooks() = std::move(hooks);
}

// While a dialog is open, `model` is not looked at: the session stays on the model it was opened
// with, and only the pane, the focus and the selection change.
bool ShowMaterialEditor(SCFile& model, int selection) {
    EditorState& state = State();
    if (!state.dialog) {
        state.edited = std::make_unique<MaterialConfig>(model, true);
        state.backup = std::make_unique<MaterialConfig>(model, false);
        state.watch = std::make_unique<ModelWatch>();
        model.CopyMaterialUseCounts();
        // The target comes first: here the backup takes the materials, and on Cancel the same call
        // with the two swapped gives them back. It must run before the dialog exists, while
        // nothing has been edited.
        MaterialConfig::CopyMaterials(*state.backup, *state.edited, false, false);
        state.edited->applied = false;

        auto* dialog = new ConfigDLG(nullptr, *state.edited);
        state.dialog = dialog;
        dialog->SetTitle(Tr("Material configuration"));
        dialog->SetButton1(ApplyNow, Tr("Apply"));
        dialog->SetButton2(
            [] {
                // The hook is looked up at each click, so one set after the editor opened still
                // works.
                if (Hooks().saveModel)
                    Hooks().saveModel();
            },
            Tr("Save SC file"));
        dialog->SetSaveHandler(SaveMaterialsAsIni, Tr("Save as .INI"));
        dialog->SetLoadHandler(LoadMaterialsFromIni, Tr("Load .INI"));
        dialog->SetTimerHandler(kTimerMs, [](ConfigDLG&, bool moved) {
            if (moved && View::IsReady())
                theView->PostRedisplay();
        });
        dialog->SetCloseHandler(OnMaterialEditorClosed);
        if (selection >= 0 && selection < state.edited->MaterialCount())
            dialog->SetInitialExpansion(0, selection);
    }
    // May leave `pane` null, in which case hiding and the visibility test fall back on the dialog
    // itself.
    state.pane = ShowInPane(*state.dialog, "Material configuration");
    state.dialog->activateWindow();
    state.dialog->setFocus();
    // Done for a new and an already open editor alike. With 3 materials, 0 to 2 select one, -2
    // clears the selection, and other values such as -1 or 3 leave the tree as it is.
    if (selection >= 0 && selection < state.edited->MaterialCount()) {
        const TreeItem item = state.edited->Record(0, selection).treeItem;
        state.dialog->Tree().SetExpanded(item, true);
        state.dialog->Tree().SelectItem(item);
    } else if (selection == -2) {
        state.dialog->Tree().SelectItem(0);
    }
    return true;
}

bool HideMaterialEditor() {
    EditorState& state = State();
    if (state.pane)
        state.pane->hide();
    else if (state.dialog)
        state.dialog->hide();
    return true;
}

bool IsMaterialEditorOpen() {
    return State().dialog != nullptr;
}

bool IsMaterialEditorShown() {
    const EditorState& state = State();
    return state.dialog && (state.pane ? state.pane->isVisible() : state.dialog->isVisible());
}

ConfigDLG* MaterialEditor() {
    return State().dialog;
}

// If Qt has already deleted the dialog, nothing is left to reject although the session still holds
// its state. The handler is then called directly, with 2 because a code other than 1 means Cancel.
void CloseMaterialEditor() {
    if (State().dialog)
        State().dialog->reject();
    else if (State().edited)
        OnMaterialEditorClosed(2);
}

std::optional<String> ChooseMaterialTextureFile(const String& value, void* parent, Config& /*store*/,
                                                Config::Base* /*record*/) {
    return ChooseImageAlong(value, parent, Settings().GetStyleFolders(false), View::IsReady() ? theView->map : nullptr);
}

} // namespace ZanLib
