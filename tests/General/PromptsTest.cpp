/*
 * Checks where messages and questions go: to a box, to the console and log, or nowhere because the
 * user turned them off. The fixture's scripted answers replace the user, and boxes records what
 * would have been shown. Run mode, log mode and MessageHook decide the route, so the tests set
 * them before they call.
 */
#include "General/Prompts.h"

#include "General/Registry.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

namespace ZanLib {
namespace {

using Testing::OutputOf;

class Prompting : public Testing::PromptsTest {
protected:
    bool AskList(ListQuestion& question) override {
        // Keeps what ListDialog had ticked and answers with entries 2 and 1, out of order on
        // purpose: the result must follow the order of the list.
        m_preselected = std::exchange(question.selected, {2, 1});
        return answer == BoxResult::Ok;
    }

    std::vector<size_t> m_preselected;
};

TEST_F(Prompting, BatchErrorIsPrintedExactlyOnce) {
    RunMode::Current().batch = true;
    for (const std::uint32_t mode : {0, 1}) {
        DebugPrintSetMode(mode);
        // The %s inside the argument must come out unchanged, as only the first string is a
        // format.
        EXPECT_EQ(OutputOf([] { ShowError("Error", "%s", "no%s.ini"); }), "ERROR: Error: no%s.ini\n");
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Prompting, ErrorGoesToABoxOrToTheReplacedHook) {
    // The number is padded to 2000 characters, but the box gets the first 999, which are blanks;
    // the digit at the end is cut off.
    ShowError("T", "%2000d", 1);
    MessageHook = [](std::string_view text, std::string_view, std::uint32_t flags, const char*) {
        return TitledMessageBox(text, "hooked", flags);
    };
    ShowError("T", "x");
    // The hook is global, so it is put back before the checks, one of which can leave the test
    // early.
    MessageHook = DefaultMessageHook;
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_THAT(boxes[0], testing::FieldsAre("T", std::string(999, ' '), 0x2030));
    EXPECT_THAT(boxes[1], testing::FieldsAre("hooked", "x", 16));
}

TEST_F(Prompting, QuietRunLogsAndCancelsAndKeepsSecrets) {
    const Testing::TempFolder folder;
    SetMessageLogFile(folder / "messages.txt");
    SetMessagesToLog(true);
    DebugPrintSetMode(LogMode::StandardOutput);
    EXPECT_EQ(OutputOf([] { EXPECT_EQ(MessageBoxOkF("T", "x"), BoxResult::Cancel); }), "Message: T: x\n");
    EXPECT_THAT(folder.Read("messages.txt"), testing::MatchesRegex("###### [0-9.]{10} [0-9:]{8}\tx\r\n"));
    // A box without a title carries the program's name.
    EXPECT_EQ(OutputOf([] { TitledMessageBox("y"); }), "Message: GeneralTests: y\n");

    typed = {"unused"};
    std::string user = "me";
    std::string password = "secret";
    // The log names the title and the first field but neither of the values. The question fails
    // although an answer is waiting in typed.
    EXPECT_EQ(OutputOf([&] { EXPECT_FALSE(InputBox2("Login", "", "User", user, "Password", password, true)); }),
              "Message: Login: User\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Prompting, MessageTurnedOffStaysOffEvenIfTheStoreFails) {
    neverAgain = true;
    EXPECT_EQ(MessageBoxOnce(0, "App", "m", "T", "x"), BoxResult::Ok);
    EXPECT_EQ(WinRegistryReadString("HKCU", "SOFTWARE\\App\\messages", "m"), "hide");
    // The key is found again in other case and with the software prefix written out.
    EXPECT_EQ(MessageBoxOnce(0, "software\\app", "m", "T", "x"), BoxResult::Hidden);

    // Copied before setenv, which may make the pointer from getenv invalid.
    const std::string configFolder = getenv("XDG_CONFIG_HOME");
    // No folder can exist below /dev/null, so storing the choice fails and the second call must
    // rely on what this run remembers.
    setenv("XDG_CONFIG_HOME", "/dev/null", 1);
    EXPECT_EQ(MessageHook("100%s", "T", 0, "unsaved"), BoxResult::Ok);
    EXPECT_EQ(MessageHook("100%s", "T", 0, "unsaved"), BoxResult::Hidden);
    setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[1].text, "100%s");
}

TEST_F(Prompting, ListChoiceIsReadAndWrittenWithQuotedCommas) {
    // The octal escape 035 encloses entries that contain a comma. It ends after three digits, so
    // the b that follows is not taken into it.
    EXPECT_EQ(ListDialog("d:2,a", "T", {"a", "b,c", "d"}, false, true), "\035b,c\035,d");
    EXPECT_THAT(m_preselected, testing::UnorderedElementsAre(0, 2));
    answer = BoxResult::Cancel;
    // Cancelling returns the choice passed in, in upper case, even with x, which is not in the
    // list; the ticks set by AskList are ignored.
    EXPECT_EQ(ListDialog("\035b,C\035,x", "T", {"a", "B,c", "d"}, true, true), "\035B,C\035,X");
    EXPECT_THAT(m_preselected, testing::ElementsAre(1));
}

} // namespace
} // namespace ZanLib
