#pragma once

#include <QDialog>
#include <QPointer>

// Dialogs that run beside their caller, such as tool windows and boxes that must not block. The caller keeps a
// holder, which points to the dialog while it is open and becomes null when it has ended and gone.

namespace ZanLib {

using DialogHolder = QPointer<QDialog>;

/// Shows `dialog` without blocking and sets `holder`. The dialog is deleted when it ends. True once it is shown.
bool RunDialog(QDialog* dialog, DialogHolder& holder);

/// Closes the dialog of `holder`, if there is one, and waits for it to go. True if it went within `timeoutMs`.
bool CloseDialog(DialogHolder& holder, int timeoutMs = 3000);

/// Keeps the other windows working until the holder is null. A negative time-out waits as long as that takes.
bool WaitForClose(DialogHolder& holder, int timeoutMs);

} // namespace ZanLib
