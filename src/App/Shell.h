#pragma once

#include <string>
#include <string_view>

namespace ZanLib {

/// What commands ask of the application round the view. Main thread only.
class ShellActions {
public:
    virtual ~ShellActions() = default;

    /// Replaces the model by an empty one.
    virtual void NewModel() = 0;
    /// Opens a model: the first of the process in this window, any later one in a viewer of its own. In embedded mode
    /// a loaded model stays.
    virtual void OpenModelFile(const std::string& path) = 0;
    /// Ends the program, once.
    virtual void QuitProgram() = 0;
    /// The program's exit code when it ends normally; 0 unless set.
    virtual void SetExitCode(int code) = 0;
    virtual void HideControlBar(bool hide) = 0;
    [[nodiscard]] virtual bool IsControlBarHidden() const = 0;
    virtual void RefreshMenuState() = 0;
    /// Loads the settings file again, then the command line's overrides, and applies them with the camera kept.
    virtual void ReloadSettings() = 0;
    /// Puts the main window's panes back where they first were.
    virtual void ResetWindows() = 0;
    /// Flies a circle as fast as frames can be drawn and tells the frame rate.
    virtual void RunPerformanceTest() = 0;
    virtual void ShowKeys() = 0;
    virtual void ShowSystemInformation() = 0;
};

/// The running application's; it must be installed before a command runs.
[[nodiscard]] ShellActions& Shell();
void InstallShell(ShellActions* shell);

} // namespace ZanLib
