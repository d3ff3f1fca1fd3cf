#pragma once

#include "General/MessageBox.h"

#include <functional>

namespace ZanLib {

/// Runs `work` as an entry point of the program: a command, a remote request, a plug-in call. Nothing escapes it.
/// An exception is shown to the user. So is a crash, once `InstallReporting` has been called; if the user tries to
/// continue, the rest of `work` is abandoned without its destructors. Gives whether `work` ran to its end.
bool RunGuarded(const std::function<void()>& work, int line = __builtin_LINE(), const char* file = __builtin_FILE());

/// For an entry point that has handlers of its own.
struct SeTranslatorScope {
    /// Runs `work`. After a crash in it that the user wants to survive, throws a `ZanExpWinSeException*` for the
    /// handler to delete. Other exceptions pass through.
    static void Run(const std::function<void()>& work);
};

/// Reports an exception that is not one of ours. `text` may be null.
BoxResult ReportException(int line, const char* file, const char* text);

/// Logs the message and shows it through `MessageHook`, unless the crash handler is disabled.
BoxResult ShowExceptionMessage(std::string_view text, std::string_view caption, std::uint32_t flags);

/// From now on assertions, exceptions and crashes get their full reports. Call it once, first thing in `main`.
void InstallReporting();

} // namespace ZanLib
