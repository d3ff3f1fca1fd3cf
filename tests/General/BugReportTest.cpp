/*
 * Reports are posted to a small HTTP server inside the test process, and the tests compare the
 * recorded requests with what the user was told. The environment variable SC_BUG_REPORT_HOST
 * directs the sender to that server. Three ways lead to a report: a silent call, a dialogue with
 * typed answers, and the closing of a log file.
 */
#include "General/Reports/BugReport.h"

#include "General/EntryPoint.h"
#include "Support/HttpServer.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class BugReport : public Testing::PromptsTest {
protected:
    // Members are constructed before this body runs, so the server already has its port.
    BugReport() { setenv("SC_BUG_REPORT_HOST", ("127.0.0.1:" + std::to_string(m_server.Port())).c_str(), 1); }
    ~BugReport() override { unsetenv("SC_BUG_REPORT_HOST"); }

    const Testing::TempFolder m_folder;
    Testing::HttpServer m_server{[](const Testing::HttpRequest& request) {
        // The reply depends on the end of the body, where the description stands, so a test
        // chooses success or refusal by what it types.
        return Testing::HttpReply{.body = request.body.ends_with("refuse") ? "REPORT" : "<|REPORT_PROCESSED_OK|>"};
    }};
};

TEST_F(BugReport, SilentReportIsEscapedAndPosted) {
    DebugPrintSetMode(LogMode::StandardOutput);
    EXPECT_EQ(Testing::OutputOf([] { SendBugReportSilently("Crash", "x=1", "a&b"); }),
              "Mail: report was succesfully sent.\n");
    DebugPrintSetMode(0);
    // With the crash handler disabled, the exception below is posted without asking, and the
    // silent mail title becomes its description.
    DisableCrashHandler();
    RunMode::Current().silentCrashMailTitle = "Nightly";
    ShowExceptionMessage("x", "T", 0);

    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].path, "/license/registerBugreport.cfm");
    EXPECT_THAT(requests[0].header, HasSubstr("\r\nHost: 127.0.0.1\r\n"));
    // Escapes use lower-case hex digits, and a blank becomes %20 rather than a plus sign.
    EXPECT_EQ(requests[0].body, "errorMessage=Crash%3a%20x%3d1&email=&description=a%26b");
    EXPECT_EQ(requests[1].body, "errorMessage=Exception%3a%20x&email=&description=Nightly");
}

TEST_F(BugReport, UserLearnsWhatBecameOfTheReport) {
    // The answers are the e-mail address and then the description. In the last case the second
    // answer is missing, which counts as calling the report off.
    const std::pair<std::deque<std::string>, const char*> cases[] = {
        {{"me@here", "moving"}, "Report was succesfully sent."},
        {{"me@here", "refuse"}, "Unable to send report,"},
        {{"me@here"}, "Report has not been sent."},
    };
    for (const auto& [answers, outcome] : cases) {
        typed = answers;
        SendBugReport("a\n");
        EXPECT_THAT(boxes.back().text, StartsWith(outcome));
    }
    unsetenv("SC_BUG_REPORT_HOST");
    SendBugReport("a\n");
    EXPECT_THAT(boxes.back().text, HasSubstr("Set the environment variable SC_BUG_REPORT_HOST"));
    // Of the four attempts only the first two reach the server: one was called off and one had no
    // host.
    ASSERT_EQ(m_server.Requests().size(), 2U);
    EXPECT_EQ(m_server.Requests()[0].body, "errorMessage=a\r\n&email=me%40here&description=moving");

    typed = {m_folder / "saved.txt"};
    SaveReportToFile("a\r\nb\n");
    // A lone line feed gains a carriage return, while an existing pair is not doubled.
    EXPECT_EQ(m_folder.Read("saved.txt"), "a\r\nb\r\n");
}

TEST_F(BugReport, LogIsSubmittedOnCloseOnlyWithBothBits) {
    DebugLog log;
    // 516 is 512 + 4, the only value here with both bits. The number is also the logged text, so
    // the request's body shows which round sent it.
    for (const std::uint32_t mode : {512, 4, 516}) {
        log.SetFileName(m_folder / "x.log", false, false);
        log.mode = mode;
        log.Write(LogMode::File, std::to_string(mode));
        log.CloseFile();
    }
    ASSERT_EQ(m_server.Requests().size(), 1U);
    EXPECT_THAT(m_server.Requests()[0].body, StartsWith("errorMessage=516&email=&description=%3cAutomatically"));
}

} // namespace
} // namespace ZanLib
