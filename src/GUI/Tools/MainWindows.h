#pragma once

class QWidget;

namespace ZanLib {

/// Enables or disables a window and every window below it.
void EnableWindowTree(QWidget* window, bool enable);

/// With `enable` hides `dialog` (if given) and hands the main window (the parent's top window, else the dialog's
/// parent's) back to the user, for a pick in the 3D view; without it shows the dialog again in front.
void EnableMainWindows(bool enable, QWidget* parent, QWidget* dialog);

} // namespace ZanLib
