/*
 * Runs the value editors, which take a setting's stored text and give the new text, together with
 * the dialogs some of them open. Such an editor does not return until its dialog closes, so a test
 * first registers with WhenShown what to do to the dialog and then calls the editor. The fixture
 * supplies default settings and catches messages in place of showing them. Several tests also
 * change state shared by the process, such as the pending rebuild flag, the run mode or the global
 * settings, and put it back themselves.
 */
#include "GUI/Settings/ValueEditors.h"

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "DriveModal.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/ImageSize.h"
#include "GUI/Settings/LanguageDialog.h"
#include "GUI/Settings/MaterialSelectDialog.h"
#include "GUI/Settings/SearchPathDialog.h"
#include "GUI/Settings/SpeedReadingDialog.h"
#include "General/Locations.h"
#include "General/Prompts.h"
#include "General/Registry.h"
#include "General/RunMode.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/ViewSettings.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ZanLib {
namespace {

using Testing::WhenModal;
using Testing::WhenShown;

/// Keeps the messages that would be shown.
class RecordingPrompts : public Prompts {
public:
    // Answers at once, so an editor that shows a message does not wait for a user.
    BoxResult ShowMessage(const BoxRequest& request) override {
        shown.emplace_back(request.text);
        return BoxResult::Ok;
    }
    std::vector<std::string> shown;
};

class ValueEditorsTest : public testing::Test {
protected:
    // The members are initialized in the order they are declared, so prompts already exists when
    // its address is installed here.
    ValueEditorsTest() : m_previous(Prompts::Install(&prompts)) { Testing::OffscreenApplication(); }
    // This body runs before the members are destroyed, so the installed pointer does not outlast
    // the recorder.
    ~ValueEditorsTest() override { Prompts::Install(m_previous); }

    RecordingPrompts prompts;

    std::string Run(ValueEditor editor, std::string_view value) {
        const std::optional<String> result = editor(String(value), nullptr, settings, nullptr);
        return result ? std::string(result->View()) : "<none>";
    }

    ZanSCConfiguration settings{ZanSCConfiguration::DefaultsOnly()};

private:
    Prompts* m_previous;
};

TEST_F(ValueEditorsTest, WordCyclesGiveTheNextWordAndStartAgainAfterTheLastOrAnUnknownOne) {
    struct Case {
        ValueEditor editor;
        const char* value;
        const char* next;
    };
    // Letter case in the value does not matter, but the answer has the vocabulary's own spelling:
    // "station WAGON" gives "van". An unknown word such as "hop" gives the first word, "fly". For
    // shadow methods the empty text is a step of the cycle: "pbuffer" leads to it and it leads on
    // to "fbo".
    const Case cases[] = {
        {ToggleYesNo, "yes", "no"},
        {ToggleYesNo, "Yes", "no"},
        {ToggleYesNo, "no", "yes"},
        {ToggleYesNo, "", "yes"},
        {CycleNavigationMode, "drag", "fly"},
        {CycleNavigationMode, "Walk", "drive"},
        {CycleNavigationMode, "hop", "fly"},
        {CycleFogMode, "exponential", "exponential2"},
        {CycleFogMode, "exponential2", "none"},
        {CycleFollowGround, "razor", "no"},
        {CycleVehicleType, "truck", "sedan"},
        {CycleVehicleType, "station WAGON", "van"},
        {CycleMouseCursor, "none", "Full crosshair"},
        {CycleRainMode, "snow", "None"},
        {CycleSpeedUnit, "m/s", "km/h"},
        {CycleSampleCount, "16x", "no"},
        {CycleAnisotropy, "2x", "4x"},
        {CycleFiltering, "linear", "nearest"},
        {CycleShadowMethod, "", "fbo"},
        {CycleShadowMethod, "pbuffer", ""},
        {CycleShadowMethod, "auto", "fbo"},
        {CycleShadowMethod, "fbo", "framebuffer"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.editor, c.value), c.next) << c.value;
}

TEST_F(ValueEditorsTest, SwitchesSetTheirFlags) {
    // Cleared first, so that finding it set afterwards is the editor's doing.
    settings.antialiasingChanged = false;
    EXPECT_EQ(Run(CycleAntialiasing, "4x"), "8x");
    EXPECT_TRUE(settings.antialiasingChanged);

    sceneRebuildPending = false;
    EXPECT_EQ(Run(ToggleYesNoRebuild, "YES"), "no");
    // Reads the flag and clears it in one step, because it is global and would carry over into
    // later tests.
    EXPECT_TRUE(std::exchange(sceneRebuildPending, false));

    // The stereo switch counts only exactly "yes" as on, after telling the user to restart.
    for (auto [value, next] : {std::pair{"Yes", "yes"}, std::pair{"yes", "no"}}) {
        // Emptied for each value, so the count below covers one call.
        prompts.shown.clear();
        EXPECT_EQ(Run(ToggleStereo, value), next);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_NE(prompts.shown[0].find("restart the viewer"), std::string::npos);
    }
}

TEST_F(ValueEditorsTest, APopupGivesTheUntranslatedWordChosenOrTheValueWhenDismissed) {
    QStringList captions;
    // The menu runs inside the editor call below, so the captured locals are still alive when this
    // is called.
    WhenShown<QMenu>([&](QMenu& menu) {
        for (const QAction* action : menu.actions())
            captions << action->text();
        // Index 2 is the third entry, "exponential". Return then picks the active entry as a user
        // would.
        menu.setActiveAction(menu.actions()[2]);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    EXPECT_EQ(Run(PopupFogMode, "none"), "exponential");
    EXPECT_EQ(captions, QStringList({"none", "linear", "exponential", "exponential2"}));

    // Closing without a choice must give back the value, not the first word of the menu.
    WhenShown<QMenu>([](QMenu& menu) { menu.close(); });
    EXPECT_EQ(Run(PopupVehicleType, "van"), "van");

    // The shadow methods offer no empty word, and the rebuilding switch asks for a rebuild whatever is chosen.
    sceneRebuildPending = false;
    WhenShown<QMenu>([&](QMenu& menu) {
        // The list still holds the fog words from the first menu.
        captions.clear();
        for (const QAction* action : menu.actions())
            captions << action->text();
        menu.close();
    });
    EXPECT_EQ(Run(PopupShadowMethod, "fbo"), "fbo");
    EXPECT_EQ(captions.size(), 3);
    WhenShown<QMenu>([](QMenu& menu) { menu.close(); });
    EXPECT_EQ(Run(PopupYesNoRebuild, "yes"), "yes");
    EXPECT_TRUE(std::exchange(sceneRebuildPending, false));
}

TEST_F(ValueEditorsTest, ColourChooserStartsFromTheValueAndWritesFourNumbers) {
    QColor initial;
    WhenShown<QColorDialog>([&](QColorDialog& dialog) {
        initial = dialog.currentColor();
        dialog.accept();
    });
    // OK rewrites the value even if nothing was changed. Each part goes through a whole number
    // from 0 to 255: 0.5 becomes 128, and 128 / 255 is written as 0.502, while 0.6 is exactly 153
    // and stays 0.600. A missing fourth part becomes 1.000.
    EXPECT_EQ(Run(ChooseColor, "0.5,0.5,0.6"), "0.502,0.502,0.600,1.000");
    EXPECT_EQ(initial, QColor(128, 128, 153));

    WhenShown<QColorDialog>([](QColorDialog& dialog) {
        // A colour is picked before the cancel to show that the pick is dropped and the stored
        // text comes back as it was, without being reformatted.
        dialog.setCurrentColor(QColor(255, 0, 0));
        dialog.reject();
    });
    EXPECT_EQ(Run(ChooseColor, "0.1,0.2,0.3,0.4"), "0.1,0.2,0.3,0.4");
}

TEST_F(ValueEditorsTest, FontChooserKeepsTheStoredFaceAndWritesTheTagsInItsOrder) {
    QFont initial;
    WhenShown<QFontDialog>([&](QFontDialog& dialog) {
        initial = dialog.currentFont();
        dialog.accept();
    });
    // Tags are read in either letter case and any order, but written in capitals with bold before
    // italic.
    EXPECT_EQ(Run(ChooseFont, "Verdana<I><b>"), "Verdana<B><I>");
    EXPECT_TRUE(initial.bold());
    EXPECT_TRUE(initial.italic());

    WhenShown<QFontDialog>([&](QFontDialog& dialog) {
        initial = dialog.currentFont();
        dialog.accept();
    });
    // A value with tags but no face name falls back to Arial.
    EXPECT_EQ(Run(ChooseFont, "<u>"), "Arial<U>");
    EXPECT_FALSE(initial.bold());

    WhenShown<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
    // Cancel gives back the very text, including a tag that the accepted cases above do not use.
    EXPECT_EQ(Run(ChooseFont, "Verdana<O>"), "Verdana<O>");
}

TEST_F(ValueEditorsTest, TextureSizeIsFractionsPixelsOrNo) {
    struct Case {
        const char* value;
        double width, height;
        bool doNotShrink;
        const char* result;
    };
    // Each row has the stored value, what is entered in the dialog and the text expected after OK.
    // Fractions are written with six decimals and pixel sizes as whole numbers; with the box
    // checked, the sizes entered do not matter and the result is "no".
    const Case cases[] = {
        {"no", 0.5, 0.5, false, "0.500000x0.500000"},
        {"0.25x0.25", 512, 512, false, "512x512"},
        {"512x256", 512, 256, true, "no"},
    };
    for (const Case& c : cases) {
        bool startedUnshrunk = false;
        WhenShown<ImageSize>([&](ImageSize& dialog) {
            auto* doNotShrink = dialog.findChild<QCheckBox*>();
            // A failing ASSERT leaves this lambda, not the test around it.
            ASSERT_NE(doNotShrink, nullptr);
            // Has to be read before the box is set below; it tells whether the dialog opened with
            // the state that the stored value asks for.
            startedUnshrunk = doNotShrink->isChecked();
            const QList<QDoubleSpinBox*> sizes = dialog.findChildren<QDoubleSpinBox*>();
            ASSERT_EQ(sizes.size(), 2);
            doNotShrink->setChecked(c.doNotShrink);
            sizes[0]->setValue(c.width);
            sizes[1]->setValue(c.height);
            dialog.accept();
        });
        EXPECT_EQ(Run(ChooseTextureSize, c.value), c.result) << c.value;
        EXPECT_EQ(startedUnshrunk, std::string_view(c.value) == "no") << c.value;
    }
}

TEST_F(ValueEditorsTest, SpeedReadingShowsTheDashboardUnitAndGivesMetresPerSecond) {
    settings.SetValue("dashboard.speedmeter_unit", "mph");
    QString shown;
    WhenShown<SpeedReadingDialog>([&](SpeedReadingDialog& dialog) {
        // The controls are found by number: 14 is the speed field, 15 the list of units, 18 the
        // button that accepts and 2 the one that cancels.
        shown = FindControl<QLineEdit>(dialog, 14)->text();
        FindControl<QPushButton>(dialog, 18)->click();
    });
    // The field holds two decimals, and OK converts that rounded text back. So 10 m/s, shown as
    // 22.37 mph, returns as 9.998148 and not as exactly 10.
    EXPECT_EQ(Run(EnterSpeedReading, "10 m/s"), "9.998148 m/s");
    EXPECT_EQ(shown, "22.37");

    settings.SetValue("dashboard.speedmeter_unit", "km/h");
    QString inMetres;
    WhenShown<SpeedReadingDialog>([&](SpeedReadingDialog& dialog) {
        shown = FindControl<QLineEdit>(dialog, 14)->text();
        // Choosing another unit converts the number in the field at once, here from 36.00 km/h to
        // 10.00 m/s, so the field is read again afterwards.
        FindControl<QComboBox>(dialog, 15)->setCurrentIndex(3);
        inMetres = FindControl<QLineEdit>(dialog, 14)->text();
        FindControl<QPushButton>(dialog, 18)->click();
    });
    EXPECT_EQ(Run(EnterSpeedReading, "10 m/s"), "10.000000 m/s");
    EXPECT_EQ(shown, "36.00");
    EXPECT_EQ(inMetres, "10.00");

    WhenShown<SpeedReadingDialog>([](SpeedReadingDialog& dialog) { FindControl<QPushButton>(dialog, 2)->click(); });
    // After Cancel the text is not even reformatted; an accepted 12 would have come back with six
    // decimals.
    EXPECT_EQ(Run(EnterSpeedReading, "12 m/s"), "12 m/s");
}

TEST_F(ValueEditorsTest, ModelChoosersLeaveTheValueWithoutAModel) {
    // Run passes no model, so these editors have nothing to offer. No dialog is prepared here,
    // because they must return the value without opening one.
    for (ValueEditor editor : {ChooseMaterial, ChooseMaterialList, PopupMaterial, ChooseGroups, ChooseCity, PopupCity})
        EXPECT_EQ(Run(editor, "brick"), "brick");
}

TEST_F(ValueEditorsTest, GroupChooserPreselectsTheStoredGroupsThatExistAndJoinsTheChosenOnes) {
    QStringList preselected;
    WhenShown<QDialog>([&](QDialog& dialog) {
        auto* list = FindControl<QListWidget>(dialog, 15);
        for (const QListWidgetItem* item : list->selectedItems())
            preselected << item->text();
        // Adds to the selection that the stored value made, so both "A" and "C,D" are chosen.
        list->item(2)->setSelected(true);
        FindControl<QPushButton>(dialog, 16)->click();
    });
    // "Missing" is not among the groups offered, so it is not preselected and drops out of the
    // value on OK.
    EXPECT_EQ(ChooseGroupNames({"A", "B", "C,D"}, String("A,Missing"), nullptr), "A,C,D");
    EXPECT_EQ(preselected, QStringList({"A"}));

    WhenShown<QDialog>([](QDialog& dialog) { FindControl<QPushButton>(dialog, 2)->click(); });
    EXPECT_EQ(ChooseGroupNames({"A", "B"}, String("B"), nullptr), "B");
}

TEST_F(ValueEditorsTest, SearchPathsAddAndRemoveOwnFoldersAndOkRenewsTheSettingsLists) {
    const Testing::TempFolder folder;
    const std::string first = folder / "first", second = folder / "second", added = folder / "added";
    for (const std::string& path : {first, second, added})
        std::filesystem::create_directories(path);
    // A folder that is not part of the edited value. It must appear at the end of the search list
    // yet stay out of the returned text.
    settings.addedTextureFolders = Array<String>{String("/run/added")};

    QStringList shownSearch;
    WhenShown<SearchPathDialog>([&](SearchPathDialog& dialog) {
        auto* own = FindControl<QListWidget>(dialog, 15);
        EXPECT_EQ(own->count(), 2);
        // Row 0 is the first folder; the button clicked next removes the current row.
        own->setCurrentRow(0);
        FindControl<QPushButton>(dialog, 17)->click();
        // Has to be registered before the click on 16, because that click opens the folder chooser
        // and does not return until it has closed.
        WhenShown<QFileDialog>([&](QFileDialog& chooser) {
            // Entering the folder needs no listing, which the dialog reads on a thread of its own.
            chooser.setDirectory(QString::fromStdString(added));
            // QFileDialog makes accept protected, while QDialog has it public; the virtual call
            // still reaches the file dialog's version.
            static_cast<QDialog&>(chooser).accept();
        });
        FindControl<QPushButton>(dialog, 16)->click();
        auto* search = FindControl<QListWidget>(dialog, 19);
        // Read after both edits, so it shows that the list follows them while the dialog is still
        // open.
        for (int i = 0; i < search->count(); ++i)
            shownSearch << search->item(i)->text();
        dialog.accept();
    });
    // The removed folder is gone and the new one comes last, joined by a semicolon.
    EXPECT_EQ(Run(EditTexturePaths, first + ";" + second), second + ";" + added);
    ASSERT_EQ(settings.ownTextureFolders.Amount(), 2u);
    EXPECT_EQ(settings.ownTextureFolders[1], added);
    ASSERT_FALSE(shownSearch.isEmpty());
    EXPECT_EQ(shownSearch.front().toStdString(), second);
    EXPECT_EQ(shownSearch.back().toStdString(), "/run/added");
    EXPECT_EQ(settings.textureSearchFolders.Last(), "/run/added");

    // Cancel leaves the value and the lists.
    WhenShown<SearchPathDialog>([](SearchPathDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(Run(EditSoundPaths, "/a;/b"), "/a;/b");
    // Still the two folders from the first dialog.
    EXPECT_EQ(settings.ownTextureFolders.Amount(), 2u);
}

/// Chooses `names` in the file dialog's folder, or cancels it when there are none; keeps what it showed first.
struct FileDialogDriver {
    std::vector<std::string> names;
    QString shownFolder, shownName, title;
    QStringList filters;

    // Serves one dialog, so it is called again before each editor call. The lambda keeps a pointer
    // to this object, which must therefore live until that dialog has closed.
    void Arm() {
        WhenShown<QFileDialog>([this](QFileDialog& dialog) {
            shownFolder = dialog.directory().absolutePath();
            // This is the object name of the name field in Qt's own file dialog; a native dialog
            // of the platform has no such child.
            shownName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
            title = dialog.windowTitle();
            filters = dialog.nameFilters();
            // What the dialog showed is recorded before this point, so tests that cancel can check
            // it too.
            if (names.empty())
                return static_cast<QDialog&>(dialog).reject();
            // What is selected in the folder's listing counts before what is typed.
            for (QAbstractItemView* listing : dialog.findChildren<QAbstractItemView*>())
                if (listing->selectionModel())
                    listing->selectionModel()->clearSelection();
            QString typed;
            for (const std::string& name : names)
                typed += "\"" + QString::fromStdString(name) + "\" ";
            // Several names have to be quoted and set apart by blanks, as in "a.ani" "b.ani"; a
            // single one goes in as it is.
            dialog.findChild<QLineEdit*>("fileNameEdit")
                ->setText(names.size() == 1 ? QString::fromStdString(names[0]) : typed);
            static_cast<QDialog&>(dialog).accept();
        });
    }
};

TEST_F(ValueEditorsTest, FileChoosersGiveWholePathsOrTheNameAndNothingAfterCancel) {
    const Testing::TempFolder folder;
    // A name that is no Windows-1252 text must come back byte for byte.
    const std::string odd = "\xD0\x96 \xE2\x82\xAC.ani";
    for (const std::string& name : std::vector<std::string>{"a.ani", "b.ani", odd, "route.pth", "city.sc"})
        std::ofstream(folder / name) << "x";
    // The run mode is shared by the process, so the old path is put back at the end of the test.
    const std::string before = RunMode::Current().modelPath;
    RunMode::Current().modelPath = folder / "city.sc";

    FileDialogDriver driver{.names = {"b.ani", odd}};
    driver.Arm();
    // The names typed are bare, but the value gets whole paths, joined by a comma.
    EXPECT_EQ(Run(ChooseAnimationFiles, ""), (folder / "b.ani") + "," + (folder / odd));
    EXPECT_EQ(driver.shownFolder.toStdString(), folder.Path()) << "the model's folder";
    EXPECT_EQ(driver.shownName, "city.ani") << "the model's name with the handler's extension";
    EXPECT_EQ(driver.title, "Select animation files");
    EXPECT_EQ(driver.filters, QStringList({"Animation files (*.ani)", "All Files (*)"}));

    // The value's first file is where the dialog starts; Cancel gives the value, or nothing to other callers.
    driver = {};
    driver.Arm();
    const std::string value = (folder / "a.ani") + "," + (folder / "b.ani");
    EXPECT_EQ(Run(ChooseAnimationFiles, value), value);
    EXPECT_EQ(driver.shownName, "a.ani");
    driver.Arm();
    EXPECT_FALSE(ChooseFileList(FileListKind::Traffic, String(value), nullptr));
    EXPECT_EQ(driver.title, "Select traffic model files");
    // A model named relative to the working folder starts the dialog in the model's folder.
    RunMode::Current().modelPath = std::filesystem::relative(folder / "city.sc").string();
    driver.Arm();
    EXPECT_EQ(Run(ChooseAreaFiles, ""), "");
    EXPECT_EQ(driver.shownFolder.toStdString(), folder.Path());
    EXPECT_EQ(driver.shownName, "city.area");

    driver = {.names = {"route.pth"}};
    driver.Arm();
    // This editor gives the bare name without its folder, unlike the animation files above.
    EXPECT_EQ(Run(ChooseMovementPath, ""), "route.pth");

    driver = {.names = {"city.sc"}};
    driver.Arm();
    // The dialog starts from an existing file of another kind, and the choice replaces the whole
    // value with a full path.
    EXPECT_EQ(Run(ChooseStartupModel, folder / "a.ani"), folder / "city.sc");
    EXPECT_EQ(driver.title, "Open SC model");
    EXPECT_EQ(driver.filters.size(), 3);
    EXPECT_EQ(driver.filters.back(), "All Files (*)");
    driver = {};
    driver.Arm();
    EXPECT_EQ(Run(ChooseStartupModel, "/some/model.sc"), "/some/model.sc");
    RunMode::Current().modelPath = before;
}

TEST_F(ValueEditorsTest, DashboardImageIsTheChosenFilesNameAndEmptyWithoutAWindow) {
    const Testing::TempFolder folder;
    std::ofstream(folder / "gauge.png") << "x";
    // Without a parent window the old name is not kept, and no dialog is prepared because none
    // should open.
    EXPECT_EQ(Run(ChooseDashboardImage, "old.png"), "");

    QWidget parent;
    // Does the work of the fixture's Run, but with a window, which this editor needs to open its
    // dialog.
    const auto run = [&](std::string_view value) {
        const std::optional<String> result = ChooseDashboardImage(String(value), &parent, settings, nullptr);
        return result ? std::string(result->View()) : "<none>";
    };
    // The file is given by its whole path, yet just its name must come back.
    FileDialogDriver driver{.names = {folder / "gauge.png"}};
    driver.Arm();
    EXPECT_EQ(run("old.png"), "gauge.png");
    driver = {};
    driver.Arm();
    EXPECT_EQ(run("old.png"), "old.png");
}

TEST_F(ValueEditorsTest, AnImageChooserOfTheModelStartsInItsTextureFolderBesideItNotInTheWorkingFolder) {
    // The settings' folder "." is the model's own folder to the model's texture lookup.
    const Testing::TempFolder folder;
    // Takes a copy of the text, because the setting itself is about to be overwritten in settings
    // that other tests share.
    const std::string before(Settings().GetText("paths.textures"));
    Settings().SetValue("paths.textures", ".");
    // The search folders are derived from the paths, so they have to be rebuilt after each change,
    // here and when the old value is restored.
    Settings().RebuildSearchPaths();
    // The model's file name is what gives "." a meaning: for town.sc in the temporary folder it
    // stands for that folder.
    SCSourceFileList::Default().modelName = String(folder / "town.sc");
    const SCFile model;
    QWidget parent;
    FileDialogDriver driver;
    // The driver has no names and so cancels; the folder that the dialog opened in is what counts.
    driver.Arm();
    EXPECT_EQ(ChooseImageAlong(String(), &parent, Settings().GetStyleFolders(false), &model), "");
    EXPECT_EQ(driver.shownFolder.toStdString(), folder.Path());
    SCSourceFileList::Default().modelName = String();
    Settings().SetValue("paths.textures", before);
    Settings().RebuildSearchPaths();
}

TEST_F(ValueEditorsTest, LanguageOkSwitchesRemembersAndNotesTheRestartAndCancelKeepsTheCurrentOne) {
    WhenShown<LanguageDialog>([](LanguageDialog& dialog) {
        auto* list = FindControl<QListWidget>(dialog, 15);
        EXPECT_EQ(list->item(0)->text(), "English");
        EXPECT_EQ(list->currentRow(), 0) << "an unknown value preselects English";
        dialog.accept();
    });
    EXPECT_EQ(Run(ChooseLanguage, "Klingon"), "English");
    // OK also stores the choice, which is what lets it last beyond this run.
    EXPECT_EQ(WinRegistryReadString("HKCU", GetRegistryBase(), "Language"), "English");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0], "Translation into English won't take effect until program has been restarted.");

    // Removes what OK has just stored; otherwise the empty reading below could not show that
    // Cancel writes nothing.
    WinRegistryDeleteValue("HKCU", GetRegistryBase(), "Language");
    WhenShown<LanguageDialog>([](LanguageDialog& dialog) { dialog.reject(); });
    // Cancel answers with the language in use, where the other editors give back the value they
    // were passed.
    EXPECT_EQ(Run(ChooseLanguage, "English"), CurrentLanguage());
    EXPECT_EQ(WinRegistryReadString("HKCU", GetRegistryBase(), "Language"), "") << "Cancel remembers nothing";
    // Still the one message from OK; Cancel adds none.
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST(MaterialSelectDialog, PreselectsTheValueAndGivesTheChosenNamesInListOrder) {
    // This test has no fixture, and Qt needs an application object before a widget is made.
    Testing::OffscreenApplication();
    const std::vector<std::string> names = {"asphalt", "brick", "grass", "roof"};
    MaterialSelectDialog several(true, names, "roof,asphalt,missing", nullptr);
    // The names come in the order of the list, not of the value, and "missing" is dropped. The
    // dialog need not be shown for this.
    EXPECT_EQ(several.ChosenNames(), "asphalt,roof");
    FindControl<QListWidget>(several, 15)->item(1)->setSelected(true);
    EXPECT_EQ(several.ChosenNames(), "asphalt,brick,roof");

    // A single choice takes the whole value as one name, commas and all.
    MaterialSelectDialog one(false, {"a,b", "a"}, "a,b", nullptr);
    EXPECT_EQ(one.ChosenNames(), "a,b");
}

} // namespace
} // namespace ZanLib
