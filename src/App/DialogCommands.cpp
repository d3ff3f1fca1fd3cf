/*
 * Opens the tool windows and dialogs that work on the current view, its groups, the language and
 * the search folders. Commands that need a view return quietly without one; the language, folder
 * and About commands also work with none. The groups pane, the object search and the information
 * window outlive the command that opens them, so those commands add a watch to the view that
 * refills or closes them as the model changes. The language and folder commands write to the
 * settings only what the user has accepted.
 */
#include "App/DialogCommands.h"

#include "App/CMainFrame.h"
#include "App/Shell.h"
#include "Audio/SoundEffects.h"
#include "Config/Settings.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Settings/LanguageDialog.h"
#include "GUI/Settings/ValueEditors.h"
#include "GUI/Tools/AboutDialog.h"
#include "GUI/Tools/GroupsPane.h"
#include "GUI/Tools/LightDirectionDialog.h"
#include "GUI/Tools/MeasuringPanel.h"
#include "GUI/Tools/ObjectInfoWindow.h"
#include "GUI/Tools/ObjectSearch.h"
#include "GUI/Tools/SunPositionDialog.h"
#include "General/Locations.h"
#include "General/Translator.h"
#include "GeomEnts/PolyLine.h"
#include "Sc/Model/File/ModelInformation.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Plugins/PluginManager.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/View.h"

#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QPointer>
#include <QToolTip>

namespace ZanLib {
namespace {

// Becomes null by itself when the pane is destroyed, for example together with its parent frame,
// so a test of it tells whether a pane still exists.
QPointer<GroupsPane> g_groupsPane;
constexpr const char* kGroupsPane = "Groups";

/// The groups lie in a pane of the main window; without one, in a window of their own.
QWidget* GroupsWindow() {
    // Once embedded, the pane is a child of its dock. Hiding the pane alone would leave the empty
    // dock on the screen, so the dock is what callers get.
    if (g_groupsPane && qobject_cast<QDockWidget*>(g_groupsPane->parentWidget()))
        return g_groupsPane->parentWidget();
    return g_groupsPane;
}

void HideGroupsPane() {
    if (QWidget* window = GroupsWindow())
        window->hide();
}

/// Refills the groups pane when the model changes, so that it never shows groups that have gone.
class GroupsPaneWatch final : public ViewFeature {
public:
    using ViewFeature::ViewFeature;
    void OnModelChanged() override {
        if (g_groupsPane)
            g_groupsPane->Refill();
    }
    // The search and information windows are closed, but the groups pane is only hidden: the next
    // toggle finds it again and refills it.
    void OnModelClosing() override {
        HideGroupsPane();
        SearchObjectInfoDLG::Close();
        if (ObjectInfoWindow* window = ObjectInfoWindow::GetInstance())
            window->close();
    }
};

// May be called before each window is opened: the search for an existing watch keeps the view from
// getting a second one.
void WatchTheModel() {
    if (theView && !theView->FindFeature<GroupsPaneWatch>())
        theView->AddFeature<GroupsPaneWatch>();
}

// The groups pane calls this after a change. The flag and the count are set before the update, so
// that the redraw already finds them.
void GroupsChanged() {
    if (!theView)
        return;
    theView->texBoardsChanged = true;
    ++theView->map->changeCount;
    theView->Update();
}

} // namespace

void ShowMeasuringPanelCommand() {
    if (!theView)
        return;
    MeasuringPanel::Show(
        [](std::function<void(const PolyLine&)> done) {
            // Tested again, because the panel stays open after the command has returned and may
            // ask for a pick when the view has gone.
            if (!theView)
                return;
            // After a cancel `done` is not called at all, so the panel hears of finished lines
            // only.
            theView->StartPick(1, [done = std::move(done)](const PolyLine& line, bool cancelled) {
                if (!cancelled)
                    done(line);
            });
            theView->Update();
        },
        QApplication::activeWindow());
}

void ShowObjectSearchCommand() {
    if (!theView)
        return;
    WatchTheModel();
    SearchObjectInfoDLG::Show(QApplication::activeWindow());
}

void ShowObjectInfoWindow(const SCObject& object, const SCInfo& info) {
    if (!theView || !theView->map || ObjectInfoPicking::IsOn())
        return;
    WatchTheModel();
    ObjectInfoWindow::Show(CollectObjectInfo(*theView->map, object, info), QApplication::activeWindow());
}

void RunObjectInfoCommand(int id) {
    constexpr int kClipPlanePick = 1043;
    // The command comes once the pick has begun or ended, so the planes tell which.
    if (id == kClipPlanePick)
        SetObjectInfoPicking(ObjectInfoPicking::Pick::ClipPlaneLine,
                             theView && theView->clipPlanes && theView->clipPlanes->IsPicking());
}

void SetObjectInfoPicking(ObjectInfoPicking::Pick pick, bool on) {
    ObjectInfoPicking::Set(pick, on);
    if (on)
        QToolTip::hideText();
}

namespace {

/// Of `GetObjectInformation`: the object's own material.
constexpr std::int32_t kOwnMaterial = -1;

void ShowObjectInformation(SCObject* object, const Point3d& picked) {
    if (!theView || !theView->map)
        return;
    if (!object) {
        QToolTip::showText(QCursor::pos(), ToQt(Tr("There is no object there.")));
        return;
    }
    const SCFile& model = *theView->map;
    // Index 0 stands for an object without a record, and is not looked up. The text is then made
    // with a null `info`.
    const SCInfo* info = object->GetInfoIndex() ? model.Find<SCInfo>(object->GetInfoIndex()) : nullptr;
    const String text = GetObjectInformation(model, info, *object, kOwnMaterial, theView->position, picked);
    QToolTip::showText(QCursor::pos(), ToQt(text.View()));
    // The tooltip comes for any object that was hit; the window needs a record as well.
    if (info && object->HasInfo())
        ShowObjectInfoWindow(*object, *info);
}

} // namespace

void ShowObjectInformationCommand() {
    if (!theView || !theView->navigator)
        return;
    // Each click tells of the object hit there, a house as well as the ground, until another mode is chosen. Meanwhile
    // the objects that have more to tell are marked.
    theView->navigator->EnterToolMode([](SCObject* object, const Point3d& point, int flags) {
        // The same function receives the clicks and the end of the mode. Only the end takes the
        // marks away, and by then the view may have gone.
        if (!(flags & ToolFlag::Ended)) {
            ShowObjectInformation(object, point);
        } else if (theView) {
            theView->infoMode = InfoMode::Off;
            theView->Update();
        }
    });
    // Set after entering the mode, so that an `Ended` call for an earlier run of it, should
    // entering bring one, cannot switch the marks off again.
    theView->infoMode = InfoMode::MarkRecords;
    theView->Update();
}

void ShowSunPositionCommand() {
    if (theView)
        SunPositionDialog::Show(false, QApplication::activeWindow());
}

void ShowLightDirectionCommand() {
    if (!theView)
        return;
    LightDirectionDialog dialog(*theView, QApplication::activeWindow());
    dialog.exec();
}

void RefreshGroupsPane() {
    if (g_groupsPane)
        g_groupsPane->Refill();
}

bool IsGroupsPaneShown() {
    // False also while the dock around the pane is hidden, so the next toggle shows the pane
    // instead of hiding it once more.
    return g_groupsPane && g_groupsPane->isVisible();
}

void ToggleGroupsPane() {
    if (!theView)
        return;
    if (IsGroupsPaneShown()) {
        HideGroupsPane();
        return;
    }
    CMainFrame* frame = CMainFrame::Find();
    if (!g_groupsPane) {
        // The pane asks for the model through a function, not a kept pointer, so it follows the
        // view to another model and gets null without a view.
        g_groupsPane =
            new GroupsPane({.model = [] { return theView ? theView->map : nullptr; }, .changed = GroupsChanged}, frame);
        if (!frame) {
            g_groupsPane->setWindowFlag(Qt::Tool);
            g_groupsPane->resize(360, 480);
        }
    }
    WatchTheModel();
    // Done at each showing, for a pane just made as well as for one that was hidden when its model
    // closed.
    g_groupsPane->Refill();
    if (frame) {
        frame->EmbedWindow(*g_groupsPane, kGroupsPane, /*hidden*/ false);
    } else {
        g_groupsPane->show();
        g_groupsPane->raise();
    }
}

void ChooseLanguageCommand() {
    LanguageDialog dialog(CurrentLanguage(), QApplication::activeWindow());
    if (dialog.exec() == QDialog::Accepted)
        Settings().SetValue("language.language", dialog.Chosen());
}

namespace {

using FolderEditor = std::optional<String> (*)(const String&, void*, Config&, Config::Base*);

void EditFolders(std::string_view key, FolderEditor edit) {
    const String value = Settings().GetText(key);
    // An empty optional means that there is nothing to store. A text equal to the old one is not
    // written either, so confirming without a change does not touch the settings.
    if (const std::optional<String> edited = edit(value, QApplication::activeWindow(), Settings(), nullptr);
        edited && edited->View() != value.View())
        Settings().SetValue(key, edited->View());
}

} // namespace

void EditTextureFoldersCommand() {
    EditFolders("paths.textures", EditTexturePaths);
}

void EditSoundFoldersCommand() {
    EditFolders("paths.sounds", EditSoundPaths);
}

void ShowAboutCommand() {
    // Asking for the filter loads the plug-ins, which the list then names.
    static_cast<void>(GetPluginFileFilter());
    // Without a view or its sound effects the About window gets an empty description.
    const String sound = theView && theView->soundEffects ? theView->soundEffects->DeviceDescription() : String();
    AboutDialog dialog(GetApplicationTitle() + " " SC_VIEWER_VERSION, sound.View(),
                       PluginManager::Default().GetListText(), QApplication::activeWindow());
    dialog.exec();
}

} // namespace ZanLib
