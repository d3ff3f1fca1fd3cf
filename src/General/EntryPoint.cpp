#include "General/EntryPoint.h"

#include "General/DebugLog.h"
#include "General/Reports/CrashReporter.h"
#include "General/Reports/FailureReports.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Platform/CallStack.h"
#include "Platform/Signals.h"
#include "Platform/SystemInfo.h"
#include "Platform/UserStore.h"
#include "Zan/BoundedText.h"
#include "Zan/Exceptions.h"
#include "Zan/FailurePresenter.h"
#include "Zan/FormatText.h"

#include <cstdlib>
#include <new>

namespace ZanLib {
namespace {

/// Where the fault handler tells the guard that it jumps to which signal struck; the report is `LastCrashReport`.
struct Crash {
    int signal = 0;
};

/// Lies in the frame of this thread's innermost `SeTranslatorScope::Run`.
thread_local Crash* t_crash = nullptr;

/// Inside the signal handler, so without the heap.
void OnFault(const Fault& fault) {
    const bool unattended = RunMode::Current().crashHandlerDisabled;
    SetExitCodeAfterFault(unattended ? 1 : kFaultExitCode);
    if (fault.stackOverflow) {
        constexpr std::string_view kAlarm = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n";
        DebuggerOutput(kAlarm);
        DebuggerOutput("EXCEPTION_STACK_OVERFLOW occurred\n");
        DebuggerOutput(kAlarm);
    }
    const std::string_view report = MakeCrashReport(fault, unattended);
    if (!fault.recoverable || !t_crash || unattended)
        EndAfterCrash(report);
    t_crash->signal = fault.signal;
}

class ReportingPresenter final : public FailurePresenter {
public:
    bool PresentAssertion(const char* expression, const char* place, const char* note) override {
        return WriteAssertionReport(expression, place, note);
    }

    void PresentException(const ZanExpBase& exception) override {
        ShowExceptionMessage(exception.DisplayText(Tr("Error")), exception.GetName(), BoxStyle::IconExclamation);
    }

    void PresentOutOfMemory(const ZanExpNoMem& exception) override {
        char text[ZanExpBase::kMessageSize];
        SafeSnprintf(text, sizeof text,
                     "Not enough memory to complete this operation.\n%s.\n\nPress CONTINUE to get more information.\n",
                     ZanExpNoMem::kAdvice);
        // The details need memory themselves, so they are built only on request.
        if (ShowExceptionMessage(text, exception.GetName(), BoxStyle::IconExclamation | BoxStyle::ContinueExit) !=
            BoxResult::Continue)
            return;
        std::string details =
            FormatText("\n%s at line %i in file %s.\n\n", exception.message, exception.line, exception.file);
        details += GetMemoryStatusText() + "Stack dump:\n\n";
        details += GetCurrentCallStack(true);
        std::erase(details, '\r');
        ShowExceptionMessage(details, exception.GetName(), BoxStyle::IconExclamation);
    }
};

} // namespace

void SeTranslatorScope::Run(const std::function<void()>& work) {
    struct Landing {
        ~Landing() { t_crash = outer; }
        Crash crash;
        Crash* outer = t_crash;
    } landing;
    t_crash = &landing.crash;
    if (RunWithFaultGuard(work))
        return;
    t_crash = landing.outer;
    if (ShowCrashDialog(std::string(LastCrashReport())) == BoxResult::Ok)
        std::exit(kFaultExitCode);
    // NOLINTNEXTLINE(misc-throw-by-value-catch-by-reference,cert-err09-cpp,cert-err61-cpp): see the header
    throw new ZanExpWinSeException(static_cast<std::uint32_t>(landing.crash.signal), nullptr);
}

bool RunGuarded(const std::function<void()>& work, int line, const char* file) {
    try {
        SeTranslatorScope::Run(work);
        return true;
    } catch (
        ZanExpWinSeException* crash) { // NOLINT(misc-throw-by-value-catch-by-reference,cert-err09-cpp,cert-err61-cpp)
        delete crash;
    } catch (const ZanExpBase& exception) {
        exception.ShowMessage();
    } catch (const std::bad_alloc&) {
        ZanExpNoMem("", line, file).ShowMessage();
    } catch (const std::exception& exception) {
        ReportException(line, file, exception.what());
    } catch (...) {
        ReportException(line, file, nullptr);
    }
    return false;
}

BoxResult ReportException(int line, const char* file, const char* text) {
    char message[1999];
    SafeSnprintf(message, sizeof message, "\nException \"%s\" at line %i in file %s.\n", text ? text : "unknown error",
                 line, file);
    return ShowExceptionMessage(message, ZanExpBase().GetName(), BoxStyle::IconExclamation);
}

BoxResult ShowExceptionMessage(std::string_view text, std::string_view caption, std::uint32_t flags) {
    DebugLogWrite("Error: %s\n", std::string(text).c_str());
    if (!RunMode::Current().crashHandlerDisabled)
        return MessageHook(text, caption, flags, nullptr);
    ReportWithoutDialog("Exception", text);
    return BoxResult::Cancel;
}

void InstallReporting() {
    static ReportingPresenter presenter;
    StartRunTimer();
    StartCrashReporter();
    KeepStatusForCrashReports();
    FailurePresenter::Install(&presenter);
    UserStore::reportDamage = [](const std::string& line) {
        g_DebugLog.Write(g_DebugLog.mode | LogMode::StandardError, line);
    };
    InstallFaultHandler(OnFault);
}

} // namespace ZanLib
