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
    // Never destroyed: widgets of other tests may outlive a static one.
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

} // namespace ZanLib::Testing
