#pragma once

namespace ZanLib {

/// Whether the X server that DISPLAY names takes a connection.
[[nodiscard]] bool IsDisplayReachable();

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// The size of an X window on the display that DISPLAY names; zero if there is no such window.
[[nodiscard]] WindowSize GetWindowSize(unsigned long window);

} // namespace ZanLib
