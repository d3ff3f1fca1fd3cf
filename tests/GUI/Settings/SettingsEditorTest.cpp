/*
 * Tests the settings editor from the stored values up to its windows: the tree dialog, the record
 * editor, the settings pane and the material editor built on the same dialog. The fixture itself
 * answers the prompts, so messages are collected and file questions get a prepared answer. A test
 * usually changes a value through a dialog and then reads it back from the settings or the model
 * by its path or record. Tree handles change with each rebuild and are looked up again from the
 * record. Static hooks that capture locals are cleared before the test ends.
 */
#include "Config/ConfigBase.h"
#include "Config/SettingEdits.h"
#include "Config/SettingsTree.h"
#include "Config/ZanSCConfiguration.h"
#include "DriveModal.h"
#include "GUI/Settings/ChangeValueDLG.h"
#include "GUI/Settings/ConfigDLG.h"
#include "GUI/Settings/FileChoosers.h"
#include "GUI/Settings/MaterialConfig.h"
#include "GUI/Settings/MaterialEditor.h"
#include "GUI/Settings/SettingsPane.h"
#include "GUI/Settings/SettingsTreeWidget.h"
#include "General/Prompts.h"
#include "Platform/TextMode.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/ModelObserver.h"
#include "Support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace ZanLib::Testing {
namespace {

// Stands in for the user: as the installed Prompts it answers at once, so no message or file
// question blocks a test. The temporary folder becomes the working directory, which lets the tests
// use bare file names.
class SettingsEditorTest : public testing::Test, private Prompts {
protected:
    // DefaultsOnly starts each test from the built-in values, and tests rely on some of them, such
    // as a headlight_count of 2 and a view_angle of 30.
    SettingsEditorTest() : settings(ZanSCConfiguration::DefaultsOnly{}) {
        OffscreenApplication();
        std::filesystem::current_path(folder.Path());
        Prompts::Install(this);
        ChangeValueDLG::Install();
    }
    ~SettingsEditorTest() override {
        Prompts::Install(nullptr);
        Config::Base::SetValueEditor(nullptr);
        // Leaves the temporary folder before `folder` is destroyed after this body, so the process
        // does not stand in a directory that is being removed.
        std::filesystem::current_path(m_start);
    }

    // Copies the text, since the request only has to live as long as the call.
    BoxResult ShowMessage(const BoxRequest& request) override {
        messages.emplace_back(request.text);
        return BoxResult::Ok;
    }
    bool AskFile(FileQuestion& question) override {
        // An empty answer plays a user who cancels the file question.
        if (fileAnswer.empty())
            return false;
        question.path = fileAnswer;
        return true;
    }

    /// The item of `key` in `record`.
    static TreeItem KeyItem(Config::Base& record, std::string_view key) {
        for (int index = 0; index < static_cast<int>(record.GetKeys().Amount()); ++index) {
            if (record.GetKeyAt(index).View() == key)
                return record.GetTreeItems()[index];
        }
        return 0;
    }

    // Counts the keys that have an item in the tree; 0 marks a key without one.
    static int ItemsOf(Config::Base& record) {
        return static_cast<int>(std::ranges::count_if(record.GetTreeItems(), [](TreeItem item) { return item != 0; }));
    }

    TempFolder folder;
    ZanSCConfiguration settings;
    std::vector<std::string> messages;
    std::string fileAnswer;

private:
    // Initialised before the constructor's body changes the directory, so it holds the folder the
    // test was started in.
    std::filesystem::path m_start = std::filesystem::current_path();
};

// A chooser returns the new value, or nullopt when the user cancels; the dialog stores what it
// returns.
std::optional<String> PickRed(const String&, void*, Config&, Config::Base*) {
    return String("red");
}

std::optional<String> Cancelled(const String&, void*, Config&, Config::Base*) {
    EXPECT_TRUE(ChangeValueDLG::IsBusy()) << "remote requests must wait while a chooser runs";
    return std::nullopt;
}

TEST_F(SettingsEditorTest, TreeShowsSectionsKeysAndReadOnlyValuesAndKeepsItsStateOverARebuild) {
    // The trailing \1 marks the value as read-only. The tree leaves the mark out and shows the key
    // in angle brackets.
    settings.SetValue("lighting.headlight_count", "7\1");
    ConfigDLG dialog(nullptr, settings);
    dialog.show();
    SettingsTreeWidget& tree = dialog.Tree();
    Config::Base& lighting = *settings.GetRecordByHeader("[lighting]", 0);
    const TreeItem count = KeyItem(lighting, "headlight_count");
    ASSERT_NE(count, 0u);
    EXPECT_EQ(tree.ItemOf(count)->text(0).toStdString(), "<headlight_count>=7");
    // A model's read-only texts end in a zero byte before the mark; neither shows.
    settings.SetValue("lighting.sunlight_city", std::string_view("Oslo\0\1", 6));
    dialog.RefreshTree();
    EXPECT_EQ(tree.ItemOf(KeyItem(lighting, "sunlight_city"))->text(0).toStdString(), "<sunlight_city>=Oslo");

    // A read-only value opens nothing.
    EXPECT_FALSE(dialog.EditItem(count, true, false));
    EXPECT_FALSE(dialog.IsEditing());

    const TreeItem specular = KeyItem(lighting, "specular");
    tree.SelectItem(specular);
    // The selection and the open branch are what a rebuild has to carry over, although each item
    // gets a new handle.
    tree.SetExpanded(lighting.treeItem, true);
    const int before = tree.topLevelItemCount();
    ASSERT_TRUE(dialog.RefreshTree());
    EXPECT_EQ(tree.topLevelItemCount(), before);
    EXPECT_NE(KeyItem(lighting, "specular"), specular) << "handles are never used twice";
    EXPECT_EQ(tree.SelectedItem(), KeyItem(lighting, "specular"));
    EXPECT_TRUE(tree.IsExpanded(lighting.treeItem));
    // An old handle finds nothing.
    int key = 0;
    EXPECT_EQ(settings.FindRecordByKeyItem(specular, &key), nullptr);
}

TEST_F(SettingsEditorTest, MovedRecordsKeepTheirKeyItemsAndATypedValueReachesTheRightRecord) {
    ASSERT_TRUE(settings.LoadFromText("[Viewport]\nname:A\nname:B\n", false, true, "t.ini"));
    ConfigDLG dialog(nullptr, settings);
    dialog.show();
    const int viewport = settings.FindSectionByHeader("[viewport]");
    // A reference to the record itself and not to its place. After the move the same object stands
    // at index 1, so `first` remains valid and the paths with .0. and .1. change their meaning.
    Config::Base& first = settings.Record(viewport, 0);
    dialog.Tree().SelectItem(first.treeItem);
    dialog.RunCommand(ConfigDLG::MoveDown);
    ASSERT_EQ(&settings.Record(viewport, 1), &first);
    // Both records must still have an item for each of their 21 keys; a move that lost the items
    // of one would give 0 here.
    EXPECT_EQ(ItemsOf(settings.Record(viewport, 0)), 21);
    EXPECT_EQ(ItemsOf(first), 21);
    EXPECT_EQ(dialog.Tree().SelectedItem(), first.treeItem);
    EXPECT_FALSE(settings.IsSaved());

    std::vector<int> typed;
    dialog.SetValueChangedHandler([&](Config::Base&, int key) { typed.push_back(key); });
    dialog.EditItem(KeyItem(first, "view_angle"), true, false);
    ASSERT_TRUE(dialog.IsEditing());
    dialog.ValueField().setText("45");
    dialog.HandleKey(Qt::Key_Return, true);
    EXPECT_EQ(settings.GetText("viewport.1.view_angle"), "45");
    // The other record keeps the default, so the text went to the record whose item was edited and
    // not to the one now at the old place.
    EXPECT_EQ(settings.GetText("viewport.0.view_angle"), "30");
    EXPECT_EQ(typed.size(), 1u);

    // Escape while typing stores nothing; Move up on the first record does nothing.
    dialog.EditItem(KeyItem(first, "view_angle"), true, false);
    dialog.ValueField().setText("50");
    dialog.HandleKey(Qt::Key_Escape, true);
    EXPECT_EQ(settings.GetText("viewport.1.view_angle"), "45");
    // Escape ended only the typing; the dialog stays open.
    EXPECT_TRUE(dialog.isVisible());
    // Down ends the typing, keeps the text and moves on.
    const TreeItem angle = KeyItem(first, "view_angle");
    dialog.EditItem(angle, true, false);
    dialog.ValueField().setText("46");
    EXPECT_TRUE(dialog.HandleKey(Qt::Key_Down, false));
    EXPECT_FALSE(dialog.IsEditing());
    EXPECT_EQ(settings.GetText("viewport.1.view_angle"), "46");
    EXPECT_NE(dialog.Tree().SelectedItem(), angle);
    dialog.Tree().SelectItem(settings.Record(viewport, 0).treeItem);
    // The selected record is already at index 0, so the order stays as it was.
    dialog.RunCommand(ConfigDLG::MoveUp);
    EXPECT_EQ(&settings.Record(viewport, 1), &first);
}

TEST_F(SettingsEditorTest, ChoosersRunByKeyAndRightClickAndACancelledOneChangesNothing) {
    // Drops the built-in choosers, so that only the entries added below can answer.
    settings.ClearSchema();
    settings.AddSchemaEntry("fog_color", Cancelled);
    settings.AddSchemaEntry("FOG_color", PickRed); // first with a handler wins, and case does not count
    // The RCLICK: prefix binds a chooser to the right mouse button alone, so a plain edit of
    // fog_mode still means typing.
    settings.AddSchemaEntry("RCLICK:fog_mode", PickRed);
    ConfigDLG dialog(nullptr, settings);
    dialog.show();
    Config::Base& rendering = *settings.GetRecordByHeader("[rendering]", 0);
    const bool saved = settings.IsSaved();

    // The last argument tells a right click. The result is true because a chooser ran, even though
    // it was cancelled and the value stayed.
    EXPECT_TRUE(dialog.EditItem(KeyItem(rendering, "fog_color"), false, false));
    EXPECT_NE(settings.GetText("rendering.fog_color"), "red");
    EXPECT_FALSE(dialog.IsEditing());

    EXPECT_FALSE(dialog.EditItem(KeyItem(rendering, "fog_mode"), false, false)) << "no plain chooser: typing";
    EXPECT_TRUE(dialog.IsEditing());
    // True drops what was typed, so the chooser below starts from the stored value.
    dialog.EndValueEdit(true);
    EXPECT_TRUE(dialog.EditItem(KeyItem(rendering, "fog_mode"), false, true));
    EXPECT_EQ(settings.GetText("rendering.fog_mode"), "red");
    EXPECT_EQ(dialog.Tree().ItemOf(KeyItem(rendering, "fog_mode"))->text(0).toStdString(), "fog_mode=red");
    EXPECT_EQ(settings.IsSaved(), saved) << "a chooser leaves the saved flag";
    EXPECT_FALSE(dialog.EditItem(KeyItem(rendering, "fog_color"), false, true)) << "no right-click chooser";
}

TEST_F(SettingsEditorTest, ATypedViewpointIsNoticedInTheTreeAndInTheRecordEditor) {
    ConfigDLG dialog(nullptr, settings);
    // Passes each edit on to OnSettingEdited, which raises viewpointEdited for the viewpoint key
    // and leaves it alone for attenuation.
    dialog.SetValueChangedHandler([this](Config::Base& record, int key) { OnSettingEdited(settings, record, key); });
    dialog.show();
    Config::Base& control = *settings.GetRecordByHeader("[control]", 0);

    dialog.EditItem(KeyItem(control, "attenuation"), true, false);
    dialog.ValueField().setText("0.5");
    dialog.EndValueEdit(false);
    EXPECT_FALSE(settings.viewpointEdited);

    // In the record's editor.
    dialog.Tree().SelectItem(control.treeItem);
    // Has to be queued before Properties, which blocks in the modal editor. A timer looks for the
    // dialog every 10 ms and runs this inside the dialog's own event loop.
    WhenModal([](QWidget& widget) {
        auto& editor = dynamic_cast<ChangeValueDLG&>(widget);
        QTableWidget& list = editor.List();
        for (int row = 0; row < list.rowCount(); ++row) {
            // Column 0 holds the key and column 1 its value; setting the text of the item does
            // what typing into the cell would.
            if (list.item(row, 0)->text() == "viewpoint")
                list.item(row, 1)->setText("1.0,2.0,3.0");
        }
        editor.accept();
    });
    dialog.RunCommand(ConfigDLG::Properties);
    EXPECT_EQ(settings.GetText("control.viewpoint"), "1.0,2.0,3.0");
    EXPECT_TRUE(settings.viewpointEdited);
}

TEST_F(SettingsEditorTest, RecordEditorCancelPutsEveryValueBackAndKeepsVocabularyWords) {
    settings.ClearSchema();
    settings.AddSchemaEntry("fog_mode", PickRed);
    // Makes a value whose chooser is PickRed a vocabulary word: text typed for it is refused, and
    // only the chooser may change it. fog_color has no chooser here, so its typed text is taken.
    settings.translatedActions.push_back({.handler = PickRed});
    Config::Base& rendering = *settings.GetRecordByHeader("[rendering]", 0);
    // Copied into strings, so the later edits cannot change what the test compares with.
    const std::string fogColor(settings.GetText("rendering.fog_color"));
    const std::string fogMode(settings.GetText("rendering.fog_mode"));
    {
        ChangeValueDLG editor(rendering, settings, "prompt", nullptr);
        QTableWidget& list = editor.List();
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.item(row, 0)->text() == "fog_color")
                list.item(row, 1)->setText("1,1,1,1");
            if (list.item(row, 0)->text() == "fog_mode") {
                list.item(row, 1)->setText("typed");
                // The rows are shown again once the list's own signal has returned.
                QCoreApplication::processEvents();
                EXPECT_EQ(list.item(row, 1)->text().toStdString(), fogMode) << "the stored word shows again";
                EXPECT_TRUE(editor.RunChooser(row, false));
            }
        }
        // The editor counts as busy for as long as it exists, although it was not even shown.
        EXPECT_TRUE(ChangeValueDLG::IsBusy()) << "remote requests must wait";
        // Edits reach the settings at once and not on OK, which is why reject() has to put back
        // both the typed and the chosen value.
        EXPECT_EQ(settings.GetText("rendering.fog_color"), "1,1,1,1");
        EXPECT_EQ(settings.GetText("rendering.fog_mode"), "red");
        editor.reject();
    }
    EXPECT_EQ(settings.GetText("rendering.fog_color"), fogColor);
    EXPECT_EQ(settings.GetText("rendering.fog_mode"), fogMode);
    // Outside the block the editor is destroyed, and it must have taken itself off the shared
    // list.
    EXPECT_TRUE(ChangeValueDLG::Instances().empty());
    EXPECT_FALSE(ChangeValueDLG::IsBusy());
}

TEST_F(SettingsEditorTest, AFailedLoadKeepsTheSettingsAndTheSchema) {
    settings.AddSchemaEntry("sky_texture", PickRed);
    settings.SetValue("lighting.headlight_count", "7");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. Its text holds no section.
    std::ofstream("bad.ini") << "hello";
    fileAnswer = folder.Path() + "/bad.ini";
    EXPECT_FALSE(ConfigDLG::LoadFromIniFile(settings));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Unable to load config.");
    EXPECT_EQ(settings.GetText("lighting.headlight_count"), "7");

    ConfigDLG dialog(nullptr, settings);
    dialog.show();
    Config::Base& rendering = *settings.GetRecordByHeader("[rendering]", 0);
    // The chooser added before the failed load still runs, so the load did not replace the schema.
    EXPECT_TRUE(dialog.EditItem(KeyItem(rendering, "sky_texture"), false, false));
    EXPECT_EQ(settings.GetText("rendering.sky_texture"), "red");

    fileAnswer = folder.Path() + "/missing.ini";
    EXPECT_FALSE(ConfigDLG::LoadFromIniFile(settings));
    // A missing file gets a message of its own with the whole path, unlike a file that cannot be
    // read as settings.
    EXPECT_EQ(messages.back(), "File \"" + fileAnswer + "\" not found.");
}

TEST_F(SettingsEditorTest, ACloseHandlerMayRefuseAndHelpOpensAtTheKey) {
    std::vector<std::string> pages;
    // The opener is static and captures the local `pages`, so it must be cleared before the test
    // returns.
    ConfigDLG::SetHelpOpener([&](std::string_view page) { pages.emplace_back(page); });
    ConfigDLG dialog(nullptr, settings);
    int asked = 0;
    // Refuses the first request whatever its code and then agrees only to 2, the code of a cancel.
    dialog.SetCloseHandler([&](int code) { return ++asked > 1 && code == 2; });
    dialog.show();
    Config::Base& lighting = *settings.GetRecordByHeader("[lighting]", 0);
    dialog.Tree().SelectItem(KeyItem(lighting, "specular"));
    // The limit is not tied to one dialog, so help opened by an earlier test could still hold back
    // this first call.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100)); // help opens at most once in 2 seconds
    dialog.ShowItemHelp();
    dialog.ShowItemHelp();
    // One page for two calls. The name is built from the section, and the key follows as the
    // anchor.
    EXPECT_EQ(pages, std::vector<std::string>{"Lighting.htm#specular"});

    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    // After a refused close the dialog is still in use, so its records must have items again.
    EXPECT_NE(lighting.treeItem, 0u) << "the tree was built again";
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    ConfigDLG::SetHelpOpener(nullptr);
}

TEST_F(SettingsEditorTest, InAPaneTheEditorsKeysWinOverTheMainWindowsShortcuts) {
    ASSERT_TRUE(settings.LoadFromText("[Viewport]\nname:A\nname:B\n", false, true, "t.ini"));
    const int viewport = settings.FindSectionByHeader("[viewport]");
    std::vector<std::string> pages;
    ConfigDLG::SetHelpOpener([&](std::string_view page) { pages.emplace_back(page); });
    QMainWindow frame;
    int shortcuts = 0;
    // F1 and U are also keys of the editor. Qt offers a key to the focused widget before it fires
    // a shortcut, and the editor has to claim it there or the frame's action would run instead.
    for (const char* key : {"F1", "U", "C"}) {
        auto* action = new QAction(key, &frame);
        action->setShortcut(QKeySequence(QString::fromLatin1(key)));
        action->setShortcutContext(Qt::WindowShortcut);
        frame.addAction(action);
        QObject::connect(action, &QAction::triggered, [&] { ++shortcuts; });
    }
    // On the heap because setCentralWidget gives the frame ownership, and the frame deletes it.
    auto* dialog = new ConfigDLG(nullptr, settings);
    frame.setCentralWidget(dialog);
    frame.show();
    frame.activateWindow();
    // Window shortcuts work only in the active window; without this wait a count of 0 would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Config::Base& second = settings.Record(viewport, 1);
    dialog->Tree().setFocus();
    dialog->Tree().SelectItem(second.treeItem);
    QTest::keyClick(&dialog->Tree(), Qt::Key_U);
    EXPECT_EQ(&settings.Record(viewport, 0), &second) << "U moved the record up";
    std::this_thread::sleep_for(std::chrono::milliseconds(2100)); // help opens at most once in 2 seconds
    // Looked up after the move, since the tree may have given the record's keys new handles.
    dialog->Tree().SelectItem(KeyItem(second, "view_angle"));
    QTest::keyClick(&dialog->Tree(), Qt::Key_F1);
    EXPECT_EQ(pages, std::vector<std::string>{"Viewport.htm#view_angle"});
    EXPECT_EQ(shortcuts, 0);

    // Without an opener of its own the editor opens the pages beside the program, and tells of a missing one.
    ConfigDLG::SetHelpOpener(nullptr);
    ConfigDLG::OpenHelp("Missing.htm#key");
    ASSERT_FALSE(messages.empty());
    // The part from # on is an anchor inside the page and is left out when the file is looked for.
    EXPECT_EQ(messages.back(), "The help page \"Missing.htm\" is missing.");
    dialog->reject();
}

// Adds a model to the settings fixture. Materials are records as well, so the same tree dialog and
// KeyItem work on them.
class MaterialEditorTest : public SettingsEditorTest {
protected:
    // Returns the material inside the model, not a copy, so changes a test makes through it are
    // seen by an open editor.
    SCMaterial& AddMaterial(const char* name, const char* file, ColorBytes color) {
        SCMaterial& material = model.Add<SCMaterial>();
        material.name = String(name);
        material.fileName = String(file);
        material.diffuse = color;
        return material;
    }

    SCFile model;
};

TEST_F(MaterialEditorTest, CancelRestoresMaterialsOfOneNameByPositionAndNothingIsRemoved) {
    AddMaterial("brick", "", {255, 0, 0, 255});
    AddMaterial("brick", "", {0, 255, 0, 255});
    // With true the store holds the model's own materials, so edits change the model at once. With
    // false it has separate copies, fit for a backup. CopyMaterials takes the target first.
    MaterialConfig edited(model, true);
    MaterialConfig backup(model, false);
    MaterialConfig::CopyMaterials(backup, edited, false, false);
    {
        ConfigDLG dialog(nullptr, edited);
        dialog.show();
        dialog.Tree().SelectItem(edited.Record(0, 0).treeItem);
        // Four ways to remove, add or reorder records, none of which may work here: the list
        // belongs to the model, and the count and the first material stay the same.
        dialog.HandleKey(Qt::Key_Delete, true);
        dialog.RunCommand(ConfigDLG::Remove);
        dialog.RunCommand(ConfigDLG::Copy);
        dialog.RunCommand(ConfigDLG::MoveDown);
        ASSERT_EQ(edited.MaterialCount(), 2);
        EXPECT_EQ(&edited.Material(0), &model.GetMaterial(0));
        QMenu* menu = dialog.BuildContextMenu(edited.Record(0, 0).treeItem);
        ASSERT_NE(menu, nullptr);
        // The menu must not offer what the store refuses, so only Properties and Help are left
        // between the separators.
        for (const QAction* action : menu->actions())
            EXPECT_TRUE(action->isSeparator() || action->data().toInt() == ConfigDLG::Properties ||
                        action->data().toInt() == ConfigDLG::Help)
                << action->text().toStdString();
        // BuildContextMenu hands the menu to its caller.
        delete menu;
    }
    model.GetMaterial(0).diffuse = {1, 1, 1, 255};
    model.GetMaterial(1).diffuse = {2, 2, 2, 255};
    // Both materials are called "brick", so matching by name could give them one colour. Going by
    // position, the first gets its red 255 back and the second its green 255.
    MaterialConfig::CopyMaterials(edited, backup, false, false);
    EXPECT_EQ(model.GetMaterial(0).diffuse[0], 255);
    EXPECT_EQ(model.GetMaterial(1).diffuse[1], 255);

    // A store of the model's materials that sets itself up again deletes none of them.
    edited.Setup();
    EXPECT_EQ(&edited.Material(1), &model.GetMaterial(1));
}

TEST_F(MaterialEditorTest, OnlyChangedTexturesAreReloaded) {
    AddMaterial("a", "a.png", {});
    AddMaterial("b", "b.png", {});
    AddMaterial("c", "", {});
    // The third material has no file of its own and shares texture index 4 with the second.
    model.GetMaterial(2).texture.state = TextureState::Shared;
    model.GetMaterial(2).textureIndex = model.GetMaterial(1).textureIndex = 4;
    MaterialConfig edited(model, true);
    std::vector<bool> reloaded;
    int updates = 0;
    const MaterialConfig::ApplyHooks hooks{[&](const std::vector<bool>& flags) { reloaded = flags; },
                                           [&] { ++updates; }};
    // The two files are swapped after `edited` was built, so both names differ from those it knew.
    // The third flag is true as well, because the texture that it shares is loaded again.
    model.GetMaterial(0).fileName = String("b.png");
    model.GetMaterial(1).fileName = String("a.png");
    edited.ApplyMaterials(hooks);
    EXPECT_EQ(reloaded, (std::vector<bool>{true, true, true}));

    reloaded.clear();
    model.GetMaterial(0).diffuse = {9, 9, 9, 255};
    // The first apply made the new names the known ones, so a colour alone reloads no texture. The
    // update hook still runs once for each apply, which makes 2.
    edited.ApplyMaterials(hooks);
    EXPECT_TRUE(reloaded.empty());
    EXPECT_EQ(updates, 2);
}

TEST_F(MaterialEditorTest, SavingIntoABuilderFileReplacesOnlyItsMaterialSection) {
    AddMaterial("new", "", {});
    MaterialConfig edited(model, true);
    const std::string longLine(6000, 'x');
    // Each part tests a rule: the 6000 characters must not be cut, the section is found in
    // capitals too, and the last line has no line end. Binary mode keeps the CR LF pairs as
    // written.
    const std::string old = "[a]\r\n" + longLine + "\r\n[MATERIALS]\r\nname:old\r\n[b]\r\ny";
    std::ofstream("m.ini", std::ios::binary) << old;
    ASSERT_TRUE(SaveMaterialSection(edited, "m.ini"));

    std::ifstream saved("m.ini", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    // The old section is taken out and the new one goes to the end, after a line end was added
    // behind "y".
    EXPECT_TRUE(text.starts_with("[a]\r\n" + longLine + "\r\n[b]\r\ny\r\n[materials]\r\nname:new"))
        << text.substr(0, 40);
    EXPECT_EQ(text.find("old"), std::string::npos);
    // As many line feeds as carriage returns: the added lines use CR LF like the rest of the file.
    EXPECT_EQ(std::ranges::count(text, '\n'), std::ranges::count(text, '\r'));
    std::ifstream backup("m.ini.bak", std::ios::binary);
    // The backup holds the former file byte for byte.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(backup)), {}), old);

    // And back: a file's materials are taken by name.
    model.GetMaterial(0).diffuse = {7, 7, 7, 255};
    EXPECT_TRUE(LoadMaterialSection(edited, "m.ini"));
    // "new" is found in the file and gets its stored colour again in place of the 7 set above.
    EXPECT_NE(model.GetMaterial(0).diffuse[0], 7);
    EXPECT_FALSE(LoadMaterialSection(edited, "none.ini"));
    EXPECT_EQ(messages.back(), "Unable to load material config file.");
}

} // namespace
} // namespace ZanLib::Testing

namespace ZanLib::Testing {
namespace {

TEST_F(SettingsEditorTest, ThePaneAppliesKeepsATypedViewpointAndCancelRestores) {
    int applied = 0;
    // Takes the place of the viewer and counts how often settings are handed to it. The hook is
    // static and captures `applied`, so it is cleared at the end.
    ZanSCConfiguration::GetHooks().applyToViewer = [&](ZanSCConfiguration&, bool) { ++applied; };
    OpenSettingsPane(settings);
    ASSERT_TRUE(IsSettingsPaneOpen());
    settings.SetValue("lighting.headlight_count", "9");
    settings.viewpointEdited = true;
    ApplySettingsPane();
    EXPECT_FALSE(settings.viewpointEdited) << "kept once, then the camera counts again";
    EXPECT_TRUE(settings.appliedSinceOpen);
    EXPECT_EQ(applied, 1);

    // Closing counts as Cancel: the 9 goes back to the default 2, although it had been applied
    // before.
    EXPECT_TRUE(CloseSettingsPane());
    QApplication::processEvents();
    EXPECT_EQ(settings.GetText("lighting.headlight_count"), "2");
    EXPECT_EQ(applied, 2) << "what was applied is taken back in the viewer too";
    EXPECT_FALSE(IsSettingsPaneOpen());
    ZanSCConfiguration::GetHooks().applyToViewer = nullptr;
}

TEST_F(SettingsEditorTest, HidingThePaneKeepsTheEditingForWhenItShowsAgain) {
    // An empty hook is enough, as this test looks at the settings and not at the viewer.
    ZanSCConfiguration::GetHooks().applyToViewer = [](ZanSCConfiguration&, bool) {};
    OpenSettingsPane(settings);
    ASSERT_TRUE(IsSettingsPaneVisible());
    settings.SetValue("lighting.headlight_count", "9");
    HideSettingsPane();
    EXPECT_FALSE(IsSettingsPaneVisible());
    EXPECT_TRUE(IsSettingsPaneOpen());
    EXPECT_EQ(settings.GetText("lighting.headlight_count"), "9");
    // Opening again only shows the pane that is still open. Were the state to return to taken anew
    // here, Cancel would give 9 and not 2.
    OpenSettingsPane(settings);
    EXPECT_TRUE(IsSettingsPaneVisible());
    CloseSettingsPane();
    QApplication::processEvents();
    EXPECT_EQ(settings.GetText("lighting.headlight_count"), "2") << "Cancel still goes back to the opening state";
    ZanSCConfiguration::GetHooks().applyToViewer = nullptr;
}

TEST_F(SettingsEditorTest, ApplyAndOKTellOnceThatAChangedAntialiasingWantsARestart) {
    ZanSCConfiguration::GetHooks().applyToViewer = [](ZanSCConfiguration&, bool) {};
    // Counts by the start of the text, so other messages do not disturb the numbers.
    const auto notes = [this] {
        return std::ranges::count_if(messages, [](const std::string& text) {
            return text.starts_with("Changing fullscreen antialiasing mode requires");
        });
    };
    OpenSettingsPane(settings);
    EXPECT_FALSE(settings.antialiasingChanged) << "opening the pane clears the flag";
    ApplySettingsPane();
    EXPECT_EQ(notes(), 0);
    settings.antialiasingChanged = true;
    ApplySettingsPane();
    EXPECT_EQ(notes(), 1);
    // Telling clears the flag, which keeps a later Apply from repeating the note.
    EXPECT_FALSE(settings.antialiasingChanged);

    settings.antialiasingChanged = true;
    ConfigDLG* pane = nullptr;
    // The pane is found among the top-level windows; the check for visibility passes over editors
    // that are closed but not yet deleted.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<ConfigDLG*>(window); editor && editor->isVisible())
            pane = editor;
    ASSERT_NE(pane, nullptr);
    pane->accept(); // OK
    QApplication::processEvents();
    // One note from Apply and one from OK, each for a change of its own.
    EXPECT_EQ(notes(), 2);
    EXPECT_FALSE(IsSettingsPaneOpen());
    ZanSCConfiguration::GetHooks().applyToViewer = nullptr;
}

std::optional<String> PickStone(const String&, void*, Config&, Config::Base*) {
    return String("stone.png");
}

TEST_F(MaterialEditorTest, AChosenTextureFileShowsInTheMaterialsLabelAndDropsTheOldPath) {
    SCMaterial& brick = AddMaterial("brick", "brick.png", {255, 0, 0, 255});
    brick.textureFilePath = String("/somewhere/brick.png");
    MaterialConfig edited(model, true);
    // The first chooser for a key wins, so the built-in one for filename has to go before
    // PickStone can answer.
    edited.ClearSchema();
    edited.AddSchemaEntry("filename", PickStone);
    ConfigDLG dialog(nullptr, edited);
    dialog.show();
    EXPECT_TRUE(dialog.EditItem(KeyItem(brick, "filename"), false, false));
    EXPECT_EQ(brick.fileName.View(), "stone.png");
    // The path belonged to the old file name; kept, it would still point to brick.png.
    EXPECT_TRUE(brick.textureFilePath.IsEmpty()) << "the path found for the old name";
    const std::string label = dialog.Tree().ItemOf(brick.treeItem)->text(0).toStdString();
    EXPECT_NE(label.find("stone.png"), std::string::npos) << label;
    // Looks for "brick.png" and not "brick", which is the material's name and may well be in the
    // label.
    EXPECT_EQ(label.find("brick.png"), std::string::npos) << label;
}

TEST_F(MaterialEditorTest, TheEditorClosesAsCancelBeforeTheModelGoes) {
    AddMaterial("brick", "", {255, 0, 0, 255});
    ASSERT_TRUE(ShowMaterialEditor(model, 0));
    ASSERT_TRUE(IsMaterialEditorOpen());
    EXPECT_EQ(MaterialEditor()->Tree().SelectedItem(), model.GetMaterial(0).treeItem);
    model.GetMaterial(0).diffuse = {1, 2, 3, 255};
    // Tells the observers what a model says before it clears its materials. The editor has to
    // close within this call, while the materials it restores still exist.
    ModelObserver::Notify([this](ModelObserver& observer) { observer.OnModelClearing(model); });
    EXPECT_FALSE(IsMaterialEditorOpen());
    // Read before any further events run, so the red was put back during the notification itself.
    EXPECT_EQ(model.GetMaterial(0).diffuse[0], 255);
    QApplication::processEvents();
}

} // namespace
} // namespace ZanLib::Testing

namespace ZanLib::Testing {
namespace {

TEST_F(SettingsEditorTest, TheFileQuestionGivesWholePathsWithTheDefaultExtension) {
    const std::string name(200, 'd');
    // The path has more than 400 characters, and its folder has a dot in its name. Only the last
    // part may decide about the extension: "settings" has none and gets .ini, while "shader.glsl"
    // keeps its own.
    const std::string deep = folder.Path() + "/" + name + ".x/" + name;
    fileAnswer = deep + "/settings";
    EXPECT_EQ(AskForFileName(true, "Save", "", "", "ini"), fileAnswer + ".ini") << "nothing is cut";
    fileAnswer = deep + "/shader.glsl";
    EXPECT_EQ(AskForFileName(false, "Open", "", "", "ini"), fileAnswer);
    fileAnswer.clear();
    // A cancelled question gives nullopt, not an empty name.
    EXPECT_EQ(AskForFileName(false, "Open", "", ""), std::nullopt);
}

} // namespace
} // namespace ZanLib::Testing

namespace ZanLib::Testing {
namespace {

TEST_F(SettingsEditorTest, ANewRecordStaysOnlyWhenItsEditorIsConfirmed) {
    ASSERT_TRUE(settings.LoadFromText("[Viewport]\nname:A\n", false, true, "t.ini"));
    const int viewport = settings.FindSectionByHeader("[viewport]");
    ConfigDLG dialog(nullptr, settings);
    dialog.show();
    dialog.Tree().SelectItem(settings.Record(viewport, 0).treeItem);

    // Copy creates the record first and then opens its editor, so rejecting that editor has to
    // remove the record from the settings and its item from the tree.
    WhenModal([](QWidget& widget) { dynamic_cast<QDialog&>(widget).reject(); });
    dialog.RunCommand(ConfigDLG::Copy);
    EXPECT_EQ(settings.RecordCount(viewport), 1);
    // The records hang below the item of the section's prototype; one child means that the
    // rejected copy left no item behind.
    EXPECT_EQ(dialog.Tree().ItemOf(settings.Prototype(viewport).treeItem)->childCount(), 1);

    WhenModal([](QWidget& widget) { dynamic_cast<QDialog&>(widget).accept(); });
    // The C key does the same as the Copy command, this time with the editor confirmed. The copy
    // follows its source at index 1, takes over the name "A" and becomes the selected record.
    dialog.HandleKey(Qt::Key_C, true);
    ASSERT_EQ(settings.RecordCount(viewport), 2);
    EXPECT_EQ(settings.GetText("viewport.1.name"), "A");
    EXPECT_EQ(dialog.Tree().SelectedItem(), settings.Record(viewport, 1).treeItem);
    EXPECT_EQ(ItemsOf(settings.Record(viewport, 1)), 21);
}

} // namespace
} // namespace ZanLib::Testing
