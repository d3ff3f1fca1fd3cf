#include "KitFixture.h"

#include "Support/ChildProcess.h"
#include "Support/VirtualDisplay.h"

#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace ZanLib::Testing {
namespace {

QApplication& Application() {
    static const VirtualDisplay display;
    static int argc = 1;
    static char name[] = "KitTests";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Left to the end of the process: Qt's clean-up after the test's folders and server have gone can crash.
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

} // namespace

KitTest::KitTest() {
    Application();
}

KitTest::~KitTest() {
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    Pump(0);
}

void KitTest::WhenModal(std::function<void(QWidget&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        // Test events go to the widgets themselves, so they need no exposed window; a busy server may take long to
        // expose one, which only a screenshot would notice.
        static_cast<void>(QTest::qWaitForWindowExposed(modal, 2000));
        act(*modal);
    });
    poll->start();
}

void KitTest::Screenshot(const std::string& name) {
    const char* folder = std::getenv("SC_SCREENSHOT_DIR");
    if (!folder)
        return;
    Pump(300);
    ChildProcess capture({"import", "-window", "root", std::string(folder) + "/" + name + ".png"});
    capture.Wait();
}

void KitTest::Pump(int milliseconds) {
    QTest::qWait(milliseconds);
    QCoreApplication::processEvents();
}

void PressKey(QWidget& window, Qt::Key key) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, key);
}

} // namespace ZanLib::Testing
