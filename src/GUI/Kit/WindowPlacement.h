#pragma once

#include <QRect>

#include <functional>
#include <string>
#include <string_view>

class QDialog;
class QLineEdit;
class QMenu;
class QToolBar;
class QWidget;

// Placing windows, measuring the screen and tidying menus and fields, for every window of the program.

namespace ZanLib {

/// Where `window` goes to lie inside `area`: moved in from the edges it crosses and, if `mayResize`, cut to the area.
[[nodiscard]] QRect FitRectToArea(const QRect& window, const QRect& area, bool mayResize);

/// Places a top-level window inside `area` as `FitRectToArea` says and gives where it went.
QRect FitWindowToArea(QWidget& window, const QRect& area, bool mayResize);

/// The same with the free area of the screen nearest to the window.
QRect ClipRectToMonitor(QWidget& window, bool mayResize);

/// Cuts a top-level window to the free area of its screen now and once more when the window manager has put its frame
/// round it, which may take a while after it is shown.
void KeepOnScreen(QWidget& window);

/// Centres a top-level window on `over`, or on its screen without one, and keeps it there.
void CentreWindow(QWidget& window, const QWidget* over);

/// The rectangle of the control with identifier `id` in `dialog`'s coordinates; empty if there is none.
[[nodiscard]] QRect GetDlgItemClientRect(const QWidget& dialog, int id);

/// Calls `visit` for `window` and every widget below it, each before its children.
void ForEachWindowInTree(QWidget* window, const std::function<void(QWidget&)>& visit);

/// The position of the first item of `menu` whose text is `text`, or -1.
[[nodiscard]] int FindMenuItemByText(const QMenu& menu, const QString& text);

/// Removes separators that begin or end a menu or follow another one, in all submenus too. Null does nothing.
void RemoveRedundantSeparators(QMenu* menu);

/// Cleans `text` into a number within the bounds: a comma is a decimal point, only the last point stays and a minus
/// only at the start; beyond a bound the text becomes the bound.
[[nodiscard]] std::string FilterNumericText(std::string_view text, bool negative, bool decimals, double minimum,
                                            double maximum);

/// Cleans the field's text as above, writing it back only if it changed, and gives it.
std::string FilterNumericEdit(QLineEdit& field, bool negative, bool decimals, double minimum, double maximum);

/// True if the file can be read; otherwise tells the user that it was not found.
bool CheckFileExists(std::string_view path);

/// Puts `toolBar` along the top of `dialog`, below which its controls move, and makes the dialog taller by as much.
/// False if the toolbar has no buttons; then nothing moved.
bool AddDialogToolBar(QDialog& dialog, QToolBar& toolBar);

/// The size of all screens together.
bool GetVirtualScreenSize(int& width, int& height);

/// Logical pixels per inch across, or the largest unsigned value without a screen.
[[nodiscard]] unsigned GetScreenDpi();

} // namespace ZanLib
