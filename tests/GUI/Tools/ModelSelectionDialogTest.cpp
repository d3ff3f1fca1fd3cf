/*
 * Builds a small model, fills in the selection dialog and checks which type ids and group ids the
 * typed names turn into. The second dialog relies on the choice accepted in the first, so the two
 * blocks must keep their order.
 */
#include "GUI/Tools/ModelSelectionDialog.h"
#include "GUI/Kit/Controls.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/TypeId.h"

#include "OffscreenApplication.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace ZanLib {
namespace {

TEST(ModelSelectionDialog, OkMatchesGroupsAndTypesAndRemembersTheChoice) {
    Testing::OffscreenApplication();
    SCFile model;
    model.EnsureDefaultGroup();
    // The triangle below names its corners as 0, 1 and 2, so the three points go in first.
    for (const Point3d& p : {Point3d(0, 0, 0), Point3d(40, 0, 0), Point3d(40, 40, 0)})
        model.AddPoint(p);
    model.Add<SCTriangle>(0u, 1u, 2u, -1).groupId = model.GetGroupIdByPath("Ground");
    model.Add<SCBuilding>().groupId = model.GetGroupIdByPath("Houses/Old");
    model.Add<SCFence>();
    const uint16_t houses = model.GetGroupIdByPath("Houses"), old = model.GetGroupIdByPath("Houses/Old");

    {
        ModelSelectionDialog dialog(model, true, true, true);
        EXPECT_EQ(dialog.windowTitle(), "Model selection");
        EXPECT_TRUE(FindControl<QRadioButton>(dialog, 37030)->isChecked());
        FindControl<QLineEdit>(dialog, 37032)->setText("Houses");
        // Type names match whatever their case: "building" finds TypeId::Building.
        FindControl<QLineEdit>(dialog, 37033)->setText("building, fence");
        FindControl<QRadioButton>(dialog, 37031)->setChecked(true);
        dialog.accept();
        // The second type name keeps its blank, so it names no class.
        EXPECT_EQ(dialog.TypeMatches(), std::set<int>{TypeId::Building});
        // Naming a group takes in the groups below it, so "Houses" also yields the id of
        // Houses/Old, while Ground stays out.
        EXPECT_EQ(dialog.GroupMatches(), (GroupIdSet{houses, old}));
        EXPECT_TRUE(dialog.SelectBorder());
    }
    {
        // Without the area row the remembered choice still counts.
        ModelSelectionDialog dialog(model, true, true, false);
        // The dialog is not shown in this test, so isVisible() would be false for its widgets in
        // either case; isHidden() tells whether the row itself was hidden.
        EXPECT_TRUE(FindControl<QRadioButton>(dialog, 37031)->isHidden());
        EXPECT_FALSE(FindControl<QLineEdit>(dialog, 37033)->isHidden());
        EXPECT_EQ(FindControl<QLineEdit>(dialog, 37032)->text(), "Houses");
        FindControl<QLineEdit>(dialog, 37033)->setText("Surface");
        dialog.accept();
        EXPECT_EQ(dialog.TypeMatches(), std::set<int>{TypeId::Triangle});
        EXPECT_TRUE(dialog.SelectBorder());
    }
}

} // namespace
} // namespace ZanLib
