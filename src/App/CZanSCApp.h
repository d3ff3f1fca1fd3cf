#pragma once

#include "App/CommandLine.h"
#include "App/Shell.h"
#include "ZanSC/View/ViewHost.h"

#include <QSize>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace ZanLib {

class CMainFrame;
class DialogPrompts;
class LogWindowHost;
class ProgressWindow;
class QtEventLoop;
class RemoteDispatcher;
class RemoteServer;
class ViewImportHost;

/// The support text of log headers and failure reports: the program and its version, the graphics driver, the open
/// model and the settings file, with CR LF line ends and at most `kMostSupportTextCharacters` characters.
constexpr std::size_t kMostSupportTextCharacters = 10239;
[[nodiscard]] std::string SupportText(const GraphicsInfo& graphics);

/// The application: start-up, the host round the view and the exit. There is one, made by `main`.
class CZanSCApp final : public ViewHost, public ShellActions {
public:
    /// The teardown must end within this time, or a watchdog ends the process with 1.
    static constexpr int kExitWatchdogMilliseconds = 1500;

    CZanSCApp();
    ~CZanSCApp() override;

    /// Runs the program to its end and gives its exit code.
    int Run(int argc, char** argv);

    // ViewHost.

    void DockRenderWindow(NativeWindow window, int width, int height) override;
    /// Sizes the frame so that the view gets `view`.
    void FitFrameToView(const QSize& view);
    void UndockRenderWindow() override;
    void FocusRenderWindow() override;
    [[nodiscard]] bool AreCtrlAndShiftHeld() const override;
    void SetFullScreen(bool on) override;
    [[nodiscard]] WindowPlacement GetWindowPlacement() const override;
    void HideControlBar(bool hide) override;
    [[nodiscard]] bool IsControlBarHidden() const override;
    [[nodiscard]] bool IsBusy() const override;
    void RebuildMenus() override { RefreshMenuState(); }
    void RefreshMenuState() override;
    void EnableModelCommands() override { RefreshMenuState(); }
    void ShowStatistics(std::string_view text) override;
    void RecordGraphicsInfo(const GraphicsInfo& info) override;
    int ShowPopupMenu(const std::vector<PopupItem>& items) override;
    [[nodiscard]] std::vector<std::string> ObjectMenuEntries(const SCObject& object) const override;
    void RunObjectMenuEntry(const SCObject& object, std::size_t position) override;
    void ShowObjectInfo(SCObject& object, const SCInfo& info) override;
    void PostMenuCommand(int id) override;
    void ShowHoverText(std::string_view text) override;
    void MoveWindowsAside() override;
    void FinishStart() override;
    void PlaySettingsPath() override;
    void DisableMainWindow() override;
    void QuitProgram() override;
    void SetExitCode(int code) override { m_exitCode = code; }

    // ShellActions.

    void NewModel() override;
    void OpenModelFile(const std::string& path) override;
    void ReloadSettings() override;
    void ResetWindows() override;
    void RunPerformanceTest() override;
    void ShowKeys() override;
    void ShowSystemInformation() override;

private:
    void StartLogsAndSettings(const std::vector<std::string>& arguments);
    /// "/logFile=": the debug log also goes to `path`, which is rewritten, without a header or a trailer.
    static void LogToFileOfCommandLine(const std::string& path);
    void StartView();
    /// The picture of the program over the main window for a moment, unless the run is unattended or embedded or
    /// "general.show_splash" is off.
    void ShowSplash();
    /// Loads the models without a window, exports as "/onlyExport=" says and gives the exit code.
    int RunBatchExport();
    /// Loads "sc-viewer.ini" from the model's folder, else the user's, then the overrides again.
    void LoadSettingsFile();
    /// Lets imports reach the view, from the command line's on.
    void InstallImportHost();
    /// Opens the remote API's socket, and its TCP port if "/remoteapiserver" asks for one.
    void StartRemoteApi();
    /// SIGTERM quits as the user does, also while a dialog is open.
    void WatchTerminationSignal(QObject& owner);
    /// What the exit does once every event loop has ended: the logs, the layout and the last session are written,
    /// and the view and the model go.
    void TearDown();

    CommandLine m_line;
    GraphicsInfo m_graphics;
    std::unique_ptr<QtEventLoop> m_loop;
    std::unique_ptr<CMainFrame> m_frame;
    /// The view's size that the settings asked for, until the control window has shown its first texts.
    std::optional<QSize> m_requestedViewSize;
    std::unique_ptr<DialogPrompts> m_prompts;
    std::unique_ptr<ProgressWindow> m_progressWindow;
    std::unique_ptr<LogWindowHost> m_logWindow;
    std::unique_ptr<RemoteDispatcher> m_remote;
    std::unique_ptr<RemoteServer> m_remoteServer;
    std::unique_ptr<ViewImportHost> m_importHost;
    bool m_quitting = false;
    int m_exitCode = 0;
};

} // namespace ZanLib
