/*
 * Exercises the geometry export dialog against a one-triangle model and a temporary folder, where
 * the open model's file holds just the text "model". Tests set the format, path and selection
 * controls, then call Export directly or click the save button, and judge the result by the files
 * written and the message boxes recorded. Remembered dialog values live in a shared keeper that
 * outlasts each dialog, so the fixture clears them first. Two tests rely on that same keeper to
 * reopen a dialog with its old state.
 */
#include "GUI/Tools/ExportGeometryDialog.h"
#include "GUI/Kit/DlgValueKeeper.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ExportOptions.h"

#include "OffscreenApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace ZanLib::Testing {
namespace {

class ExportGeometryDialogTest : public ::testing::Test {
protected:
    ExportGeometryDialogTest() {
        OffscreenApplication();
        // Without this, the format, texts and position left by an earlier test would replace the
        // defaults expected here.
        DlgValueKeeper::Instance().RemoveDialog(210);
        model.header.origin = {5000, 7000, 0};
        model.AddPoint({10, 20, 1});
        model.AddPoint({11, 20, 2});
        model.AddPoint({10, 21, 3});
        model.Add<SCMaterial>().name = "road";
        model.Add<SCTriangle>(0u, 1u, 2u, 0);
        context.model = &model;
        // The file is a placeholder and not a readable model, so a test can tell from its content
        // whether an export has replaced it.
        context.modelPath = String(folder.Write("site/A.sc", "model"));
        dialog = std::make_unique<ExportGeometryDialog>(context, ExportGeometryPicks{});
    }

    template <class T>
    T* Control(const char* id) {
        return dialog->findChild<T*>(id);
    }

    SCFile model;
    ExportContext context;
    TempFolder folder;
    // Declared last and therefore destroyed first, while the model that the context points to
    // still exists.
    std::unique_ptr<ExportGeometryDialog> dialog;
};

TEST_F(ExportGeometryDialogTest, OpensOnObjBesideTheModelAndFollowsTheFormat) {
    EXPECT_EQ(Control<QComboBox>("1097")->currentText().toStdString(), "Alias Wavefront Object File (OBJ)");
    EXPECT_EQ(Control<QLineEdit>("1149")->text().toStdString(), folder / "site/A.obj");
    EXPECT_TRUE(Control<QCheckBox>("1139")->isHidden());
    Control<QComboBox>("1097")->setCurrentText("Collada (.dae)");
    EXPECT_EQ(Control<QLineEdit>("1149")->text().toStdString(), folder / "site/A.dae");
    EXPECT_FALSE(Control<QCheckBox>("1139")->isHidden());
}

TEST_F(ExportGeometryDialogTest, AChosenFileGetsTheFormatsExtensionAndOpenShowsOnlyWhereSomethingOpensIt) {
    ScriptedPrompts prompts;
    Control<QComboBox>("1097")->setCurrentText("LandXML v1.0");
    // A name without an extension gets the format's own, while "out.landxml" is kept as typed. In
    // "a.b/out" the dot belongs to the folder, so the file still counts as having no extension.
    for (const auto& [typed, chosen] :
         {std::pair{"out", "out.xml"}, {"out.landxml", "out.landxml"}, {"a.b/out", "a.b/out.xml"}}) {
        prompts.typed.push_back(folder / typed);
        Control<QPushButton>("1150")->click();
        EXPECT_EQ(Control<QLineEdit>("1149")->text().toStdString(), folder / chosen);
    }

    // The desktop's own lists say which application opens which type.
    const std::string config = folder / "config";
    const std::string data = folder / "data";
    folder.Write("data/applications/viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\n");
    // The association below must use the same type name that Qt derives from the extension, so it
    // is asked for instead of being written out. The match goes by name alone, and no such file
    // needs to exist.
    const QString objType = QMimeDatabase().mimeTypeForFile("a.obj", QMimeDatabase::MatchExtension).name();
    ASSERT_FALSE(objType.isEmpty());
    folder.Write("config/mimeapps.list", "[Default Applications]\n" + objType.toStdString() + "=viewer.desktop\n");
    // Keeps an unset variable apart from an empty one, so that the end of the test can restore
    // either state.
    const auto setting = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> oldConfig = setting("XDG_CONFIG_HOME"), oldData = setting("XDG_DATA_HOME"),
                                     oldDirs = setting("XDG_DATA_DIRS");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // The system-wide folders are replaced too, otherwise an application installed on the computer
    // could open one of the types and change the outcome.
    setenv("XDG_DATA_DIRS", data.c_str(), 1);
    // The format was LandXML until now, so this is a real change and makes the dialog decide about
    // the check box under the new environment.
    Control<QComboBox>("1097")->setCurrentText("Alias Wavefront Object File (OBJ)");
    EXPECT_FALSE(Control<QCheckBox>("1155")->isHidden()) << objType.toStdString();
    Control<QComboBox>("1097")->setCurrentText("FBX");
    EXPECT_TRUE(Control<QCheckBox>("1155")->isHidden());
    // The environment belongs to the whole process, so the old values go back for the tests that
    // follow.
    for (const auto& [name, value] :
         {std::pair{"XDG_CONFIG_HOME", oldConfig}, {"XDG_DATA_HOME", oldData}, {"XDG_DATA_DIRS", oldDirs}})
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

TEST_F(ExportGeometryDialogTest, SaveWritesTheFileThroughTheExport) {
    Control<QComboBox>("1097")->setCurrentText("LandXML v1.0");
    EXPECT_TRUE(dialog->Export());
    // The model counts its points from 0 and the file from 1, so the triangle 0, 1, 2 is written
    // as 1 2 3.
    EXPECT_NE(folder.Read("site/A.xml").find("<F>1 2 3</F>"), std::string::npos);
    Control<QLineEdit>("1143")->setText("building");
    Control<QLineEdit>("1149")->setText(QString::fromStdString(folder / "site/B.xml"));
    // Nothing in the model matches "building", so the export fails, and it must not leave a file
    // with content behind.
    EXPECT_FALSE(dialog->Export());
    EXPECT_TRUE(folder.Read("site/B.xml").empty());
}

TEST_F(ExportGeometryDialogTest, AReopenedDialogShowsTheLastValues) {
    Control<QComboBox>("1097")->setCurrentText("LandXML v1.0");
    Control<QLineEdit>("1143")->setText("surface");
    ASSERT_TRUE(dialog->Export());
    // The first dialog is still open, so the values must have been stored by the export and not by
    // closing.
    ExportGeometryDialog again(context, ExportGeometryPicks{});
    EXPECT_EQ(again.findChild<QComboBox*>("1097")->currentText().toStdString(), "LandXML v1.0");
    EXPECT_EQ(again.findChild<QLineEdit*>("1143")->text().toStdString(), "surface");
}

TEST_F(ExportGeometryDialogTest, ADialogClosedWithEscapeOpensAgainWhereItWasLeft) {
    dialog->show();
    dialog->move(310, 220);
    // Rejecting is what Escape does to a QDialog. No export has run, so the position must be
    // stored on this path too.
    dialog->reject();
    ExportGeometryDialog again(context, ExportGeometryPicks{});
    EXPECT_EQ(again.pos(), QPoint(310, 220));
}

TEST_F(ExportGeometryDialogTest, TheOpenModelIsNotReplacedWithoutAYes) {
    Control<QComboBox>("1097")->setCurrentText("SC File");
    // With this format the proposed path is the open model's own file, which is why the export has
    // to ask first.
    EXPECT_EQ(Control<QLineEdit>("1149")->text().toStdString(), folder / "site/A.sc");
    EXPECT_FALSE(dialog->Export()) << "the prompts answer no";
    EXPECT_EQ(folder.Read("site/A.sc"), "model");
    Control<QLineEdit>("1149")->setText(QString::fromStdString(folder / "site/B.sc"));
    // No prompt is scripted to say yes here, so writing to a different file must succeed without
    // one.
    EXPECT_TRUE(dialog->Export());
    SCFile written;
    ASSERT_TRUE(written.Read(folder / "site/B.sc"));
    EXPECT_EQ(written.Count<SCTriangle>(), 1u);
    {
        ScriptedPrompts prompts;
        prompts.answer = BoxResult::Yes;
        Control<QLineEdit>("1149")->setText(QString::fromStdString(folder / "site/A.sc"));
        EXPECT_TRUE(dialog->Export()) << "the user said yes";
        // Exactly one box may appear: the question about replacing, with no error after it.
        ASSERT_EQ(prompts.boxes.size(), 1u);
    }
    EXPECT_NE(folder.Read("site/A.sc"), "model");
    // Besides differing from the placeholder, the replaced file must load as a model.
    EXPECT_TRUE(written.Read(folder / "site/A.sc"));
}

TEST_F(ExportGeometryDialogTest, SaveClosesTheDialogAlsoAfterAFailureButNotAfterANo) {
    ScriptedPrompts prompts;
    dialog->show();
    Control<QComboBox>("1097")->setCurrentText("SC File");
    // The prompt is answered with no, which counts as going back to the dialog and not as a failed
    // export.
    Control<QPushButton>("1")->click();
    EXPECT_TRUE(dialog->isVisible()) << "the user kept the open model";
    Control<QComboBox>("1097")->setCurrentText("LandXML v1.0");
    Control<QLineEdit>("1143")->setText("building");
    Control<QPushButton>("1")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The first box is the question about replacing the model and the second reports the failed
    // export.
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_EQ(prompts.boxes[1].title, "Error");
    EXPECT_NE(prompts.boxes[1].text.find("Nothing is selected"), std::string::npos) << prompts.boxes[1].text;
}

} // namespace
} // namespace ZanLib::Testing
