#include "App/ViewerTools.h"

#include "App/CMainFrame.h"
#include "App/CZanSCDlg.h"
#include "App/DialogCommands.h"
#include "App/Shell.h"
#include "Config/Settings.h"
#include "GUI/Kit/ImageSize.h"
#include "GUI/Kit/ProgressWindow.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/WindowPlacement.h"
#include "GUI/Settings/ValueEditors.h"
#include "GUI/Tools/CompressionDialog.h"
#include "GUI/Tools/PlayPathDialog.h"
#include "GUI/Tools/ViewOutput.h"
#include "GUI/Tools/ViewpointEditDialog.h"
#include "GUI/Tools/ViewpointPalette.h"
#include "GUI/Tools/ViewpointPaletteDLG.h"
#include "General/DebugLog.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Sc/Animation/Animation.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Paths/ViewpointList.h"
#include "ZanSC/Output/PathCapture.h"
#include "ZanSC/Output/Printing.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Navigation/Keys.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/Overlays/MarkerOverlay.h"
#include "ZanSC/View/View.h"

#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <limits>
#include <memory>

namespace ZanLib {

/// Owned by the view, whose camera it records and moves, and over which it puts its texts.
class ViewerTools final : public ViewFeature, public PlayerHost {
public:
    static constexpr const char* kPaletteTitle = "Viewpoints";
    static constexpr int kStepMilliseconds = 2;
    static constexpr int kPausedStepMilliseconds = 300;

    explicit ViewerTools(View& view) : ViewFeature(view) {
        CompressionDialog::Install();
        ViewpointPaletteDLG::Install(&m_player, this);
        m_player.openCapture = [this](const CaptureSettings& settings, double fps) {
            return OpenFrameCapture(m_view, settings, fps);
        };
        ViewpointEditDialog::PickPoint() = [this] { return PickMarkerPoint(); };
        KeepPlayerWindowOverFrame();
        PlacePlayerWindowUnderControlWindow();
        QObject::connect(&m_movementTimer, &QTimer::timeout, [this] { StepPath(); });
        InstallMarkerCommands();
        OpenModel();
    }

    ~ViewerTools() override {
        ClosePalette();
        m_player.Reset();
        ViewpointPaletteDLG::Install(nullptr, nullptr);
        ViewpointEditDialog::PickPoint() = nullptr;
        if (MarkerOverlay* markers = m_view.FindFeature<MarkerOverlay>()) {
            markers->openMenu = nullptr;
            markers->edit = nullptr;
        }
    }

    // The view's calls.

    void OnModelClosing() override {
        // A pick that waits for a click in this model is cancelled.
        if (m_pickingMarker && m_view.navigator)
            m_view.navigator->EndToolMode();
        m_movementTimer.stop();
        m_player.Reset();
        ClosePalette();
        m_openedModel.reset();
    }

    /// Only a model that was opened anew has other viewpoints and animations; edits keep them.
    void OnModelChanged() override {
        if (m_openedModel != RunMode::Current().modelPath)
            OpenModel();
    }

    /// A flight is no part of a recording, which goes on once the camera has arrived.
    void Draw(FrameSlot slot) override {
        if (slot == FrameSlot::Swapped && m_player.GetState() == PathStatus::State::Recording &&
            !m_view.navigator->IsFlying())
            m_player.RecordPoint({m_view.position, m_view.direction});
    }

    [[nodiscard]] std::uint32_t Activities() const override {
        std::uint32_t activities = 0;
        switch (m_player.GetState()) {
        case PathStatus::State::Playing: activities |= Activity::PathPlaying; break;
        case PathStatus::State::Paused: activities |= Activity::PathPaused; break;
        case PathStatus::State::Recording: activities |= Activity::PathRecording; break;
        case PathStatus::State::Idle: break;
        }
        if (m_player.IsCapturing())
            activities |= Activity::Capturing;
        return activities;
    }

    void AppendText(StatusText kind, std::string& text) const override {
        if (kind == StatusText::Player)
            text += m_player.GetStatusText().View();
        if (std::string caption; kind == StatusText::Caption && m_list.GetStatusText(caption))
            text += caption;
    }

    // What the player and the viewpoints need of the view.

    void SetCamera(const CameraPose& pose) override {
        m_view.position = pose.location;
        m_view.direction = pose.direction;
        m_view.DirectionToAngles();
        m_view.Notify(&ViewFeature::OnCameraChanged);
        m_view.PostRedisplay();
    }

    [[nodiscard]] std::optional<double> SurfaceHeight(const Point3d& point) override {
        const double height = m_view.FindNearestIntersection(point);
        if (height >= std::numeric_limits<double>::max())
            return std::nullopt;
        return height;
    }

    [[nodiscard]] bool HasView() const override { return true; }
    [[nodiscard]] CameraPose GetCamera() const override { return {m_view.position, m_view.direction}; }
    [[nodiscard]] std::pair<int, int> WindowSize() const override { return {m_view.width, m_view.height}; }
    [[nodiscard]] SCFile* Model() override { return m_view.map; }
    void OnGroupStatesChanged() override { m_view.Update(UpdateFlag::TexBoards); }
    void PushViewpointHistory() override { m_view.PushViewpointHistory(); }
    [[nodiscard]] String GetClipPlanes() const override {
        return m_view.clipPlanes ? String(m_view.clipPlanes->ToText()) : String();
    }
    void SetClipPlanes(std::string_view text) override {
        if (!m_view.clipPlanes)
            return;
        m_view.clipPlanes->LoadFromText(text);
        m_view.PostRedisplay();
    }

    /// The view flies, as it does through its history, and input ends the flight.
    void FlyTo(const CameraPose& target, double seconds) override {
        m_view.FlyTo(m_view.position, m_view.direction, target.location, target.direction, seconds);
    }

    void Redraw() override { m_view.PostRedisplay(); }

    /// The view's estimate of a frame's time, as a flight uses it.
    [[nodiscard]] double FrameSeconds() const override { return m_view.frameSeconds; }
    void StartMovementTimer() override { m_movementTimer.start(kStepMilliseconds); }

    /// The status line shows while a path plays and is put back as it was when the path ends.
    void OnPlayingStarted() override { m_statusTextBeforePlaying = m_view.showStatusText; }

    void OnPlayingStopped() override {
        m_view.showStatusText = m_statusTextBeforePlaying;
        const Point3d& eye = m_view.position;
        DebugLogWriteLine("The movement path stopped at (%.3f, %.3f, %.3f).", eye.x, eye.y, eye.z);
        m_movementTimer.stop();
        m_view.Update(UpdateFlag::KeepCamera | UpdateFlag::TexBoards);
        Shell().RefreshMenuState();
    }

    void OnRecordingStopped() override {
        m_view.Update();
        Shell().RefreshMenuState();
    }

    // The commands.

    void TogglePalette() {
        if (m_player.GetState() == PathStatus::State::Recording)
            return;
        if (IsPaletteShown())
            ClosePalette();
        else
            MakePalette(/*hidden*/ false);
        Shell().RefreshMenuState();
    }

    /// The user clicks into the view while recording, which must not bury the player's window with its Stop button
    /// under the main window. The frame does not own the window, which is a member.
    void KeepPlayerWindowOverFrame() {
        CMainFrame* frame = CMainFrame::Find();
        if (!frame || !frame->windowHandle())
            return;
        m_playerWindow.winId();
        if (QWindow* window = m_playerWindow.windowHandle())
            window->setTransientParent(frame->windowHandle());
    }

    /// The window with the Stop button lies just below the control window, at its left edge, and hides while the
    /// control window is hidden: a run with its controls hidden shows the bare view. Escape still stops.
    void PlacePlayerWindowUnderControlWindow() {
        constexpr int kGap = 5;
        m_playerWindow.SetPlacement([](QWidget& window) {
            CMainFrame* frame = CMainFrame::Find();
            if (!frame) {
                CentreWindow(window, nullptr);
                return true;
            }
            const QWidget& control = frame->ControlWindow();
            if (RunMode::Current().batch || frame->IsControlBarHidden() || !control.isVisible())
                return false;
            window.move(control.mapToGlobal(QPoint(0, control.height() + kGap)));
            ClipRectToMonitor(window, false);
            return true;
        });
        if (CMainFrame* frame = CMainFrame::Find())
            QObject::connect(&frame->ControlWindow(), &QDockWidget::visibilityChanged, &m_playerWindow,
                             [this](bool visible) {
                                 if (!visible)
                                     m_playerWindow.hide();
                                 else if (m_player.GetProgress().IsShown())
                                     m_playerWindow.Open();
                             });
    }

    /// Deletes the palette with its pane, so that showing the other panes again shows no empty one. The pane goes at
    /// once: one left for later would be found again by the next palette, and take it with it when it went.
    void ClosePalette() {
        if (!m_palette)
            return;
        if (auto* pane = qobject_cast<QDockWidget*>(m_palette->parentWidget()))
            delete pane;
        else
            delete m_palette.data();
    }

    /// Embedded, or with a model from a bundle, the viewpoints are only read.
    [[nodiscard]] bool IsReadOnly() const { return RunMode::Current().embedded || m_view.map->fromBundle; }

    [[nodiscard]] bool CanSavePath() const {
        return !IsReadOnly() && m_player.GetState() != PathStatus::State::Recording;
    }

    /// The palette's "Save Path", also while the palette is closed: the name first, then the recording, which the
    /// palette shows as a new entry when it ends.
    void SavePathFromPalette() {
        if (!CanSavePath())
            return;
        const bool made = !m_palette;
        if (made)
            MakePalette(/*hidden*/ true);
        m_palette->OnSavePath();
        // A palette made only for the question goes again when it was cancelled.
        if (made && m_player.GetState() != PathStatus::State::Recording)
            ClosePalette();
        Shell().RefreshMenuState();
    }

    [[nodiscard]] bool IsPaletteShown() const { return m_palette && m_palette->isVisible(); }
    [[nodiscard]] bool HasViewpoints() { return m_list.CountViewpoints() > 0; }
    [[nodiscard]] bool IsPickingMarker() const { return m_pickingMarker; }

    void StepViewpoint(bool forward) {
        if (forward ? m_list.NextViewpoint() : m_list.PreviousViewpoint(); m_palette)
            m_palette->Fill();
    }

    void Record() {
        if (m_player.IsPlayingOrPaused())
            m_player.StopPlaying();
        m_player.Record(/*clear*/ true);
        ShowRecording();
    }

    void StopRecording() {
        if (m_player.GetState() == PathStatus::State::Recording)
            m_player.StopRecording();
    }

    void SavePath() { m_player.SavePathDialog(m_view.map->header.origin); }

    void Play() {
        const Point3d& origin = m_view.map->header.origin;
        while (true) {
            if (!m_player.OpenPathDialog(origin))
                return;
            if (m_player.path.Amount() >= 2)
                break;
            TitledMessageBox(Tr("This movement path file only has single point.\nPlease select one with several "
                                "points.\nYou can use Viewpoints -> Save path to record a path."),
                             Tr("Kestrubal Scapelor"), BoxStyle::IconError);
        }
        PlayPathDialog dialog(QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return;
        m_player.options = OptionsForChoices(dialog.Choices());
        m_player.Play(/*quiet*/ false);
        if (!m_player.IsPlayingOrPaused())
            return;
        m_view.showStatusText = true;
        StartMovementTimer();
        Shell().RefreshMenuState();
    }

    void Pause() { m_player.OnPauseButton(); }

    void StopPlaying() {
        if (m_player.IsPlayingOrPaused())
            m_player.StopPlaying();
    }

    [[nodiscard]] const PathStatus& Player() const { return m_player; }

    void LoadAnimations(bool force) {
        std::unique_ptr<Animation> held = m_view.animation.Release();
        Animation::ReloadIfChanged(held, *m_view.map, force);
        m_view.animation.Adopt(std::move(held));
        m_view.ArmTimer(0);
        Shell().RefreshMenuState();
    }

    [[nodiscard]] Animation* GetAnimation() const { return m_view.animation.Get(); }
    /// For the remote requests, which may start the first animated object.
    Animation* GetOrMakeAnimation() {
        if (!m_view.animation) {
            m_view.animation.Create(*m_view.map);
            Shell().RefreshMenuState();
        }
        Wake();
        return m_view.animation.Get();
    }
    [[nodiscard]] PathStatus& GetPlayer() { return m_player; }
    [[nodiscard]] ViewpointList& GetViewpoints() { return m_list; }
    /// Null while the palette is closed.
    [[nodiscard]] ViewpointPalette* Palette() const { return m_palette.data(); }
    /// Lets the view's timer step the animation again.
    void Wake() { m_view.ArmTimer(0); }

private:
    /// The next left click in the view places the marker; the end of the tool mode (Escape, another navigation mode)
    /// cancels, and so does a click that hits nothing. Gives model coordinates. The view runs meanwhile.
    std::optional<Point3d> PickMarkerPoint() {
        if (!m_view.navigator)
            return std::nullopt;
        m_pickingMarker = true;
        Shell().RefreshMenuState();
        SetObjectInfoPicking(ObjectInfoPicking::Pick::Marker, true);
        const std::optional<Point3d> picked = ViewpointEditDialog::WaitForPick(
            [this](const ViewpointEditDialog::PickDone& done) { m_view.navigator->PickOnePoint(done); });
        SetObjectInfoPicking(ObjectInfoPicking::Pick::Marker, false);
        m_pickingMarker = false;
        m_view.PostRedisplay();
        Shell().RefreshMenuState();
        return picked;
    }

    /// A new palette in the main window's pane, or in a window of its own without one.
    void MakePalette(bool hidden) {
        ClosePalette();
        m_palette = new ViewpointPalette(m_list, IsReadOnly());
        QObject::connect(m_palette, &ViewpointPalette::recordingStarted, [this] { ShowRecording(); });
        // The toolbar's check follows at once, not at the next refresh.
        QObject::connect(m_palette, &ViewpointPalette::shownChanged, [] { Shell().RefreshMenuState(); });
        if (CMainFrame* frame = CMainFrame::Find()) {
            frame->EmbedWindow(*m_palette, kPaletteTitle, hidden);
        } else {
            m_palette->setWindowFlag(Qt::Tool);
            m_palette->setVisible(!hidden);
        }
    }

    /// The status text over the view tells that a recording runs, however it was started.
    void ShowRecording() {
        m_view.showStatusText = true;
        m_view.Update();
        Shell().RefreshMenuState();
    }

    void OpenModel() {
        m_openedModel = RunMode::Current().modelPath;
        ClosePalette();
        std::string folder = GetModelFolder();
        // The viewpoints of a bundle lie in a folder of their own.
        if (m_view.map->fromBundle && !m_view.map->ExtractViewpointPalette(folder))
            folder.clear();
        m_list.Open(folder, m_view.map->header.origin);
        if (MarkerOverlay* markers = m_view.FindFeature<MarkerOverlay>())
            markers->folder = std::string(m_list.Folder().View());
        LoadAnimations(/*force*/ false);
    }

    /// The clicks on a marker in the view reach the palette's commands, and do nothing while it is closed. They come
    /// from the queue of window input, outside any drawing, so a menu may open at once.
    void InstallMarkerCommands() {
        MarkerOverlay* markers = m_view.FindFeature<MarkerOverlay>();
        if (!markers)
            return;
        markers->openMenu = [this](const String& name, int, int) {
            if (const ViewpointMarker* marker = FindMarker(name.View()); marker && m_palette)
                m_palette->ShowMarkerMenu(*marker, QCursor::pos());
        };
        markers->edit = [this](const String& name, int, int) {
            if (!m_palette || !m_list.SelectViewpoint(name.View(), /*selectOnly*/ true))
                return;
            if (ViewpointMarker* marker = FindMarker(name.View()))
                marker->infoShown = false;
            m_view.PostRedisplay();
            m_palette->Fill();
            m_palette->EditCurrent();
        };
    }

    void StepPath() {
        if (!m_player.IsPlayingOrPaused()) {
            m_movementTimer.stop();
            return;
        }
        const bool paused = m_player.GetState() == PathStatus::State::Paused;
        m_movementTimer.setInterval(paused ? kPausedStepMilliseconds : kStepMilliseconds);
        if (!m_player.PlayStep(m_view.position.z))
            m_movementTimer.stop();
    }

    PathStatus m_player{*this};
    ProgressWindow m_playerWindow{m_player.GetProgress()}; ///< Not modal: frames and keys go on.
    mutable ViewpointList m_list{m_player, *this};         ///< Its status text follows the camera.
    std::optional<std::string> m_openedModel;              ///< The path of the model whose viewpoints are listed.
    bool m_pickingMarker = false;                          ///< The edit dialog waits for a click in the view.
    bool m_statusTextBeforePlaying = false;                ///< The status line switch when the path began.
    QTimer m_movementTimer;
    /// In the main frame's pane, which may go before the tools do. Before the list that it shows is gone.
    QPointer<ViewpointPalette> m_palette;
};

void StartViewerTools() {
    if (!View::IsReady() || RunMode::Current().batch || theView->FindFeature<ViewerTools>())
        return;
    theView->AddFeature<ViewerTools>();
}

ViewerTools* Tools() {
    return View::IsReady() ? theView->FindFeature<ViewerTools>() : nullptr;
}

namespace {

QWidget* Parent() {
    return QApplication::activeWindow();
}

/// The size that the image-size dialog offers next: the one chosen last, at first the window's.
ImageSize::Values& ChosenImageSize() {
    static ImageSize::Values values = {.width = 0};
    return values;
}

} // namespace

void ToggleViewpointPalette() {
    if (ViewerTools* tools = Tools())
        tools->TogglePalette();
}

void ResetViewpointColumnWidths() {
    if (ViewerTools* tools = Tools(); tools && tools->Palette())
        tools->Palette()->ResetColumnWidths();
}

bool IsViewpointPaletteShown() {
    const ViewerTools* tools = Tools();
    return tools && tools->IsPaletteShown();
}

bool HasViewpoints() {
    ViewerTools* tools = Tools();
    return tools && tools->Player().GetState() != PathStatus::State::Recording && tools->HasViewpoints();
}

bool IsPickingMarker() {
    const ViewerTools* tools = Tools();
    return tools && tools->IsPickingMarker();
}

void NextViewpoint() {
    if (ViewerTools* tools = Tools())
        tools->StepViewpoint(/*forward*/ true);
}

void PreviousViewpoint() {
    if (ViewerTools* tools = Tools())
        tools->StepViewpoint(/*forward*/ false);
}

void SavePathFromPalette() {
    if (ViewerTools* tools = Tools())
        tools->SavePathFromPalette();
}

bool CanSavePathFromPalette() {
    const ViewerTools* tools = Tools();
    return tools && tools->CanSavePath();
}

void RecordMovementPath() {
    if (ViewerTools* tools = Tools())
        tools->Record();
}

void StopRecordingPath() {
    if (ViewerTools* tools = Tools())
        tools->StopRecording();
}

bool IsRecordingPath() {
    const ViewerTools* tools = Tools();
    return tools && tools->Player().GetState() == PathStatus::State::Recording;
}

bool HasRecordedPath() {
    const ViewerTools* tools = Tools();
    return tools && !tools->Player().IsEmpty() && !IsRecordingPath();
}

void SaveMovementPath() {
    if (ViewerTools* tools = Tools())
        tools->SavePath();
}

void PlayMovementPath() {
    if (ViewerTools* tools = Tools())
        tools->Play();
}

void PauseMovementPath() {
    if (ViewerTools* tools = Tools())
        tools->Pause();
}

void StopMovementPath() {
    if (ViewerTools* tools = Tools())
        tools->StopPlaying();
}

bool IsPlayingPath() {
    const ViewerTools* tools = Tools();
    return tools && tools->Player().IsPlayingOrPaused();
}

bool IsPathPaused() {
    const ViewerTools* tools = Tools();
    return tools && tools->Player().GetState() == PathStatus::State::Paused;
}

bool HandlePathKey(int key) {
    if (key == KeyChar::Space && IsPlayingPath()) {
        PauseMovementPath();
        return true;
    }
    if (key == KeyChar::Escape && IsRecordingPath()) {
        StopRecordingPath();
        return true;
    }
    if (key == KeyChar::Escape && IsPlayingPath()) {
        StopMovementPath();
        return true;
    }
    return false;
}

void LoadAnimationFilesCommand() {
    ViewerTools* tools = Tools();
    if (!tools)
        return;
    const std::optional<String> files =
        ChooseFileList(FileListKind::Animation, String(Settings().GetText("control.animation_files")), Parent());
    if (!files)
        return;
    Settings().SetValue("control.animation_files", files->View());
    tools->LoadAnimations(/*force*/ true);
}

void RestartAnimations() {
    if (ViewerTools* tools = Tools(); tools && tools->GetAnimation()) {
        tools->GetAnimation()->Restart();
        tools->Wake();
    }
}

void PauseAnimations() {
    if (ViewerTools* tools = Tools(); tools && tools->GetAnimation()) {
        tools->GetAnimation()->TogglePause(GetTimer());
        tools->Wake();
        Shell().RefreshMenuState();
    }
}

void StopAnimations() {
    if (ViewerTools* tools = Tools(); tools && tools->GetAnimation())
        tools->GetAnimation()->StopAll();
}

bool HasAnimation() {
    const ViewerTools* tools = Tools();
    return tools && tools->GetAnimation();
}

bool AreAnimationsPaused() {
    return HasAnimation() && Tools()->GetAnimation()->IsPaused();
}

ViewpointList* RemoteViewpoints() {
    ViewerTools* tools = Tools();
    return tools ? &tools->GetViewpoints() : nullptr;
}

bool PlayLoadedPath(bool quiet) {
    ViewerTools* tools = Tools();
    if (!tools)
        return false;
    PathStatus& player = tools->GetPlayer();
    player.Play(quiet);
    if (!player.IsPlayingOrPaused())
        return false;
    tools->StartMovementTimer();
    Shell().RefreshMenuState();
    return true;
}

PathStatus* RemotePlayer() {
    ViewerTools* tools = Tools();
    return tools ? &tools->GetPlayer() : nullptr;
}

Animation* RemoteAnimation(bool create) {
    ViewerTools* tools = Tools();
    if (!tools)
        return nullptr;
    return create ? tools->GetOrMakeAnimation() : tools->GetAnimation();
}

void PrintViewCommand() {
    if (View::IsReady() && Tools())
        PrintView(Parent(), *theView);
}

void SaveImageCommand() {
    if (!View::IsReady() || !Tools())
        return;
    ImageSize::Values& chosen = ChosenImageSize();
    if (chosen.width <= 0) {
        chosen.width = theView->width;
        chosen.height = theView->height;
    }
    ImageSize dialog(Parent(), ImageSize::Use::ImageOutput, chosen);
    if (dialog.exec() != QDialog::Accepted)
        return;
    chosen = dialog.GetValues();
    Printing(*theView).SaveImage(nullptr, static_cast<int>(chosen.width), static_cast<int>(chosen.height),
                                 chosen.quality, /*runLengthEncoding*/ false, chosen.softwareRendering,
                                 /*tryFramebuffer*/ true);
}

void SaveBitmapCommand() {
    if (View::IsReady() && Tools())
        Printing(*theView).SaveBitmap(nullptr, theView->width, theView->height, /*software*/ false);
}

void SaveMetafileCommand() {
    if (View::IsReady() && Tools())
        Printing(*theView).SaveMetafile(nullptr, theView->width, theView->height, /*software*/ false);
}

void CopyViewCommand() {
    if (View::IsReady() && Tools())
        CopyViewToClipboard(*theView, theView->width, theView->height, /*software*/ false);
}

} // namespace ZanLib
