#pragma once

#include "General/MessageBox.h"
#include "General/Time/Timer.h"

#include <string>
#include <string_view>
#include <vector>

// The reports of failed assertions and crashes. Their lines end in LF.

namespace ZanLib {

struct Fault;
struct ModuleInfo;

/// The product's name in the captions of the report dialogs and in the name of the error log.
inline constexpr const char* kProductTitle = "Kestrubal Scapelor Viewer";

/// The file in the temporary folder that collects all reports.
[[nodiscard]] std::string GetErrorLogPath();

/// Builds the report, adds it to the error log and shows it. True if the user wants to break into the debugger.
/// `note` may be empty. The call stack starts `framesToSkip` above the caller.
bool WriteAssertionReport(const char* expression, const char* place, const char* note, unsigned framesToSkip = 0);

/// Builds the report of a fault, in this process or in the one that this is a copy of, with what that one noted at
/// the time: its status text, the times of its run and its modules. Adds it to the error log and gives it.
std::string WriteCrashReport(const Fault& fault, std::string_view status, const Timer::Times& usage,
                             const std::vector<ModuleInfo>& modules);

/// These log the report and show it. With the crash handler disabled they end the program with exit code 1 instead.
bool ShowAssertDialog(std::string_view report);
BoxResult ShowCrashDialog(std::string_view report);

/// What the crash handler does with a report that can get no dialog: logs it, posts it in an unattended run that asks
/// for that, and ends the program. Safe inside the signal handler; it waits for no other thread.
[[noreturn]] void EndAfterCrash(std::string_view report);

/// In place of a dialog while the crash handler is disabled: writes the message log, stops in a debugger and posts
/// `text` if the run asks for that. `kind` is "Assert", "Crash" or "Exception".
void ReportWithoutDialog(std::string_view kind, std::string_view text);

/// Has crash reports count the time of the run from now.
void StartRunTimer();
/// The times of the run so far, read without the heap.
[[nodiscard]] Timer::Times RunTimerTimes();

} // namespace ZanLib
