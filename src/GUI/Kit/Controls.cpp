#include "GUI/Kit/Controls.h"

#include <QFontMetrics>

namespace ZanLib {

QPushButton* MakeButton(const QString& caption, int id, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

int ControlId(const QObject* control) {
    bool isNumber = false;
    const int id = control ? control->objectName().toInt(&isNumber) : 0;
    return isNumber ? id : -1;
}

} // namespace ZanLib


namespace ZanLib {

int UnitsAcross(const QWidget& widget, int units) {
    return units * widget.fontMetrics().averageCharWidth() / 4;
}

int UnitsDown(const QWidget& widget, int units) {
    return units * widget.fontMetrics().height() / 8;
}

} // namespace ZanLib
