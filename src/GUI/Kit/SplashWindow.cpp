/*
 * Shows one start picture at a time in a frameless window that takes neither focus nor input and
 * closes by timer. The switches and the pointer to the shown window live in one static state,
 * which the static methods read and change. Showing does nothing until splashes have been enabled.
 */
#include "GUI/Kit/SplashWindow.h"

#include "GUI/Kit/WindowPlacement.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace ZanLib {
namespace {

struct SplashState {
    bool enabled = false;
    bool topMost = true;
    // Becomes null by itself when the window is deleted, so a later splash can be shown.
    QPointer<SplashWindow> shown;
};

SplashState& State() {
    static SplashState state;
    return state;
}

} // namespace

void SplashWindow::EnableSplashScreen(bool enabled) {
    State().enabled = enabled;
}

void SplashWindow::SetSplashTopMost(bool topMost) {
    State().topMost = topMost;
    if (SplashWindow* splash = State().shown) {
        // Changing a window flag hides the window in Qt, hence the call of show after it.
        splash->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
        splash->show();
    }
}

void SplashWindow::ShowSplashScreen(const QPixmap& picture, QWidget* parent) {
    SplashState& state = State();
    if (!state.enabled || state.shown || picture.isNull())
        return;
    state.shown = new SplashWindow(picture, parent);
    state.shown->show();
    CentreWindow(*state.shown, nullptr);
}

SplashWindow* SplashWindow::Current() {
    return State().shown;
}

SplashWindow::SplashWindow(const QPixmap& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput |
                          (State().topMost ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      m_picture(picture) {
    // The picture only shows: the keys and clicks of the first seconds go to the window below it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Nobody else deletes the window: closing it frees it and so clears the pointer in the state.
    setAttribute(Qt::WA_DeleteOnClose);
    // Takes the pixel ratio into account: a picture of 840 by 480 pixels at ratio 2 gives a window
    // of 420 by 240.
    setFixedSize(picture.deviceIndependentSize().toSize());
    QTimer::singleShot(kShownMilliseconds, this, &QWidget::close);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, m_picture);
}

} // namespace ZanLib
