/*
 * Displays the state of a `Progress` and lets long work on the main thread keep its window alive.
 * The window registers itself as the display on construction and withdraws on destruction; in
 * between it is opened, redrawn and closed through that interface, and a one-second timer redraws
 * it even when no report comes. `ProcessEvents` runs Qt's pending events under an application-wide
 * filter that drops input meant for other windows. Buttons, Escape and the window manager's close
 * only pass the wish on to the `Progress`; none of them hides the window.
 */
#include "GUI/Kit/ProgressWindow.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/SplashWindow.h"
#include "General/Time/Timer.h"
#include "General/Translator.h"
#include "Zan/FormatText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace ZanLib {
namespace {

constexpr int kTextId = 1061;
constexpr int kBarId = 1022;
constexpr int kTimeLineId = 1093;
constexpr int kExtraId = 3;
constexpr int kCancelId = 2;
constexpr int kTickMilliseconds = 1000;
constexpr int kPumpMilliseconds = 10;

// `Close` is listed so that no other window can be closed in the middle of the work. Painting,
// timers and resizing are not, so other windows still redraw.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Close: return true;
    default: return false;
    }
}

/// A clock of a few milliseconds' resolution that costs a fraction of a precise one.
std::int64_t CoarseMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace

// The rest is reckoned at the average pace so far: 30 seconds used at 25 % give 30 / 25 * 75 = 90
// seconds to go. At position 0 there is no pace and the division would fail, hence the dashes.
std::string ProgressTimeLine(double position, double secondsUsed) {
    std::string line = FormatText(Tr("%1.1f%%  Used: "), position) + std::string(ViewOf(FormatDuration(secondsUsed)));
    const std::string remaining =
        position > 0 ? std::string(ViewOf(FormatDuration(secondsUsed / position * (100 - position)))) : "--:--";
    return line + FormatText(Tr(", Rem: %s"), remaining.c_str());
}

ProgressWindow::ProgressWindow(Progress& progress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_progress(progress) {
    setObjectName("149");
    // It has no frame to show it, but the desktop's tools know the window by it.
    setWindowTitle(ToQt(Tr("Progress")));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_text = new QLabel(ToQt(Tr("Wait....")), frame);
    m_text->setObjectName(QString::number(kTextId));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for two lines from the start, so that a change between one and two lines does not move
    // the rest. `Redraw` keeps the same floor.
    m_text->setMinimumHeight(2 * m_text->fontMetrics().lineSpacing());
    m_bar = new QProgressBar(frame);
    m_bar->setObjectName(QString::number(kBarId));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_timeLine = new QLabel(frame);
    m_timeLine->setObjectName(QString::number(kTimeLineId));
    m_timeLine->setTextFormat(Qt::PlainText);
    m_extra = MakeButton({}, kExtraId, frame);
    m_extra->hide();
    m_cancel = MakeButton(ToQt(Tr("Cancel")), kCancelId, frame);
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_progress.Cancel(); });
    connect(m_extra, &QPushButton::clicked, this, [this] { m_progress.PressExtraButton(); });

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_bar);
    for (QPushButton* button : {m_extra, m_cancel}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setMinimumWidth(UnitsAcross(*this, 50));
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_timeLine);
    bottom->addStretch();
    bottom->addWidget(m_extra);
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);
    setMinimumWidth(UnitsAcross(*this, 186));

    m_tick = new QTimer(this);
    m_tick->setInterval(kTickMilliseconds);
    connect(m_tick, &QTimer::timeout, this, [this] { Redraw(m_progress.State()); });
    // Comes last, so that every widget `Redraw` touches exists once the `Progress` can reach this
    // window.
    m_progress.SetDisplay(this);
}

ProgressWindow::~ProgressWindow() {
    // The `Progress` outlives the window and would otherwise keep a dangling pointer.
    m_progress.SetDisplay(nullptr);
}

void ProgressWindow::Open() {
    if (!isVisible()) {
        adjustSize();
        // A refusal returns before the timer starts, so the window stays hidden and idle. A
        // placement runs before the window is shown, the default centring after it.
        if (m_placement && !m_placement(*this))
            return;
        show();
        if (!m_placement)
            CentreWindow(*this, parentWidget());
    }
    // The splash picture of the first seconds stays above other windows, but not above what the program is doing.
    if (SplashWindow::Current())
        SplashWindow::SetSplashTopMost(false);
    raise();
    m_tick->start();
}

void ProgressWindow::Close() {
    m_tick->stop();
    hide();
}

void ProgressWindow::Redraw(const ProgressState& state) {
    m_text->setText(state.text.empty() ? ToQt(Tr("Wait....")) : ToQt(state.text));
    m_bar->setValue(static_cast<int>(state.position));
    // Kept for `reject`, which can run between two redraws and has no state at hand.
    m_cancelShown = state.cancelShown;
    m_cancel->setText(state.cancelCaption.empty() ? ToQt(Tr("Cancel")) : ToQt(state.cancelCaption));
    m_cancel->setVisible(state.cancelShown);
    m_extra->setText(ToQt(state.extraCaption));
    m_extra->setVisible(!state.extraCaption.empty());
    RefreshTimeLine(state);
    // A longer text makes the window taller; the layout then raises the window's minimum height.
    const int lines = std::max(2 * m_text->fontMetrics().lineSpacing(), m_text->heightForWidth(m_text->width()));
    if (lines != m_text->minimumHeight()) {
        m_text->setMinimumHeight(lines);
        if (isVisible())
            ClipRectToMonitor(*this, true);
    }
}

void ProgressWindow::RefreshTimeLine(const ProgressState& state) {
    m_timeLine->setVisible(state.secondsUsed.has_value());
    if (state.secondsUsed)
        m_timeLine->setText(ToQt(ProgressTimeLine(state.position, *state.secondsUsed)));
}

void ProgressWindow::ProcessEvents() {
    // Work reports far more often than anyone can click; a pause this short still answers at once.
    const std::int64_t now = CoarseMilliseconds();
    // After a pump at 1000, a call at 1006 returns and one at 1012 pumps. The second test lets a
    // call through should the clock ever read earlier than the last pump.
    if (now - m_lastPump < kPumpMilliseconds && now >= m_lastPump)
        return;
    m_lastPump = now;
    // The filter keeps the user's input away from every other window while the work goes on.
    ++m_pumping;
    // A handler run by `processEvents` may call back into this method. Only the outermost call
    // installs and removes the filter, so an inner one cannot lift it too early.
    if (m_pumping == 1)
        qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (--m_pumping == 0)
        qApp->removeEventFilter(this);
}

bool ProgressWindow::eventFilter(QObject* watched, QEvent* event) {
    // Objects that are not widgets, such as Qt's native window objects, pass: Qt hands their input
    // on to a widget, where it is caught. The test also makes the cast below valid.
    if (m_pumping == 0 || !IsUserInput(event->type()) || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    const QWidget* widget = static_cast<QWidget*>(watched);
    // `isAncestorOf` stops at window borders, so a separate dialog does not count as ours even
    // when this window is its parent.
    const bool ours = widget == this || isAncestorOf(widget);
    return !ours;
}

void ProgressWindow::reject() {
    if (m_cancelShown)
        m_progress.Cancel();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    // The window never closes by this event. Only a close from the window system is spontaneous
    // and counts as Cancel; a `close()` from the program does nothing.
    event->ignore();
    if (event->spontaneous())
        reject();
}

} // namespace ZanLib
