/*
 * Real faults, failed assertions and exceptions are raised in child processes, and the tests check
 * the exit code, the text on standard error and the error log left behind. InstallReporting takes
 * over the signals in each child, and RunGuarded marks a place to which execution can return after
 * a fault. The scripted answer of the dialog decides between continuing and ending. The error log
 * is a file, so the parent can read what its children appended.
 */
#include "General/Reports/FailureReports.h"

#include "General/EntryPoint.h"
#include "Platform/File.h"
#include "Platform/ForkedHelper.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "Zan/Assert.h"
#include "Zan/Exceptions.h"

#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <future>
#include <malloc.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ZanLib {

// The three faulting functions stand outside the unnamed namespace because the tests look for
// their names in the call stack. Each must keep a frame of its own, hence noinline, and the
// sanitizers must not step in before the signal is raised.
[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] void WriteToNowhere() {
    // The pointer is volatile so that the compiler cannot reason about the address. 16 is the 0x10
    // that the report has to show.
    int* volatile nowhere = reinterpret_cast<int*>(16);
    *nowhere = 1;
}

[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] int CallNowhere() {
    int (*volatile nowhere)() = nullptr;
    // Adding 1 after the call prevents a tail call, which would remove this function's frame from
    // the stack.
    return nowhere() + 1;
}

[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] int RecurseForEver(int depth) {
    // Each level uses at least 512 bytes, so a stack of 8 MiB is gone after at most 16384 levels,
    // long before depth could overflow. Reading the ballast after the call keeps the recursion
    // from becoming a loop.
    volatile char ballast[512] = {};
    return depth < 0 ? 0 : RecurseForEver(depth + 1) + ballast[0];
}

namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::ExitedWithCode;
using testing::HasSubstr;

/// Whatever takes over the signals runs in a child process, whose dialogs are printed on standard error.
class Failures : public Testing::PromptsTest {
protected:
    // The log is appended to, so entries of an earlier test would show up in this one.
    Failures() { unlink(GetErrorLogPath().c_str()); }

    // Printing through ShowCrashReport gives assertions the same DIALOG prefix, by which the tests
    // tell a shown report from a merely printed one.
    bool ShowAssertionReport(std::string_view report) override {
        ShowCrashReport(report);
        return false;
    }
    BoxResult ShowCrashReport(std::string_view report) override {
        std::fprintf(stderr, "DIALOG %s", std::string(report).c_str());
        return answer;
    }

    template <class Work>
    static void ExpectEnd(int exitCode, const testing::Matcher<const std::string&>& errors, Work work) {
        // Expectations that fail in the child are unknown to the parent, so they are turned into
        // exit code 99. _exit ends the child without running exit handlers.
        EXPECT_EXIT((InstallReporting(), work(), _exit(HasFailure() ? 99 : 0)), ExitedWithCode(exitCode), errors);
    }

    static std::string ErrorLog() { return ReadBinaryFile(GetErrorLogPath()).value_or(""); }
};

TEST_F(Failures, AssertionsAreShownAndAppendedToTheErrorLog) {
    StatusInfoProvider = [] { return std::string("status\r\n"); };
    ExpectEnd(0, HasSubstr("DIALOG Assertion:\n\"a\" failed in here\n\nstatus\n\nCall stack:\n"), [] {
        // False is what ShowAssertionReport answered above, passed on to the caller.
        EXPECT_FALSE(AssertFailed("a", "here"));
        AssertFailedF("b", "there", "note %d", 1);
    });
    // Each entry starts with a rule of 68 characters. Finding the second one after the first shows
    // that the log was extended and not rewritten.
    const std::string rule(68, '=');
    EXPECT_THAT(ErrorLog(),
                AllOf(testing::StartsWith(rule + "Assertion:\r\n\"a\""), HasSubstr("\r\nLoaded modules:\r\n"),
                      HasSubstr(rule + "Assertion:\r\n\"b\" failed in there\r\nnote 1\r\n\r\n")));
}

TEST_F(Failures, DisabledHandlerEndsWithOneButSurvivesExceptions) {
    const Testing::TempFolder folder;
    SetMessageLogFile(folder / "messages.txt");
    DisableCrashHandler();
    ExpectEnd(1, HasSubstr("\"a\" failed"), [] { AssertFailed("a", "here"); });
    ExpectEnd(1, HasSubstr("WriteToNowhere"), [] { RunGuarded(WriteToNowhere); });
    // This call runs in the parent itself: with the handler disabled, an exception is logged and
    // answered with Cancel, without a box and without ending the program.
    EXPECT_EQ(ReportException(3, "f", nullptr), BoxResult::Cancel);
    EXPECT_THAT(folder.Read("messages.txt"),
                AllOf(HasSubstr("\tAssertion:"), HasSubstr("\tCrash:"), HasSubstr("\"unknown error\" at line 3")));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Failures, UserMayContinueAfterAnyKindOfFault) {
    answer = BoxResult::Cancel;
    ExpectEnd(0,
              AllOf(ContainsRegex("DIALOG Crash:\nSegmentation fault \\(SIGSEGV\\) at address 0x0+10\n"),
                    ContainsRegex("Call stack:\n[^\n]*ZanLib::WriteToNowhere"),
                    ContainsRegex("Call stack:\n[^\n]*ZanLib::CallNowhere"), HasSubstr("Crash:\nStack overflow"),
                    HasSubstr("\nRegisters:\n")),
              [] {
                  // The inner guards each return false after their fault. The outer one returns
                  // true, because its own work ran to the end.
                  EXPECT_TRUE(RunGuarded([] {
                      EXPECT_FALSE(RunGuarded(WriteToNowhere));
                      EXPECT_FALSE(RunGuarded(CallNowhere));
                  }));
                  // A handler cannot run on an exhausted stack and needs an alternate one, which
                  // Linux keeps per thread. The new thread checks that it has one too. The
                  // temporary jthread is joined at the end of the statement.
                  std::jthread([] { EXPECT_FALSE(RunGuarded([] { std::printf("%d", RecurseForEver(0)); })); });
              });
    EXPECT_THAT(ErrorLog(), HasSubstr("ZanLib::RecurseForEver"));
}

TEST_F(Failures, QuittingAndFaultsBeyondRescueEndWith255) {
    ExpectEnd(255, HasSubstr("DIALOG Crash:"), [] { RunGuarded(WriteToNowhere); });

    answer = BoxResult::Cancel;
    const auto printedOnly = AllOf(HasSubstr("Crash:\n"), testing::Not(HasSubstr("DIALOG")));
    // Without a guard there is nowhere to return to, so the report is printed and no dialog offers
    // to continue, although the answer would be Cancel.
    ExpectEnd(255, printedOnly, WriteToNowhere);
    ExpectEnd(255, printedOnly, [] { RunGuarded(std::abort); });
    ExpectEnd(255, printedOnly, [] {
        // The fault happens below frames of Qt, which a jump back to the guard would skip.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { WriteToNowhere(); });
        RunGuarded([] { qWarning("calls the handler from inside Qt"); });
    });
    // Without the process that makes the reports, the handler says what it knows by itself.
    answer = BoxResult::Ok;
    ExpectEnd(255,
              AllOf(HasSubstr("Crash:\nSegmentation fault"), HasSubstr("_ZN6ZanLib14WriteToNowhereEv"),
                    HasSubstr("could not be made")),
              [] {
                  kill(ForkedHelper::ProcessId(), SIGKILL);
                  // Waiting for the killed process makes certain that it is gone before the fault
                  // occurs.
                  waitpid(ForkedHelper::ProcessId(), nullptr, 0);
                  RunGuarded(WriteToNowhere);
              });
}

TEST_F(Failures, AFaultInsideTheHeapIsReportedButNeverContinuedFrom) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer keeps a heap of its own, whose statistics write nothing to the stream";
#endif
    // The heap's statistics go to this stream, which faults when it is written to, so the fault has a frame of the
    // heap's functions between it and the guard. Jumping out of those could leave their lock held.
    const auto faultInsideTheHeap = [] {
        // The write callback must convert to a plain function pointer and so can capture nothing.
        // A static variable is reachable all the same.
        static std::FILE* const errors = stderr;
        cookie_io_functions_t faulting{};
        // The real stream is put back before the fault, so that the report is not written to the
        // faulting one.
        faulting.write = [](void*, const char*, size_t) -> ssize_t { return stderr = errors, WriteToNowhere(), 0; };
        stderr = fopencookie(nullptr, "w", faulting);
        // Without a buffer the write happens inside malloc_stats() and not at some later flush,
        // when the heap's frames would be gone.
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        malloc_stats();
    };
    answer = BoxResult::Cancel;
    const auto report =
        AllOf(HasSubstr("Crash:\nSegmentation fault"), ContainsRegex("\\(0x[0-9a-f]+ libc.so.6\\)"),
              HasSubstr("Loaded modules:"), testing::Not(HasSubstr("DIALOG")), testing::Not(HasSubstr("could not be")));
    ExpectEnd(255, report, [&] { RunGuarded(faultInsideTheHeap); });
    // Once a second thread runs, the heap takes its lock, and the fault leaves it held: a handler that allocated on
    // this thread would wait for it until the alarm ends the program without a report.
    ExpectEnd(255, report, [&] {
        std::thread([] { pause(); }).detach();
        RunGuarded(faultInsideTheHeap);
    });
    // This time the fault is on a second thread without a guard, and the disabled handler ends the
    // program with 1 instead of 255.
    ExpectEnd(1, report, [&] {
        DisableCrashHandler();
        const std::jthread thread(faultInsideTheHeap);
    });
    EXPECT_THAT(ErrorLog(), HasSubstr("Crash:\r\nSegmentation fault"));
}

TEST_F(Failures, CrashReportDoesNotWaitForTheLog) {
    struct StuckStream : std::streambuf {
        // The buffer has no storage, so the first character lands here. It signals its arrival and
        // then waits for good, which holds up the log in the middle of a message.
        int overflow(int) override { return entered.set_value(), pause(); }
        std::promise<void> entered;
    };
    ExpectEnd(255, HasSubstr("Error: Crash:\n"), [] {
        StuckStream buffer;
        std::ostream stream(&buffer);
        g_DebugLog.stream = &stream;
        DebugPrintSetMode(LogMode::Stream | LogMode::StandardError);
        std::jthread writer([] { DebugPrint("x"); });
        // The fault may come only once the writer is stuck inside the stream, otherwise the log
        // might still be free.
        buffer.entered.get_future().wait();
        WriteToNowhere();
    });
}

TEST_F(Failures, EntryPointShowsEachKindOfException) {
    answer = BoxResult::Continue;
    ExpectEnd(0, testing::_, [&] {
        // The boxes are recorded in the child's memory, so they have to be compared before the
        // child exits.
        EXPECT_FALSE(RunGuarded([] { throw ZanExpActionCancelled("a\r\nb"); }));
        RunGuarded([] { throw std::runtime_error("foreign"); }, 7, "f.cpp");
        // Running out of memory produces two boxes: the first offers CONTINUE, and that answer
        // leads to the second with the details. Three exceptions therefore give four boxes.
        RunGuarded([] { throw std::bad_alloc(); });
        using testing::FieldsAre;
        EXPECT_THAT(boxes, testing::ElementsAre(
                               FieldsAre("Cancelled", "\na\nb\n", 48),
                               FieldsAre("ZanLib error", "\nException \"foreign\" at line 7 in file f.cpp.\n", 48),
                               FieldsAre("Out of memory", HasSubstr("Press CONTINUE"), 58),
                               FieldsAre("Out of memory",
                                         AllOf(HasSubstr("percent of memory"), HasSubstr("Stack dump:\n\n")), 48)));
    });
}

} // namespace
} // namespace ZanLib
