/*
 * Tests the log window, saving its text, the settings dialog and the switch to low priority.
 * Writing to a DebugLog in window mode makes the LogWindowHost tied to it open a window, whose
 * text Shown reads back. Saving ends in a message box, so a lambda that answers it must be queued
 * before each save. Files are written to a temporary folder that goes with the fixture.
 */
#include "GUI/Kit/LogWindow.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/DialogPrompts.h"
#include "GUI/Kit/MessageBoxDialog.h"
#include "KitFixture.h"
#include "Support/TempFolder.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace ZanLib::Testing {
namespace {

class LogWindowTest : public KitTest {
protected:
    LogWindowTest() { Prompts::Install(&m_prompts); }
    ~LogWindowTest() override {
        Prompts::Install(nullptr);
        // Members are destroyed in reverse order, so the folder goes before the log; the file in
        // it has to be closed here.
        log.CloseFile();
    }

    [[nodiscard]] QString Shown() const {
        return host.Window() ? FindControl<QPlainTextEdit>(*host.Window(), 14)->toPlainText() : "<closed>";
    }

    DebugLog log;
    // Declared after the log it refers to, so that it is destroyed first.
    LogWindowHost host{log};
    TempFolder folder;

private:
    DialogPrompts m_prompts;
};

// Binary mode leaves line ends as they are, so tests can check for \r\n. A file that cannot be
// opened reads as empty.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(LogWindowTest, MessagesAppendAndAFormFeedStartsAfresh) {
    log.mode = LogMode::Window;
    log.Write(LogMode::Window, "a\n");
    log.Write(LogMode::Window, "b");
    EXPECT_EQ(Shown(), "a\nb");
    log.Write(LogMode::Window, "\fnew");
    EXPECT_EQ(Shown(), "new");
    std::thread([&] { log.Write(LogMode::Window, " from elsewhere"); }).join();
    // The text from the other thread is looked for only after the event loop has run, as widgets
    // may be changed only on the GUI thread.
    Pump();
    EXPECT_EQ(Shown(), "new from elsewhere");
    Screenshot("log-window");
    host.Window()->close();
    Pump();
    EXPECT_EQ(Shown(), "<closed>");
    log.Write(LogMode::Window, "again");
    EXPECT_EQ(Shown(), "again");

    // A host that goes takes its open window with it, and leaves the others.
    QPointer<LogWindowDialog> gone;
    {
        DebugLog other;
        const LogWindowHost second(other);
        other.Write(LogMode::Window, "second");
        // A QPointer turns null when its object is destroyed, which makes it possible to check
        // after the block that the window went with its host.
        gone = second.Window();
        ASSERT_TRUE(gone);
    }
    EXPECT_FALSE(gone);
    EXPECT_EQ(Shown(), "again");
}

TEST_F(LogWindowTest, SavingSaysWhetherItWorked) {
    log.Write(LogMode::Window, "line\n");
    std::string title;
    WhenShown<MessageBoxDialog>([&](MessageBoxDialog& box) {
        title = box.windowTitle().toStdString();
        box.done(1);
    });
    const std::string path = folder / "saved.log";
    EXPECT_TRUE(host.Window()->SaveTo(QString::fromStdString(path)));
    // Lines end as in any text file of the program.
    EXPECT_EQ(ReadFile(path), "line\r\n");
    WhenShown<MessageBoxDialog>([&](MessageBoxDialog& box) {
        title = box.windowTitle().toStdString();
        EXPECT_EQ(FindControl<QPlainTextEdit>(box, 14)->toPlainText(), "Saving failed.");
        box.done(1);
    });
    // The folder "missing" does not exist, so the file cannot be created and the second box has to
    // report the failure.
    EXPECT_FALSE(host.Window()->SaveTo(QString::fromStdString(folder / "missing/saved.log")));
    EXPECT_EQ(title, "Error");
}

TEST_F(LogWindowTest, SaveGivesANameTypedWithoutAnExtensionTheLogsOwn) {
    log.Write(LogMode::Window, "line\n");
    std::string told;
    WhenShown<QFileDialog>([&](QFileDialog& chooser) {
        // Queued inside the chooser's lambda because the box follows the chooser. Nothing from
        // here to the Return key may run the event loop: the poll would find the chooser still
        // modal and fail on its type.
        WhenShown<MessageBoxDialog>([&](MessageBoxDialog& box) {
            told = FindControl<QPlainTextEdit>(box, 14)->toPlainText().toStdString();
            box.done(1);
        });
        // This is the object name of the entry field in Qt's own file dialog; a native dialog
        // would not have it.
        auto* name = chooser.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->clear();
        QTest::keyClicks(name, QString::fromStdString(folder / "session"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    host.Window()->SaveToFile();
    EXPECT_EQ(told, "Log saved.");
    EXPECT_EQ(ReadFile(folder / "session.log"), "line\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "session"));
}

TEST_F(LogWindowTest, SettingsApplyAtOnceAndANewFileGetsTheMessages) {
    const std::string first = folder / "first.log";
    const std::string second = folder / "second.log";
    log.SetFileName(first, false, true);
    log.mode = LogMode::StandardOutput | LogMode::File | LogMode::Window | 1024;
    // Opens the window, which the settings dialog below takes as its parent.
    log.Write(LogMode::Window, "x");
    ASSERT_TRUE(log.OpenFile());
    LogSettingsDialog settings(log, host.Window());
    settings.show();
    EXPECT_TRUE(FindControl<QCheckBox>(settings, 228)->isChecked());
    // The check boxes and the level act on the log at once, without OK.
    FindControl<QCheckBox>(settings, 101)->click();
    EXPECT_EQ(log.mode & LogMode::StandardOutput, 0u);
    QLineEdit& level = *FindControl<QLineEdit>(settings, 10);
    level.clear();
    QTest::keyClicks(&level, "5");
    EXPECT_EQ(log.level, 5);
    FindControl<QCheckBox>(settings, 11)->click();
    EXPECT_TRUE(log.timeStamps);
    QLineEdit& name = *FindControl<QLineEdit>(settings, 12);
    name.setText(QString::fromStdString(second));
    // The file name is the exception: the log keeps the first file until OK is clicked.
    EXPECT_EQ(log.GetFileName(), first);
    Screenshot("log-settings");
    QTest::mouseClick(FindControl(settings, 1), Qt::LeftButton);
    EXPECT_TRUE(log.mode & LogMode::File);
    log.timeStamps = false;
    log.Write(LogMode::File, "into the new file\n");
    // Closing writes out what is still buffered before the file is read.
    log.CloseFile();
    EXPECT_NE(ReadFile(second).find("into the new file"), std::string::npos);
}

TEST_F(LogWindowTest, PriorityCanBeLoweredAndGivenBack) {
    EXPECT_TRUE(SetLowPriority(true));
    EXPECT_EQ(sched_getscheduler(0), SCHED_BATCH);
    // The scheduling policy outlives the test, so it is set back for those that run later in the
    // same process.
    EXPECT_TRUE(SetLowPriority(false));
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}

} // namespace
} // namespace ZanLib::Testing
