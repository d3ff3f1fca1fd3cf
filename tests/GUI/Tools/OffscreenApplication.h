#pragma once

#include <QApplication>

#include <cstdlib>

namespace ZanLib::Testing {

/// The one application of the dialog tests, on Qt's offscreen platform.
inline QApplication& OffscreenApplication() {
    static int argc = 1;
    static char name[] = "ToolsTests";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication application(argc, argv);
    return application;
}

} // namespace ZanLib::Testing
