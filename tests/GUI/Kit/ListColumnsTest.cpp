/*
 * Checks that column widths are saved under the column names and found again when the columns come
 * in another order. The first half compares the stored string, the second loads a string written
 * by hand.
 */
#include "GUI/Kit/ListColumns.h"
#include "General/Registry.h"
#include "KitFixture.h"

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

    // Covers three cases at once: another order, a name the list lacks (Gone) and a width of 0.
    // Name must keep its 50, while Kind and Size get 90 and 70.
    WinRegistryWriteString("HKCU", "Software\\Quelder\\Kestrubal\\Scapelor\\6.0\\Dialogs\\Objects", "ColumnSizes",
                           "Size;70;Gone;33;Name;0;Kind;90;");
    QTreeWidget reordered;
    reordered.setColumnCount(3);
    for (int column = 0; column < 3; ++column)
        reordered.setColumnWidth(column, 50);
    std::vector<int> defaults;
    LoadListColumnSizes("Objects", reordered, {"Kind", "Name", "Size"}, &defaults, true);
    // The defaults are the widths from before loading.
    EXPECT_EQ(defaults, std::vector<int>({50, 50, 50}));
    EXPECT_EQ(reordered.columnWidth(0), 90);
    EXPECT_EQ(reordered.columnWidth(1), 50);
    EXPECT_EQ(reordered.columnWidth(2), 70);
}

} // namespace
} // namespace ZanLib::Testing
