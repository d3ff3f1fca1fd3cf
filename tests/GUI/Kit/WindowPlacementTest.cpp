/*
 * Tests the helpers that fit windows, menus and number fields into shape. Rectangles are moved
 * and, on request, cut to an area, and real windows are kept on the test's screen. Typed numbers
 * are filtered and held within bounds, needless menu separators are removed, and a tool bar makes
 * room for itself in a dialog. The pure functions are checked with worked values, the others on
 * live widgets.
 */
#include "GUI/Kit/WindowPlacement.h"
#include "KitFixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

namespace ZanLib::Testing {
namespace {

using WindowPlacementTest = KitTest;

TEST_F(WindowPlacementTest, AWindowIsMovedAndCutToTheArea) {
    const QRect area(0, 0, 1920, 1040);
    // The right edge must end at 1920, so x becomes 1920 - 800 = 1120, and the negative y becomes
    // 0. The size already fits, so the last argument changes nothing here.
    EXPECT_EQ(FitRectToArea({1800, -50, 800, 600}, area, false), QRect(1120, 0, 800, 600));
    EXPECT_EQ(FitRectToArea({1800, -50, 800, 600}, area, true), QRect(1120, 0, 800, 600));
    // With true a rectangle larger than the area is cut to it; with false, as in the next case, it
    // keeps its size and only moves to the area's corner.
    EXPECT_EQ(FitRectToArea({-10, 20, 2500, 1200}, area, true), QRect(0, 0, 1920, 1040));
    EXPECT_EQ(FitRectToArea({-10, 20, 2500, 1200}, area, false), QRect(0, 0, 2500, 1200));
    EXPECT_EQ(FitRectToArea({100, 100, 50, 50}, QRect(200, 300, 400, 400), true), QRect(200, 300, 50, 50));
}

TEST_F(WindowPlacementTest, ARealWindowComesBackOntoTheScreen) {
    QWidget window;
    window.resize(400, 300);
    window.show();
    window.move(5000, 5000);
    const QRect placed = ClipRectToMonitor(window, true);
    // QRect::right() is left + width - 1, so the last column of a screen 1280 wide is 1279.
    EXPECT_LE(placed.right(), 1279);
    EXPECT_LE(placed.bottom(), 799);
    EXPECT_GE(placed.left(), 0);
}

TEST_F(WindowPlacementTest, AWindowLargerThanTheScreenIsKeptOnItFrameAndAll) {
    QWidget window;
    window.resize(3000, 2000);
    KeepOnScreen(window);
    const QRect area = window.screen()->availableGeometry();
    EXPECT_LE(window.width(), area.width());
    EXPECT_LE(window.height(), area.height());
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << "frame " << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

TEST_F(WindowPlacementTest, NumericTextIsCleanedWithinItsBounds) {
    struct Case {
        const char* text;
        bool negative, decimals;
        double minimum, maximum;
        const char* cleaned;
    };
    // Commas, letters and a minus that is not in front are dropped, so "1,5.2-3" becomes 15.23.
    // Above a maximum of 10 it turns into that bound, written with two decimals. Without decimals
    // only the point goes and the digits stay: "3.75" gives 375. Empty text gives the minimum,
    // with a space before it.
    const Case cases[] = {
        {"1,5.2-3", true, true, -100, 100, "15.23"},
        {"1,5.2-3", true, true, -100, 10, "10.00"},
        {"", false, false, 1, 100, " 1"},
        {"-7", false, true, -100, 100, "7"},
        {"-7", true, true, -100, 100, "-7"},
        {"-700", true, false, -100, 100, "-100"},
        {"3.75", true, false, 0, 1000, "375"},
        {"12a4", false, false, 0, 10000, "124"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterNumericText(c.text, c.negative, c.decimals, c.minimum, c.maximum), c.cleaned) << c.text;

    QLineEdit field("1,5.2-3");
    // The cleaned text is both returned and written back into the field.
    EXPECT_EQ(FilterNumericEdit(field, true, true, -100, 100), "15.23");
    EXPECT_EQ(field.text(), "15.23");
}

TEST_F(WindowPlacementTest, MenusLoseTheirRedundantSeparators) {
    QMenu menu;
    menu.addSeparator();
    menu.addAction("A");
    menu.addSeparator();
    menu.addSeparator();
    QMenu* sub = menu.addMenu("Sub");
    sub->addSeparator();
    sub->addAction("C");
    menu.addAction("B");
    menu.addSeparator();
    // Separators at the start, at the end and next to another one go, in submenus as well: seven
    // entries become four.
    RemoveRedundantSeparators(&menu);
    QStringList texts;
    for (const QAction* item : menu.actions())
        texts << (item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(texts, QStringList({"A", "-", "Sub", "B"}));
    EXPECT_EQ(sub->actions().size(), 1);
    // The position counts separators, and the search minds the case of letters.
    EXPECT_EQ(FindMenuItemByText(menu, "B"), 3);
    EXPECT_EQ(FindMenuItemByText(menu, "b"), -1);
    RemoveRedundantSeparators(nullptr);
}

TEST_F(WindowPlacementTest, AToolBarPushesTheControlsDown) {
    QDialog dialog;
    dialog.resize(300, 100);
    auto* label = new QLabel("At the top", &dialog);
    label->move(0, 0);
    QToolBar empty;
    EXPECT_FALSE(AddDialogToolBar(dialog, empty));
    EXPECT_EQ(dialog.height(), 100);
    // Declared after the dialog and so destroyed before it. A dialog deletes the children it still
    // has, which must not happen to an object on the stack.
    QToolBar toolBar;
    toolBar.addAction("Play");
    ASSERT_TRUE(AddDialogToolBar(dialog, toolBar));
    EXPECT_GT(label->y(), 0);
    EXPECT_EQ(label->y(), toolBar.height());
    // The dialog grows by exactly what the controls move down, so nothing at the bottom is lost.
    EXPECT_EQ(dialog.height(), 100 + label->y());
}

TEST_F(WindowPlacementTest, TheScreenIsMeasured) {
    int width = 0;
    int height = 0;
    EXPECT_TRUE(GetVirtualScreenSize(width, height));
    // The test's screen is 1280 x 800 pixels, fewer logical ones at a larger scale.
    EXPECT_EQ(width * 800, height * 1280);
    EXPECT_GT(width, 0);
    EXPECT_GT(GetScreenDpi(), 0u);
}

} // namespace
} // namespace ZanLib::Testing
