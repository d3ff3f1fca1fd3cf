#include "GUI/Tools/VrmlOutputDialog.h"

#include "OffscreenApplication.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace ZanLib {
namespace {

TEST(VrmlOutputDialog, OkTakesTheChoices) {
    Testing::OffscreenApplication();
    VrmlOutputDialog dialog;
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("1067")->isChecked());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1079")->text().toStdString(), "./textures");
    dialog.findChild<QRadioButton*>("1070")->setChecked(true);
    dialog.findChild<QCheckBox*>("1082")->setChecked(true);
    dialog.findChild<QLineEdit*>("1079")->setText("maps");
    dialog.accept();
    EXPECT_TRUE(dialog.Options().staticVrml);
    EXPECT_TRUE(dialog.Options().plainMesh);
    EXPECT_TRUE(dialog.Options().globalTransform);
    EXPECT_FALSE(dialog.Options().copyTextures);
    EXPECT_EQ(dialog.Options().textureUrlPrefix, "maps");
}

} // namespace
} // namespace ZanLib
