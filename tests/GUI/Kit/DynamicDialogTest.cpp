/*
 * Runs DynamicDialog under a live event loop and checks its layout, results, bindings, styling and
 * callbacks. A modal test sets the dialog up, queues a lambda with WhenShown and then calls
 * DoModal, which blocks until that lambda clicks, presses a key or closes the window. The lambda
 * thus runs inside DoModal, and locals captured by reference carry what it saw to the expectations
 * that follow. Controls are found by the integer identifier that AddControl returned or was given;
 * results 1 and 2 stand for OK and Cancel.
 */
#include "GUI/Kit/DynamicDialog.h"
#include "KitFixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace ZanLib::Testing {
namespace {

using DynamicDialogTest = KitTest;

// QRect counts both corner points as inside, so Place(0, 0, 120, 35) is 121 wide and 36 high.
// Expected rectangles are given as edges, not as sizes.
QRect Place(int left, int top, int right, int bottom) {
    return {QPoint(left, top), QPoint(right, bottom)};
}

TEST_F(DynamicDialogTest, AnEmptyDialogGetsOkAndCancelAndGrowsRoundThem) {
    DynamicDialog dialog;
    bool modalWhileOpen = false;
    // Has to be queued before DoModal: the poll timer behind WhenShown only fires once an event
    // loop runs, and DoModal does not return until the lambda has ended the dialog.
    WhenShown<DynamicDialog>([&](DynamicDialog& shown) {
        modalWhileOpen = DynamicDialog::IsModalRunning();
        QTest::mouseClick(shown.FindItem(2), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(modalWhileOpen);
    EXPECT_FALSE(DynamicDialog::IsModalRunning());
    // No control was added, so this rectangle comes from the two automatic buttons alone. The next
    // free line, nextY, lies 5 below its bottom edge of 35.
    EXPECT_EQ(dialog.GetDlgRect(), Place(0, 0, 120, 35));
    EXPECT_EQ(dialog.nextY, 40);
}

TEST_F(DynamicDialogTest, ControlsWithoutPlaceGoLineByLineWithAutomaticIdentifiers) {
    DynamicDialog dialog;
    const int first = dialog.AddControl(ControlType::Static, "one");
    const int second = dialog.AddControl(ControlType::Edit, "two");
    EXPECT_GE(first, DynamicDialog::kFirstAutomaticId);
    EXPECT_EQ(second, first + 1);
    // DoModal was not called here, so the rectangle must already grow while controls are added.
    EXPECT_EQ(dialog.GetDlgRect(), Place(0, 0, 125, 39));
    EXPECT_NE(qobject_cast<QLineEdit*>(dialog.FindItem(second)), nullptr);
    EXPECT_EQ(dialog.FindItem(4711), nullptr);
}

TEST_F(DynamicDialogTest, ButtonsEndTheDialogOrGoToTheParent) {
    QWidget parent;
    DynamicDialog dialog(&parent);
    dialog.SetAutoOkCancel(false);
    std::vector<int> ends;
    std::vector<int> forParent;
    int pressed = 0;
    // Collects the value handed over at the end of the dialog, which differs from what DoModal
    // returns; see the last expectation.
    dialog.SetEndDialogCallback([&](DynamicDialog&, int result) { ends.push_back(result); });
    QObject::connect(&dialog, &DynamicDialog::commandForParent, [&](int id) { forParent.push_back(id); });
    dialog.AddButton(12, "Apply", [&](DynamicDialog&, int id) { pressed = id; });
    dialog.AddButton(6, "Yes", {});
    WhenShown<DynamicDialog>([&](DynamicDialog& shown) {
        // Button 12 runs its callback and leaves the dialog open, while button 6 ends it. The
        // visibility check between the two clicks tells these cases apart.
        QTest::mouseClick(shown.FindItem(12), Qt::LeftButton);
        EXPECT_TRUE(shown.isVisible());
        QTest::mouseClick(shown.FindItem(6), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), 6);
    EXPECT_EQ(pressed, 12);
    // Only 12 is passed on to the parent; the button that ends the dialog is not.
    EXPECT_EQ(forParent, std::vector<int>{12});
    // The end callback gets 1 for the Yes button although DoModal returns its identifier 6. One
    // entry also shows that the click on Apply did not count as an end.
    EXPECT_EQ(ends, std::vector<int>{1});
}

TEST_F(DynamicDialogTest, ADoubleClickActsForTheListOrTreeWhateverItsIdentifier) {
    DynamicDialog dialog;
    dialog.SetAutoOkCancel(false);
    std::vector<int> commands;
    const QRect place = Place(10, 10, 150, 80);
    const int list = dialog.AddControl(ControlType::ListBox, "", 0, &place, {}, 1025,
                                       [&](DynamicDialog&, int id) { commands.push_back(id); });
    const QRect treePlace = Place(160, 10, 300, 80);
    const int tree = dialog.AddControl(ControlType::TreeView, "", 0, &treePlace, {}, 1281,
                                       [&](DynamicDialog&, int id) { commands.push_back(id); });
    dialog.AddButton(2, "Close", {});
    WhenShown<DynamicDialog>([&](DynamicDialog& shown) {
        auto* entries = static_cast<QListWidget*>(shown.FindItem(list));
        entries->addItem("first");
        // Lets the view lay out the new entry first, since visualItemRect below needs its final
        // position.
        Pump(0);
        const QPoint at = entries->visualItemRect(entries->item(0)).center();
        // Item views take mouse input on their viewport, and visualItemRect is in viewport
        // coordinates, so the position fits without mapping.
        QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(entries->viewport(), Qt::LeftButton, {}, at);
        auto* branches = static_cast<QTreeWidget*>(shown.FindItem(tree));
        branches->addTopLevelItem(new QTreeWidgetItem(QStringList{"root"}));
        Pump(0);
        const QPoint atRoot = branches->visualItemRect(branches->topLevelItem(0)).center();
        QTest::mouseClick(branches->viewport(), Qt::LeftButton, {}, atRoot);
        QTest::mouseDClick(branches->viewport(), Qt::LeftButton, {}, atRoot);
        EXPECT_TRUE(shown.isVisible());
        PressKey(shown, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    // Each view got a click and then a double click but reports once, so the single click on its
    // own sends no command.
    EXPECT_EQ(commands, (std::vector<int>{1025, 1281}));
}

TEST_F(DynamicDialogTest, BindingsFillTheControlsAndTakeBackTheirValuesOnOk) {
    std::string name = "before";
    int ticked = 1;
    int choice = 1;
    DynamicDialog dialog;
    dialog.AddControl(ControlType::Edit, "", 0, nullptr, &name, 100);
    dialog.AddControl(ControlType::Button, "Tick", ControlStyle::CheckBox, nullptr, &ticked, 101);
    // The binding on the first radio button serves the pair and holds the index of the chosen one:
    // choice 1 ticks B (103) at the start, and ticking A (102) brings back 0. B itself therefore
    // has an empty binding.
    dialog.AddControl(ControlType::Button, "A", ControlStyle::RadioButton, nullptr, &choice, 102);
    dialog.AddControl(ControlType::Button, "B", ControlStyle::RadioButton, nullptr, {}, 103);
    int timerCalls = 0;
    dialog.SetTimerCallback(5, [&](DynamicDialog&) { ++timerCalls; });
    WhenShown<DynamicDialog>([&](DynamicDialog& shown) {
        auto* edit = static_cast<QLineEdit*>(shown.FindItem(100));
        EXPECT_EQ(edit->text(), "before");
        EXPECT_TRUE(static_cast<QCheckBox*>(shown.FindItem(101))->isChecked());
        EXPECT_TRUE(static_cast<QRadioButton*>(shown.FindItem(103))->isChecked());
        edit->setText("after");
        static_cast<QCheckBox*>(shown.FindItem(101))->setChecked(false);
        static_cast<QRadioButton*>(shown.FindItem(102))->setChecked(true);
        // Leaves the timer far more time than one interval of 5; the count must still be 1
        // afterwards, so the callback does not repeat.
        Pump(50);
        Screenshot("dynamic-dialog");
        // Leaves by OK, because the edited values are expected in the bound variables once DoModal
        // has returned 1.
        QTest::mouseClick(shown.FindItem(1), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(name, "after");
    EXPECT_EQ(ticked, 0);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(timerCalls, 1);
}

TEST_F(DynamicDialogTest, FontsSizeTheControlsAndColoursTakeTheGripAway) {
    DynamicDialog dialog(nullptr, true);
    const QRect place = Place(10, 10, 110, 22);
    const int label = dialog.AddControl(ControlType::Static, "text", 0, &place);
    const int check = dialog.AddControl(ControlType::Button, "tick", ControlStyle::CheckBox);
    dialog.SetAutoOkCancel(false);
    QFont big = dialog.font();
    big.setPointSize(2 * big.pointSize());
    WhenShown<DynamicDialog>([&](DynamicDialog& shown) {
        const int narrowWidth = shown.FindItem(label)->width();
        shown.SetFont(big);
        // Twice the point size must widen the label by more than half; exact doubling is not asked
        // for, as text width does not scale strictly with the point size.
        EXPECT_GT(shown.FindItem(label)->width(), narrowWidth * 3 / 2);
        shown.SetFontSize(5);
        EXPECT_EQ(shown.FindItem(label)->font().pointSize(), 5);
        // SetFontSize reaches the label but not the check box, which keeps the doubled size from
        // SetFont.
        EXPECT_EQ(shown.FindItem(check)->font().pointSize(), big.pointSize());
        // Checked before the colours are set, so that the loss of the grip further down can be put
        // down to them.
        EXPECT_TRUE(shown.isSizeGripEnabled());
        shown.SetTextColor(Qt::green);
        shown.SetBkColor(Qt::black, false);
        EXPECT_FALSE(shown.isSizeGripEnabled());
        EXPECT_EQ(shown.FindItem(label)->palette().color(QPalette::WindowText), QColor(Qt::green));
        EXPECT_EQ(shown.palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_TRUE(shown.FindItem(label)->autoFillBackground());
        shown.reject();
    });
    EXPECT_EQ(dialog.DoModal(), 2);
}

TEST_F(DynamicDialogTest, ACloseCallbackCanKeepTheDialogOpen) {
    DynamicDialog dialog;
    bool mayClose = false;
    // Returning false vetoes the close. The lambda reads mayClose by reference, so setting it
    // between the two close calls lets the second one through, and the dialog ends with 2.
    dialog.SetCloseCallback([&](DynamicDialog&) { return mayClose; });
    WhenShown<DynamicDialog>([&](DynamicDialog& shown) {
        shown.close();
        EXPECT_TRUE(shown.isVisible());
        mayClose = true;
        shown.close();
    });
    EXPECT_EQ(dialog.DoModal(), 2);
}

TEST_F(DynamicDialogTest, AnEventCallbackSeesKeysFirstAndCanSwallowThem) {
    DynamicDialog dialog;
    std::string typed;
    const int field = dialog.AddControl(ControlType::Edit, "", 0, nullptr, &typed);
    std::vector<std::string> seen;
    // Returning true swallows the event before the control sees it. Of the keys a, x and b all
    // three are recorded, but x never reaches the field, which leaves "ab". Everything but key
    // presses passes untouched, including the releases that keyClicks also sends.
    dialog.SetEventCallback([&](DynamicDialog&, QObject& target, QEvent& event) {
        if (event.type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(event);
        // A control's object name is its identifier in decimal, which is why the expected entries
        // begin with std::to_string(field).
        seen.push_back(target.objectName().toStdString() + ":" + key.text().toStdString());
        return key.key() == Qt::Key_X;
    });
    WhenShown<DynamicDialog>([&](DynamicDialog& shown) {
        QWidget* edit = shown.FindItem(field);
        edit->setFocus();
        QTest::keyClicks(edit, "axb");
        QTest::mouseClick(shown.FindItem(1), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(typed, "ab");
    const std::string id = std::to_string(field);
    EXPECT_EQ(seen, (std::vector<std::string>{id + ":a", id + ":x", id + ":b"}));
}

} // namespace
} // namespace ZanLib::Testing
