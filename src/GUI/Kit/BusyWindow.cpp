/*
 * Shows a single modeless window with a message and a row of dots that a timer keeps moving.
 * OpenWindow holds the guarded pointer through which the free functions find that window. Closing
 * only sets a flag, which the next tick acts on, so the window moves and goes only while the event
 * loop runs. The busy message functions reach all this through a replaceable hook.
 */
#include "GUI/Kit/BusyWindow.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace ZanLib {
namespace {

constexpr int kTickMilliseconds = 100;
constexpr int kDots = 20;

class BusyWindow : public QDialog {
public:
    // CustomizeWindowHint drops the usual title bar buttons, so the user gets a title but no close
    // button.
    BusyWindow(std::string_view title, std::string_view text, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              (parent ? Qt::WindowFlags() : Qt::WindowStaysOnTopHint)) {
        // Closing deletes the window, which empties the pointer in OpenWindow and lets a new one
        // open.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(ToQt(title));
        message = new QLabel(ToQt(text), this);
        message->setObjectName("message");
        // Plain text keeps characters such as < from being taken as markup.
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        message->setMinimumWidth(UnitsAcross(*this, 160));
        m_line = new QLabel(this);
        m_line->setObjectName("activity");
        m_line->setMinimumWidth(UnitsAcross(*this, 120));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(message);
        layout->addWidget(m_line);
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { Tick(); });
        timer->start(kTickMilliseconds);
    }

    bool closeRequested = false;
    QLabel* message;

private:
    void Tick() {
        if (closeRequested) {
            close();
            return;
        }
        // The step runs from 0 to 19 and shows one dot more than its value: the first tick gives 2
        // dots, step 19 gives 20, then it starts again at 1. A round takes 20 ticks of 100 ms, or
        // 2 seconds.
        m_step = (m_step + 1) % kDots;
        m_line->setText(QString(m_step + 1, u'.'));
    }

    QLabel* m_line;
    int m_step = 0;
};

QPointer<BusyWindow>& OpenWindow() {
    static QPointer<BusyWindow> window;
    return window;
}

} // namespace

// A replacement must not be null, since both message functions call it untested.
BusyMessageHook g_BusyMessageHook = DefaultBusyMessageHook;

void ShowBusyDialog(std::string_view title, std::string_view text, QWidget* parent) {
    QPointer<BusyWindow>& window = OpenWindow();
    if (window)
        return;
    window = new BusyWindow(title, text, parent);
    window->show();
    CentreWindow(*window, parent);
}

void SetBusyDialogText(std::string_view text) {
    if (BusyWindow* window = OpenWindow())
        window->message->setText(ToQt(text));
}

void CloseBusyDialog() {
    // Until the tick has closed it, OpenWindow still gives this window.
    if (BusyWindow* window = OpenWindow())
        window->closeRequested = true;
}

QWidget* BusyDialog() {
    return OpenWindow();
}

bool DefaultBusyMessageHook(bool show, QWidget* parent, std::string_view title, std::string_view text) {
    if (show)
        ShowBusyDialog(title, text, parent);
    else
        CloseBusyDialog();
    return !show;
}

void ShowBusyMessage(QWidget* parent, std::string_view title, std::string_view text) {
    g_BusyMessageHook(true, parent, title, text);
}

void HideBusyMessage() {
    g_BusyMessageHook(false, nullptr, {}, {});
}

} // namespace ZanLib
