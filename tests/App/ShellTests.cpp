/*
 * Tests what surrounds the view: the command line, the table of commands, the support text, the
 * translation of keys and the main window with its panes, toolbar and style menu. The first group
 * calls functions directly and needs no display. The window tests share a fixture that starts a
 * virtual display and a QApplication for each test. Settings, run mode, debug log and the
 * extensions switch belong to the whole process, so tests that change them set them back for those
 * that follow.
 */
#include "App/CMainFrame.h"
#include "App/CZanSCApp.h"
#include "App/CZanSCDlg.h"
#include "App/CommandLine.h"
#include "App/Commands.h"
#include "App/Shell.h"
#include "App/ViewPane.h"
#include "Config/Extensions.h"
#include "Config/Language.h"
#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "General/DebugLog.h"
#include "General/RunMode.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "Support/VirtualDisplay.h"
#include "ZanSC/View/Navigation/Keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <set>

namespace ZanLib::Testing {
namespace {

TEST(CommandLine, TellsSwitchesFromModelsAndLeavesOthersAlone) {
    const CommandLine line = CommandLine::Parse(
        {"/home/user/a.sc", "/QUIET", "/viewpoint:rel:10,20,2", "/lookat:0,1,0", "/logFile=/tmp/x.log",
         "/errorLogFile=\"/tmp/e.log\"", "/onlyExportTypes=1,2", "/instance", "/configfile=/tmp/a.ini",
         "https://host/b.sc", "/test.2gbwarning", "/importConfig=\"/tmp/modeler.ini\""});
    // Only two arguments are models, in the order given. A leading slash does not decide it, as
    // the first one shows, and switches that Parse has no field for are not taken for files
    // either.
    EXPECT_EQ(line.models, (std::vector<std::string>{"/home/user/a.sc", "https://host/b.sc"}));
    EXPECT_TRUE(line.quiet);
    // The "rel:" is cut off the value and becomes this flag, so the viewpoint itself holds only
    // the numbers.
    EXPECT_TRUE(line.relativeViewpoint);
    EXPECT_EQ(line.viewpoint, "10,20,2");
    EXPECT_EQ(line.lookAt, "0,1,0");
    EXPECT_EQ(line.logFile, "/tmp/x.log");
    // The quotes around a path are removed.
    EXPECT_EQ(line.errorLogFile, "/tmp/e.log");
    // "/onlyExportTypes" begins with "/onlyExport", and must not be taken for the shorter switch.
    EXPECT_TRUE(line.onlyExport.empty());
    EXPECT_EQ(line.onlyExportTypes, "1,2");
    EXPECT_EQ(line.importConfig, "/tmp/modeler.ini");
    EXPECT_FALSE(line.benchmark);

    // Here the viewpoint switch is shortened and has no "rel:", so its coordinates are not
    // relative.
    const CommandLine world = CommandLine::Parse({"/viewp:1010,2020,60", "/activex", "/benchmark:numloops=2"});
    EXPECT_EQ(world.benchmark, "numloops=2");
    EXPECT_FALSE(world.relativeViewpoint);
    EXPECT_EQ(world.viewpoint, "1010,2020,60");
    EXPECT_TRUE(world.embedded);
    EXPECT_TRUE(world.models.empty());
    EXPECT_FALSE(world.remoteApiPort);

    // The port has three outcomes: the number given, 0 for the switch without a number, and no
    // value at all without the switch or with an unreadable number. Only the unreadable one also
    // sets badRemoteApiPort.
    EXPECT_EQ(CommandLine::Parse({"/remoteapiserver:7000"}).remoteApiPort, 7000);
    EXPECT_EQ(CommandLine::Parse({"/RemoteApiServer"}).remoteApiPort, 0);
    const CommandLine badPort = CommandLine::Parse({"/remoteapiserver:seven"});
    EXPECT_FALSE(badPort.remoteApiPort);
    EXPECT_TRUE(badPort.badRemoteApiPort);
    EXPECT_TRUE(badPort.models.empty());
}

TEST(CommandLine, SettingsOverridesAreNoModelsAndTakeEffectOnceTheirSectionIsThere) {
    // The traffic section comes only with the extension file beside a settings file that is read later.
    SetExtensionsEnabled(false);
    const TempFolder folder;
    // Its presence is enough: the file is empty and still brings the section.
    folder.Write("sc-extensions.ini", "");
    const std::string extended = folder.Write("sc-viewer.ini", "[Paths]\n");
    struct Case {
        std::string argument;
        std::string path;
        std::string before; ///< Taken at once, or left for the caller while the section is missing.
        std::string after;  ///< Once the extension file has been read.
    };
    // Between them the cases show that case does not matter, that "-" serves as well as "/", and
    // that an underscore can stand for a space in a setting's name. The traffic cases have an
    // empty `before`, because their section is not there yet.
    const Case cases[] = {
        {"/LIGHTING.Headlight_Count=4", "lighting.headlight_count", "4", "4"},
        {"-Weather.RAIN_mode=Snow", "weather.rain_mode", "Snow", "Snow"},
        {"/general.hide_control_window=yes", "general.hide control window", "yes", "yes"},
        {"/TrafficSimulation.traffic_enabled=yes", "trafficsimulation.traffic_enabled", "", "yes"},
        {"/trafficsimulation.TRAFFIC_ENABLED=yes", "trafficsimulation.traffic_enabled", "", "yes"},
        // More than one "=" makes no override; the argument is still no file to open.
        {"/paths.startup_model=http://host/m.sc?a=b", "paths.startup_model", "", ""},
    };
    // Paths that look like overrides: "/srv/x.y=z" has a slash, a dot and an equals sign, yet must
    // stay a file to open.
    const std::vector<std::string> models = {"/home/user/a=b.sc", "/srv/site.v2/model.sc", "/srv/x.y=z"};

    // An object of the test's own, so that the overrides do not reach the shared Settings().
    ZanSCConfiguration settings{ZanSCConfiguration::DefaultsOnly()};
    std::vector<std::string> arguments(models);
    for (const Case& each : cases)
        arguments.push_back(each.argument);
    Array<String> words;
    for (const std::string& argument : arguments)
        words.Append(String(argument));
    // Two routes must agree on what is a model: this one applies the overrides and returns the
    // rest, while Parse has no settings at hand and must know an override by its form.
    EXPECT_EQ(TakeProgramArguments(settings, words), models);
    EXPECT_EQ(CommandLine::Parse(arguments).models, models);
    for (const Case& each : cases)
        EXPECT_EQ(settings.GetText(each.path), each.before) << each.argument;

    ASSERT_TRUE(settings.LoadFile(extended));
    // Applies the arguments again, now that the traffic section exists. The loop below also checks
    // that the values taken earlier outlast the loading of a file.
    settings.ReapplyCommandLine();
    for (const Case& each : cases)
        EXPECT_EQ(settings.GetText(each.path), each.after) << each.argument;
    // The switch holds for the whole process, so later tests start without extensions.
    SetExtensionsEnabled(false);
}

TEST(Commands, EachHasItsOwnIdAndKeyAndAnAction) {
    std::set<int> ids;
    std::set<QKeySequence> keys;
    for (const Command& command : Commands()) {
        // A set refuses what it already holds, so `second` turns false at the first repeated id.
        // The keys below are checked in the same way.
        EXPECT_TRUE(ids.insert(command.id).second) << command.text;
        // A submenu of choices has no action of its own.
        EXPECT_NE(command.action != nullptr, command.choices && command.choose) << command.text;
        if (command.key) {
            // Compared as key sequences and not as text, so that two spellings of one key count as
            // the same. An empty sequence means that Qt could not read the text.
            const QKeySequence key(QString::fromLatin1(command.key));
            EXPECT_FALSE(key.isEmpty()) << command.key;
            EXPECT_TRUE(keys.insert(key).second) << command.key;
        }
    }
    // The help page lists every key.
    const std::string page = KeysHelpPage();
    // A plain search for the text, so the page must spell each key just as the table does.
    for (const Command& command : Commands()) {
        if (command.key) {
            EXPECT_NE(page.find(command.key), std::string::npos) << command.key;
        }
    }
}

TEST(Commands, WhileTheModelIsOutOfReachOnlyThoseWithoutAModelStay) {
    for (const Command& command : Commands()) {
        // A command without an `enabled` function needs no model. It stays available in both
        // states, while one that has the function is off whenever the model is out of reach.
        EXPECT_EQ(IsEnabled(command, /*modelInReach*/ false), command.enabled == nullptr) << command.text;
        if (!command.enabled) {
            EXPECT_TRUE(IsEnabled(command, /*modelInReach*/ true)) << command.text;
        }
    }
    // The result is dereferenced unchecked, so the ids below must be in the table.
    const auto find = [](int id) { return *std::ranges::find(Commands(), id, &Command::id); };
    EXPECT_FALSE(IsEnabled(find(32889), false)) << "the next viewpoint";
    EXPECT_FALSE(IsEnabled(find(32861), false)) << "saving an image";
    EXPECT_TRUE(IsEnabled(find(57665), false)) << "leaving the program";
}

TEST(Commands, TheDebugLogItemIsCheckedWhileTheLogGoesToItsWindow) {
    const Command& item = *std::ranges::find(Commands(), 32899, &Command::id);
    const std::uint32_t before = g_DebugLog.mode;
    // The mode is a set of bits. Only the window's bit is switched, and the other targets of the
    // log stay as they were.
    g_DebugLog.mode = before | LogMode::Window;
    EXPECT_EQ(item.checked(), Check::On);
    g_DebugLog.mode = before & ~std::uint32_t(LogMode::Window);
    EXPECT_EQ(item.checked(), Check::Off);
    g_DebugLog.mode = before;
}

TEST(SupportText, NamesTheDriverAndTheOpenFilesWithinItsLengthWhateverTheExtensions) {
    RunMode& mode = RunMode::Current();
    // A copy of the whole state, put back at the end, because `mode` refers to the shared object.
    const RunMode saved = mode;
    mode.modelPath = "/models/valley.sc";
    mode.settingsPath = "/home/user/sc-viewer.ini";

    // Without graphics information the text has no OpenGL lines at all, rather than empty ones.
    const std::string bare = SupportText({});
    EXPECT_EQ(bare.find("OpenGL"), std::string::npos) << bare;
    EXPECT_NE(bare.find("Current model file:\"/models/valley.sc\"\r\n"), std::string::npos) << bare;

    GraphicsInfo graphics;
    graphics.version = "4.5 (Core Profile)";
    graphics.renderer = "llvmpipe";
    // Far more than the text may hold. The length must then be exactly the limit, and the INI line
    // must still stand whole at the end, so it is the extensions that are cut.
    graphics.extensions = std::string(20000, 'x');
    const std::string text = SupportText(graphics);
    EXPECT_EQ(text.size(), kMostSupportTextCharacters);
    EXPECT_NE(text.find("OpenGL version: 4.5 (Core Profile)\r\nOpenGL renderer: llvmpipe\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("Current INI:\"/home/user/sc-viewer.ini\"\r\n")) << text.substr(text.size() - 80);
    // Every line feed must follow a carriage return, also around the place where the extensions
    // were cut.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r');
    mode = saved;
}

TEST(ViewPane, TranslatesQtKeysToTheViewsKeys) {
    const struct {
        int qtKey;
        const char* text;
        int key;
        // Tells a SpecialKey number from a character, since both travel in the same integer.
        bool special;
    } cases[] = {{Qt::Key_Up, "", SpecialKey::Up, true},
                 {Qt::Key_PageDown, "", SpecialKey::PageDown, true},
                 {Qt::Key_F11, "", SpecialKey::F11, true},
                 {Qt::Key_Escape, "\x1b", KeyChar::Escape, false},
                 {Qt::Key_Return, "\r", KeyChar::Enter, false},
                 {Qt::Key_W, "w", 'w', false},
                 {Qt::Key_T, "T", 'T', false},
                 {Qt::Key_G, "", 'g', false}};
    // Letters take their case from the text, so "T" and "w" come out as typed. The last case has
    // no text, and the letter then comes from the key code, in lower case.
    for (const auto& [qtKey, text, expectedKey, expectedSpecial] : cases) {
        int key = 0;
        bool special = false;
        ASSERT_TRUE(ViewPane::Translate(qtKey, QString::fromLatin1(text), key, special)) << qtKey;
        EXPECT_EQ(key, expectedKey) << qtKey;
        EXPECT_EQ(special, expectedSpecial) << qtKey;
    }
    int key = 0;
    bool special = false;
    // A modifier pressed alone is no key for the view, so the translation reports failure.
    EXPECT_FALSE(ViewPane::Translate(Qt::Key_Shift, "", key, special));
}

/// A display of the test's own, and the application that the main window needs.
class MainWindow : public testing::Test {
protected:
    // The order of these members matters. They are built from top to bottom, so the display and
    // the platform setting are there when the application starts, and they go in reverse, so the
    // application ends before its display.
    const VirtualDisplay display;
    const bool onXcb = qputenv("QT_QPA_PLATFORM", "xcb");
    // QApplication keeps a reference to this and uses argv for as long as it lives, so both are
    // members declared ahead of it.
    int argc = 1;
    char name[9] = "AppTests";
    char* argv[2] = {name, nullptr};
    QApplication application{argc, argv};
};

TEST_F(MainWindow, HostsAnotherWindowAndOurWidgetsInPanes) {
    CMainFrame frame;
    frame.show();

    QWindow other;
    other.resize(120, 90);
    other.create();
    // The result is the index of the new pane. Docking the same window again gives a second pane
    // with index 1, and a window that does not exist gives -1 and adds none.
    EXPECT_EQ(frame.DockForeignWindow(other.winId(), "Remote"), 0);
    EXPECT_EQ(frame.DockForeignWindow(other.winId(), "Remote"), 1);
    EXPECT_EQ(frame.DockForeignWindow(0x7ffffff, "Remote"), -1) << "no such window";
    ASSERT_EQ(frame.HostedPanes().size(), 2u);
    EXPECT_EQ(frame.HostedPanes()[0]->windowTitle(), "Remote");
    // The window is 120 pixels wide, so the pane must leave at least 4 more and cannot be dragged
    // narrower than its contents.
    EXPECT_GE(frame.HostedPanes()[0]->widget()->minimumWidth(), 124);

    QLabel palette("viewpoints");
    // The last argument asks for a pane that starts hidden.
    QDockWidget& pane = frame.EmbedWindow(palette, "Viewpoints", true);
    EXPECT_FALSE(pane.isVisible());
    QLabel again("viewpoints again");
    // The title identifies a pane: a second call with it returns the same one, with its contents
    // replaced and now visible.
    EXPECT_EQ(&frame.EmbedWindow(again, "Viewpoints", false), &pane);
    EXPECT_TRUE(pane.isVisible());
    EXPECT_EQ(pane.widget(), &again);
    // The labels live on the test's stack, so they are taken back from their Qt parents before
    // they go out of scope.
    pane.setWidget(nullptr);
    palette.setParent(nullptr);
    again.setParent(nullptr);

    // A switch of language reaches what the window shows in English.
    QLabel close("Close");
    QDockWidget& closePane = frame.EmbedWindow(close, "Close", false);
    EXPECT_TRUE(SetLanguage("de"));
    EXPECT_TRUE(SetLanguage(""));
    EXPECT_EQ(close.text(), "Schließen");
    closePane.setWidget(nullptr);
    close.setParent(nullptr);
}

TEST_F(MainWindow, APaneGoesWhenItsContentsCloseAndStaysWhenNewOnesCame) {
    CMainFrame frame;
    frame.show();
    // A pane's object name is "pane_" and its title with underscores for spaces.
    const auto panes = [&] { return frame.findChildren<QDockWidget*>("pane_Clash_Control_Results").size(); };
    const auto settle = [] {
        // processEvents alone does not carry out a deleteLater called outside a running event
        // loop, so those deletions are sent for by name first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };

    // On the heap, unlike the labels of the test before, because here the contents are left to go
    // with their pane.
    auto* list = new QLabel("clashes");
    frame.EmbedWindow(*list, "Clash Control Results", false);
    ASSERT_EQ(panes(), 1);
    list->close();
    settle();
    EXPECT_EQ(panes(), 0) << "no empty pane is left for the next showing of every pane";

    // A list closed and another shown at once: the new one keeps the pane.
    auto* first = new QLabel("first");
    QDockWidget* pane = &frame.EmbedWindow(*first, "Clash Control Results", false);
    // No settle() comes between this close and the next embedding. The removal that the close set
    // off is therefore still pending when the new contents arrive, and must then spare the pane.
    first->close();
    auto* second = new QLabel("second");
    EXPECT_EQ(&frame.EmbedWindow(*second, "Clash Control Results", false), pane);
    settle();
    ASSERT_EQ(panes(), 1);
    EXPECT_EQ(pane->widget(), second);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(MainWindow, TheToolbarShowsEveryButtonAtTheDefaultSize) {
    CMainFrame frame;
    frame.resize(CMainFrame::kDefaultWidth, CMainFrame::kDefaultHeight);
    frame.show();
    // Showing and laying out take several exchanges with the display, so one round of events would
    // not be enough.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    qsizetype buttons = 0;
    for (const QToolBar* bar : frame.ControlWindow().ToolBars()) {
        buttons += bar->actions().size();
        for (QAction* action : bar->actions()) {
            // A toolbar that is too narrow hides the buttons that do not fit, so visibility shows
            // whether each one found room.
            const QWidget* button = bar->widgetForAction(action);
            EXPECT_TRUE(button && button->isVisible())
                << action->text().toStdString() << " is behind an overflow arrow";
        }
    }
    // Guards against passing with empty toolbars: the buttons seen must be as many as the commands
    // marked for the toolbar.
    EXPECT_EQ(buttons, std::ranges::count_if(Commands(), &Command::toolbar));
}

/// The application as far as the menus ask of it while no model is open.
struct IdleShell final : ShellActions {
    // Installs itself for just as long as it lives, so no pointer to it stays behind after the
    // test.
    IdleShell() { InstallShell(this); }
    ~IdleShell() override { InstallShell(nullptr); }
    void NewModel() override {}
    void OpenModelFile(const std::string&) override {}
    void QuitProgram() override {}
    void SetExitCode(int) override {}
    void HideControlBar(bool) override {}
    [[nodiscard]] bool IsControlBarHidden() const override { return false; }
    void RefreshMenuState() override {}
    void ReloadSettings() override {}
    void ResetWindows() override {}
    void RunPerformanceTest() override {}
    void ShowKeys() override {}
    void ShowSystemInformation() override {}
};

TEST_F(MainWindow, TheStyleMenuListsTheStyleFoldersAndSwitchesToAChosenOneThatIsThere) {
    // Collects the message boxes, so that the refusal below can be read and does not wait for an
    // answer.
    ScriptedPrompts prompts;
    const IdleShell shell;
    const TempFolder folder;
    // Winter is made before Autumn, so the expected list also shows that the menu sorts the names.
    folder.Write("styles/Winter/grass.tga", "");
    folder.Write("styles/Autumn/grass.tga", "");
    const std::string before(Settings().GetText("paths.styles"));
    Settings().SetValue("paths.styles", folder / "styles");
    // An empty style stands for the default, which is why "Default" is the entry checked at first.
    Settings().SetValue("rendering.style", "");
    CMainFrame frame;

    // The action is found by its object name, "command" followed by the id.
    auto* item = frame.findChild<QAction*>("command32783");
    ASSERT_TRUE(item && item->menu());
    QMenu& menu = *item->menu();
    const auto entries = [&menu] {
        // The menu fills itself when it is about to show. Sending the signal by hand does that
        // without opening it.
        emit menu.aboutToShow();
        std::vector<std::pair<std::string, bool>> shown;
        for (const QAction* entry : menu.actions())
            shown.emplace_back(entry->text().toStdString(), entry->isChecked());
        return shown;
    };
    using Entries = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(entries(), (Entries{{"Default", true}, {"Autumn", false}, {"Winter", false}}));

    // Position 0 is Default, 1 Autumn and 2 Winter.
    menu.actions()[2]->trigger();
    EXPECT_EQ(Settings().GetText("rendering.style"), "Winter");
    EXPECT_EQ(entries(), (Entries{{"Default", false}, {"Autumn", false}, {"Winter", true}}));

    // A style whose folder went while the menu was open is refused, and the style stays.
    std::filesystem::remove_all(folder / "styles/Autumn");
    // entries() is not called between the removal and this, so the menu is not refilled and
    // position 1 is still Autumn.
    menu.actions()[1]->trigger();
    EXPECT_EQ(Settings().GetText("rendering.style"), "Winter");
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "Style directory for style \"Autumn\" not found.");

    // Going back to the default also leaves no test style behind for later tests.
    menu.actions()[0]->trigger();
    EXPECT_TRUE(ZanSCConfiguration::IsDefaultStyle(Settings().GetStyleName()));
    Settings().SetValue("paths.styles", before);
}

} // namespace
} // namespace ZanLib::Testing
