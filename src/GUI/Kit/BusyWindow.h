#pragma once

#include <string_view>

class QWidget;

// A small window that says the program is busy with something that reports no progress, such as a long export.
// Main thread only; one at a time.

namespace ZanLib {

/// Opens the busy window over `parent`, or above all windows without one. While one is open, nothing happens.
void ShowBusyDialog(std::string_view title, std::string_view text, QWidget* parent = nullptr);

/// Replaces the text of the open busy window; nothing when none is open.
void SetBusyDialogText(std::string_view text);

/// Asks the open busy window, if any, to close at its next tick.
void CloseBusyDialog();

/// The open busy window, or null.
[[nodiscard]] QWidget* BusyDialog();

/// What `ShowBusyMessage` and `HideBusyMessage` go through: show or close, parent, title, text. Gives the inverse of
/// `show`.
using BusyMessageHook = bool (*)(bool show, QWidget* parent, std::string_view title, std::string_view text);
bool DefaultBusyMessageHook(bool show, QWidget* parent, std::string_view title, std::string_view text);
extern BusyMessageHook g_BusyMessageHook;

void ShowBusyMessage(QWidget* parent, std::string_view title, std::string_view text);
void HideBusyMessage();

} // namespace ZanLib
