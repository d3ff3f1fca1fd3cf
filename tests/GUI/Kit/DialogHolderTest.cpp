/*
 * Checks that a DialogHolder tests true while its dialog runs and false once it has closed, and
 * that one holder serves two dialogs in turn.
 */
#include "GUI/Kit/DialogHolder.h"
#include "KitFixture.h"

#include <QTimer>

namespace ZanLib::Testing {
namespace {

using DialogHolderTest = KitTest;

TEST_F(DialogHolderTest, TheHolderFollowsTheDialog) {
    DialogHolder holder;
    EXPECT_TRUE(CloseDialog(holder));
    ASSERT_TRUE(RunDialog(new QDialog, holder));
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->isVisible());
    EXPECT_TRUE(CloseDialog(holder));
    EXPECT_FALSE(holder);

    ASSERT_TRUE(RunDialog(new QDialog, holder));
    // Nothing has closed the dialog yet, so this wait ends with false.
    EXPECT_FALSE(WaitForClose(holder, 50));
    QTimer::singleShot(100, holder.data(), &QDialog::accept);
    EXPECT_TRUE(WaitForClose(holder, -1));
    EXPECT_FALSE(holder);
}

} // namespace
} // namespace ZanLib::Testing
