#pragma once

#include <QPushButton>

#include "GUI/Kit/WindowPlacement.h"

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

/// The keys that end a dialog, as a key press brings them.
enum class DialogKey { Other, Enter, Escape };
[[nodiscard]] DialogKey DialogKeyOf(const QEvent& event);

/// Dialog units: a quarter of the average character width across and an eighth of the font's height down.
[[nodiscard]] int UnitsAcross(const QWidget& widget, int units);
[[nodiscard]] int UnitsDown(const QWidget& widget, int units);

} // namespace ZanLib
