/*
 * Runs modeless dialogs that delete themselves when they finish, and waits for that by handling
 * events until the holder turns null.
 */
#include "GUI/Kit/DialogHolder.h"

#include <QCoreApplication>
#include <QThread>

namespace ZanLib {

bool RunDialog(QDialog* dialog, DialogHolder& holder) {
    if (!dialog)
        return false;
    // The deletion is only posted, so the holder stays set until that event is handled.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
    holder = dialog;
    return dialog->isVisible();
}

bool CloseDialog(DialogHolder& holder, int timeoutMs) {
    if (!holder)
        return true;
    holder->close();
    return WaitForClose(holder, timeoutMs);
}

bool WaitForClose(DialogHolder& holder, int timeoutMs) {
    constexpr int kStepMilliseconds = 10;
    for (int step = 0; holder; ++step) {
        // Only the pauses are counted, not the time events take: 3000 ms allow 300 steps, and
        // under 10 ms an open dialog fails at once.
        if (timeoutMs >= 0 && step >= timeoutMs / kStepMilliseconds)
            return false;
        QCoreApplication::processEvents();
        // processEvents alone may leave deferred deletions waiting, and then the holder would not
        // become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (holder)
            QThread::msleep(kStepMilliseconds);
    }
    return true;
}

} // namespace ZanLib
