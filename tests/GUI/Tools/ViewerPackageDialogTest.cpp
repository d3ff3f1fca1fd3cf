/*
 * Two tests build their dialogs without showing them, fill in controls found by object name, and
 * read the result back as a plain structure from Options() or Request(). A temporary folder stands
 * in for the configuration home, so each dialog starts from its defaults. The checks follow how
 * one control changes others, and then how the controls end up in the structure.
 */
#include "GUI/Tools/ViewerPackageDialog.h"
#include "GUI/Tools/WebUploadDialog.h"

#include "Config/ZanSCConfiguration.h"
#include "GUI/Kit/DlgValueKeeper.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include "OffscreenApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdlib>

namespace ZanLib::Testing {
namespace {

template <class T>
T* Control(QWidget& dialog, const char* id) {
    // The lookup goes by Qt object name and exact widget type. EXPECT is used because ASSERT works
    // only in functions that return void.
    T* control = dialog.findChild<T*>(id);
    EXPECT_TRUE(control) << id;
    return control;
}

TEST(ViewerPackageDialog, OffersThe64BitPackageAndSwitchesToTheModelForAWebBundle) {
    OffscreenApplication();
    ScriptedPrompts prompts;
    TempFolder folder;
    // This has to precede the dialog, which could otherwise pick up remembered values from the
    // real configuration folder.
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    // The value keeper is a singleton that outlives a single test, so values filed under 188 would
    // replace the defaults checked below.
    DlgValueKeeper::Instance().RemoveDialog(188);
    ZanSCConfiguration settings(ZanSCConfiguration::DefaultsOnly{});
    PackageSources sources;
    sources.settings = &settings;
    sources.programFolder = folder.Path();
    ViewerPackageDialog dialog(sources);
    EXPECT_EQ(Control<QComboBox>(dialog, "1108")->currentIndex(), 1);
    // The button stays disabled until the line edit 1092 has a text.
    EXPECT_FALSE(Control<QPushButton>(dialog, "1")->isEnabled());
    Control<QLineEdit>(dialog, "1092")->setText("/tmp/somewhere");
    EXPECT_TRUE(Control<QPushButton>(dialog, "1")->isEnabled());

    // click() also emits clicked(), as a user's click would, whereas setChecked() emits only
    // toggled().
    Control<QRadioButton>(dialog, "1119")->click();
    EXPECT_EQ(Control<QComboBox>(dialog, "1108")->currentIndex(), 2);
    EXPECT_TRUE(Control<QLineEdit>(dialog, "1102")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(dialog, "1101")->isEnabled());
    dialog.SetFormatPreset("PNG");
    dialog.SetPrunePreset(true);
    EXPECT_FALSE(Control<QCheckBox>(dialog, "1094")->isEnabled());
    const PackageOptions options = dialog.Options();
    EXPECT_EQ(options.packaging, Packaging::WebBundle);
    EXPECT_EQ(options.mode, PackageMode::TexturesModelSettings);
    EXPECT_TRUE(options.convertTextures);
    EXPECT_EQ(options.convertExtension, "png");
    EXPECT_EQ(options.bundleName, "webbundle.scz");
    EXPECT_TRUE(options.pruneFolders);
}

TEST(WebUploadDialog, ProposesTheModelsNameAndKeepsTheSwitchesAsItems) {
    OffscreenApplication();
    ScriptedPrompts prompts;
    TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    SCFile model;
    ExportContext context;
    context.model = &model;
    context.modelPath = String(folder.Write("site/road.sc", "model"));
    WebUploadDialog dialog(context, {});
    EXPECT_EQ(Control<QLineEdit>(dialog, "1004")->text(), "road");
    EXPECT_TRUE(Control<QCheckBox>(dialog, "1006")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "1008")->isChecked());
    EXPECT_FALSE(Control<QPushButton>(dialog, "1012")->isEnabled());
    Control<QCheckBox>(dialog, "1008")->setChecked(true);
    // The blank separates two points of three coordinates each. The text alone selects no area:
    // the request has 0 points until radio button 1010 is checked, and 2 afterwards.
    Control<QLineEdit>(dialog, "1011")->setText("10,20,0 30,40,0");
    const WebUploadRequest all = dialog.Request();
    EXPECT_EQ(all.items[UploadItem::Groups], "/groups");
    EXPECT_EQ(all.items[UploadItem::ObjectInfos], "/noobjectinfos");
    EXPECT_EQ(all.area.Amount(), 0u);
    Control<QRadioButton>(dialog, "1010")->setChecked(true);
    EXPECT_EQ(dialog.Request().area.Amount(), 2u);
}

} // namespace
} // namespace ZanLib::Testing
