#pragma once

#include "General/MessageBox.h"

#include <string>
#include <string_view>

// The reports of failed assertions and crashes. Their lines end in LF.

namespace ZanLib {

struct Fault;

/// The product's name in the captions of the report dialogs and in the name of the error log.
inline constexpr const char* kProductTitle = "Kestrubal Scapelor Viewer";

/// The file in the temporary folder that collects all reports.
[[nodiscard]] std::string GetErrorLogPath();

/// Builds the report, adds it to the error log and shows it. True if the user wants to break into the debugger.
/// `note` may be empty. The call stack starts `framesToSkip` above the caller.
bool WriteAssertionReport(const char* expression, const char* place, const char* note, unsigned framesToSkip = 0);

/// Builds the report, adds it to the error log and gives it.
std::string WriteCrashReport(const Fault& fault);

/// These log the report and show it. With the crash handler disabled they end the program with exit code 1 instead.
bool ShowAssertDialog(std::string_view report);
BoxResult ShowCrashDialog(std::string_view report);

/// What the crash handler does with a report that can get no dialog. It waits for no other thread.
[[noreturn]] void EndAfterCrash(std::string_view report);

/// In place of a dialog while the crash handler is disabled: writes the message log, stops in a debugger and posts
/// `text` if the run asks for that. `kind` is "Assert", "Crash" or "Exception".
void ReportWithoutDialog(std::string_view kind, std::string_view text);

/// Has crash reports count the time of the run from now.
void StartRunTimer();

} // namespace ZanLib
