/*
 * Opens message boxes the way a program would and drives them from inside. An action is queued
 * first, then the blocking call opens the box, and the action clicks or types until the box closes
 * and its result comes back. The cases cover which buttons a flag value brings, where Enter and
 * Escape lead, the never-show-again tick kept in the registry, quiet runs, and how the box fits
 * short and long texts. The fixture installs its dialog prompts for the length of a test.
 */
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/DialogPrompts.h"
#include "GUI/Kit/DynamicDialog.h"
#include "GUI/Kit/MessageBoxDialog.h"
#include "General/Registry.h"
#include "General/RunMode.h"
#include "KitFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace ZanLib::Testing {
namespace {

class MessageBoxTest : public KitTest {
protected:
    MessageBoxTest() { Prompts::Install(&m_prompts); }
    // The installed pointer refers to m_prompts, which is destroyed right after this body, so it
    // has to be taken out here. The run mode is shared state too: a test that turns on quiet would
    // otherwise leave the next one without boxes.
    ~MessageBoxTest() override {
        Prompts::Install(nullptr);
        RunMode::Current() = {};
    }

    /// Shows a box for `flags` and lets `act` end it.
    int Run(std::uint32_t flags, const std::function<void(MessageBoxDialog&)>& act, std::string_view text = "x") {
        // Must come before MessageBoxEx, which returns only once the box has ended. An `act` that
        // leaves the box open keeps the test waiting here.
        WhenShown<MessageBoxDialog>(act);
        return static_cast<int>(MessageBoxEx({.title = "T", .text = text, .flags = flags}));
    }

private:
    DialogPrompts m_prompts;
};

// Pairs each caption with its control id in the order of Buttons(), so one comparison checks
// captions, ids and order together.
std::vector<std::pair<QString, int>> Captions(const MessageBoxDialog& box) {
    std::vector<std::pair<QString, int>> captions;
    for (const QAbstractButton* button : box.Buttons())
        captions.emplace_back(button->text(), ControlId(button));
    return captions;
}

TEST_F(MessageBoxTest, EachButtonSetGivesTheIdentifiersOfItsButtons) {
    using Set = std::vector<std::pair<QString, int>>;
    // Maps a flag value to its buttons from first to last. Value 10 gives Continue the id 6 that
    // Yes has in 3 and 4, and value 7 brings a lone Ok just as 0 does.
    const std::vector<std::pair<std::uint32_t, Set>> cases = {
        {0, {{"Ok", 1}}},
        {1, {{"Ok", 1}, {"Cancel", 2}}},
        {3, {{"Yes", 6}, {"No", 7}, {"Cancel", 2}}},
        {4, {{"Yes", 6}, {"No", 7}}},
        {10, {{"Continue", 6}, {"Exit", 3}}},
        {11, {{"Ok", 1}, {"Cancel", 2}, {"Help", 9}}},
        {7, {{"Ok", 1}}},
    };
    for (const auto& [flags, expected] : cases) {
        for (const auto& [caption, id] : expected) {
            // A click on Help does not end the box, so Run would not return. The other buttons
            // each get a box of their own, three boxes for value 3.
            if (id == 9)
                continue;
            EXPECT_EQ(Run(flags,
                          [&](MessageBoxDialog& box) {
                              EXPECT_EQ(Captions(box), expected) << flags;
                              QTest::mouseClick(FindControl<QAbstractButton>(box, id), Qt::LeftButton);
                          }),
                      id)
                << flags << ' ' << caption.toStdString();
        }
    }
}

TEST_F(MessageBoxTest, HelpLeavesTheBoxOpen) {
    EXPECT_EQ(Run(BoxStyle::OkCancelHelp,
                  [](MessageBoxDialog& box) {
                      QTest::mouseClick(FindControl<QAbstractButton>(box, 9), Qt::LeftButton);
                      EXPECT_TRUE(box.isVisible());
                      // The box is still open after the click, so a second step has to end it.
                      PressKey(box, Qt::Key_Escape);
                  }),
              2);
}

TEST_F(MessageBoxTest, EnterAndEscapeFollowTheFocus) {
    // DefaultSecond puts both the focus and the default mark on No, the button at index 1 with id
    // 7.
    const std::uint32_t yesNoQuestion = BoxStyle::YesNo | BoxStyle::IconQuestion | BoxStyle::DefaultSecond;
    EXPECT_EQ(Run(yesNoQuestion,
                  [](MessageBoxDialog& box) {
                      EXPECT_EQ(ControlId(box.focusWidget()), 7);
                      EXPECT_TRUE(DynamicDialog::IsModalRunning());
                      EXPECT_TRUE(static_cast<QPushButton*>(box.Buttons()[1])->isDefault());
                      Screenshot("message-box-question");
                      PressKey(box, Qt::Key_Return);
                  }),
              7);
    // From the text field, Enter in a box without OK presses the button that had the focus on opening.
    EXPECT_EQ(Run(yesNoQuestion,
                  [](MessageBoxDialog& box) {
                      FindControl(box, 14)->setFocus();
                      PressKey(box, Qt::Key_Enter);
                  }),
              7);
    // Without a default flag the first button has the focus on opening, so Enter from the text
    // field gives Continue, id 6.
    EXPECT_EQ(Run(BoxStyle::ContinueExit,
                  [](MessageBoxDialog& box) {
                      FindControl(box, 14)->setFocus();
                      PressKey(box, Qt::Key_Return);
                  }),
              6);
    // In a box with OK, Enter from the text field gives 1 even though the flags name Cancel as the
    // default: OK goes before the button that had the focus.
    EXPECT_EQ(Run(BoxStyle::OkCancel | BoxStyle::DefaultSecond,
                  [](MessageBoxDialog& box) {
                      FindControl(box, 14)->setFocus();
                      PressKey(box, Qt::Key_Return);
                  }),
              1);
    // A focused button takes Enter for itself. Index 2 is Cancel here, so the result is 2 and not
    // the 6 of the first button.
    EXPECT_EQ(Run(BoxStyle::YesNoCancel,
                  [](MessageBoxDialog& box) {
                      box.Buttons()[2]->setFocus();
                      PressKey(box, Qt::Key_Return);
                  }),
              2);
    // Escape gives 2 also where no button has that id, as with the lone Ok of 0 or Continue and
    // Exit of 10. Callers have to expect 2 from each of these sets.
    for (const std::uint32_t flags : {0u, 1u, 3u, 4u, 10u, 11u})
        EXPECT_EQ(Run(flags, [](MessageBoxDialog& box) { PressKey(box, Qt::Key_Escape); }), 2) << flags;
    EXPECT_EQ(Run(BoxStyle::YesNo, [](MessageBoxDialog& box) { box.close(); }), 2);
}

TEST_F(MessageBoxTest, EachBoxKeepsItsOwnNeverShowChoice) {
    // Declared before the boxes, which write through these pointers on a click, so that they
    // outlive them.
    bool first = false;
    bool second = false;
    MessageBoxDialog one({.text = "one", .neverShowAgain = &first});
    MessageBoxDialog two({.text = "two", .neverShowAgain = &second});
    one.show();
    two.show();
    FindControl<QCheckBox>(one, 15)->click();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    // One is clicked a second time and two for the first, so first returns to false while second
    // becomes true. A tick shared between the boxes would show up here.
    FindControl<QCheckBox>(two, 15)->click();
    FindControl<QCheckBox>(one, 15)->click();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(MessageBoxTest, ATickedBoxIsNotShownAgain) {
    WhenShown<MessageBoxDialog>([](MessageBoxDialog& box) {
        Screenshot("message-box-once");
        FindControl<QCheckBox>(box, 15)->click();
        QTest::mouseClick(FindControl<QAbstractButton>(box, 1), Qt::LeftButton);
    });
    EXPECT_EQ(MessageBoxOnce(BoxStyle::Ok, "App", "m", "T", "%s", "x"), BoxResult::Ok);
    EXPECT_EQ(WinRegistryReadString("HKCU", "SOFTWARE\\App\\messages", "m"), "hide");
    // Nothing is queued for this second call. The stored "hide" makes it return Hidden without a
    // box; if one opened, nobody would end it.
    EXPECT_EQ(MessageBoxOnce(BoxStyle::Ok, "App", "m", "T", "%s", "x"), BoxResult::Hidden);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MessageBoxTest, QuietRunsShowNothing) {
    RunMode::Current().quiet = true;
    // The answer is Cancel although a YesNo box has no such button, the same result that Escape
    // gives.
    EXPECT_EQ(MessageBoxEx({.title = "T", .text = "x", .flags = BoxStyle::YesNo}), BoxResult::Cancel);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MessageBoxTest, ALongTextScrollsInsideTheScreen) {
    // 200 lines of more than 250 characters each, too many and too wide for a screen of 1280 x
    // 800, so both scroll bars are needed.
    std::string text;
    for (int line = 0; line < 200; ++line)
        text += "Line " + std::to_string(line) + " of a report that is much longer than any screen is wide, " +
                std::string(200, 'w') + "\n";
    EXPECT_EQ(Run(
                  BoxStyle::IconExclamation,
                  [](MessageBoxDialog& box) {
                      EXPECT_LE(box.frameGeometry().width(), 1280);
                      EXPECT_LE(box.frameGeometry().height(), 800);
                      const auto* field = FindControl<QPlainTextEdit>(box, 14);
                      EXPECT_TRUE(field->verticalScrollBar()->isVisible());
                      EXPECT_TRUE(field->horizontalScrollBar()->isVisible());
                      // Made much smaller than its text, the box must still show its OK button.
                      box.resize(300, 200);
                      Pump();
                      EXPECT_TRUE(FindControl(box, 1)->isVisible());
                      Screenshot("message-box-long");
                      PressKey(box, Qt::Key_Return);
                  },
                  text),
              1);
}

TEST_F(MessageBoxTest, AShortTextGetsAFittingBox) {
    EXPECT_EQ(Run(
                  BoxStyle::OkCancel | BoxStyle::IconInformation,
                  [](MessageBoxDialog& box) {
                      const auto* field = FindControl<QPlainTextEdit>(box, 14);
                      EXPECT_FALSE(field->verticalScrollBar()->isVisible());
                      EXPECT_FALSE(field->horizontalScrollBar()->isVisible());
                      EXPECT_LT(box.width(), 600);
                      Screenshot("message-box-short");
                      QTest::mouseClick(FindControl<QAbstractButton>(box, 2), Qt::LeftButton);
                  },
                  "The model was saved.\nIt holds 12 objects."),
              2);
    // A load's message with the reader's reason below it.
    EXPECT_EQ(Run(
                  BoxStyle::IconExclamation,
                  [](MessageBoxDialog& box) {
                      const auto* field = FindControl<QPlainTextEdit>(box, 14);
                      EXPECT_FALSE(field->verticalScrollBar()->isVisible());
                      EXPECT_FALSE(field->horizontalScrollBar()->isVisible());
                      // Every line shows whole.
                      EXPECT_GE(field->viewport()->height(),
                                3 * field->fontMetrics().lineSpacing() + 2 * field->document()->documentMargin());
                      PressKey(box, Qt::Key_Return);
                  },
                  "Failed to import file /tmp/models/broken.sc. Error: The file cannot be read.\n\nFailed reading "
                  "in block \"SCPoint\"."),
              1);
}

} // namespace
} // namespace ZanLib::Testing
