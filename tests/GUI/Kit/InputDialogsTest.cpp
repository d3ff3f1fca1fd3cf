/*
 * Tests the input box, the form with several fields, the list chooser and the conversion of file
 * filters. InputBox and ListDialog block, so their dialogs are driven by lambdas queued with
 * WhenShown, whereas the form test shows its dialog directly and acts on it in line. The fixture
 * installs a DialogPrompts for the length of each test. Controls are found by number: fields count
 * from 100, their buttons from 200 and check boxes from 300, while 1 is OK.
 */
#include "GUI/Kit/InputDialogs.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/DialogPrompts.h"
#include "KitFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace ZanLib::Testing {
namespace {

class InputDialogsTest : public KitTest {
protected:
    InputDialogsTest() { Prompts::Install(&m_prompts); }
    // The destructor body runs before the members are destroyed, so the prompts are withdrawn
    // while m_prompts still exists.
    ~InputDialogsTest() override { Prompts::Install(nullptr); }

private:
    DialogPrompts m_prompts;
};

TEST_F(InputDialogsTest, TheTypedTextStaysAfterEnterAndAfterEscape) {
    std::string value = "old";
    WhenShown<InputFormDialog>([](InputFormDialog& dialog) {
        auto* field = FindControl<QLineEdit>(dialog, 100);
        EXPECT_EQ(dialog.focusWidget(), field);
        EXPECT_EQ(field->selectedText(), "old");
        QTest::keyClicks(field, "new");
        PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(InputBox("Title", "Name", value));
    EXPECT_EQ(value, "new");

    WhenShown<InputFormDialog>([](InputFormDialog& dialog) {
        QTest::keyClicks(FindControl<QLineEdit>(dialog, 100), "typed");
        PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputBox("Title", "Name", value));
    // Escape makes the call return false, yet the typed text is still written back. Callers must
    // go by the result and not by whether the value changed.
    EXPECT_EQ(value, "typed");
}

TEST_F(InputDialogsTest, EnterInASeveralLineFieldStartsANewLine) {
    std::string value;
    WhenShown<InputFormDialog>([](InputFormDialog& dialog) {
        auto* field = FindControl<QPlainTextEdit>(dialog, 100);
        QTest::keyClicks(field, "a");
        // Sent to the field itself: Enter has to add a line there instead of pressing the default
        // button, so the dialog is left by a click on OK.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, "b");
        EXPECT_TRUE(dialog.isVisible());
        Screenshot("input-box-lines");
        QTest::mouseClick(FindControl(dialog, 1), Qt::LeftButton);
    });
    EXPECT_TRUE(InputBox("Notes", "What happened?", value, true));
    EXPECT_EQ(value, "a\nb");
}

TEST_F(InputDialogsTest, AFormRunsItsButtonsAndCheckBoxesAndFramesItsGroups) {
    int clicks = 0;
    InputForm form{.title = "Account"};
    form.fields.push_back({.label = "User", .value = "ann", .group = 3});
    form.fields.push_back({.label = "Password", .value = "pw", .secret = true, .group = 3});
    // Height 0 leaves out the entry field, so there is no control 102, but its button 202 remains.
    // The button's callback gets the old value, here empty, and what it returns becomes the new
    // one: "/picked".
    form.fields.push_back(
        {.label = "Folder", .height = 0, .buttonCaption = "Pick", .onButton = [](const std::string& old) {
             return old + "/picked";
         }});
    form.checks.push_back({.caption = "Remember me", .onClick = [&] { ++clicks; }});
    InputFormDialog dialog(form);
    dialog.show();
    const auto frames = dialog.findChildren<QGroupBox*>();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0]->title(), "[group 3]");
    EXPECT_TRUE(frames[0]->isAncestorOf(FindControl(dialog, 101)));
    EXPECT_EQ(FindControl<QLineEdit>(dialog, 101)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(FindControl(dialog, 102), nullptr);
    QTest::mouseClick(FindControl(dialog, 202), Qt::LeftButton);
    // The dialog works on the caller's form, so changes show up there while it is still open.
    EXPECT_EQ(form.fields[2].value, "/picked");
    QTest::keyClick(FindControl(dialog, 300), Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form.checks[0].checked);
    Screenshot("input-form");
}

TEST_F(InputDialogsTest, TheChooserPreselectsAndJoinsItsEntries) {
    const std::vector<std::string> entries = {"a", "b,c", "d"};
    WhenShown<ListChooserDialog>([](ListChooserDialog& dialog) {
        auto* list = FindControl<QListWidget>(dialog, 15);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_FALSE(list->item(1)->isSelected());
        EXPECT_TRUE(list->item(2)->isSelected());
        // A plain click drops the preselected a and d and selects "b,c" alone; the click with
        // Control then adds d again.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(2)).center());
        Screenshot("list-chooser");
        QTest::mouseClick(FindControl(dialog, 1), Qt::LeftButton);
    });
    // The preselection "d:2,a" matches d and a, so a colon and what follows it are not part of the
    // entry's name. In the result, an entry that contains a comma is enclosed in \x1d characters,
    // which keeps it apart from the separators. The literal is split because b and c are
    // hexadecimal digits and would otherwise be read into the escape.
    EXPECT_EQ(ListDialog("d:2,a", "Pick", entries, false, true), "\x1d"
                                                                 "b,c\x1d,d");

    WhenShown<ListChooserDialog>([](ListChooserDialog& dialog) { PressKey(dialog, Qt::Key_Escape); });
    // Escape hands the initial string back unchanged, including ":2".
    EXPECT_EQ(ListDialog("d:2,a", "Pick", entries, false, true), "d:2,a");
}

TEST_F(InputDialogsTest, WithoutTheSeveralFlagOnlyOneEntryIsChosen) {
    std::vector<std::string> entries;
    for (int entry = 0; entry < 1500; ++entry)
        entries.push_back("entry " + std::to_string(entry));
    WhenShown<ListChooserDialog>([](ListChooserDialog& dialog) {
        auto* list = FindControl<QListWidget>(dialog, 15);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(list->selectedItems().size(), 1);
        // Has no effect in single selection mode, so the first entry asked for stays the only one
        // chosen.
        list->selectAll();
        QTest::mouseClick(FindControl(dialog, 1), Qt::LeftButton);
    });
    EXPECT_EQ(ListDialog("entry 7,entry 9", "Pick", entries, false, false), "entry 7");

    // All that is chosen comes back, however many.
    WhenShown<ListChooserDialog>([](ListChooserDialog& dialog) {
        FindControl<QListWidget>(dialog, 15)->selectAll();
        QTest::mouseClick(FindControl(dialog, 1), Qt::LeftButton);
    });
    const std::string all = ListDialog("", "Pick", entries, false, true);
    // No entry contains a comma, so 1500 entries are joined by exactly 1499 of them.
    EXPECT_EQ(std::count(all.begin(), all.end(), ','), 1499);
}

TEST_F(InputDialogsTest, FileFiltersBecomeTheDialogsOwn) {
    // Captions and patterns alternate between the bars. Semicolons within a pattern become spaces,
    // and a caption that already ends in its pattern does not get it twice.
    EXPECT_EQ(FileDialogFilter("Text (*.txt)|*.txt|Pictures|*.png;*.jpg||"), "Text (*.txt);;Pictures (*.png *.jpg)");
    EXPECT_EQ(FileDialogFilter(""), "");
    EXPECT_EQ(FileDialogFilter("All Files (*.*)|*.*||"), "All Files (*)");
}

} // namespace
} // namespace ZanLib::Testing
