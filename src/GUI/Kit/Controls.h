#pragma once

#include <QPushButton>

// Dialog controls keep their numeric identifiers as their object names, so tests and callers find them by number.

namespace ZanLib {

/// A push button that Enter does not press unless it has the focus.
QPushButton* MakeButton(const QString& caption, int id, QWidget* parent);

/// The child widget with identifier `id`, or null.
template <typename Widget = QWidget>
[[nodiscard]] Widget* FindControl(const QWidget& dialog, int id) {
    return dialog.findChild<Widget*>(QString::number(id));
}

/// The identifier of a control, or -1 for one without.
[[nodiscard]] int ControlId(const QObject* control);



/// Dialog units: a quarter of the average character width across and an eighth of the font's height down.
[[nodiscard]] int UnitsAcross(const QWidget& widget, int units);
[[nodiscard]] int UnitsDown(const QWidget& widget, int units);

/// Moves a top-level window back onto the screen that holds most of it, shrinking it there if `mayResize`.
void KeepOnScreen(QWidget& window, bool mayResize);

/// Centres a top-level window on `over`, or on its screen without one, and keeps it there.
void CentreWindow(QWidget& window, const QWidget* over);

} // namespace ZanLib
