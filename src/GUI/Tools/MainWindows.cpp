/*
 * Hands the user back and forth between the main window and a dialog; the main window is enabled
 * in both directions.
 */
#include "GUI/Tools/MainWindows.h"

#include <QWidget>

namespace ZanLib {

void EnableWindowTree(QWidget* window, bool enable) {
    if (window)
        window->setEnabled(enable);
}

void EnableMainWindows(bool enable, QWidget* parent, QWidget* dialog) {
    if (!parent && dialog)
        parent = dialog->parentWidget();
    if (enable && dialog) {
        dialog->hide();
        // A dialog disabled by its own call stays so when its parent is enabled below.
        dialog->setEnabled(false);
    }
    QWidget* window = parent ? parent->window() : nullptr;
    EnableWindowTree(window, true);
    if (enable) {
        if (window) {
            window->raise();
            window->activateWindow();
        }
    } else if (dialog) {
        dialog->show();
        dialog->setEnabled(true);
        dialog->raise();
        dialog->activateWindow();
    }
}

} // namespace ZanLib
