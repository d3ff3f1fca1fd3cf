#pragma once

#include "Platform/EventLoop.h"
#include "ZanSC/View/ViewHost.h"

struct _XDisplay;

namespace ZanLib {

class View;
enum class CursorShape : int;

/// The window that the view draws into, and its OpenGL context. No other code calls GLUT.
///
/// It watches its X connection through the event loop. GLUT's callbacks only queue what happened, and the view hears
/// of it from the loop, where it may open dialogs and throw.
class RenderWindow {
public:
    struct Format {
        bool stereo = false;
        int samples = 0; ///< 0 for no antialiasing.
    };

    /// Opens a window of `width` by `height` pixels and makes its context current. What the display cannot do of
    /// `format` is left out.
    RenderWindow(View& view, int width, int height, Format format);
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;
    ~RenderWindow();

    [[nodiscard]] NativeWindow Handle() const { return m_handle; }
    [[nodiscard]] bool IsStereo() const { return m_stereo; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }

    void MakeCurrent() const;
    void SwapBuffers();
    /// Hands the view at once what happened in the window until now. The window's events come over a connection of
    /// their own, so a click may still wait there while a key pressed after it already reaches the host's handlers.
    void DeliverEarlierInput();
    /// From now on the view hears of no mouse buttons, wheel or pointer motion in the window.
    void StopInput() { m_inputStopped = true; }
    void SetCursor(CursorShape shape);

    /// For a window that is not docked. The view hears of it through the event loop.
    void Resize(int width, int height);

    /// The first joystick's buttons, as bits, and its axes from -1000 to 1000.
    struct Joystick {
        bool present = false;
        unsigned buttons = 0;
        int x = 0;
        int y = 0;
        int z = 0;
    };
    [[nodiscard]] Joystick ReadJoystick();

private:
    struct Event;
    struct Callbacks;

    void LeaveKeysToHost() const;
    void ReadEvents();
    void ReadBufferedEvents();
    void Queue(const Event& event);
    void DeliverLater(int milliseconds);
    void DeliverEvents();

    View& m_view;
    int m_glutWindow = 0;
    _XDisplay* m_display = nullptr;
    NativeWindow m_handle = 0;
    bool m_stereo = false;
    int m_width;
    int m_height;
    CursorShape m_cursor;
    Joystick m_joystick;
    bool m_inputStopped = false;
    std::vector<Event> m_events;
    EventLoop::Handle m_connectionWatch;
    EventLoop::Handle m_readTimer;
    EventLoop::Handle m_deliveryTimer;
};

/// 0 without a view or a window.
[[nodiscard]] NativeWindow GetRenderWindow(const View* view);
[[nodiscard]] bool IsViewWindowCreated();

/// Does nothing without a window.
void MakeViewContextCurrent();
/// Lets the view take what the user did in its window before the key that the host is about to handle. Does
/// nothing without a window.
void DeliverEarlierViewInput();

/// Shows `message`, unless it is empty, quits the program and ends the process with `status`.
[[noreturn]] void FatalErrorExit(int status, std::string_view message);

} // namespace ZanLib
