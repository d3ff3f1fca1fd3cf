/*
 * Drives a progress window through the Progress object that work reports to, with a clock that
 * moves only when a test advances it. Reports go from Progress to the window, while clicks and
 * keys come back when the work pumps messages, and the pump's result tells whether to cancel. The
 * cases cover the time line, how often the window is updated, who may cancel, the extra button,
 * input to other windows and where the window is placed.
 */
#include "GUI/Kit/ProgressWindow.h"
#include "GUI/Kit/Controls.h"
#include "KitFixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <thread>

namespace ZanLib::Testing {
namespace {

class ProgressWindowTest : public KitTest {
protected:
    // The order matters: progress refers to clock and window to progress, so each is built after
    // what it uses and destroyed before it.
    ManualClock clock;
    Progress progress{clock};
    ProgressWindow window{progress};

    [[nodiscard]] QString Text() const { return FindControl<QLabel>(window, 1061)->text(); }
    [[nodiscard]] int Bar() const { return FindControl<QProgressBar>(window, 1022)->value(); }
    [[nodiscard]] QPushButton& Cancel() const { return *FindControl<QPushButton>(window, 2); }

    /// Pumps as work does, after a pause long enough for the window to take its events.
    bool PumpLater() {
        // This is real time, which the manual clock does not count.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        return progress.PumpMessages();
    }

    /// A click that arrives the way the user's does, to be handled by the next pump.
    static void PostClick(QWidget& widget, QPoint at) {
        // The release carries NoButton because the buttons argument gives the state after the
        // event. postEvent takes ownership of the events, so they are not deleted here.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                &widget, new QMouseEvent(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {}));
    }
};

TEST_F(ProgressWindowTest, TheTimeLineGivesTheTimeThatRemains) {
    // The remaining time is used * (100 - percent) / percent: 65 * 58 / 42 = 89.8 seconds, cut to
    // 89, which is 01:29. At 0 percent there is nothing to divide by, so dashes stand in, and
    // hours appear once a time reaches 3600 seconds.
    EXPECT_EQ(ProgressTimeLine(42, 65), "42.0%  Used: 01:05, Rem: 01:29");
    EXPECT_EQ(ProgressTimeLine(0, 5), "0.0%  Used: 00:05, Rem: --:--");
    EXPECT_EQ(ProgressTimeLine(50, 3600), "50.0%  Used: 01:00:00, Rem: 01:00:00");
}

TEST_F(ProgressWindowTest, ReportsReachTheWindowAtMostEveryThirdOfASecond) {
    progress.Show();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(Text(), "Wait....");
    progress.StartStopwatch();
    clock.Advance(0.6);
    // The job covers 50 percent of the whole, so its own 50 percent moves the bar to 25 and its
    // end to 50.
    progress.PushJob(50);
    progress.SetText("Reading objects");
    EXPECT_EQ(Text(), "Reading objects");
    clock.Advance(0.4);
    progress.SetProgress(50);
    EXPECT_EQ(Bar(), 25);
    clock.Advance(0.1);
    // Only 0.1 seconds after the last update, so the bar keeps 25. By PopJob 0.4 seconds have
    // passed and the bar moves again.
    progress.SetProgress(100);
    EXPECT_EQ(Bar(), 25);
    clock.Advance(0.3);
    progress.PopJob();
    EXPECT_EQ(Bar(), 50);
    // The stopwatch stands at 0.6 + 0.4 + 0.1 + 0.3 = 1.4 seconds. At half the work as much again
    // remains, and both are cut to 00:01.
    EXPECT_EQ(FindControl<QLabel>(window, 1093)->text(), "50.0%  Used: 00:01, Rem: 00:01");
    Screenshot("progress");
    progress.Hide();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, OnlyAShownCancelButtonCancels) {
    progress.Show();
    const QPoint middle = Cancel().geometry().center();
    // Posted to the parent, at the place where the button would be, because a hidden button gets
    // no clicks from a user.
    PostClick(*Cancel().parentWidget(), middle);
    PressKey(window, Qt::Key_Escape);
    window.close();
    EXPECT_FALSE(PumpLater());
    EXPECT_TRUE(window.isVisible());

    progress.EnableCancel();
    progress.SetExtraButton("Pause", {});
    QTest::qWait(0);
    EXPECT_TRUE(Cancel().isVisible());
    Screenshot("progress-cancel");
    PostClick(Cancel(), Cancel().rect().center());
    EXPECT_TRUE(PumpLater());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, EscapeCancelsOnlyWhatMayBeCancelled) {
    bool allowClose = false;
    progress.Show();
    progress.EnableCancel([&] { return allowClose; });
    PressKey(window, Qt::Key_Escape);
    // The pump reports the wish to cancel although the handler refuses to let the window close, so
    // the window stays.
    EXPECT_TRUE(PumpLater());
    EXPECT_TRUE(window.isVisible());
    allowClose = true;
    PressKey(window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProgressWindowTest, TheExtraButtonCallsBack) {
    int pressed = 0;
    progress.Show();
    progress.SetExtraButton("Pause", [&] { ++pressed; });
    auto& extra = *FindControl<QPushButton>(window, 3);
    EXPECT_EQ(extra.text(), "Pause");
    PostClick(extra, extra.rect().center());
    // The extra button runs its callback within the pump and does not count as a cancel.
    EXPECT_FALSE(PumpLater());
    EXPECT_EQ(pressed, 1);
}

TEST_F(ProgressWindowTest, WhileWorkPumpsOnlyTheProgressWindowTakesInput) {
    QPushButton other("Elsewhere");
    int clicked = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++clicked; });
    other.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&other, 30000));
    progress.Show();
    progress.EnableCancel();
    PostClick(other, other.rect().center());
    EXPECT_FALSE(PumpLater());
    EXPECT_EQ(clicked, 0);
    progress.Hide();
    PostClick(other, other.rect().center());
    Pump(0);
    // One click and not two: the click made while work was pumping was dropped, not kept for
    // later.
    EXPECT_EQ(clicked, 1);
}

TEST_F(ProgressWindowTest, LongTextsWrapInsideTheWindow) {
    progress.Show();
    progress.EnableCancel();
    // Each step of the clock takes the next report past the limit on updates; otherwise the window
    // might not show it yet.
    clock.Advance(1);
    progress.SetText("Reading the textures of /home/user/models/a very long folder name/that goes on/and on/"
                     "and on/terrain-with-a-long-name.scm");
    clock.Advance(1);
    progress.SetTotalProgress(70);
    Pump();
    EXPECT_LE(window.frameGeometry().right(), 1280);
    const QLabel& text = *FindControl<QLabel>(window, 1061);
    // A wrapped label needs more height the narrower it is, so this shows that no line of the text
    // is cut off.
    EXPECT_GE(text.height(), text.heightForWidth(text.width()));
    Screenshot("progress-long-text");
}

TEST_F(ProgressWindowTest, APlacementPutsTheWindowWhereItSaysOrKeepsItHidden) {
    bool allowed = true;
    // The function gets the window at each Show, may move it, and returns whether it may appear.
    // It reads `allowed` by reference, so the second Show sees the change.
    window.SetPlacement([&](QWidget& placed) {
        placed.move(40, 30);
        return allowed;
    });
    progress.Show();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(40, 30)) << "not centred";
    progress.Hide();

    allowed = false;
    progress.Show();
    progress.SetText("Recording...");
    EXPECT_TRUE(progress.IsShown()) << "the work goes on as with a window";
    EXPECT_FALSE(window.isVisible());
    progress.Hide();
}

} // namespace
} // namespace ZanLib::Testing
