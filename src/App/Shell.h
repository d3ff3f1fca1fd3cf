#pragma once

#include <string_view>

namespace ZanLib {

/// What commands ask of the application round the view. Main thread only.
class ShellActions {
public:
    virtual ~ShellActions() = default;

    /// Replaces the model by an empty one.
    virtual void NewModel() = 0;
    /// Ends the program, once.
    virtual void QuitProgram() = 0;
    virtual void HideControlBar(bool hide) = 0;
    [[nodiscard]] virtual bool IsControlBarHidden() const = 0;
    virtual void RefreshMenuState() = 0;
    virtual void ShowKeys() = 0;
    virtual void ShowSystemInformation() = 0;
};

/// The running application's; it must be installed before a command runs.
[[nodiscard]] ShellActions& Shell();
void InstallShell(ShellActions* shell);

} // namespace ZanLib
