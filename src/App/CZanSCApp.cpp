#include "App/CZanSCApp.h"

#include "App/BenchmarkRun.h"
#include "App/CMainFrame.h"
#include "App/CZanSCDlg.h"
#include "App/DialogCommands.h"
#include "App/Display.h"
#include "App/MeasureCommands.h"
#include "App/ModelFiles.h"
#include "App/QtEventLoop.h"
#include "App/SettingsEditors.h"
#include "App/ViewPane.h"
#include "App/ViewerTools.h"
#include "Config/Settings.h"
#include "GUI/Kit/DialogPrompts.h"
#include "GUI/Kit/LogWindow.h"
#include "GUI/Kit/ProgressWindow.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/Resources.h"
#include "GUI/Kit/SplashWindow.h"
#include "GUI/Kit/TextWindow.h"
#include "GUI/Kit/WindowPlacement.h"
#include "GUI/Settings/ChangeValueDLG.h"
#include "GUI/Settings/SettingsSchema.h"
#include "GUI/Tools/SunPlacement.h"
#include "GUI/Tools/ViewOutput.h"
#include "General/DebugLog.h"
#include "General/EntryPoint.h"
#include "General/HeldNotices.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Reports/CrashReporter.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Platform/Deployment.h"
#include "Platform/TerminationSignal.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"
#include "Sc/Plugins/PluginManager.h"
#include "Zan/CodePage.h"
#include "Zan/FormatText.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/Writers.h"
#include "ZanSC/Remote/RemoteDispatcher.h"
#include "ZanSC/Remote/RemoteServer.h"
#include "ZanSC/Remote/RemoteViewWatch.h"
#include "ZanSC/Upload/HarlLiveClient.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Navigation/LastSession.h"
#include "ZanSC/View/Scenarios/ScenarioActions.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewImportHost.h"
#include "ZanSC/View/ViewSettings.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>
#include <QToolTip>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace ZanLib {

namespace {

/// The model file that the user named, for the exports, the model information and the search for its textures.
void NameModelFile(std::string_view path) {
    SetOriginalModelFileName(path);
    SCSourceFileList::Default().modelName = String(GetOriginalModelFileName());
}

constexpr std::string_view kDefaultViewpoint = "0,0,200";
constexpr std::string_view kDefaultLookAt = "0,0,0";
constexpr Point3d kFirstLook = {0, 1, -0.5};
/// How deep the control window's widgets lie below the frame, each with a layout of its own.
constexpr int kLayoutLevels = 5;

/// What a batch run says of its outcome goes to standard error and to the log, whatever the log's mode.
void SayToCaller(const std::string& line) {
    if (!(g_DebugLog.mode & LogMode::StandardError))
        std::fputs(line.c_str(), stderr);
    g_DebugLog.Write(g_DebugLog.mode, line);
}

void StartWatchdog() {
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(CZanSCApp::kExitWatchdogMilliseconds));
        std::fputs("sc-viewer: the exit took too long.\n", stderr);
        _exit(1);
    }).detach();
}

/// Whether the program would take `text` on its command line for a switch or a setting, not for a model.
bool IsSwitchOrSetting(std::string_view text) {
    if (CommandLine::Parse({std::string(text)}).models.empty())
        return true;
    ZanSCConfiguration probe{ZanSCConfiguration::DefaultsOnly()};
    Array<String> rest;
    probe.GrokCommandLine(Array<String>{String(text)}, &rest, nullptr, /*again*/ true);
    return rest.Amount() == 0;
}

QMenu* BuildPopup(const std::vector<PopupItem>& items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const PopupItem& item : items) {
        if (item.text.empty()) {
            menu->addSeparator();
            continue;
        }
        if (!item.submenu.empty()) {
            QMenu* submenu = BuildPopup(item.submenu, menu);
            submenu->setTitle(ToQt(item.text));
            menu->addMenu(submenu);
            continue;
        }
        QAction* action = menu->addAction(ToQt(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        action->setCheckable(item.check != PopupItem::Check::None);
        action->setChecked(item.check == PopupItem::Check::On);
    }
    return menu;
}

/// What the support text tells of the graphics driver, once the window has been made.
const GraphicsInfo* g_reportedGraphics = nullptr;

std::string InstalledSupportText() {
    return g_reportedGraphics ? SupportText(*g_reportedGraphics) : SupportText({});
}

} // namespace

std::string SupportText(const GraphicsInfo& graphics) {
    std::string text = GetApplicationTitle() + " " SC_VIEWER_VERSION "\r\n";
    if (!graphics.version.empty()) {
        text += "OpenGL version: " + graphics.version + "\r\n";
        text += "OpenGL renderer: " + graphics.renderer + "\r\n";
        text += "OpenGL extensions: " + graphics.extensions + "\r\n";
    }
    // The extensions can run long; the files must not be cut off behind them.
    std::string files = "Current model file:\"" + RunMode::Current().modelPath + "\"\r\n";
    files += "Current INI:\"" + RunMode::Current().settingsPath + "\"\r\n";
    if (text.size() + files.size() > kMostSupportTextCharacters)
        text.resize(kMostSupportTextCharacters > files.size() ? kMostSupportTextCharacters - files.size() : 0);
    text += files;
    if (text.size() > kMostSupportTextCharacters)
        text.resize(kMostSupportTextCharacters);
    return text;
}

CZanSCApp::CZanSCApp() {
    g_reportedGraphics = &m_graphics;
    StatusInfoProvider = InstalledSupportText;
    KeepStatusForCrashReports();
}

CZanSCApp::~CZanSCApp() {
    if (StatusInfoProvider == InstalledSupportText)
        StatusInfoProvider = nullptr;
    g_reportedGraphics = nullptr;
    KeepStatusForCrashReports();
    if (m_importHost)
        ImportHost::Install(nullptr);
    ViewHost::Install(nullptr);
    InstallShell(nullptr);
    if (m_loop)
        EventLoop::Install(nullptr);
}

void CZanSCApp::StartLogsAndSettings(const std::vector<std::string>& arguments) {
    Array<String> words;
    for (const std::string& argument : arguments)
        words.Append(String(argument));

    // First the switches that decide where messages go, then the settings and their overrides.
    RunMode& mode = RunMode::Current();
    mode.quiet = m_line.quiet;
    mode.embedded = m_line.embedded;
    mode.batch = !m_line.onlyExport.empty();
    mode.silentCrashMailTitle = m_line.silentCrashMailTitle;
    // Nobody is there to answer the crash dialog of an unattended run, and its caller learns of a failure from the
    // exit code: reports are logged, posted if the run asks for that, and end the program with code 1.
    if (mode.IsUnattended())
        DisableCrashHandler();
    if (!m_line.errorLogFile.empty())
        SetMessageLogFile(m_line.errorLogFile);
    if (!m_line.logFile.empty())
        LogToFileOfCommandLine(m_line.logFile);

    InstallSettingsSchema();
    StartSettings();
    InstallViewSettingsHooks();
    m_line.models = TakeProgramArguments(Settings(), words);

    if (!m_line.models.empty())
        NameModelFile(m_line.models.front());
    LoadSettingsFile();
    // Without a model of its own the run opens the one that the user's settings name, with the settings beside it.
    if (const std::string startup(Settings().GetText("paths.startup_model"));
        m_line.models.empty() && !startup.empty()) {
        m_line.models.push_back(startup);
        NameModelFile(startup);
        LoadSettingsFile();
    }
    // What the command line says of the camera wins over where the user left the model.
    Settings().RestoreLastSession(GetLastSessionFileName(), ReadLastSessionCamera);
    if (m_line.viewpoint) {
        Settings().SetValue("control.viewpoint", (m_line.relativeViewpoint ? "rel:" : "") + *m_line.viewpoint);
        startHeightIsRelative = m_line.relativeViewpoint;
    }
    if (m_line.lookAt)
        Settings().SetValue("control.lookat", *m_line.lookAt);
}

// The caller's file is rewritten and holds only the messages, beside what the log did before.
void CZanSCApp::LogToFileOfCommandLine(const std::string& path) {
    const std::uint32_t before = g_DebugLog.mode;
    g_DebugLog.mode = before | LogMode::Debugger;
    DebugLogWrite("Enabled logging to: %s\n", path.c_str());
    g_DebugLog.SetFileName(path, /*writeHeader*/ false, /*append*/ false);
    static_cast<void>(g_DebugLog.OpenFile());
    g_DebugLog.mode = before | LogMode::File;
}

void CZanSCApp::LoadSettingsFile() {
    namespace fs = std::filesystem;
    const std::string& model = RunMode::Current().modelPath;
    std::error_code error;
    std::string path =
        model.empty() || model == "new" ? std::string() : (fs::path(model).parent_path() / "sc-viewer.ini").string();
    if (path.empty() || !fs::is_regular_file(path, error))
        path = FindViewerIniPath();
    // The command line has the last word over a file read now; without one it has had it already, and its messages
    // were given once.
    if (!path.empty() && fs::is_regular_file(path, error) && Settings().LoadFile(path)) {
        RunMode::Current().settingsPath = path;
        KeepStatusForCrashReports();
        Settings().ReapplyCommandLine();
    }
    Settings().RebuildSearchPaths();
}

void CZanSCApp::InstallImportHost() {
    m_importHost = std::make_unique<ViewImportHost>();
    // What remote requests left for later waits until an import has built its objects.
    m_importHost->runDeferredActions = [] {
        if (RemoteDispatcher* remote = RemoteDispatcher::Current())
            remote->RunDeferred();
    };
    ImportHost::Install(m_importHost.get());
}

int CZanSCApp::Run(int argc, char** argv) {
    InstallReporting();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    m_line = CommandLine::Parse(arguments);
    // What the command line and the settings have to say waits until there are windows to show it over.
    HeldNotices startNotices;
    StartLogsAndSettings(arguments);
    InstallUploader();
    ScenarioActions::RegisterTriggers();
    InstallImportHost();

    if (RunMode::Current().batch || !IsDisplayReachable())
        startNotices.ShowAll();
    if (RunMode::Current().batch)
        return RunBatchExport();
    if (!IsDisplayReachable()) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "sc-viewer: cannot open the display \"%s\"; set DISPLAY to a running X server.\n",
                     display ? display : "");
        return 1;
    }

    // From here a SIGTERM waits for the event loop, which then ends the program as Quit does, rather than killing it
    // while its windows are made.
    static_cast<void>(WatchTerminationRequests());

    // The render window is an X window, which Qt can hold only on its xcb platform.
    qputenv("QT_QPA_PLATFORM", "xcb");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    std::setlocale(LC_NUMERIC, "C");

    m_loop = std::make_unique<QtEventLoop>();
    EventLoop::Install(m_loop.get());
    ViewHost::Install(this);
    InstallShell(this);

    // A failure while the windows are made leaves nothing to work with: say so once and end.
    bool started = false;
    try {
        m_frame = std::make_unique<CMainFrame>();
        m_prompts = std::make_unique<DialogPrompts>();
        Prompts::Install(m_prompts.get());
        if (m_line.benchmark)
            EnableBenchmark(*m_line.benchmark);
        m_progressWindow = std::make_unique<ProgressWindow>(Progress::Main(), m_frame.get());
        m_logWindow = std::make_unique<LogWindowHost>(g_DebugLog);
        m_frame->resize(CMainFrame::kDefaultWidth, CMainFrame::kDefaultHeight);
        m_frame->RestoreLayout();
        m_frame->show();
        ShowSplash();
        InstallSettingsEditors(m_frame.get());
        // Before the remote API, which otherwise takes the signal to remove its socket.
        WatchTerminationSignal(application);
        StartRemoteApi();
        QTimer::singleShot(0, [this, &startNotices] {
            RunGuarded([this] { StartView(); });
            startNotices.ShowAll();
        });
        started = true;
    } catch (const std::exception& error) {
        startNotices.ShowAll();
        DebugLogWriteLine("The start failed: %s", error.what());
        TitledMessageBox(Tr("Fatal error encountered - unable to continue."), Tr("Fatal error"),
                         BoxStyle::Ok | BoxStyle::IconError);
    }
    const int status = started ? QApplication::exec() : 1;
    if (started)
        TearDown();
    CloseSettingsEditors();
    InstallSettingsEditors(nullptr);
    // Plug-ins may hold windows and objects of Qt's.
    PluginManager::Default().UnloadAll();

    m_remoteServer.reset();
    m_remote.reset();

    m_logWindow.reset();
    m_progressWindow.reset();
    Prompts::Install(nullptr);
    m_prompts.reset();
    m_frame.reset();
    return status;
}

int CZanSCApp::RunBatchExport() {
    ExportCommand& command = ExportCommand::Global();
    command.command = String(m_line.onlyExport);
    command.area = String(m_line.onlyExportArea);
    command.types = String(m_line.onlyExportTypes);
    // Group names are model text; the command line is the desktop's UTF-8, unless a script wrote the model's bytes.
    const std::string& groups = m_line.onlyExportGroups;
    command.groups = String(IsValidUtf8(groups) ? Utf8ToWindows1252(groups) : groups);
    command.origin = String(m_line.onlyExportOrigin);

    // The view starts without a window, so that the model is prepared as for showing it.
    StartWithModels(m_line.models, m_line.importConfig);
    int status = 1;
    if (!SCFile::Default().loaded) {
        SayToCaller("sc-viewer: no model was loaded; nothing was exported.\n");
    } else {
        const std::string path = RunMode::Current().modelPath;
        const ExportContext context = MakeExportContext(SCFile::Default(), Settings(), path, "sc-viewer");
        // Without a window the view has read no images; the export needs them as a shown model has them.
        if (const int missing = SCFile::Default().LoadMissingTextures(context.textureFolders.Span()); missing > 0)
            SayToCaller(FormatText("sc-viewer: %d texture files could not be read.\n", missing));
        const ExportResult result = RunCommandLineExport(context);
        if (result.succeeded)
            status = 0;
        else
            SayToCaller(FormatText("sc-viewer: the export failed: %s\n", result.error.CStr()));
    }
    DestroyView();
    return status;
}

void CZanSCApp::StartRemoteApi() {
    m_remote = std::make_unique<RemoteDispatcher>();
    m_remote->mainWindowId = static_cast<std::uint64_t>(m_frame->winId());
    // A request could also replace the records that a record editor or a chooser is working on.
    m_remote->holdBack = [] { return Progress::Main().IsShown() || ChangeValueDLG::IsBusy(); };
    m_remote->openModel = [this](std::string_view name) {
        if (IsSwitchOrSetting(name))
            return false;
        OpenModelFile(std::string(name));
        return true;
    };
    m_remote->dockWindow = [this](std::uint64_t window, std::string_view title) {
        return m_frame->DockForeignWindow(static_cast<unsigned long>(window), std::string(title).c_str());
    };
    m_remote->tools.viewpoints = RemoteViewpoints;
    m_remote->tools.player = RemotePlayer;
    m_remote->tools.playLoadedPath = [] { return PlayLoadedPath(/*quiet*/ false); };
    m_remote->tools.animation = RemoteAnimation;
    m_remote->tools.copyViewToClipboard = [] {
        return View::IsReady() && CopyViewToClipboard(*theView, theView->width, theView->height, /*software*/ false);
    };
    m_remoteServer = std::make_unique<RemoteServer>(*m_remote);
    m_remoteServer->StartLocal();
    if (m_line.badRemoteApiPort)
        std::fputs("sc-viewer: \"/remoteapiserver\" takes a port after one separator, as \"/remoteapiserver:7000\".\n",
                   stderr);
    if (m_line.remoteApiPort) {
        std::string address = GetDeploymentValue(DeploymentValue::RemoteApiAddress);
        m_remoteServer->StartTcp(address, *m_line.remoteApiPort);
    }
}

void CZanSCApp::ShowSplash() {
    const RunMode& mode = RunMode::Current();
    SplashWindow::EnableSplashScreen(!mode.IsUnattended() && !mode.embedded &&
                                     Settings().GetBool("general.show_splash"));
    SplashWindow::ShowSplashScreen(SplashPicture(m_frame->devicePixelRatioF()), m_frame.get());
}

void CZanSCApp::StartView() {
    StartWithModels(m_line.models, m_line.importConfig);
    RefreshMenuState();
}

// The view's host.

void CZanSCApp::DockRenderWindow(NativeWindow window, int width, int height) {
    m_frame->Pane().Embed(window);
    m_requestedViewSize = QSize(width, height);
    // Not at once: the window system takes the render window in first, and a resize in between can leave it unmapped.
    QTimer::singleShot(0, m_frame.get(), [this, size = *m_requestedViewSize] { FitFrameToView(size); });
}

void CZanSCApp::FitFrameToView(const QSize& view) {
    // The settings ask for the size of the view itself; the frame grows or shrinks round it. A frame that fills
    // the screen, or another program's window, keeps its size.
    if (RunMode::Current().embedded || m_frame->isFullScreen() || m_frame->isMaximized() || view.isEmpty())
        return;
    // The layouts follow what changed before the pane is measured: each level asks the one above it anew.
    for (int level = 0; level < kLayoutLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize pane = m_frame->Pane().size();
    if (pane.isEmpty())
        return;
    m_frame->resize(m_frame->size() + view - pane);
    ClipRectToMonitor(*m_frame, true);
}

void CZanSCApp::UndockRenderWindow() {
    if (m_frame)
        m_frame->Pane().Release();
}

bool CZanSCApp::AreCtrlAndShiftHeld() const {
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    return (QGuiApplication::queryKeyboardModifiers() & both) == both;
}

void CZanSCApp::FocusRenderWindow() {
    if (m_frame)
        m_frame->Pane().setFocus(Qt::MouseFocusReason);
}

void CZanSCApp::MoveWindowsAside() {
    if (!m_frame || !m_frame->isVisible())
        return;
    const QWidget& pane = m_frame->Pane();
    const QPoint corner = pane.mapToGlobal(QPoint(pane.width(), 0));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<ProgressWindow*>(window) && window->isVisible())
            window->move(corner);
    if (CZanSCDlg& control = m_frame->ControlWindow(); control.isFloating())
        control.move(corner);
}

void CZanSCApp::SetFullScreen(bool on) {
    if (m_frame)
        m_frame->SetFullScreen(on);
}

WindowPlacement CZanSCApp::GetWindowPlacement() const {
    if (!m_frame)
        return {};
    const QRect frame = m_frame->geometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void CZanSCApp::HideControlBar(bool hide) {
    if (m_frame)
        m_frame->HideControlBar(hide);
}

// While long work pumps events through the progress window, the view's frames and timers wait; not while the window
// only asks the user to pick in the view.
bool CZanSCApp::IsBusy() const {
    return Progress::Main().IsShown() && !IsWaitingForPick();
}

bool CZanSCApp::IsControlBarHidden() const {
    return m_frame && m_frame->IsControlBarHidden();
}

void CZanSCApp::RefreshMenuState() {
    if (m_frame)
        m_frame->RefreshMenuState();
}

void CZanSCApp::ShowStatistics(std::string_view text) {
    if (!m_frame || RunMode::Current().IsUnattended())
        return;
    m_frame->ControlWindow().ShowStatistics(ToQt(text));
    // The first texts make the control window taller, at the view's cost, once its layout has followed them.
    if (const std::optional<QSize> view = std::exchange(m_requestedViewSize, std::nullopt))
        QTimer::singleShot(0, m_frame.get(), [this, size = *view] { FitFrameToView(size); });
}

void CZanSCApp::RecordGraphicsInfo(const GraphicsInfo& info) {
    m_graphics = info;
    KeepStatusForCrashReports();
    DebugLogWriteLine("OpenGL version: %s", info.version.c_str());
    DebugLogWriteLine("OpenGL vendor: %s", info.vendor.c_str());
    DebugLogWriteLine("OpenGL renderer: %s; Z-buffer depth: %i bits", info.renderer.c_str(), info.depthBits);
    DebugLogWriteLine("OpenGL  extensions: %s", info.extensions.c_str());
}

int CZanSCApp::ShowPopupMenu(const std::vector<PopupItem>& items) {
    std::unique_ptr<QMenu> menu(BuildPopup(items, m_frame.get()));
    const QAction* chosen = menu->exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

std::vector<std::string> CZanSCApp::ObjectMenuEntries(const SCObject& object) const {
    std::vector<std::string> texts;
    if (!m_remote)
        return texts;
    // An "&" of the peer's is meant as it stands, not as a shortcut mark.
    for (const RemoteObjectCallBack& entry : m_remote->callBacks.Of(object)) {
        std::string text;
        for (const char c : entry.text)
            text.append(c == '&' ? "&&" : std::string(1, c));
        texts.push_back(std::move(text));
    }
    return texts;
}

void CZanSCApp::RunObjectMenuEntry(const SCObject& object, std::size_t position) {
    if (m_remote)
        m_remote->FireObjectCallBack(object, position);
}

void CZanSCApp::ShowObjectInfo(SCObject& object, const SCInfo& info) {
    ShowObjectInfoWindow(object, info);
}

void CZanSCApp::PostMenuCommand(int id) {
    QTimer::singleShot(0, [id] { RunGuarded([id] { RunObjectInfoCommand(id); }); });
}

void CZanSCApp::ShowHoverText(std::string_view text) {
    if (text.empty() || ObjectInfoPicking::IsOn())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), ToQt(text));
}

void CZanSCApp::FinishStart() {
    FocusRenderWindow();
    if (Settings().GetText("control.viewpoint") == kDefaultViewpoint &&
        Settings().GetText("control.lookat") == kDefaultLookAt) {
        theView->direction = kFirstLook;
        theView->DirectionToAngles();
        theView->ZoomToBox(nullptr, true);
    }
    // Where the camera stood before the model was shown is no place to go back to.
    theView->ResetHistory();
    ConnectSunHooks();
    PlaySettingsPath();
    WatchViewForRemote();
    AddMaterialChoosersOnTextures(*theView);
    PlaceSunForShadows(*theView, Settings());
    FollowTheSunForShadows(*theView);
    const Point3d& eye = theView->position;
    DebugLogWriteLine("The camera starts at (%.3f, %.3f, %.3f).", eye.x, eye.y, eye.z);
    RefreshMenuState();
}

void CZanSCApp::PlaySettingsPath() {
    StartViewerTools();
    ZanLib::PlaySettingsPath();
}

void CZanSCApp::DisableMainWindow() {
    if (m_frame)
        m_frame->setEnabled(false);
}

// A dialog's loop, or a pick's, may be running below this call, with callers that still use the view when it returns.
// So every loop ends first, and the teardown follows once they all have.
void CZanSCApp::QuitProgram() {
    if (std::exchange(m_quitting, true))
        return;
    // The watchdog may end the process before the destructors run.
    if (m_remoteServer)
        m_remoteServer->RemoveLocalSocket();
    StartWatchdog();
    DebugLogWriteLine("Quitting.");
    // Long work that pumps the events stops where it next looks for a cancel.
    if (Progress::Main().IsShown())
        Progress::Main().Cancel();
    QApplication::exit(m_exitCode);
}

void CZanSCApp::TearDown() {
    if (ScenarioActions* scenario = ScenarioActions::Of(theView))
        scenario->WriteFinalLog();
    if (m_frame)
        m_frame->SaveLayout();
    if (View::IsReady())
        theView->SaveLastSessionViewpoint();
    DestroyView();
}

void CZanSCApp::WatchTerminationSignal(QObject& owner) {
    const int requests = WatchTerminationRequests();
    if (requests < 0)
        return;
    // Not through the program's event loop, which holds its watches while a box of a scenario is open.
    auto* notifier = new QSocketNotifier(requests, QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, [this] {
        if (!TakeTerminationRequests())
            return;
        DebugLogWriteLine("Asked to end by a signal.");
        QuitProgram();
    });
}

// Commands.

void CZanSCApp::NewModel() {
    if (!View::IsReady())
        return;
    theView->ClearModel();
    RunMode::Current().modelPath = "new";
    KeepStatusForCrashReports();
    RefreshMenuState();
}

void CZanSCApp::OpenModelFile(const std::string& path) {
    if (!View::IsReady())
        return;
    const bool hasModel = theView->map->loaded;
    if (RunMode::Current().embedded && hasModel)
        return;
    if (hasModel) {
        // One model to a window: a later one gets a viewer of its own.
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {QFile::decodeName(path.c_str())}))
            TitledMessageBoxF(Tr("Cannot open model"), BoxStyle::IconError, Tr("Cannot start a viewer for \"%s\"."),
                              path.c_str());
        return;
    }
    NameModelFile(path);
    ReloadSettings();
    LoadModelFiles({path});
}

void CZanSCApp::ReloadSettings() {
    if (View::IsReady())
        StoreCameraInSettings(Settings());
    LoadSettingsFile();
    if (View::IsReady())
        Settings().ApplyToViewer(true);
    RefreshMenuState();
}

void CZanSCApp::ResetWindows() {
    m_frame->ResetLayout();
    ResetViewpointColumnWidths();
}

void CZanSCApp::RunPerformanceTest() {
    constexpr int kFrames = 360;
    const double start = GetTimer();
    theView->TestFlight(kFrames);
    const double seconds = std::max(GetTimer() - start, 1e-6);
    TitledMessageBoxF(Tr("Performance test"), BoxStyle::Ok, Tr("%i frames in %.2f s: %.1f frames per second."), kFrames,
                      seconds, kFrames / seconds);
}

void CZanSCApp::ShowKeys() {
    ShowTextWindow(Tr("Keys"), KeysHelpPage(), TextLayout::Rich, m_frame.get(), "keysHelp");
}

void CZanSCApp::ShowSystemInformation() {
    const QString text = QString("OpenGL version: %1\nOpenGL vendor: %2\nOpenGL renderer: %3\nZ-buffer depth: %4 bits")
                             .arg(ToQt(m_graphics.version), ToQt(m_graphics.vendor), ToQt(m_graphics.renderer))
                             .arg(m_graphics.depthBits);
    QMessageBox box(QMessageBox::Information, ToQt(Tr("System information")), text, QMessageBox::Close, m_frame.get());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace ZanLib
