#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Message boxes for code that has no window. A box belongs to whichever window is active. In an unattended run it
// becomes a line in the debug log and the message log, and answers Cancel. Titles and texts are not translated here.

namespace ZanLib {

/// The flags of a message box: one set of buttons, at most one icon and at most one default button.
namespace BoxStyle {
enum : std::uint32_t {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    ContinueExit = 10,
    OkCancelHelp = 11,
    ButtonMask = 0xF,

    IconError = 0x10,
    IconQuestion = 0x20,
    IconExclamation = 0x30,
    IconInformation = 0x40,
    IconMask = 0xF0,

    DefaultSecond = 0x100,
    DefaultThird = 0x200,
    DefaultMask = 0x700,

    TaskModal = 0x2000,
};
}

/// The button that ended a box. Escape gives `Cancel` in every box.
enum class BoxResult {
    Hidden = 0, ///< The user has asked never to see this message again.
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Exit = Abort,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    Continue = Yes,
    No = 7,
};

/// Everything that a message box shows.
struct BoxRequest {
    std::string_view title; ///< Empty: the program's name.
    std::string_view text;
    std::uint32_t flags = BoxStyle::Ok;
    std::string_view helpTarget; ///< The file or address that the Help button opens.
    bool fixedFont = false;
    bool resizable = true;
    bool* neverShowAgain = nullptr; ///< If set, the box has that check box and writes its state here.
};

/// Shows a modal box.
BoxResult MessageBoxEx(const BoxRequest& request);

[[gnu::format(printf, 3, 4)]] BoxResult MessageBoxF(std::uint32_t flags, std::string_view title, const char* format,
                                                    ...);
[[gnu::format(printf, 2, 3)]] BoxResult MessageBoxOkF(std::string_view title, const char* format, ...);
BoxResult MessageBoxWithHelp(std::string_view title, std::string_view text, std::uint32_t flags,
                             std::string_view helpTarget);

/// A plain box. Without a title it carries the program's name.
BoxResult TitledMessageBox(std::string_view text, std::string_view title = {}, std::uint32_t flags = BoxStyle::Ok);
[[gnu::format(printf, 3, 4)]] BoxResult TitledMessageBoxF(std::string_view title, std::uint32_t flags,
                                                          const char* format, ...);

/// A box that the user can turn off for good. The choice is kept as `messageKey` below `applicationKey`, which is
/// usually `GetRegistryBase()`.
[[gnu::format(printf, 5, 6)]] BoxResult MessageBoxOnce(std::uint32_t flags, std::string_view applicationKey,
                                                       std::string_view messageKey, std::string_view title,
                                                       const char* format, ...);

/// Reports an error of at most 999 characters. In batch mode it goes to the debug log and, once, to standard output.
[[gnu::format(printf, 2, 3)]] void ShowError(std::string_view title, const char* format, ...);

/// Writes `line` to the debug log and, once whatever the log's mode, to standard output: what a batch run says to the
/// user who started it.
void WriteBatchLine(std::string_view line);

/// Shows `text` as it stands. With a `rememberKey` the user can turn the message off; without, pass null.
BoxResult DefaultMessageHook(std::string_view text, std::string_view caption, std::uint32_t flags,
                             const char* rememberKey);

/// What errors, exceptions and the exporters' messages are shown through. It may be replaced, never by null.
extern decltype(&DefaultMessageHook) MessageHook;

/// Names the file that collects the messages which nobody was there to see.
void SetMessageLogFile(std::string_view path);
/// Its name; empty if there is none.
[[nodiscard]] const std::string& GetMessageLogFile();

/// The text of the open busy window, and a request to close it; nothing where none is open.
void SetBusyWindowText(std::string_view text);
void CloseBusyWindow();

/// Appends a dated line to that file. False if there is none or it cannot be written.
bool LogMessageToFile(std::string_view message);

} // namespace ZanLib
