#include "GUI/Kit/DialogPrompts.h"

#include "GUI/Kit/BusyWindow.h"
#include "GUI/Kit/DynamicDialog.h"
#include "GUI/Kit/InputDialogs.h"
#include "GUI/Kit/MessageBoxDialog.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/ReportDialog.h"
#include "GUI/Kit/SplashWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace ZanLib {
namespace {

/// Runs `show` on the main thread and gives its result.
template <typename Show>
auto OnMainThread(Show show) {
    if (QThread::currentThread() == qApp->thread())
        return show();
    decltype(show()) result{};
    QMetaObject::invokeMethod(
        qApp, [&] { result = show(); }, Qt::BlockingQueuedConnection);
    return result;
}

/// A box comes over everything, the splash picture too, and takes the keys, also when the program has none yet.
void ComeForward(QWidget& dialog) {
    if (SplashWindow* splash = SplashWindow::Current())
        splash->close();
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
}

template <typename Dialog, typename... Arguments>
int ExecDialog(Arguments&&... arguments) {
    Dialog dialog(std::forward<Arguments>(arguments)..., QApplication::activeWindow());
    ComeForward(dialog);
    return dialog.exec();
}

} // namespace

BoxResult DialogPrompts::ShowMessage(const BoxRequest& request) {
    return OnMainThread([&] {
        // Other work holds back while a box waits, as it does for the program's other modal dialogs.
        DynamicDialog::SetModalRunning(true);
        const auto result = static_cast<BoxResult>(ExecDialog<MessageBoxDialog>(request));
        DynamicDialog::SetModalRunning(false);
        return result;
    });
}

bool DialogPrompts::AskForm(InputForm& form) {
    return OnMainThread([&] { return ExecDialog<InputFormDialog>(form) == 1; });
}

bool DialogPrompts::AskList(ListQuestion& question) {
    return OnMainThread([&] { return ExecDialog<ListChooserDialog>(question) == 1; });
}

bool DialogPrompts::AskFile(FileQuestion& question) {
    return OnMainThread([&] {
        const QString title = ToQt(question.title);
        const bool save = question.purpose == FileQuestion::Purpose::Save;
        QFileDialog dialog(QApplication::activeWindow(), title, {}, FileDialogFilter(question.filter));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The dialog adds it itself, so that it asks about replacing the file that will be written.
        dialog.setDefaultSuffix(ToQt(question.defaultExtension));
        const QFileInfo offered(ToQt(question.path));
        if (!question.path.empty() && offered.isDir()) {
            dialog.setDirectory(offered.absoluteFilePath());
        } else if (!question.path.empty()) {
            if (question.path.find('/') != std::string::npos)
                dialog.setDirectory(offered.absolutePath());
            dialog.selectFile(offered.fileName());
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        const QString path = dialog.selectedFiles().front();
        if (path.isEmpty())
            return false;
        // A path keeps the file system's own bytes.
        question.path = path.toLocal8Bit().toStdString();
        return true;
    });
}

bool DialogPrompts::ShowAssertionReport(std::string_view report) {
    return OnMainThread([&] {
        ReportDialog dialog(ReportDialog::Kind::Assertion, report, QApplication::activeWindow());
        ComeForward(dialog);
        dialog.exec();
        return dialog.BreakRequested();
    });
}

BoxResult DialogPrompts::ShowCrashReport(std::string_view report) {
    return OnMainThread(
        [&] { return static_cast<BoxResult>(ExecDialog<ReportDialog>(ReportDialog::Kind::Crash, report)); });
}

void DialogPrompts::SetBusyText(std::string_view text) {
    OnMainThread([&] {
        SetBusyDialogText(text);
        return true;
    });
}

void DialogPrompts::CloseBusy() {
    OnMainThread([] {
        CloseBusyDialog();
        return true;
    });
}

} // namespace ZanLib
