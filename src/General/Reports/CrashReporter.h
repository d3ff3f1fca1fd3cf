#pragma once

#include <string_view>

// Crash reports are made by a copy of the process that is started before anything can go wrong (ForkedHelper.h):
// a fault may strike while its thread holds the heap's lock, and then the signal handler may not allocate. The
// handler notes what it can without the heap, and the copy turns that into the report, files it and posts it.

namespace ZanLib {

struct Fault;

/// Starts the copy. Call it once, while only one thread runs; the run timer must have started.
void StartCrashReporter();

/// Keeps what `StatusInfoProvider` tells for the crash reports, which cannot ask it. Call it whenever that changes.
void KeepStatusForCrashReports();

/// Inside the signal handler: has the report of `fault` made and added to the error log, and in an unattended run to
/// the message log. Gives its text, which stays until the next report. Without the copy a shorter report is made here.
[[nodiscard]] std::string_view MakeCrashReport(const Fault& fault, bool unattended);

/// Inside the signal handler: posts the last report if the run asks for that, and gives the line for the log; empty
/// when nothing was to be posted.
[[nodiscard]] std::string_view PostCrashReportSilently();

/// The last report that `MakeCrashReport` gave.
[[nodiscard]] std::string_view LastCrashReport();

} // namespace ZanLib
