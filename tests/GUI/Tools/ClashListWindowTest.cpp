/*
 * Drives a clash list window without a real user: it gets two rows and two callbacks, and key
 * events are sent straight to it, so focus plays no part. Return must pass the selected row's
 * index to the first callback. Escape must hide the window and trigger the second.
 */
#include "GUI/Tools/ClashListWindow.h"
#include "GUI/Kit/Controls.h"

#include "OffscreenApplication.h"

#include <QKeyEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace ZanLib {
namespace {

TEST(ClashListWindow, ChoosesTheSelectedRowAndReportsClosingOnce) {
    Testing::OffscreenApplication();
    std::vector<int> chosen;
    int closed = 0;
    {
        ClashListWindow window(
            {{"Clash 0", "Drain", "Village", "Hard clash: 4 lines", "1,2,3"},
             {"Clash 1", "Drain", "Road", "Clearance: 0.50", "4,5,6"}},
            [&](int index) { chosen.push_back(index); }, [&] { ++closed; });
        QTreeWidget* list = FindControl<QTreeWidget>(window, 1140);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->columnCount(), 5);
        EXPECT_EQ(list->headerItem()->text(4), "Location");
        EXPECT_EQ(list->topLevelItem(1)->text(3), "Clearance: 0.50");

        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter); // nothing selected yet
        list->topLevelItem(1)->setSelected(true);
        // The result is exactly {1}, so the earlier Return with no selection must not have called
        // back, not even with row 0.
        QCoreApplication::sendEvent(&window, &enter);
        EXPECT_EQ(chosen, std::vector<int>{1});

        window.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &escape);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(closed, 1);
    }
    // The window has been destroyed by now, and its destructor must not report the closing again
    // after Escape did.
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace ZanLib
