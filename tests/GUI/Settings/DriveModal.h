#pragma once

#include "GUI/Tools/OffscreenApplication.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ZanLib::Testing {

/// Runs `act` on the next modal dialog or pop-up menu as soon as it is shown, so that a blocking call can be driven.
inline void WhenModal(std::function<void(QWidget&)> act) {
    OffscreenApplication();
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        QWidget* shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        if (!shown || !shown->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*shown);
    });
    poll->start();
}

template <typename Widget>
void WhenShown(std::function<void(Widget&)> act) {
    WhenModal([act = std::move(act)](QWidget& widget) {
        auto* shown = qobject_cast<Widget*>(&widget);
        if (!shown) {
            widget.close();
            return;
        }
        act(*shown);
    });
}

} // namespace ZanLib::Testing
