/*
 * One test checks the dialog's defaults, changes three controls and accepts the dialog without
 * running an event loop. Options() is read only after accept(), the point at which the choices are
 * taken over.
 */
#include "GUI/Tools/VrmlOutputDialog.h"

#include "OffscreenApplication.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace ZanLib {
namespace {

// The dialog's controls go by the ids that the remembered values are filed under.
constexpr const char* kDynamicVrml = "1067";
constexpr const char* kPlainMesh = "1070";
constexpr const char* kTransformToOrigin = "1082";
constexpr const char* kTextureUrlPrefix = "1079";

TEST(VrmlOutputDialog, OkTakesTheChoices) {
    Testing::OffscreenApplication();
    VrmlOutputDialog dialog;
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(kDynamicVrml)->isChecked());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(kTextureUrlPrefix)->text().toStdString(), "./textures");
    // This single choice accounts for two results below, staticVrml and plainMesh, because it
    // replaces the dynamic variant that was checked at the start.
    dialog.findChild<QRadioButton*>(kPlainMesh)->setChecked(true);
    dialog.findChild<QCheckBox*>(kTransformToOrigin)->setChecked(true);
    dialog.findChild<QLineEdit*>(kTextureUrlPrefix)->setText("maps");
    dialog.accept();
    EXPECT_TRUE(dialog.Options().staticVrml);
    EXPECT_TRUE(dialog.Options().plainMesh);
    EXPECT_TRUE(dialog.Options().globalTransform);
    EXPECT_FALSE(dialog.Options().copyTextures);
    EXPECT_EQ(dialog.Options().textureUrlPrefix, "maps");
}

} // namespace
} // namespace ZanLib
