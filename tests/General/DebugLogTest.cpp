/*
 * Messages go through a bit mask of destinations, and the tests read each destination back:
 * captured standard streams, a string stream, scripted message boxes and files. Some use the
 * global log through the DebugPrint functions, others a DebugLog of their own. The last test
 * covers FormatTrace, a separate formatter with its own placeholders. Mode and stream of the
 * global log are shared state, so the tests set the mode they need first.
 */
#include "General/DebugLog.h"

#include "General/FormatTrace.h"
#include "Platform/File.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <dlfcn.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace ZanLib {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::MatchesRegex;
using Testing::OutputOf;
using testing::StartsWith;

class Log : public Testing::PromptsTest {
protected:
    const Testing::TempFolder m_folder;
};

TEST_F(Log, ResultIsTheSumOverTheDestinations) {
    // Both standard streams are on, and each takes the 4 characters of "a 7\n", which makes the
    // result 8.
    DebugPrintSetMode(3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(OutputOf([] { EXPECT_EQ(DebugPrint("%s %d\n", "a", 7), 8); }), "a 7\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a 7\n");

    DebugPrintSetMode(5);
    // The folder does not exist, so the file cannot be opened. Its failure weighs -1000000 in the
    // sum, and the 2 characters on standard output bring that to -999998.
    DebugPrintSetLogFileName((m_folder / "missing/x.log").c_str());
    EXPECT_EQ(OutputOf([] { EXPECT_EQ(DebugPrint("ab"), -999998); }), "ab");
    // The lookup by plain name succeeds only if the function is exported from the program with C
    // linkage.
    EXPECT_NE(dlsym(RTLD_DEFAULT, "DebugPrintRemoveMode"), nullptr);
}

TEST_F(Log, NothingIsFormattedWithoutADestination) {
    for (const std::uint32_t mode : {0U, std::uint32_t{LogMode::SubmitOnClose}}) {
        int formatted = -1;
        DebugPrintSetMode(mode);
        // %n would store the number of characters so far in the variable, so the untouched -1
        // proves that no formatting took place.
        EXPECT_EQ(DebugLogWrite("x%n", &formatted), 0);
        EXPECT_EQ(formatted, -1);
    }
}

TEST_F(Log, StreamGetsStampsAndCutMessagesButNoLongModeList) {
    std::ostringstream stream;
    g_DebugLog.stream = &stream;
    DebugPrintSetMode(LogMode::Stream);
    // The text is "modes1" plus 506 blanks, 512 characters, and is dropped with the result 0. One
    // blank fewer gives 511 characters, which pass.
    EXPECT_EQ(DebugPrint(("modes%d" + std::string(506, ' ')).c_str(), 1), 0);
    EXPECT_EQ(DebugPrint(("modes%d" + std::string(505, ' ')).c_str(), 1), 511);
    EXPECT_EQ(DebugPrint("%10000d", 1), 13001);
    // The 10000 characters of the last message arrive cut to 9998, and the dropped message adds
    // nothing.
    EXPECT_EQ(stream.str().size(), 511U + 9998U);

    stream.str("");
    g_DebugLog.timeStamps = true;
    DebugLogWriteLine("x");
    EXPECT_THAT(stream.str(), MatchesRegex("<[0-9.]{10} [0-9:]{8}\\.[0-9]{3}> x\n"));
    // The stream is a local variable, so the global log must let go of it before the test returns.
    g_DebugLog.stream = nullptr;
}

TEST_F(Log, OneOffModeShowsABoxAndAnUnseenBoxDoesNotFeedItself) {
    DebugPrintSetMode(LogMode::StandardOutput);
    // The mode passed here replaces the current one for this call only, so standard output stays
    // empty.
    EXPECT_EQ(OutputOf([] { DebugPrintM(LogMode::MessageBox, "once"); }), "");
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].title, "GeneralTests DEBUG LOG");

    SetMessagesToLog(true);
    // With messages sent to the log, the box becomes a "Message:" line. That line must not ask for
    // a box in turn, or the two would call each other without end.
    DebugPrintAddMode(LogMode::MessageBox);
    EXPECT_EQ(OutputOf([] { DebugPrint("a\n"); }), "a\nMessage: GeneralTests DEBUG LOG: a\n\n");
}

TEST_F(Log, FileHasHeaderAndTrailerAndANewNameTurnsItOff) {
    StatusInfoProvider = [] { return std::string("one\r\n\r\ntwo"); };
    DebugPrintSetLogFileName(m_folder.Write("a.log", "old").c_str());
    DebugPrintSetMode(LogMode::File);
    DebugPrint("first\n");
    // Changing the name closes a.log with its trailer and drops the file destination, so the next
    // message creates no b.log.
    DebugPrintSetLogFileName((m_folder / "b.log").c_str());
    DebugPrint("second\n");

    const std::string text = m_folder.Read("a.log");
    EXPECT_THAT(text,
                StartsWith("old" + std::string(50, '-') + "\r\n---- GeneralTests DEBUG LOG\r\n---- executable: /"));
    // The empty line between "one" and "two" in the status text is left out of the header.
    EXPECT_THAT(text, HasSubstr("----\r\n---- one\r\n---- two\r\n----\r\n---- \t\tLoaded modules:\t\t0x"));
    EXPECT_THAT(text, ContainsRegex("-\r\n\r\nfirst\r\n-{50}\r\n---- End of log file\r\n"));
    EXPECT_FALSE(FileExists(m_folder / "b.log"));
}

TEST_F(Log, TaskFileStartsAfreshAndKeepsItsFirstName) {
    DebugLog log;
    log.StartFileLog(m_folder.Write("task.log", "stale").c_str());
    log.StartFileLog((m_folder / "other.log").c_str());
    EXPECT_TRUE(log.PrintLine("n=%d", 1));
    // The file is read while the log still has it open, so a line must have reached the file by
    // the time PrintLine returns.
    EXPECT_THAT(m_folder.Read("task.log"), testing::AllOf(StartsWith("-"), testing::EndsWith("n=1\r\n")));
    log.CloseFile();
    // When the file cannot be opened, the log falls back to the debugger as its destination.
    log.StartFileLog((m_folder / "missing/task.log").c_str(), true);
    EXPECT_EQ(log.mode, LogMode::Debugger);
}

TEST_F(Log, DefaultFileFollowsNoLink) {
    DebugLog log;
    const std::string path = log.GetFileName();
    EXPECT_THAT(path, MatchesRegex(".*/TEMP/DEBUG_LOG-GeneralTests-[0-9.]{10}_[0-9.]{8}\\.log"));
    // A link is planted under the very name the log has settled on. Opening must fail instead of
    // writing to the link's target, and succeed once the link is gone.
    ASSERT_EQ(symlink(m_folder.Write("victim", "").c_str(), path.c_str()), 0);
    EXPECT_FALSE(log.OpenFile());
    unlink(path.c_str());
    EXPECT_TRUE(log.OpenFile());
}

TEST_F(Log, ClosingWhileAnotherThreadWritesLosesNoLine) {
    constexpr int kLines = 2000;
    DebugLog log;
    log.SetFileName(m_folder / "shared.log", false, true);
    std::jthread writer([&] {
        for (int i = 0; i < kLines; ++i)
            log.Write(LogMode::File, "line\n");
    });
    // A write after a close has to reopen the file and append, whichever thread gets there first.
    for (int i = 0; i < kLines; ++i)
        log.CloseFile();
    writer.join();
    // Each line takes 6 bytes with its carriage return, 12000 in total. The exact size also shows
    // that reopening adds no headers.
    EXPECT_EQ(m_folder.Read("shared.log").size(), kLines * std::string("line\r\n").size());
}

TEST(FormatTrace, SpeaksItsOwnSmallLanguage) {
    const double point[] = {1, 2, 3};
    const std::int32_t rectangle[] = {1, 2, 3, 4};
    const std::uint8_t bytes[] = {1, 171};
    EXPECT_EQ(FormatTrace("F(1)", "n=%d %s %S", 7, "a", u"\u00E4"), "F(1) : n=7 a \xE4\n");
    // %b takes two arguments, the address and the number of bytes, so the 2 belongs to it and the
    // 64-bit value to %lx.
    EXPECT_EQ(FormatTrace(nullptr, "%b %lx %Ld %Lf", bytes, 2, std::uint64_t{1} << 32, -1, 2.5),
              "01,AB, 100000000 -1 2.500000\n");
    EXPECT_EQ(FormatTrace(nullptr, "%P %R %p", point, rectangle, reinterpret_cast<void*>(0xAB)),
              "(1.000000,2.000000,3.000000) l=1,t=2,r=3,b=4) 00000000000000AB\n");
    // Placeholders outside the language, such as %% and %5d, are copied and use up no argument.
    // %ls comes out as a literal %s, so 255 is left for %X.
    EXPECT_EQ(FormatTrace(nullptr, "%% %5d %ls %X %l", 255), "%% %5d %s FF %l\n");
    EXPECT_EQ(FormatTrace(nullptr, "100%"), "100%\n");
}

} // namespace
} // namespace ZanLib
