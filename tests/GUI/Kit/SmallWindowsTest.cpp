/*
 * Tests the small windows around the main one: the splash, the busy message, the assertion and
 * crash reports, and a message box asked for by a worker thread, together with the built-in
 * strings, icons and splash picture. The splash and the busy window are single shared windows that
 * close on a later tick, so the tests wait for them with a running event loop. Dialogs that block
 * are driven by an action queued before the call. Shared switches are put back at the end of a
 * test.
 */
#include "GUI/Kit/BusyWindow.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/DialogPrompts.h"
#include "GUI/Kit/MessageBoxDialog.h"
#include "GUI/Kit/ReportDialog.h"
#include "GUI/Kit/Resources.h"
#include "GUI/Kit/SplashWindow.h"
#include "General/DebugLog.h"
#include "KitFixture.h"

#include <QApplication>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <future>
#include <sstream>

namespace ZanLib::Testing {
namespace {

class SmallWindowsTest : public KitTest {
protected:
    SmallWindowsTest() { Prompts::Install(&m_prompts); }
    // Takes out the pointer to m_prompts before that member is destroyed.
    ~SmallWindowsTest() override { Prompts::Install(nullptr); }

private:
    DialogPrompts m_prompts;
};

TEST_F(SmallWindowsTest, TheSplashShowsOnceAndGoesByItself) {
    const QPixmap picture = SplashPicture(qApp->devicePixelRatio());
    // The splash is off until it is enabled, so this call opens nothing.
    SplashWindow::ShowSplashScreen(picture);
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    SplashWindow::EnableSplashScreen(true);
    SplashWindow::SetSplashTopMost(false);
    SplashWindow::ShowSplashScreen(picture);
    SplashWindow* splash = SplashWindow::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    // A second call while the splash is up keeps the window that is there.
    SplashWindow::ShowSplashScreen(picture);
    EXPECT_EQ(SplashWindow::Current(), splash);
    EXPECT_EQ(splash->size(), QSize(420, 240));
    Screenshot("splash");
    EXPECT_TRUE(QTest::qWaitFor([] { return SplashWindow::Current() == nullptr; }, 10000));
    // These switches are static and outlast the test, so both go back to the state it found.
    SplashWindow::EnableSplashScreen(false);
    SplashWindow::SetSplashTopMost(true);
}

TEST_F(SmallWindowsTest, StringsIconsAndTheSplashPictureAreOurOwn) {
    std::ostringstream log;
    // The stream is set before the mode that writes to it and removed after the mode is restored,
    // so logging does not meet an empty pointer in between. `log` is local and must not stay
    // installed.
    g_DebugLog.stream = &log;
    const std::uint32_t mode = g_DebugLog.mode.exchange(LogMode::Stream);
    EXPECT_EQ(LoadStringResource(ResourceId::IdleMessage), "Ready");
    EXPECT_EQ(LoadStringResource(ResourceId::AppTitle), "sc-viewer");
    EXPECT_EQ(log.str(), "");
    // An unknown id gives an empty string and one line in the log, where the two found strings
    // logged nothing.
    EXPECT_EQ(LoadStringResource(12345), "");
    EXPECT_EQ(log.str(), "Failed to load string with id: 12345\n");
    g_DebugLog.mode = mode;
    g_DebugLog.stream = nullptr;

    EXPECT_TRUE(LoadIconResource(ResourceId::SmallIcon).availableSizes().contains(QSize(16, 16)));
    const QIcon big = LoadIconResource(ResourceId::ProgramIcon);
    EXPECT_TRUE(big.availableSizes().contains(QSize(128, 128)));
    EXPECT_TRUE(LoadIconResource(1).isNull());
    // Not one colour: the picture was drawn.
    const QImage icon = big.pixmap(64, 64).toImage();
    // Two pixels of one column, near the top and near the bottom of the 64 x 64 picture.
    EXPECT_NE(icon.pixel(16, 8), icon.pixel(16, 56));

    const QPixmap sharp = SplashPicture(2);
    // At a ratio of 2 the picture has 840 x 480 pixels but still takes 420 x 240 on the screen.
    EXPECT_EQ(sharp.size(), QSize(840, 480));
    EXPECT_EQ(sharp.deviceIndependentSize().toSize(), QSize(420, 240));
}

TEST_F(SmallWindowsTest, OneBusyWindowAtATimeClosesAtItsNextTick) {
    ShowBusyMessage(nullptr, "Exporting", "Writing the package, please wait.");
    QWidget* busy = BusyDialog();
    ASSERT_NE(busy, nullptr);
    // Ignored while a busy window is open: the window and its title stay those of the first call.
    ShowBusyMessage(nullptr, "Other", "Another text");
    EXPECT_EQ(BusyDialog(), busy);
    EXPECT_EQ(busy->windowTitle(), "Exporting");
    // The installed prompts reach the open window, as work below the dialogs tells of its next step.
    DialogPrompts prompts;
    Prompts* before = Prompts::Install(&prompts);
    SetBusyWindowText("Sending the model...");
    // Puts the fixture's prompts back before the local ones go out of scope.
    Prompts::Install(before);
    EXPECT_EQ(busy->findChild<QLabel*>("message")->text(), "Sending the model...");
    Pump(250);
    Screenshot("busy");
    HideBusyMessage();
    // Hiding is only a request. The window stays until its next tick, so code that needs it gone
    // must keep events running, as the wait below does.
    EXPECT_EQ(BusyDialog(), busy);
    EXPECT_TRUE(QTest::qWaitFor([] { return BusyDialog() == nullptr; }, 5000));
}

TEST_F(SmallWindowsTest, TheReportWindowsGiveTheirButtonsResults) {
    WhenShown<ReportDialog>([](ReportDialog& dialog) {
        EXPECT_EQ(FindControl(dialog, 103), nullptr) << "no debugger is attached";
        EXPECT_NE(FindControl(dialog, 101), nullptr);
        EXPECT_NE(FindControl(dialog, 102), nullptr);
        EXPECT_EQ(FindControl<QPlainTextEdit>(dialog, 100)->toPlainText(), "Assertion:\n\"x\" failed in here\n");
        Screenshot("assertion-report");
        QTest::mouseClick(FindControl(dialog, 1), Qt::LeftButton);
    });
    // Button 1 makes the assertion report return false.
    EXPECT_FALSE(Prompts::Current().ShowAssertionReport("Assertion:\n\"x\" failed in here\n"));

    WhenShown<ReportDialog>([](ReportDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Kestrubal Scapelor Viewer: Error information");
        Screenshot("crash-report");
        QTest::mouseClick(FindControl(dialog, 1), Qt::LeftButton);
    });
    EXPECT_EQ(Prompts::Current().ShowCrashReport("Signal 11"), BoxResult::Ok);
    // Escape gives Cancel in the crash report, where button 1 gave Ok.
    WhenShown<ReportDialog>([](ReportDialog& dialog) { PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(Prompts::Current().ShowCrashReport("Signal 11"), BoxResult::Cancel);
}

TEST_F(SmallWindowsTest, ABoxFromAnotherThreadOpensOnTheMainThread) {
    WhenShown<MessageBoxDialog>([](MessageBoxDialog& box) {
        EXPECT_EQ(box.thread(), qApp->thread());
        QTest::mouseClick(FindControl(box, 7), Qt::LeftButton);
    });
    // The worker blocks in MessageBoxEx until the box is answered, but the box lives on the main
    // thread.
    auto answer = std::async(std::launch::async, [] {
        return MessageBoxEx({.title = "Worker", .text = "Go on?", .flags = BoxStyle::YesNo});
    });
    // The main thread has to go on processing events here. Calling get() at once would block it,
    // the box could not open, and both threads would wait for each other.
    while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_EQ(answer.get(), BoxResult::No);
}

} // namespace
} // namespace ZanLib::Testing
