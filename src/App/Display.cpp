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

} // namespace ZanLib
