#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCInfo;
class SCObject;

/// An X11 window's number; 0 for none.
using NativeWindow = unsigned long;

/// How often the view looks whether its host is still busy.
inline constexpr int kBusyRetryMilliseconds = 50;

/// What the OpenGL driver says of itself.
struct GraphicsInfo {
    std::string version;
    std::string vendor;
    std::string renderer;
    std::string extensions;
    int depthBits = 0;
};

/// One entry of a pop-up menu. One without text is a separator.
struct PopupItem {
    enum class Check { None, Off, On };

    int id = 0;
    std::string text = {}; ///< Translated already.
    bool enabled = true;
    Check check = Check::None;
    std::vector<PopupItem> submenu = {};
};

/// Pixels on the screen.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The application round the view. Each operation does nothing until it is overridden. Main thread only, and never
/// from within a GLUT callback, so a host may run modal dialogs.
class ViewHost {
public:
    virtual ~ViewHost() = default;

    [[nodiscard]] static ViewHost& Current();
    /// `host` must live until it is replaced; null brings the default back.
    static void Install(ViewHost* host);

    // The render window. It gets mouse events by itself; keys are the host's to hand to `View::OnKeyboard`.

    /// Takes the window into the main frame. It comes with the size that the settings ask for.
    virtual void DockRenderWindow(NativeWindow /*window*/, int /*width*/, int /*height*/) {}
    /// Lets go of the window, which is about to be destroyed.
    virtual void UndockRenderWindow() {}
    /// The user has pressed a mouse button in the window.
    virtual void FocusRenderWindow() {}
    /// Moves the progress windows that are up and a floating control window to the render window's top right corner,
    /// so that they cover none of the picture. Sizes, stacking order and focus stay.
    virtual void MoveWindowsAside() {}
    virtual void OnPointerLeft() {}
    /// Whether Ctrl and Shift are both held down now.
    [[nodiscard]] virtual bool AreCtrlAndShiftHeld() const { return false; }
    virtual void SetFullScreen(bool /*on*/) {}
    [[nodiscard]] virtual WindowPlacement GetWindowPlacement() const { return {}; }

    /// While long work pumps events, the view's frames, timers and input wait.
    [[nodiscard]] virtual bool IsBusy() const { return false; }

    // The control window and the menus.

    virtual void HideControlBar(bool /*hide*/) {}
    [[nodiscard]] virtual bool IsControlBarHidden() const { return false; }
    virtual void DockControlWindow(bool /*dock*/) {}
    [[nodiscard]] virtual bool IsControlWindowDocked() const { return true; }
    virtual void SetToolWindowDefaultSize(int /*width*/, int /*height*/) {}
    virtual void RebuildMenus() {}
    /// Something that a menu item or a button shows has changed.
    virtual void RefreshMenuState() {}
    virtual void EnableModelCommands() {}

    // What the view has to show.

    virtual void ShowStatistics(std::string_view /*text*/) {}
    virtual void RecordGraphicsInfo(const GraphicsInfo& /*info*/) {}
    virtual void ShowObjectInfo(SCObject& /*object*/, const SCInfo& /*info*/) {}
    /// A tooltip at the pointer; an empty text hides it.
    virtual void ShowHoverText(std::string_view /*text*/) {}
    /// The model's materials can now be offered as choices in the settings.
    virtual void OfferMaterialChoices() {}
    /// At the pointer. Gives the chosen item's id, or 0.
    virtual int ShowPopupMenu(const std::vector<PopupItem>& /*items*/) { return 0; }
    /// The texts of the entries that other programs have put on the object's pop-up menu, in the order they came.
    [[nodiscard]] virtual std::vector<std::string> ObjectMenuEntries(const SCObject& /*object*/) const { return {}; }
    /// The user chose the entry at `position` of those.
    virtual void RunObjectMenuEntry(const SCObject& /*object*/, std::size_t /*position*/) {}
    /// Hands a menu command to the window that shows model information, once the event loop is idle.
    virtual void PostMenuCommand(int /*id*/) {}

    // The program's course.

    /// `View::StartUp` is done: the main loop or the batch export may follow.
    virtual void FinishStart() {}
    /// Plays the movement path that the settings name, as `View::Create` makes a view.
    virtual void PlaySettingsPath() {}
    /// The program is about to end: its windows, menus and keys take no more input.
    virtual void DisableMainWindow() {}
    virtual void QuitProgram() {}
};

} // namespace ZanLib
