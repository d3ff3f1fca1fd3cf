/*
 * Shows the report of a crash or a failed assertion, where the kind chooses the caption, the
 * advice and the closing buttons. Sending and saving work on the stored report and leave the
 * dialog open, so the user can do both before ending it. The other buttons end it with 1 or 2, and
 * the meaning of these numbers depends on the kind.
 */
#include "GUI/Kit/ReportDialog.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Reports/BugReport.h"
#include "General/Reports/FailureReports.h"
#include "General/Translator.h"
#include "Zan/Debugger.h"
#include "Zan/FormatText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace ZanLib {
namespace {

constexpr int kSendId = 101;
constexpr int kSaveId = 102;
constexpr int kDebugId = 103;
constexpr int kReportId = 100;
constexpr std::size_t kCaptionLength = 95;

constexpr const char* kIntroduction =
    "A problem has occured with the application.\nPlease send the error report to Quelder for\ninvestigation by using "
    "the \"Send report\" -button below.\n\n";
constexpr const char* kAssertionAdvice =
    "Application behaviour might be erratic beyond this point and\nthus we strongly advice you to save any unsaved "
    "work now using\na different filename.\n\nThank you.";
constexpr const char* kCrashAdvice =
    "If you choose to continue, application behaviour might be\nerratic beyond this point and thus we strongly advice "
    "you to\nsave any unsaved work now using a different filename.\n\n";
constexpr const char* kQuitWarning = "If you choose to quit, you will lose any unsaved changes.\n";

} // namespace

ReportDialog::ReportDialog(Kind kind, std::string_view report, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_report(report) {
    const bool crash = kind == Kind::Crash;
    std::string caption = FormatText(crash ? Tr("%s: Error information") : Tr("%s: Assertion failed"), kProductTitle);
    // Cut while the text is still Windows-1252, where one byte is one character, so no character
    // can be split.
    if (caption.size() > kCaptionLength)
        caption.resize(kCaptionLength);
    setWindowTitle(ToQt(caption));
    // Only the window roles change: the introduction follows them, while the report field paints
    // with the base and text roles and keeps its usual colours.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(210, 235, 255));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 70));
    setPalette(colours);
    setAutoFillBackground(true);

    const std::string introduction = crash ? std::string(Tr(kIntroduction)) + Tr(kCrashAdvice) + Tr(kQuitWarning)
                                           : std::string(Tr(kIntroduction)) + Tr(kAssertionAdvice);
    auto* text = new QLabel(ToQt(introduction), this);
    text->setTextFormat(Qt::PlainText);
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QString::number(kReportId));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString content = ToQt(report);
    // Changes only the text on show; `m_report` keeps its line ends for sending and saving.
    content.remove(u'\r');
    box->setPlainText(content);
    // The report opens 230 dialog units wide but may shrink, so that the buttons keep their texts on a small screen.
    box->setMinimumSize(UnitsAcross(*this, 120), UnitsDown(*this, 60));

    // The introduction spans the top; the buttons stand left of the report below it.
    auto* buttons = new QVBoxLayout;
    auto* lower = new QHBoxLayout;
    lower->addLayout(buttons);
    lower->addWidget(box, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(lower, 1);
    setSizeGripEnabled(true);

    // Captures locals by reference, so it may be used only inside this constructor. The actions
    // passed to it capture just `this` and can run later.
    auto add = [&](const char* label, int id, auto action) {
        QPushButton* button = MakeButton(ToQt(Tr(label)), id, this);
        button->setMinimumWidth(UnitsAcross(*this, 50));
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    };
    add("Send report", kSendId, [this] { SendBugReport(m_report); });
    add("Save to file", kSaveId, [this] { SaveReportToFile(m_report); });
    if (crash) {
        // Uses the same number as `reject`, so Escape after a crash means continuing, not
        // quitting.
        add("Try to continue", 2, [this] { done(2); });
        add("Quit application", 1, [this] { done(1); });
    } else {
        add("OK", 1, [this] { done(1); });
        // Asked once, while the dialog is built; a debugger attached later brings no button.
        if (IsDebuggerAttached())
            add("Debug", kDebugId, [this] { OnDebug(); });
    }
    buttons->addStretch();
    // Needs all buttons in place, as the size hint depends on them.
    resize(std::max(sizeHint().width(), UnitsAcross(*this, 306)), sizeHint().height());
}

void ReportDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ClipRectToMonitor(*this, true);
}

void ReportDialog::OnDebug() {
    // The dialog ends with 1, just as OK does, so this flag alone tells the two apart.
    m_breakRequested = true;
    MessageBoxOnce(BoxStyle::Ok, "Quelder\\Kestrubal\\__fatal_assertions", "assert_breakpoint_note", Tr("Note"), "%s",
                   Tr("Breakpoint will be triggered after the dialog is closed."));
    done(1);
}

void ReportDialog::reject() {
    // `QDialog::reject` would give 0, a number that none of the buttons uses.
    done(2);
}

} // namespace ZanLib
