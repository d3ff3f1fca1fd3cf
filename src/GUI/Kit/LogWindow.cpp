/*
 * Shows the debug log in a window and lets the user change the log's settings. LogWindowHost
 * registers itself with the log, takes text from any thread and passes it to the GUI thread, where
 * Show opens a LogWindowDialog if there is none and appends to it. LogSettingsDialog works on the
 * same DebugLog object, mostly at once while the user edits. The window is thus made on demand by
 * the first message, not by the host's constructor.
 */
#include "GUI/Kit/LogWindow.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/Resources.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/TextMode.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>
#include <sched.h>

namespace ZanLib {
namespace {

constexpr int kMessagesId = 14;
constexpr int kSpareId = 15;
constexpr int kLevelId = 10;
constexpr int kTimeStampsId = 11;
constexpr int kFileNameId = 12;
constexpr QChar kFormFeed = u'\f';
constexpr int kMaxLevelDigits = 9;
constexpr int kMaxFileName = 999;

QPlainTextEdit* MakeConsole(int id, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::number(id));
    box->setReadOnly(true);
    // Read-only text still allows selecting, so the user can copy from the log with mouse or
    // keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    box->setFont(font);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0, 255, 0));
    box->setPalette(colours);
    return box;
}

// One log destination in the settings: its caption before translation, and the bit that stands for
// it in the log's mode.
struct Destination {
    const char* caption;
    std::uint32_t bit;
};

constexpr Destination kDestinations[] = {
    {"STDOUT", LogMode::StandardOutput},
    {"STDERR", LogMode::StandardError},
    {"Log file", LogMode::File},
    {"MFC dialog", LogMode::Window},
    {"MFC message box", LogMode::MessageBox},
    {"DevStudio debug window", LogMode::Debugger},
};

} // namespace

// Linux sets the scheduling policy per thread, so this goes through /proc/self/task, where each
// entry is named after a thread's id. Both policies require a static priority of 0, hence the
// zeroed parameters. The result is true only if the folder could be read and each call succeeded.
bool SetLowPriority(bool low) {
    const sched_param parameters{};
    bool allSet = true;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const pid_t thread = static_cast<pid_t>(std::atoi(task.path().filename().c_str()));
        // The call stands before `&& allSet`, so a failure for one thread does not keep the
        // remaining ones from being set.
        allSet = sched_setscheduler(thread, low ? SCHED_BATCH : SCHED_OTHER, &parameters) == 0 && allSet;
    }
    return allSet && !error;
}

LogWindowDialog::LogWindowDialog(DebugLog& log, QWidget* parent) : QDialog(parent), m_log(log) {
    // Closing destroys the window together with its text. LogWindowHost::Show makes a new one when
    // `m_window` is null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQt(DebugLog::GetProgramName() + "DEBUG LOG"));
    setWindowIcon(LoadIconResource(ResourceId::ProgramIcon));
    setSizeGripEnabled(true);
    m_messages = MakeConsole(kMessagesId, this);
    QPlainTextEdit* spare = MakeConsole(kSpareId, this);

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* caption, int id, auto action) {
        QPushButton* button = MakeButton(ToQt(Tr(caption)), id, this);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    };
    addButton("Close", 2, [this] { close(); });
    addButton("Settings..", -1, [this] { ShowSettings(); });
    addButton("Save...", -1, [this] { SaveToFile(); });
    addButton("Clear", -1, [this] { Clear(); });
    addButton("Callback", -1, [this] {
        // The pointer is read once, so the one tested is also the one called.
        if (void (*callback)() = m_log.callback)
            callback();
    });
    auto* onTop = new QCheckBox(ToQt(Tr("always on top")), this);
    connect(onTop, &QCheckBox::toggled, this, [this](bool on) {
        // Qt hides a window when its flags change, so it has to be shown again.
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    auto* lowPriority = new QCheckBox(ToQt(Tr("low priority")), this);
    connect(lowPriority, &QCheckBox::toggled, this, [](bool on) { SetLowPriority(on); });
    buttons->addSpacing(UnitsAcross(*this, 8));
    buttons->addWidget(onTop);
    buttons->addWidget(lowPriority);
    buttons->addStretch();

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_messages, 2);
    boxes->addWidget(spare, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(boxes, 1);
    resize(UnitsAcross(*this, 417), UnitsDown(*this, 290));
}

// A form feed at the very start empties the window first, so "\fReady\r\n" leaves just "Ready" and
// a line end. A form feed further on has no such effect.
void LogWindowDialog::Append(QString text) {
    if (text.startsWith(kFormFeed)) {
        Clear();
        text.remove(0, 1);
    }
    text.remove(u'\r');
    // The user may have put the cursor elsewhere or selected text, and an insertion there would
    // land in the middle or replace the selection.
    m_messages->moveCursor(QTextCursor::End);
    m_messages->insertPlainText(text);
    m_messages->verticalScrollBar()->setValue(m_messages->verticalScrollBar()->maximum());
}

void LogWindowDialog::Clear() {
    m_messages->clear();
}

void LogWindowDialog::SaveToFile() {
    const std::string path = AskForFile({.purpose = FileQuestion::Purpose::Save,
                                         .path = "*.log",
                                         .filter = "log files (*.log)|*.log|All Files (*.*)|*.*||",
                                         .defaultExtension = "log"});
    // An empty path means that no file was chosen, so nothing is saved or reported.
    if (!path.empty())
        SaveTo(QFile::decodeName(path.c_str()));
}

bool LogWindowDialog::SaveTo(const QString& path) {
    const std::string text = FromQt(m_messages->toPlainText());
    // The mode "a+" adds the log to the end of an existing file instead of replacing it.
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "a+");
    bool saved = file != nullptr;
    if (file) {
        saved = WriteTextMode(file, text);
        // Buffered text may reach the disk only on closing, so a failure here counts too. fclose
        // comes first in the condition so that the file is closed even after a failed write.
        saved = std::fclose(file) == 0 && saved;
    }
    if (saved)
        MessageBoxEx({.text = Tr("Log saved."), .flags = BoxStyle::TaskModal | BoxStyle::IconInformation});
    else
        MessageBoxEx({.title = Tr("Error"), .text = Tr("Saving failed."), .flags = BoxStyle::TaskModal});
    return saved;
}

void LogWindowDialog::ShowSettings() {
    LogSettingsDialog settings(m_log, this);
    settings.exec();
}

void LogWindowDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QDialog::mouseDoubleClickEvent(event);
    // A double click switches between a small window and its former size. `m_expandedSize` is
    // valid only while the window is small; exchanging it for an invalid size marks the window as
    // expanded again.
    if (m_expandedSize.isValid()) {
        resize(std::exchange(m_expandedSize, {}));
    } else {
        m_expandedSize = size();
        // The small size is the layout's minimum hint, cut to 100 by 37 where it is larger: a hint
        // of 300 by 30 asks for 100 by 30.
        resize(minimumSizeHint().boundedTo(QSize(100, 37)));
    }
}

// From here on the log can reach this host, so it must stay alive until its destructor takes the
// pointer back.
LogWindowHost::LogWindowHost(DebugLog& log) : m_log(log) {
    log.window = this;
}

LogWindowHost::~LogWindowHost() {
    LogWindow* self = this;
    // The pointer is cleared only if it still names this host, so one registered later stays in
    // place. `self` is a copy because a failed exchange overwrites it.
    m_log.window.compare_exchange_strong(self, nullptr);
    CloseDialog(m_window);
}

// May be called from any thread. Without an application object there is nowhere to show text, and
// the caller learns that from kUnavailable. Otherwise the result is the length in bytes, even if
// the text is still waiting in the queue.
int LogWindowHost::Write(std::string_view text) {
    if (!qApp)
        return DebugLog::kUnavailable;
    // The view may not outlive this call, so the text is copied before it is queued.
    QString message = ToQt(text);
    if (QThread::currentThread() == qApp->thread())
        Show(message);
    else
        QMetaObject::invokeMethod(
            qApp, [this, message] { Show(message); }, Qt::QueuedConnection);
    return static_cast<int>(text.size());
}

void LogWindowHost::Show(const QString& text) {
    if (!m_window && RunDialog(new LogWindowDialog(m_log), m_window)) {
        // It opens in the lower right corner, out of the way.
        m_window->move(10000, 10000);
        // The position lies far beyond ordinary screens, and clipping brings the window back to
        // the corner.
        ClipRectToMonitor(*m_window, true);
    }
    if (LogWindowDialog* window = Window())
        window->Append(text);
}

// Level, time stamps and destinations act on the log as soon as they are changed. The file name is
// only collected in `m_fileName` and waits for accept, so that no file is opened for each letter
// typed.
LogSettingsDialog::LogSettingsDialog(DebugLog& log, QWidget* parent)
    : QDialog(parent), m_log(log), m_fileNameBefore(log.GetFileName()), m_fileName(m_fileNameBefore) {
    setWindowTitle(ToQt(Tr("DEBUG LOG settings...")));
    auto* form = new QFormLayout(this);

    auto* level = new QLineEdit(QString::number(log.level.load()), this);
    level->setObjectName(QString::number(kLevelId));
    level->setMaxLength(kMaxLevelDigits);
    // Text that is not a number counts as level 0. Nine digits are at most 999999999, which still
    // fits a 32-bit int.
    connect(level, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_log.level = std::atoi(text.toLatin1().constData()); });
    form->addRow(ToQt(Tr("Log level:")), level);

    auto* stamps = new QCheckBox(this);
    stamps->setObjectName(QString::number(kTimeStampsId));
    stamps->setChecked(log.timeStamps);
    connect(stamps, &QCheckBox::toggled, this, [this](bool on) { m_log.timeStamps = on; });
    form->addRow(ToQt(Tr("Do time stamps:")), stamps);

    form->addRow(new QLabel(ToQt(Tr("Log destinations:")), this));
    for (const Destination& destination : kDestinations) {
        auto* check = new QCheckBox(this);
        check->setObjectName(QString::number(100 + destination.bit));
        // The debugger's box stands for all bits from it up, but changes its own alone.
        const std::uint32_t shownBits =
            destination.bit == LogMode::Debugger ? ~(std::uint32_t{LogMode::Debugger} - 1) : destination.bit;
        check->setChecked(log.mode & shownBits);
        const std::uint32_t bit = destination.bit;
        connect(check, &QCheckBox::toggled, this, [this, bit](bool on) {
            // The bit is cleared first and set again only if ticked, which leaves the other
            // destinations alone.
            m_log.mode &= ~bit;
            if (on)
                m_log.mode |= bit;
        });
        form->addRow(ToQt(Tr(destination.caption)), check);
    }

    auto* fileName = new QLineEdit(ToQt(m_fileName), this);
    fileName->setObjectName(QString::number(kFileNameId));
    fileName->setMaxLength(kMaxFileName);
    fileName->setMinimumWidth(UnitsAcross(*this, 130));
    connect(fileName, &QLineEdit::textChanged, this, [this](const QString& text) { m_fileName = FromQt(text); });
    form->addRow(ToQt(Tr("Log file name:")), fileName);

    QPushButton* ok = MakeButton(ToQt(Tr("Ok!")), 1, this);
    ok->setMinimumWidth(UnitsAcross(*this, 60));
    connect(ok, &QPushButton::clicked, this, &LogSettingsDialog::accept);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(ok);
    okRow->addStretch();
    form->addRow(okRow);
}

void LogSettingsDialog::accept() {
    // The log is pointed to another file only if the name was really changed and logging to a file
    // is on. A file that cannot be opened is reported, and the dialog closes with 1 all the same.
    if (m_fileName != m_fileNameBefore && (m_log.mode & LogMode::File)) {
        m_log.SetFileName(m_fileName, true, true);
        if (m_log.OpenFile())
            m_log.mode |= LogMode::File;
        else
            MessageBoxEx({.text = Tr("Invalid log file name; unable to open."), .flags = BoxStyle::TaskModal});
    }
    done(1);
}

} // namespace ZanLib
