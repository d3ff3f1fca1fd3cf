#include "GUI/Kit/ListColumns.h"
#include "General/Registry.h"
#include "KitFixture.h"

#include <QDialog>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>

namespace ZanLib::Testing {
namespace {

using ListColumnsTest = KitTest;

TEST_F(ListColumnsTest, ColumnWidthsComeBackByName) {
    QTreeWidget list;
    list.setColumnCount(3);
    list.setColumnWidth(0, 120);
    list.setColumnWidth(1, 60);
    list.setColumnWidth(2, 80);
    SaveListColumnSizes("Objects", list, {"Name", "Size", "Kind"});
    EXPECT_EQ(
        WinRegistryReadString("HKCU", "Software\\Quelder\\Kestrubal\\Scapelor\\6.0\\Dialogs\\Objects", "ColumnSizes"),
        "Name;120;Size;60;Kind;80;");

    WinRegistryWriteString("HKCU", "Software\\Quelder\\Kestrubal\\Scapelor\\6.0\\Dialogs\\Objects", "ColumnSizes",
                           "Size;70;Gone;33;Name;0;Kind;90;");
    QTreeWidget reordered;
    reordered.setColumnCount(3);
    for (int column = 0; column < 3; ++column)
        reordered.setColumnWidth(column, 50);
    std::vector<int> defaults;
    LoadListColumnSizes("Objects", reordered, {"Kind", "Name", "Size"}, &defaults, true);
    EXPECT_EQ(defaults, std::vector<int>({50, 50, 50}));
    EXPECT_EQ(reordered.columnWidth(0), 90);
    EXPECT_EQ(reordered.columnWidth(1), 50);
    EXPECT_EQ(reordered.columnWidth(2), 70);
}

TEST_F(ListColumnsTest, AToolBarPushesTheControlsDown) {
    QDialog dialog;
    dialog.resize(300, 100);
    auto* label = new QLabel("At the top", &dialog);
    label->move(0, 0);
    QToolBar empty;
    EXPECT_FALSE(AddDialogToolBar(dialog, empty));
    EXPECT_EQ(dialog.height(), 100);
    QToolBar toolBar;
    toolBar.addAction("Play");
    ASSERT_TRUE(AddDialogToolBar(dialog, toolBar));
    EXPECT_GT(label->y(), 0);
    EXPECT_EQ(label->y(), toolBar.height());
    EXPECT_EQ(dialog.height(), 100 + label->y());
}

TEST_F(ListColumnsTest, TheScreenIsMeasured) {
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
