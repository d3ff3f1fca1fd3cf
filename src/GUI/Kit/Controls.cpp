/*
 * Small helpers for dialogs: they store a control's number in its object name and read it back,
 * sort key presses, and turn dialog units into pixels by the widget's font.
 */
#include "GUI/Kit/Controls.h"

#include <QFontMetrics>
#include <QKeyEvent>

namespace ZanLib {

QPushButton* MakeButton(const QString& caption, int id, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

// A null control, or a name that is no whole number, such as "message", gives -1.
int ControlId(const QObject* control) {
    bool isNumber = false;
    const int id = control ? control->objectName().toInt(&isNumber) : 0;
    return isNumber ? id : -1;
}

} // namespace ZanLib

namespace ZanLib {

DialogKey DialogKeyOf(const QEvent& event) {
    if (event.type() != QEvent::KeyPress)
        return DialogKey::Other;
    switch (static_cast<const QKeyEvent&>(event).key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return DialogKey::Enter;
    case Qt::Key_Escape: return DialogKey::Escape;
    default: return DialogKey::Other;
    }
}

int UnitsAcross(const QWidget& widget, int units) {
    // Multiplying first loses less to rounding: 10 units at a width of 7 give 70 / 4 = 17, not 2 *
    // 7 = 14.
    return units * widget.fontMetrics().averageCharWidth() / 4;
}

int UnitsDown(const QWidget& widget, int units) {
    return units * widget.fontMetrics().height() / 8;
}

} // namespace ZanLib
