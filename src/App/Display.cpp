#include "App/Display.h"

#include <X11/Xlib.h>

namespace ZanLib {

bool IsDisplayReachable() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

WindowSize GetWindowSize(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    // A window that does not exist must not end the program through the default error handler.
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    const bool found = XGetWindowAttributes(display, window, &attributes) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found ? WindowSize{attributes.width, attributes.height} : WindowSize{};
}

} // namespace ZanLib
