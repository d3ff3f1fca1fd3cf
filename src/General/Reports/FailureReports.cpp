#include "General/Reports/FailureReports.h"

#include "General/DebugLog.h"
#include "General/Prompts.h"
#include "General/Reports/BugReport.h"
#include "General/Reports/CrashReporter.h"
#include "General/RunMode.h"
#include "General/Time/DateTime.h"
#include "General/Time/Timer.h"
#include "Platform/CallStack.h"
#include "Platform/Folders.h"
#include "Platform/LogFile.h"
#include "Platform/Signals.h"
#include "Platform/TextMode.h"
#include "Zan/Assert.h"
#include "Zan/FormatText.h"

#include <cstdlib>
#include <unistd.h>

namespace ZanLib {
namespace {

constexpr int kUnattendedFailureCode = 1;

Timer& RunTimer() {
    static Timer timer;
    return timer;
}

std::string Status() {
    return StatusInfoProvider ? ReplaceAll(StatusInfoProvider(), "\r\n", "\n") : "";
}

void AppendToErrorLog(const std::string& report) {
    if (const FileHandle file = OpenPrivateLog(GetErrorLogPath()))
        WriteTextMode(file.get(), std::string(68, '=') + report);
}

/// The program is about to end, and whoever started it should learn why, whatever the log's mode.
void PrintLastWords(std::string_view report) {
    if (!(g_DebugLog.mode & LogMode::StandardError)) {
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, report.data(), report.size());
    }
}

void EndIfUnattended(std::string_view kind, std::string_view report) {
    if (!RunMode::Current().crashHandlerDisabled)
        return;
    PrintLastWords(report);
    ReportWithoutDialog(kind, report);
    std::exit(kUnattendedFailureCode);
}

} // namespace

std::string GetErrorLogPath() {
    return GetTemporaryFolder() + '/' + kProductTitle + "_errorlog.txt";
}

[[gnu::noinline]] bool WriteAssertionReport(const char* expression, const char* place, const char* note,
                                            unsigned framesToSkip) {
    std::string report = FormatText("Assertion:\n\"%s\" failed in %s\n", expression, place);
    if (note && *note)
        report += ReplaceAll(note, "\r\n", "\n") + '\n';
    report += '\n';
    if (StatusInfoProvider)
        report += Status() + '\n';
    report += "Call stack:\n" + GetCurrentCallStack(false, framesToSkip + 1) + '\n' + GetLoadedModulesText() + '\n';
    AppendToErrorLog(report);
    return ShowAssertDialog(report);
}

std::string WriteCrashReport(const Fault& fault, std::string_view status, const Timer::Times& usage,
                             const std::vector<ModuleInfo>& modules) {
    std::string report = "Crash:\n" + DescribeFault(fault) + "\n\n" + std::string(status) + '\n';
    report += "Crashed at:\n" + std::string(GetDateTimeString()) + '\n' + std::string(Timer::UsageText(usage)) + "\n\n";
    report += "Call stack:\n" + GetCallStackOfFault(fault) + '\n';
    if (const std::string registers = DescribeRegisters(fault); !registers.empty())
        report += "Registers:\n" + registers + "\n\n";
    report += DescribeModules(modules) + '\n';
    AppendToErrorLog(report);
    return report;
}

bool ShowAssertDialog(std::string_view report) {
    DebugLogWrite("Assert: %s\n", std::string(report).c_str());
    EndIfUnattended("Assert", report);
    return Prompts::Current().ShowAssertionReport(report);
}

BoxResult ShowCrashDialog(std::string_view report) {
    g_DebugLog.WriteWithoutWaiting("Error: " + std::string(report) + '\n');
    EndIfUnattended("Crash", report);
    return Prompts::Current().ShowCrashReport(report);
}

void EndAfterCrash(std::string_view report) {
    const bool unattended = RunMode::Current().crashHandlerDisabled;
    g_DebugLog.WriteInSignalHandler("Error: ");
    g_DebugLog.WriteInSignalHandler(report);
    g_DebugLog.WriteInSignalHandler("\n");
    PrintLastWords(report);
    if (unattended) {
        DebugBreak();
        g_DebugLog.WriteInSignalHandler(PostCrashReportSilently());
    }
    _exit(unattended ? kUnattendedFailureCode : kFaultExitCode);
}

void ReportWithoutDialog(std::string_view kind, std::string_view text) {
    LogMessageToFile(text);
    DebugBreak();
    if (const char* description = GetSilentCrashMailTitle())
        g_DebugLog.WriteWithoutWaiting(PostSilentBugReport(kind, text, description));
}

void StartRunTimer() {
    RunTimer().Reset();
}

Timer::Times RunTimerTimes() {
    return RunTimer().Elapsed();
}

} // namespace ZanLib
