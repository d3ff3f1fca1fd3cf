#include "GUI/Kit/Controls.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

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

namespace {

QScreen* ScreenOf(const QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

void KeepOnScreen(QWidget& window, bool mayResize) {
    const QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QSize extra = frame.size() - window.size();
    if (mayResize && (frame.width() > area.width() || frame.height() > area.height()))
        window.resize(std::min(frame.width(), area.width()) - extra.width(),
                      std::min(frame.height(), area.height()) - extra.height());
    QRect moved = window.frameGeometry();
    moved.moveLeft(std::max(area.left(), std::min(moved.left(), area.right() - moved.width() + 1)));
    moved.moveTop(std::max(area.top(), std::min(moved.top(), area.bottom() - moved.height() + 1)));
    window.move(moved.topLeft());
}

void CentreWindow(QWidget& window, const QWidget* over) {
    const QScreen* screen = over ? over->screen() : ScreenOf(window);
    const QRect target = over && over->isVisible() ? over->frameGeometry()
                         : screen                  ? screen->availableGeometry()
                                                   : QRect();
    QRect frame = window.frameGeometry();
    frame.moveCenter(target.center());
    window.move(frame.topLeft());
    KeepOnScreen(window, true);
}

} // namespace ZanLib
