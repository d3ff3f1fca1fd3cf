#pragma once

// What the end-to-end tests use to drive the built program: its windows as the screen shows them, keys pressed with
// xdotool, its debug log, and a fixture that starts it on a display of its own.

#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ZanLib::Testing {

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;

    [[nodiscard]] bool IsNear(const Colour& other, int tolerance = 3) const {
        return std::abs(red - other.red) <= tolerance && std::abs(green - other.green) <= tolerance &&
               std::abs(blue - other.blue) <= tolerance;
    }
};

/// The render window's title, by which the tests find it.
constexpr const char* kRenderWindowTitle = "Kestrubal Scapelor render window";

/// Where a window lies on the screen, and what its centre shows.
struct WindowShot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Colour centre;
    /// The window has drawn something of its own: its centre is neither black nor the grey of Qt's windows.
    [[nodiscard]] bool ShowsAPicture() const {
        return width > 0 && !centre.IsNear({0, 0, 0}) && !centre.IsNear({239, 239, 239}, 2);
    }
};

/// Visits `window` and every window below it, depth first, until `visit` gives true; gives whether one did.
inline bool VisitWindows(Display* display, ::Window window, const std::function<bool(::Window)>& visit) {
    if (visit(window))
        return true;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    bool stopped = false;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !stopped; ++i)
            stopped = VisitWindows(display, children[i], visit);
        XFree(children);
    }
    return stopped;
}

inline bool IsTitled(Display* display, ::Window window, const char* title) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool titled = std::string_view(name) == title;
    XFree(name);
    return titled;
}

/// The window is one of the program's own, by its class.
inline bool IsTheProgramsWindow(Display* display, ::Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool ours = hint.res_name && std::string_view(hint.res_name) == "sc-viewer";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return ours;
}

inline bool IsShown(Display* display, ::Window window, XWindowAttributes& attributes) {
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

inline std::optional<::Window> FindWindowNamed(Display* display, ::Window window, const char* name) {
    std::optional<::Window> found;
    VisitWindows(display, window, [&](::Window each) {
        if (IsTitled(display, each, name))
            found = each;
        return found.has_value();
    });
    return found;
}

/// The window titled `title` as the screen shows it now; empty if it is not there or not mapped.
inline WindowShot ShotOfWindow(const char* title) {
    // Windows come and go while the tree is walked; a vanished one is no failure.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    WindowShot shot;
    const ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (const auto window = FindWindowNamed(display, root, title);
        window && XGetWindowAttributes(display, *window, &attributes) && attributes.map_state == IsViewable) {
        ::Window child = 0;
        XTranslateCoordinates(display, *window, root, 0, 0, &shot.x, &shot.y, &child);
        shot.width = attributes.width;
        shot.height = attributes.height;
        if (XImage* image =
                XGetImage(display, root, shot.x + shot.width / 2, shot.y + shot.height / 2, 1, 1, AllPlanes, ZPixmap)) {
            const unsigned long pixel = XGetPixel(image, 0, 0);
            shot.centre = {int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return shot;
}

/// How many windows the screen shows now of those that `counts` takes.
inline int CountShownWindowsWhere(const std::function<bool(Display*, ::Window, const XWindowAttributes&)>& counts) {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    int shown = 0;
    VisitWindows(display, DefaultRootWindow(display), [&](::Window window) {
        XWindowAttributes attributes{};
        shown += IsShown(display, window, attributes) && counts(display, window, attributes);
        return false;
    });
    XCloseDisplay(display);
    return shown;
}

/// How many windows titled `title` the screen shows now; a box that a program opens under its own name adds one.
inline int CountShownWindows(const char* title) {
    return CountShownWindowsWhere([title](Display* display, ::Window window, const XWindowAttributes&) {
        return IsTitled(display, window, title);
    });
}

/// The render window as the screen shows it now; empty if it is not there or not mapped.
inline WindowShot RenderWindowShot() {
    return ShotOfWindow(kRenderWindowTitle);
}

/// Pixels along a row of the render window, from edge to edge; by default the row two thirds of the way down.
inline std::vector<Colour> MiddleRow(int samples = 32, double down = 2.0 / 3) {
    const WindowShot view = RenderWindowShot();
    std::vector<Colour> row;
    Display* display = XOpenDisplay(nullptr);
    if (!display || view.width <= 0)
        return row;
    for (int i = 0; i < samples; ++i) {
        const int x = view.x + (2 * i + 1) * view.width / (2 * samples);
        if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, view.y + int(view.height * down), 1, 1,
                                      AllPlanes, ZPixmap)) {
            const unsigned long pixel = XGetPixel(image, 0, 0);
            row.push_back({int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)});
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return row;
}

inline int CountDifferent(const std::vector<Colour>& a, const std::vector<Colour>& b) {
    int count = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        count += a[i].IsNear(b[i], 8) ? 0 : 1;
    return count;
}

/// How many pixels of the mapped window titled `title` are near `colour` on the screen; -1 when it is not shown.
inline int CountPixelsNear(const char* title, const Colour& colour, int tolerance) {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    int count = -1;
    const ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (const auto window = FindWindowNamed(display, root, title);
        window && XGetWindowAttributes(display, *window, &attributes) && attributes.map_state == IsViewable) {
        int x = 0;
        int y = 0;
        ::Window child = 0;
        XTranslateCoordinates(display, *window, root, 0, 0, &x, &y, &child);
        if (XImage* image = XGetImage(display, root, x, y, unsigned(attributes.width), unsigned(attributes.height),
                                      AllPlanes, ZPixmap)) {
            count = 0;
            for (int row = 0; row < attributes.height; ++row)
                for (int column = 0; column < attributes.width; ++column) {
                    const unsigned long pixel = XGetPixel(image, column, row);
                    const Colour seen{int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
                    count += seen.IsNear(colour, tolerance) ? 1 : 0;
                }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return count;
}

/// The window titled `title`, or one inside it, has the keyboard: keys pressed now reach it.
inline bool HasTheKeys(const char* title) {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    ::Window window = 0;
    int revert = 0;
    XGetInputFocus(display, &window, &revert);
    bool found = false;
    while (window != None && window != PointerRoot && !found) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            found = std::string_view(name) == title;
            XFree(name);
        }
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        window = window == root ? None : parent;
    }
    XCloseDisplay(display);
    return found;
}

inline void RunTool(const std::vector<std::string>& words) {
    ChildProcess tool(words);
    ASSERT_EQ(tool.Wait(), 0) << tool.Output();
}

inline void Press(const std::string& keys) {
    RunTool({"xdotool", "key", "--delay", "50", keys});
}

/// Types `path` into the file dialog titled `title` and presses Return, until `done` holds. A dialog that is still
/// filling itself in may lose what was typed at first, so while it stays open the name is typed again over it.
inline bool AnswerFileDialog(const char* title, const std::string& path, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!Eventually([title] { return HasTheKeys(title); }, 60))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + 700 * attempt));
        if (attempt > 0)
            Press("ctrl+a");
        RunTool({"xdotool", "type", "--delay", "20", path});
        Press("Return");
        if (Eventually(done, 20))
            return true;
    }
    return false;
}

inline void Hold(const std::string& key, double seconds) {
    RunTool({"xdotool", "keydown", key});
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    RunTool({"xdotool", "keyup", key});
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The last camera position that the log tells of after `what`.
inline std::optional<std::array<double, 3>> LoggedPosition(const std::string& log, const std::string& what) {
    const std::regex line(what + " at \\((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\\)");
    std::optional<std::array<double, 3>> last;
    for (auto match = std::sregex_iterator(log.begin(), log.end(), line); match != std::sregex_iterator(); ++match)
        last = std::array{std::stod(match->str(1)), std::stod(match->str(2)), std::stod(match->str(3))};
    return last;
}

/// Saves the text of the measuring tools' report window, titled "Result", to `path` with its "Save to file" button.
/// Gives the text once it is there, or nothing if a window or the file does not come.
inline std::optional<std::string> SaveTheResultWindow(const std::string& path) {
    // The window is placed and takes clicks once it has the keys.
    if (!Eventually([] { return ShotOfWindow("Result").width > 0 && HasTheKeys("Result"); }, 60))
        return std::nullopt;
    // "Save to file" is the first button in the report window's lower left corner.
    const WindowShot result = ShotOfWindow("Result");
    RunTool({"xdotool", "mousemove", std::to_string(result.x + 45), std::to_string(result.y + result.height - 24),
             "click", "1"});
    if (!AnswerFileDialog("Save to file", path, [&] { return !ReadFile(path).empty(); }))
        return std::nullopt;
    return ReadFile(path);
}

/// Closes the report window with Escape once it has the keys again, and waits until it has gone.
inline bool CloseTheResultWindow() {
    if (!Eventually([] { return HasTheKeys("Result"); }, 30))
        return false;
    Press("Escape");
    return Eventually([] { return ShotOfWindow("Result").width == 0; }, 30);
}

/// Runs clash detection from the Tools menu between the groups "Utilities" and "Village", with Shift and Ctrl held so
/// that the run is logged to `logPath` (the program's working folder). Gives the number of clashes that the log's last
/// line tells of, once it is there, and checks that both groups were matched.
inline std::optional<int> RunLoggedClashDetection(const std::string& logPath) {
    Press("alt+t");
    Press("e"); // "Clash d&etection..."
    std::this_thread::sleep_for(std::chrono::seconds(2));
    RunTool({"xdotool", "type", "--delay", "20", "Utilities"});
    RunTool({"xdotool", "key", "--delay", "50", "Tab", "Tab", "Tab", "Tab"});
    RunTool({"xdotool", "type", "--delay", "20", "Village"});
    // The program looks at the keys when the run starts, after it has taken the Return.
    RunTool({"xdotool", "keydown", "shift+ctrl"});
    Press("Return");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    RunTool({"xdotool", "keyup", "shift+ctrl"});
    const std::regex found("(^|\n)([0-9]+) clashes found");
    if (!Eventually([&] { return std::regex_search(ReadFile(logPath), found); }, 30))
        return std::nullopt;
    const std::string log = ReadFile(logPath);
    EXPECT_NE(log.find("GetMatchSets(Utilities):"), std::string::npos) << log;
    EXPECT_NE(log.find("GetMatchSets(Village):"), std::string::npos) << log;
    std::smatch match;
    std::regex_search(log, match, found);
    return std::stoi(match.str(2));
}

/// How many menus the program shows now: each open menu or submenu is a window of its own that the window manager
/// leaves alone.
inline int CountOpenMenus() {
    return CountShownWindowsWhere([](Display* display, ::Window window, const XWindowAttributes& attributes) {
        return attributes.override_redirect && IsTheProgramsWindow(display, window);
    });
}

/// Opens a menu with Alt and its letter, then chooses the entry of `entry`'s letter once the menu shows, so that the
/// letter does not reach the view as a key of its own. With `submenu`, it also waits for the submenu that the entry
/// opens, so that the keys after it reach that.
inline void ChooseFromMenu(const std::string& menu, const std::string& entry, bool submenu) {
    Press("alt+" + menu);
    ASSERT_TRUE(Eventually([] { return CountOpenMenus() == 1; }, 20)) << "the menu did not open";
    Press(entry);
    if (submenu) {
        ASSERT_TRUE(Eventually([] { return CountOpenMenus() == 2; }, 20)) << "the submenu did not open";
    }
}

/// The built program on a display of its own, with a window manager.
class ViewerTest : public testing::Test {
protected:
    ViewerTest() : display(VirtualDisplay::WindowManager::Openbox) {}

    /// Starts `program`, the built one unless a copy of it is named.
    ChildProcess& Start(std::vector<std::string> arguments = {}, const std::string& program = SC_VIEWER_PROGRAM) {
        // The splash picture would lie over the pixels that the tests read.
        arguments.insert(arguments.begin(), {program, "/logFile=" + LogPath(), "/general.show_splash=no"});
        // Each run starts without what an earlier one remembered, such as the window's place.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        viewer.emplace(arguments);
        EXPECT_TRUE(Eventually([] { return RenderWindowShot().ShowsAPicture(); }, 60)) << viewer->Output();
        EXPECT_TRUE(Eventually([this] { return ReadFile(LogPath()).find("The camera starts") != std::string::npos; }));
        // The view takes the keys once it has been clicked.
        const WindowShot view = RenderWindowShot();
        RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width / 2),
                 std::to_string(view.y + view.height / 2), "click", "1"});
        return *viewer;
    }

    std::string LogPath() const { return folder / "debug.log"; }
    std::string Log() const { return ReadFile(LogPath()); }

    /// Gives the view the keys again.
    static void ClickTheView() {
        const WindowShot view = RenderWindowShot();
        RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width / 2),
                 std::to_string(view.y + view.height / 2), "click", "1"});
    }

    void QuitAndExpectSuccess() {
        Press("shift+q");
        EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
    }

    TempFolder folder;
    VirtualDisplay display;
    std::optional<ChildProcess> viewer;
};

} // namespace ZanLib::Testing
