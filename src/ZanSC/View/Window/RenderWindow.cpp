/*
 * Opens a GLUT window for the view and brings the view what happens in it. GLUT's callbacks turn
 * each happening into an Event and queue it; a zero-delay timer then calls DeliverEvents, which
 * hands the queue to the view in order. The callbacks find their window through the shared pointer
 * openWindow, so one window is served at a time. Events are read when the socket of the X
 * connection becomes readable and, through a second timer, when Xlib already holds some in its
 * buffer.
 */
#include "ZanSC/View/Window/RenderWindow.h"

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/EntryPoint.h"
#include "General/Translator.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/View.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

// Last, for the macros that they define.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/cursorfont.h>
#undef CursorShape
#undef Expose

namespace ZanLib {

namespace {

constexpr const char* kTitle = "Kestrubal Scapelor render window";
// freeglut reports a turn of the wheel as button 3 or 4 while no wheel callback is set. The real
// buttons are 0 to 2.
constexpr int kWheelForward = 3;
constexpr int kWheelBack = 4;

/// Stands for the four-way arrow, which GLUT lacks.
constexpr int kFourWayArrow = -1;

/// GLUT's callbacks carry no pointer of ours.
RenderWindow* openWindow = nullptr;

// A second glutInit is fatal in freeglut, so `started` lets only the first call through.
void StartGlut() {
    static bool started = false;
    if (std::exchange(started, true))
        return;

    // A software renderer frees its bins after every frame. Handing them back to the system would double its time.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // Blocks under 4 MiB come from the heap, and its free top goes back to the system only once it
    // exceeds 512 MiB.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);

    // Both handlers are in place before glutInit, so that they also catch its own failures, such
    // as a display that cannot be opened.
    glutInitErrorFunc([](const char* format, va_list arguments) { FatalErrorExit(1, FormatTextV(format, arguments)); });
    glutInitWarningFunc(
        [](const char* format, va_list arguments) { DebugLogWriteLine("%s", FormatTextV(format, arguments).c_str()); });
    char name[] = "sc-viewer";
    char* arguments[] = {name, nullptr};
    int count = 1;
    glutInit(&count, arguments);
    // By default freeglut ends the process when the user closes a window. With this, Close can
    // queue an event and the host does the quitting.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
}

/// Asking for a window in a mode that the display lacks would be fatal.
bool TryAddDisplayMode(unsigned& mode, unsigned extra, const char* name) {
    glutInitDisplayMode(mode | extra);
    if (glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) {
        mode |= extra;
        return true;
    }
    DebugLogWriteLine("The display offers no %s; going on without it.", name);
    return false;
}

int ConfiguredCursor() {
    static constexpr std::pair<std::string_view, int> kCursors[] = {{"Arrow", GLUT_CURSOR_LEFT_ARROW},
                                                                    {"Crosshair", GLUT_CURSOR_CROSSHAIR},
                                                                    {"None", GLUT_CURSOR_NONE},
                                                                    {"Full crosshair", GLUT_CURSOR_FULL_CROSSHAIR}};
    for (const auto& [name, cursor] : kCursors)
        if (EqualsAsciiNoCase(Settings().GetText("control.mouse_cursor"), name))
            return cursor;
    return kFourWayArrow;
}

int GlutCursor(CursorShape shape) {
    switch (shape) {
    case CursorShape::Navigation: return ConfiguredCursor();
    case CursorShape::Link: return GLUT_CURSOR_INFO;
    case CursorShape::Cross: return GLUT_CURSOR_CROSSHAIR;
    case CursorShape::Wait: return GLUT_CURSOR_WAIT;
    case CursorShape::Help: return GLUT_CURSOR_HELP;
    default: return GLUT_CURSOR_LEFT_ARROW;
    }
}

} // namespace

struct RenderWindow::Event {
    enum class Kind { Expose, Reshape, Entry, Press, Release, Wheel, Drag, Move, Close };

    Kind kind;
    int x = 0;
    int y = 0;
    // Depends on the kind: for Entry, GLUT's entered or left state; for Press and Release, one
    // button bit; for Wheel, 1 forward or -1 back.
    int detail = 0;
    int modifiers = 0;

    /// Whether a following event of the same kind makes this one needless.
    [[nodiscard]] bool IsReplaceable() const {
        return kind == Kind::Expose || kind == Kind::Reshape || kind == Kind::Drag || kind == Kind::Move;
    }

    // The kinds that StopInput silences. Entry is not among them, so the view still hears that the
    // pointer left.
    [[nodiscard]] bool IsPointer() const {
        return kind == Kind::Press || kind == Kind::Release || kind == Kind::Wheel || kind == Kind::Drag ||
               kind == Kind::Move;
    }

    void DeliverTo(View& view) const {
        switch (kind) {
        case Kind::Expose: return view.PostRedisplay();
        case Kind::Reshape: return view.OnWindowReshape(x, y);
        case Kind::Entry: return view.OnWindowEntry(detail == GLUT_ENTERED);
        case Kind::Close: return ViewHost::Current().QuitProgram();
        default: return DeliverPointerTo(view);
        }
    }

    void DeliverPointerTo(View& view) const {
        // Set before the handlers run, so that they see the keys and the pointer as they were at
        // this event, not as they are at delivery.
        view.modifiers = modifiers;
        view.mouseX = x;
        view.mouseY = y;
        if (kind == Kind::Press)
            ViewHost::Current().FocusRenderWindow();

        if (kind == Kind::Wheel)
            view.OnMouseWheel(detail, x, y);
        else if (kind == Kind::Drag)
            view.OnMouseMotion(x, y);
        else if (kind == Kind::Move)
            view.OnMousePassiveMotion(x, y);
        else
            view.OnMouseButton(detail, kind == Kind::Press, x, y);
    }
};

struct RenderWindow::Callbacks {
    using Kind = Event::Kind;

    static void QueuePointer(Kind kind, int x, int y, int detail = 0) {
        // GLUT tells the modifiers only while an input callback runs, so they are read here and
        // travel with the event. The mask needs no translation as long as KeyModifier's bits equal
        // GLUT's.
        constexpr int kKnown = KeyModifier::Shift | KeyModifier::Control | KeyModifier::Alt;
        openWindow->Queue({kind, x, y, detail, glutGetModifiers() & kKnown});
    }

    // Buttons 0, 1 and 2 become the bits 1, 2 and 4. A wheel step comes as a press and a release,
    // and only the press counts: button 4 going down gives -1.
    static void Mouse(int button, int state, int x, int y) {
        if (button <= GLUT_RIGHT_BUTTON)
            QueuePointer(state == GLUT_DOWN ? Kind::Press : Kind::Release, x, y, 1 << button);
        else if (button <= kWheelBack && state == GLUT_DOWN)
            QueuePointer(Kind::Wheel, x, y, button == kWheelForward ? 1 : -1);
    }

    static void Reshape(int width, int height) {
        openWindow->m_width = width;
        openWindow->m_height = height;
        openWindow->Queue({Kind::Reshape, width, height});
    }

    /// GLUT destroys the window when this returns.
    static void Close() {
        // With the handle at 0, MakeCurrent, DeliverEarlierInput and the destructor leave the
        // dying window alone. The object itself lives on to deliver the Close event.
        openWindow->m_glutWindow = 0;
        openWindow->m_view.windowCreated = false;
        openWindow->Queue({Kind::Close});
    }

    static void Register() {
        glutDisplayFunc([] { openWindow->Queue({Kind::Expose}); });
        glutReshapeFunc(Reshape);
        glutEntryFunc([](int state) { openWindow->Queue({.kind = Kind::Entry, .detail = state}); });
        glutMouseFunc(Mouse);
        glutMotionFunc([](int x, int y) { QueuePointer(Kind::Drag, x, y); });
        glutPassiveMotionFunc([](int x, int y) { QueuePointer(Kind::Move, x, y); });
        glutCloseFunc(Close);
        // The interval of 0 keeps GLUT from polling by itself; the callback runs when ReadJoystick
        // forces it.
        glutJoystickFunc(
            [](unsigned buttons, int x, int y, int z) {
                openWindow->m_joystick = {true, buttons, x, y, z};
            },
            0);
    }
};

RenderWindow::RenderWindow(View& view, int width, int height, Format format)
    : m_view(view), m_width(width), m_height(height), m_cursor(CursorShape::Navigation) {
    StartGlut();
    unsigned mode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH;
    m_stereo = format.stereo && TryAddDisplayMode(mode, GLUT_STEREO, "stereo");
    if (format.samples > 0) {
        glutSetOption(GLUT_MULTISAMPLE, format.samples);
        TryAddDisplayMode(mode, GLUT_MULTISAMPLE, "antialiasing");
    }
    // A refused trial leaves its mode set in GLUT, so the agreed one is set again before the
    // window is made.
    glutInitDisplayMode(mode);
    glutInitWindowSize(width, height);
    m_glutWindow = glutCreateWindow(kTitle);
    // Creating the window made its context current, so GLX can name the connection and the X
    // window, which GLUT keeps to itself.
    m_display = glXGetCurrentDisplay();
    m_handle = glXGetCurrentDrawable();

    // Must precede the callbacks, which use the pointer unchecked.
    openWindow = this;
    Callbacks::Register();
    LeaveKeysToHost();
    EventLoop& loop = EventLoop::Current();
    m_connectionWatch =
        loop.Watch(ConnectionNumber(m_display), EventLoop::Readiness::Readable, [this] { ReadEvents(); });
    // Creating the window may have brought events into Xlib's buffer, where the watch on the
    // socket would not notice them.
    m_readTimer = loop.StartTimer(0, EventLoop::Repeat::Once, [this] { ReadEvents(); });
}

RenderWindow::~RenderWindow() {
    if (m_glutWindow != 0) {
        glutSetWindow(m_glutWindow);
        // Otherwise Close would run for this destruction too and queue a request to quit the
        // program.
        glutCloseFunc(nullptr);
        glutDestroyWindow(m_glutWindow);
        glutMainLoopEvent(); // Only now does GLUT destroy it.
        XSync(m_display, True);
    }
    // DeliverEvents compares this pointer with its own window to find out whether a handler
    // destroyed it.
    openWindow = nullptr;
}

// Otherwise keys would go to this window whenever the pointer rests on it, past the menus and the focused pane.
void RenderWindow::LeaveKeysToHost() const {
    // XSelectInput replaces the whole mask, so the present one is read first and loses only its
    // two key bits.
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, m_handle, &attributes);
    XSelectInput(m_display, m_handle, attributes.your_event_mask & ~(KeyPressMask | KeyReleaseMask));
    XSync(m_display, False);
}

void RenderWindow::MakeCurrent() const {
    if (m_glutWindow != 0 && glXGetCurrentDrawable() != m_handle)
        glutSetWindow(m_glutWindow);
}

void RenderWindow::SwapBuffers() {
    glutSwapBuffers();
    ReadBufferedEvents();
}

void RenderWindow::DeliverEarlierInput() {
    if (m_glutWindow == 0)
        return;
    // The round trip brings in every event that the server made before it answered.
    XSync(m_display, False);
    glutMainLoopEvent();
    DeliverEvents();
}

void RenderWindow::SetCursor(CursorShape shape) {
    if (shape != CursorShape::Restore)
        m_cursor = shape;
    if (const int cursor = GlutCursor(m_cursor); cursor != kFourWayArrow) {
        glutSetCursor(cursor);
    } else {
        const ::Cursor arrows = XCreateFontCursor(m_display, XC_fleur);
        XDefineCursor(m_display, m_handle, arrows);
        // The server keeps a cursor for as long as a window shows it, so our reference can go at
        // once.
        XFreeCursor(m_display, arrows);
    }
    ReadBufferedEvents();
}

// Both sizes must be positive: X refuses 0, and the cast would make a negative one huge. m_width
// and m_height follow only when GLUT reports the new size.
void RenderWindow::Resize(int width, int height) {
    XResizeWindow(m_display, m_handle, static_cast<unsigned>(width), static_cast<unsigned>(height));
    ReadBufferedEvents();
}

RenderWindow::Joystick RenderWindow::ReadJoystick() {
    // Cleared first, so that `present` stays false unless the forced callback fills the fields
    // before the next line returns them.
    m_joystick = {};
    if (m_glutWindow != 0 && glutDeviceGet(GLUT_HAS_JOYSTICK))
        glutForceJoystickFunc();
    return m_joystick;
}

void RenderWindow::ReadEvents() {
    glutMainLoopEvent();
    ReadBufferedEvents();
}

// A request that waits for a reply takes in the events that came before it, and then the socket no longer tells of
// them.
void RenderWindow::ReadBufferedEvents() {
    // With nothing queued, XPending also flushes the output, which sends off requests such as that
    // of Resize.
    if (XPending(m_display) > 0)
        m_readTimer = EventLoop::Current().StartTimer(0, EventLoop::Repeat::Once, [this] { ReadEvents(); });
}

void RenderWindow::Queue(const Event& event) {
    // Only the last event is compared, which keeps the order between kinds: two Moves in a row
    // leave the second, while Move, Press, Move stay three.
    if (!m_events.empty() && m_events.back().kind == event.kind && event.IsReplaceable())
        m_events.pop_back();
    m_events.push_back(event);
    DeliverLater(0);
}

void RenderWindow::DeliverLater(int milliseconds) {
    m_deliveryTimer =
        EventLoop::Current().StartTimer(milliseconds, EventLoop::Repeat::Once, [this] { DeliverEvents(); });
}

// An event may open a dialog, whose loop comes here again, or close the view.
void RenderWindow::DeliverEvents() {
    // Clicks and wheel steps made meanwhile are dropped instead of taking effect late. The rest
    // waits for the retry, including a Release, so that no button seems held for ever.
    if (ViewHost::Current().IsBusy() || !m_view.initialized) {
        std::erase_if(m_events, [](const Event& event) {
            return event.kind == Event::Kind::Press || event.kind == Event::Kind::Wheel;
        });
        DeliverLater(kBusyRetryMilliseconds);
        return;
    }
    // openWindow is tested first, because a handler may have destroyed this object and m_events
    // with it.
    while (openWindow == this && !m_events.empty()) {
        // Copied and removed before delivery: a nested call of DeliverEvents would otherwise
        // deliver the same event again.
        const Event event = m_events.front();
        m_events.erase(m_events.begin());
        if (m_inputStopped && event.IsPointer())
            continue;
        MakeCurrent();
        RunGuarded([&event, &view = m_view] { event.DeliverTo(view); });
    }
    if (openWindow == this)
        ReadBufferedEvents();
}

// windowCreated turns false as soon as the user closes the window, so the handle of a destroyed
// window is not given out.
NativeWindow GetRenderWindow(const View* view) {
    return view && view->windowCreated ? view->window->Handle() : 0;
}

bool IsViewWindowCreated() {
    return theView && theView->windowCreated;
}

void MakeViewContextCurrent() {
    if (IsViewWindowCreated())
        theView->window->MakeCurrent();
}

void DeliverEarlierViewInput() {
    if (IsViewWindowCreated())
        theView->window->DeliverEarlierInput();
}

void FatalErrorExit(int status, std::string_view message) {
    constexpr int kPlainBoxLines = 10;
    // Ten line breaks or more choose the other box. The text goes in as an argument, so percent
    // signs in it are not read as a format, and with its length, since a string_view need not end
    // in a null.
    if (std::ranges::count(message, '\n') >= kPlainBoxLines)
        MessageBoxF(BoxStyle::IconError, Tr("Error"), "%.*s", static_cast<int>(message.size()), message.data());
    else if (!message.empty())
        TitledMessageBox(message, Tr("Error"), BoxStyle::IconError);
    ViewHost::Current().QuitProgram();
    std::exit(status);
}

} // namespace ZanLib
