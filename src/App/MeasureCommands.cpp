/*
 * Runs the measurements on the view's model: cross-sections, volumes, areas, quantities and
 * clashes. A command closes the measuring panel, checks that the view is ready and gets its
 * request, then either calculates at once or starts a pick whose callback does the rest, so it may
 * return long before there is a result. Callbacks therefore hold copies of the request and test
 * again what may have gone. The progress window serves both the waiting and the calculating, and
 * `g_pickProgress` tells the two apart. Clash results lie in one shared list, which the clash
 * window clears when it closes.
 */
#include "App/MeasureCommands.h"

#include "App/Shell.h"

#include "App/CMainFrame.h"
#include "App/DialogCommands.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Tools/ClashListWindow.h"
#include "GUI/Tools/CrossSectionDialog.h"
#include "GUI/Tools/MeasureResultWindow.h"
#include "GUI/Tools/MeasuringPanel.h"
#include "GUI/Tools/ModelSelectionDialog.h"
#include "GUI/Tools/TinVolumeDialog.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "Zan/Exceptions.h"
#include "ZanSC/Measure/Clash.h"
#include "ZanSC/Measure/CrossSection.h"
#include "ZanSC/Measure/MaterialRegion.h"
#include "ZanSC/Measure/MeasureLines.h"
#include "ZanSC/Measure/MeshSurface.h"
#include "ZanSC/Measure/ModelChoice.h"
#include "ZanSC/Measure/Quantities.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/MeasureOverlay.h"
#include "ZanSC/View/View.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QPointer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <set>

namespace ZanLib {
namespace {

/// The template lasts for the run of the program; empty stands for the default one.
std::string g_reportTemplate;

/// The wait cursor and the progress window with its Cancel button, for the length of a calculation.
class Busy {
public:
    // `m_progress` is constructed before this body runs, so the progress scope is already open
    // when Cancel is enabled.
    Busy() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Progress::Main().EnableCancel();
    }
    // Override cursors are stacked, so each one set needs one restore. As a destructor this also
    // runs when a cancelled calculation throws.
    ~Busy() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    ProgressScope m_progress;
};

void ShowErrors(const std::vector<std::string>& errors) {
    for (const std::string& error : errors)
        TitledMessageBox(error, Tr("Error"), BoxStyle::Ok);
}

void CalculateVolume(const TinVolumeRequest& request, const PolyLine& border) {
    std::string report;
    try {
        Busy busy;
        const TinVolumeResult result = CalculateTinVolume(*theView->map, request, border);
        // Errors do not end the calculation: the report is still made from the table that came
        // with them.
        ShowErrors(result.errors);
        report = ExpandTags(g_reportTemplate, result.table, result.upperName, result.lowerName);
    } catch (const ZanExpActionCancelled&) {
        // A cancel is no error: no window opens and no message is shown.
        return;
    }
    MeasureResultWindow::ShowResult(CMainFrame::Find(), report);
    theView->Update();
}

/// Set while the progress window only waits for the user's pick.
bool g_pickProgress = false;

/// The progress window with its Cancel button and `text` while the user picks in the view, which keeps its input. A
/// Cancel there makes the pick's result count for nothing. Gives the flag that tells so.
std::shared_ptr<bool> ShowPickProgress(const char* text) {
    // Shared by the Cancel handler and the pick's callback, both of which run after this function
    // has returned.
    auto abandoned = std::make_shared<bool>(false);
    Progress::Main().Show();
    Progress::Main().EnableCancel([abandoned] {
        *abandoned = true;
        g_pickProgress = false;
        return true;
    });
    Progress::Main().SetText(text);
    g_pickProgress = true;
    return abandoned;
}

void HidePickProgress() {
    g_pickProgress = false;
    Progress::Main().Hide();
}

/// Has the user draw a polyline in the view, and hands it on unless he cancels.
void PickBorder(std::function<void(const PolyLine&)> use) {
    // The lines of the previous measurement go before the new line is drawn.
    ClearMeasureLines();
    std::shared_ptr<bool> abandoned = ShowPickProgress(Tr("Please draw the border polyline..."));
    theView->StartPick(1, [use = std::move(use), abandoned](const PolyLine& line, bool cancelled) {
        // Hidden first, and after a cancel too, because `use` may open the progress window again
        // for its own calculation.
        HidePickProgress();
        if (!cancelled && !*abandoned)
            use(line);
    });
    theView->Update();
}

void ShowBorder(const PolyLine& border) {
    // Works on a copy, so that the side from the last point back to the first is drawn without
    // changing the caller's border.
    PolyLine closed = border;
    closed.Close();
    AddMeasureLines(closed.GetLines(), MeasureColour::kGreen, false);
}

/// Has the user draw a line and shows the section of the model's ground along it in `dialog`.
void PickSection(QPointer<CrossSectionDialog> dialog, GroupIdSet groups, std::set<int> types) {
    PickBorder([dialog, groups = std::move(groups), types = std::move(types)](const PolyLine& line) {
        // The user may have closed the dialog during the pick; the pointer is then null and the
        // line is dropped.
        if (!dialog)
            return;
        Surface surface;
        {
            // The surface takes the ground mesh of the chosen groups first, then the selected
            // objects' geometry. The block ends the wait cursor before the section is shown.
            Busy busy;
            MakeSurfaceFromMesh(*theView->map, surface, groups);
            AddSelectionGeometryToSurface(*theView->map, groups, types, surface);
        }
        CrossSection section = CutSection(surface, line);
        // Must come before `SetSection`, which is given the section by move.
        AddMeasureLines(section.lines, MeasureColour::kRed, true);
        dialog->SetSection(std::move(section));
        dialog->show();
        dialog->raise();
        theView->Update();
    });
}

// `CloseClashList` looks for the pane by the object name "pane_Clash_Control_Results"; a change of
// this text must be followed there.
constexpr const char* kClashPane = "Clash Control Results";

/// The one clash list while it is open.
QPointer<ClashListWindow> g_clashList;

void FlyToClash(int index) {
    ClashList& list = Clashes();
    // The negative test comes first, so that the cast is sound. With three clashes, 0 to 2 pass;
    // an index from a list since cleared is ignored.
    if (index < 0 || size_t(index) >= list.clashes.size() || !View::IsReady())
        return;
    list.selected = index;
    Point3d eye, direction;
    list.clashes[size_t(index)]->GetViewpoint(eye, direction);
    theView->FlyTo(theView->position, theView->direction, eye, direction, 1.4);
}

/// Closes the clash list, which deletes the clashes, and hides its pane.
void CloseClashList() {
    if (g_clashList) {
        g_clashList->close();
        // Deferred, since the call may come from an event that the window or its pane is still
        // handling.
        g_clashList->deleteLater();
    }
    if (CMainFrame* frame = CMainFrame::Find())
        if (auto* pane = frame->findChild<QDockWidget*>("pane_Clash_Control_Results"))
            pane->hide();
}

/// Closes the clash list when the user closes its pane.
class PaneCloseWatch final : public QObject {
public:
    // The list owns the watch, so the watch goes with it and a pane that stays behind keeps no
    // filter from an old list.
    explicit PaneCloseWatch(ClashListWindow& list) : QObject(&list), m_list(&list) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && m_list) {
            // Removed before the list is closed, so that this watch acts on one close only.
            watched->removeEventFilter(this);
            m_list->close();
            m_list->deleteLater();
        }
        // The event is not swallowed: the pane still closes in its usual way.
        return false;
    }

private:
    QPointer<ClashListWindow> m_list;
};

void ShowClashList() {
    CloseClashList();
    // Runs when the list closes, whichever way that comes about. It empties the clashes and
    // redraws the view without them.
    const auto closed = [] {
        ClearClashes();
        if (View::IsReady())
            theView->Update();
    };
    CMainFrame* frame = CMainFrame::Find();
    g_clashList = new ClashListWindow(ClashRows(*theView->map, Clashes()), FlyToClash, closed, frame);
    if (!frame) {
        g_clashList->setWindowFlag(Qt::Window);
        g_clashList->show();
        return;
    }
    QDockWidget& pane = frame->EmbedWindow(*g_clashList, kClashPane, false);
    // Closing the pane (not hiding it with the other panes) closes the list with it.
    pane.installEventFilter(new PaneCloseWatch(*g_clashList));
}

} // namespace

bool IsWaitingForPick() {
    // The progress window is also shown during calculations, so its being visible is not enough;
    // the flag narrows it to a pick.
    return g_pickProgress && Progress::Main().IsShown();
}

void ShowCrossSectionCommand() {
    MeasuringPanel::CloseIfOpen();
    if (!View::IsReady())
        return;
    ModelSelectionDialog selection(*theView->map, true, true, false, QApplication::activeWindow());
    if (selection.exec() != QDialog::Accepted)
        return;
    // These outlive the command because the dialog does. Its "new" function reads them when
    // called, so it uses the selection of the latest run of the command.
    static QPointer<CrossSectionDialog> dialog;
    static GroupIdSet groups;
    static std::set<int> types;
    groups = selection.GroupMatches();
    types = selection.TypeMatches();
    if (!dialog) {
        dialog = new CrossSectionDialog(QApplication::activeWindow());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the dialog deletes it, and this then takes its section lines out of the view.
        QObject::connect(dialog, &QObject::destroyed, [] {
            ClearMeasureLines();
            if (View::IsReady())
                theView->Update();
        });
        dialog->OnNew([] { PickSection(dialog, groups, types); });
    }
    // Empties a dialog left from an earlier run, so that the old section is not taken for the new
    // one while the user draws.
    dialog->SetSection({});
    dialog->show();
    PickSection(dialog, groups, types);
}

void RunTinVolumeCommand() {
    MeasuringPanel::CloseIfOpen();
    if (!View::IsReady())
        return;
    ClearMeasureLines();
    TinVolumeDialog dialog(*theView->map, g_reportTemplate, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A copy, since the dialog is gone by the time the border has been drawn.
    const TinVolumeRequest request = dialog.Request();
    if (!dialog.WantsBorder()) {
        // An empty polyline stands for no border.
        CalculateVolume(request, PolyLine());
        return;
    }
    Shell().RefreshMenuState();
    PickBorder([request](const PolyLine& border) {
        CalculateVolume(request, border);
        ShowBorder(border);
    });
}

void RunAreaOfSelectionCommand() {
    MeasuringPanel::CloseIfOpen();
    if (!View::IsReady() || !theView->navigator)
        return;
    ClearMeasureLines();
    std::shared_ptr<bool> abandoned = ShowPickProgress(Tr("Please point the area..."));
    theView->navigator->EnterToolMode([abandoned](SCObject* object, const Point3d& point, int flags) {
        if (flags & ToolFlag::Ended) {
            HidePickProgress();
            return;
        }
        // Cancel only sets the flag; clicks that still arrive while the tool mode lasts are
        // dropped here.
        if (*abandoned || !View::IsReady())
            return;
        // The pick finds the point on the ground; the triangle there is asked for from just above it.
        if (!object && point != Point3d())
            static_cast<void>(
                theView->FindNearestIntersection({point.x, point.y, point.z + 0.5}, nullptr, nullptr, &object));
        // A click that finds nothing leaves the mode on, and the user can click again.
        if (!object)
            return;
        // The waiting is over, though the progress window stays for the calculation;
        // `IsWaitingForPick` must be false from here on.
        g_pickProgress = false;
        std::string report;
        {
            Busy busy;
            report = AreaOfSelectionReport(*theView->map, *object);
        }
        MeasureResultWindow::ShowResult(CMainFrame::Find(), report);
        // One area for each command: the mode ends after the first object measured, and its
        // `Ended` call hides the progress window.
        theView->navigator->EndToolMode();
        theView->Update();
    });
    theView->Update();
}

void RunQuantityCommand() {
    MeasuringPanel::CloseIfOpen();
    if (!View::IsReady())
        return;
    ClearMeasureLines();
    ModelSelectionDialog dialog(*theView->map, true, true, true, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Groups and types are copied into the function, because with a border it runs only after the
    // dialog has been destroyed.
    const auto count = [groups = dialog.GroupMatches(), types = dialog.TypeMatches()](const PolyLine& border) {
        QuantityReport report;
        {
            Busy busy;
            report = CalculateQuantities(*theView->map, border, groups, types);
        }
        MeasureResultWindow::ShowResult(CMainFrame::Find(), report.display, report.table);
        if (!border.IsEmpty())
            ShowBorder(border);
        theView->Update();
    };
    if (dialog.SelectBorder())
        PickBorder(count);
    else
        count(PolyLine());
}

void RunClashCommand() {
    RunClashDetectionDialog(true);
}

void RunClashDetectionDialog(bool showDialog) {
    MeasuringPanel::CloseIfOpen();
    if (!View::IsReady())
        return;
    ClashRequest request;
    if (!AskClashRequest(*theView->map, showDialog, request))
        return;

    // Must come before the detection: closing the list clears the clashes, and would otherwise
    // throw away the new results.
    CloseClashList();
    const auto started = std::chrono::steady_clock::now();
    // Processor time adds up over all threads, so it can exceed the elapsed time: four busy
    // threads over 2 seconds may give nearly 8.
    const std::clock_t startedCpu = std::clock();
    {
        Busy busy;
        // Must follow `Busy`, whose constructor sets the ordinary Cancel; this replaces it with
        // "Stop", after which the code below still shows what the list holds.
        Progress::Main().EnableCancel(
            [] {
                StopClashDetection();
                return false;
            },
            true, Tr("Stop"));
        Progress::Main().SetText(Tr("Calculating clashes..."));
        // Both keys must be down: Shift or Ctrl alone leaves the masked value unequal to the pair,
        // and no log is written.
        const bool writeLog = (QGuiApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) ==
                              (Qt::ShiftModifier | Qt::ControlModifier);
        RunClashDetection(*theView->map, request.first, request.second, request.clearance, writeLog);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double cpuSeconds = double(std::clock() - startedCpu) / CLOCKS_PER_SEC;
    char caption[128];
    // A translation must keep both number formats, elapsed time first. A longer text is cut to 127
    // characters.
    std::snprintf(caption, sizeof caption, Tr("Time used: %2.2f (%2.2f CPU)"), seconds, cpuSeconds);
    if (auto* overlay = theView->FindFeature<MeasureOverlay>())
        overlay->SetClashCaption(caption);
    if (request.onlySelectedGroups) {
        ShowOnlySelectedGroups(*theView->map, request);
        // The groups were switched outside the pane, so an existing pane has to be told.
        RefreshGroupsPane();
    }
    theView->Update();
    if (Clashes().clashes.empty()) {
        TitledMessageBox(Tr("No collisions detected"), Tr("Result"), BoxStyle::Ok);
        return;
    }
    ShowClashList();
    // The list is not empty here, so index 0 exists and the view starts at the first clash.
    FlyToClash(0);
}

} // namespace ZanLib
