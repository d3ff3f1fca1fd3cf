#pragma once

#include <QApplication>

#include <cstdlib>

namespace ZanLib::Bench {

/// The one application of the dialogs' benchmarks, on Qt's offscreen platform.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "ToolsBench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Left to the end of the process, as Qt cleans up after the folders have gone.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

} // namespace ZanLib::Bench
