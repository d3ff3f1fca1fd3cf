#include "ViewerDriving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace ZanLib::Testing {
namespace {

TEST_F(ViewerTest, ShowsTheViewMovesTheCameraWithTheKeysAndQuitsCleanly) {
    Start();
    const auto start = LoggedPosition(Log(), "The camera starts");
    ASSERT_TRUE(start) << Log();

    Hold("Up", 1);
    ASSERT_TRUE(Eventually([this] { return LoggedPosition(Log(), "came to rest").has_value(); }, 30)) << Log();
    const auto rest = LoggedPosition(Log(), "came to rest");
    const double moved = std::hypot((*rest)[0] - (*start)[0], (*rest)[1] - (*start)[1], (*rest)[2] - (*start)[2]);
    EXPECT_GT(moved, 1) << Log();

    // Tab hides the menu bar and the control window, and the view fills the frame; Tab brings them back.
    const int height = RenderWindowShot().height;
    Press("Tab");
    EXPECT_TRUE(Eventually([&] { return RenderWindowShot().height > height + 50; }, 10));
    Press("Tab");
    EXPECT_TRUE(Eventually([&] { return RenderWindowShot().height == height; }, 10));

    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, TheViewOpensAtTheSizeThatTheSettingsAsk) {
    Start({"/general.win_width=640", "/general.win_height=400"});
    EXPECT_TRUE(Eventually([] { return RenderWindowShot().width == 640 && RenderWindowShot().height == 400; }, 20))
        << RenderWindowShot().width << " x " << RenderWindowShot().height;
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, ShowsTheSampleSceneAndItsPictureFollowsTheCamera) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    // The whole model is in view: the ground and the sky differ along the row.
    std::vector<Colour> before;
    ASSERT_TRUE(Eventually(
        [&] {
            before = MiddleRow();
            return CountDifferent(before, std::vector<Colour>(before.size(), before.front())) > 4;
        },
        60));
    // The place from which the start zoomed to the model is not in the history: Back leaves the picture as it was,
    // but for the water's ripples, where it went below the ground before. On a busy machine the first picture may
    // still change for a while, so Back waits until it holds still for a second.
    ASSERT_TRUE(Eventually(
        [&] {
            const std::vector<Colour> earlier = MiddleRow();
            std::this_thread::sleep_for(std::chrono::seconds(1));
            before = MiddleRow();
            return CountDifferent(earlier, before) < int(before.size() / 10);
        },
        60))
        << Log();
    Press("alt+Left");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LT(CountDifferent(before, MiddleRow()), int(before.size() / 10)) << Log();
    // Three notches of the wheel take the camera well towards the point under the pointer.
    const WindowShot view = RenderWindowShot();
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width / 2),
             std::to_string(view.y + view.height * 2 / 3), "click", "4", "click", "4", "click", "4"});
    EXPECT_TRUE(Eventually([&] { return CountDifferent(before, MiddleRow()) > 4; }, 10));
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, TheNextViewpointKeyFliesToAViewpointAndPlaysAPathThatEscapeEnds) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    const size_t started = Log().size();

    // Unsorted, the list shows the files from the last name to the first, so "Village" comes first.
    // The click that gave the view the keys may end a short flight of its own, later on a slow build: wait for the
    // flight that ends at the viewpoint.
    Press("ctrl+period");
    const auto atVillage = [&] {
        const auto rest = LoggedPosition(Log().substr(started), "flight ended");
        return rest && std::hypot((*rest)[0] - 870, (*rest)[1] - 647.1, (*rest)[2] - 99.64) < 1;
    };
    ASSERT_TRUE(Eventually(atVillage, 30)) << Log();

    // The next entry is the tour of 90 s along the road, which Escape ends near its start.
    Press("ctrl+period");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Press("Escape");
    ASSERT_TRUE(Eventually([&] { return LoggedPosition(Log(), "movement path stopped").has_value(); }, 10)) << Log();
    const auto stopped = LoggedPosition(Log(), "movement path stopped");
    EXPECT_LT(std::hypot((*stopped)[0] - 40, (*stopped)[1] - 120, (*stopped)[2] - 52.83), 80) << Log();
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, TheViewpointPaletteOpensInItsPaneAgainAtOnceAfterEscapeHidIt) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    const int fullWidth = RenderWindowShot().width;
    const auto paneShown = [&] { return RenderWindowShot().width < fullWidth - 100; };
    Press("v");
    ASSERT_TRUE(Eventually(paneShown, 20)) << Log();

    // Escape in the palette's list hides its pane.
    const WindowShot view = RenderWindowShot();
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width + 100),
             std::to_string(view.y + view.height * 3 / 4), "click", "1"});
    Press("Escape");
    ASSERT_TRUE(Eventually([&] { return !paneShown(); }, 20)) << Log();

    // One press opens it again, and it stays.
    ClickTheView();
    Press("v");
    ASSERT_TRUE(Eventually(paneShown, 20)) << Log();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(paneShown()) << "the palette went with the pane of the one before";
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, AMouseDragFliesAndFullScreenCoversTheScreen) {
    // A settings override is no model: no message box may wait here.
    Start({"/control.navigation_mode=fly"});
    const auto start = LoggedPosition(Log(), "The camera starts");
    ASSERT_TRUE(start) << Log();
    // In flight, the offset of the pointer from where the button went down steers: upwards is forward.
    const WindowShot view = RenderWindowShot();
    const int x = view.x + view.width / 2;
    const int y = view.y + view.height / 2;
    RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y + 50), "mousedown", "1"});
    RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y - 50)});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    RunTool({"xdotool", "mouseup", "1"});
    ASSERT_TRUE(Eventually([this] { return LoggedPosition(Log(), "came to rest").has_value(); }, 30)) << Log();
    const auto rest = LoggedPosition(Log(), "came to rest");
    EXPECT_GT(std::hypot((*rest)[0] - (*start)[0], (*rest)[1] - (*start)[1], (*rest)[2] - (*start)[2]), 1) << Log();

    // The display is 1280 by 800 pixels.
    Press("F11");
    EXPECT_TRUE(Eventually(
        [] {
            const WindowShot shot = RenderWindowShot();
            return shot.x == 0 && shot.y == 0 && shot.width == 1280 && shot.height == 800 && shot.ShowsAPicture();
        },
        10));
    Press("F11");
    EXPECT_TRUE(Eventually([] { return RenderWindowShot().width < 1280; }, 10));
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, AModelThatDoesNotLoadGetsOneMessageAndLeavesAUsableWindow) {
    Start({"/quiet", "/errorLogFile=" + (folder / "errors.txt"), folder / "missing.sc"});
    // In a quiet run the message box becomes a log line.
    const std::string box = "Message: Cannot open model";
    ASSERT_TRUE(Eventually([&] { return Log().find(box) != std::string::npos; }, 30)) << Log();
    const std::string log = Log();
    EXPECT_EQ(log.find(box), log.rfind(box)) << log;
    EXPECT_NE(folder.Read("errors.txt").find("missing.sc"), std::string::npos);
    EXPECT_TRUE(RenderWindowShot().ShowsAPicture());
    const int height = RenderWindowShot().height;
    Press("Tab");
    EXPECT_TRUE(Eventually([&] { return RenderWindowShot().height > height + 50; }, 10));
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, SavesTheModelFromTheFileMenuAndHomeReturnsToTheWholeModel) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    Press("ctrl+s");
    const std::string saved = folder / "saved";
    ASSERT_TRUE(AnswerFileDialog("Save SC model", saved, [&] {
        return Log().find("Saved the model as") != std::string::npos;
    })) << Log();
    EXPECT_GT(std::filesystem::file_size(saved + ".sc"), 1000u);

    // The wheel leaves the whole model, and Home goes back to it.
    const WindowShot view = RenderWindowShot();
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width / 2),
             std::to_string(view.y + view.height * 2 / 3), "click", "1", "click", "4", "click", "4", "click", "4"});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::vector<Colour> near = MiddleRow();
    Press("Home");
    EXPECT_TRUE(Eventually([&] { return CountDifferent(near, MiddleRow()) > 4; }, 10));
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, OpensAPointFileFromItsMenuKeyAndACancelledDialogTakesThePointsAway) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    // A magenta square over the middle of the sample, in its world coordinates.
    const std::string points = folder / "square.txt";
    {
        std::ofstream file(points);
        file.precision(12);
        for (int i = 0; i <= 100; ++i)
            for (int j = 0; j <= 100; ++j)
                file << 25496000.0 + 300 + 4 * i << ' ' << 6672000.0 + 300 + 4 * j << " 60 0 255 0 255\n";
    }
    constexpr Colour kMagenta{255, 0, 255};
    // The fog of the distance tints them a little.
    constexpr int kFogged = 40;
    Start({SC_SAMPLE_SCENE, "/control.enable_las_reader=yes"});
    ASSERT_EQ(CountPixelsNear(kRenderWindowTitle, kMagenta, kFogged), 0);

    Press("shift+l");
    EXPECT_TRUE(AnswerFileDialog("Open LAS or TXT file", points,
                                 [&] { return CountPixelsNear(kRenderWindowTitle, kMagenta, kFogged) > 500; }));

    ClickTheView();
    Press("shift+l");
    ASSERT_TRUE(Eventually([] { return HasTheKeys("Open LAS or TXT file"); }, 60)) << Log();
    Press("Escape");
    EXPECT_TRUE(Eventually([&] { return CountPixelsNear(kRenderWindowTitle, kMagenta, kFogged) == 0; }, 20));
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, RunsClashDetectionFromTheToolsMenuAndLogsTheRunWhenShiftAndCtrlAreHeld) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    // The run's log goes to the program's working folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    Start({SC_SAMPLE_SCENE});
    std::filesystem::current_path(before);
    const std::optional<int> clashes = RunLoggedClashDetection(folder / "clash_detection_log.txt");
    ASSERT_TRUE(clashes) << ReadFile(folder / "clash_detection_log.txt") << Log();
    // The drain runs through a house of the village.
    EXPECT_GE(*clashes, 1) << ReadFile(folder / "clash_detection_log.txt");

    const WindowShot view = RenderWindowShot();
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width / 2), std::to_string(view.y + view.height / 2),
             "click", "1"});
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, MeasuresTheAreaOfAPickedGroundRegionAndSavesTheReport) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    Press("alt+t");
    Press("f"); // "Area o&f selection"
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const WindowShot view = RenderWindowShot();
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width / 2), std::to_string(view.y + view.height / 2),
             "click", "1"});
    const std::optional<std::string> saved = SaveTheResultWindow(folder / "area.txt");
    ASSERT_TRUE(saved) << Log();
    // The sample's terrain, 1000 by 1000 m of grass in the group "Terrain", is one region; its slopes make the area
    // on the ground larger than that in plan.
    const std::string& report = *saved;
    EXPECT_NE(report.find("2D Area of selection: 1000000.00"), std::string::npos) << report;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(report, match, std::regex("3D Area of selection: ([0-9.]+)"))) << report;
    EXPECT_GT(std::stod(match.str(1)), 1000000.0) << report;
    EXPECT_TRUE(std::regex_search(report, std::regex("Number of triangles: [1-9]"))) << report;
    EXPECT_NE(report.find("Area material: \"grass\""), std::string::npos) << report;
    EXPECT_NE(report.find("Area group: \"Terrain\""), std::string::npos) << report;
    // The report window lies over the view, so it must be gone before the click that gives the view the keys.
    ASSERT_TRUE(CloseTheResultWindow()) << Log();
    ClickTheView();
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, PlotsTheCrossSectionAlongALineDrawnInTheView) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    // "Cross sect&ion..." shares its letter with a later entry, so the letter only selects it.
    Press("alt+t");
    Press("i");
    Press("Return");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Press("Return"); // the model selection: every group and type
    constexpr const char* kTitle = "Cross Section View";
    ASSERT_TRUE(Eventually([&] { return ShotOfWindow(kTitle).width > 0; }, 20)) << Log();
    // The section is drawn in dark red; before the line is drawn there is none.
    const Colour section{200, 0, 0};
    EXPECT_LT(CountPixelsNear(kTitle, section, 40), 5);
    // Out of the way of the view.
    RunTool({"xdotool", "search", "--name", std::string("^") + kTitle + "$", "windowmove", "%@", "0", "0"});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const WindowShot view = RenderWindowShot();
    const int y = view.y + view.height / 2;
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width * 3 / 8), std::to_string(y), "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width * 5 / 8), std::to_string(y), "click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Press("Return");
    EXPECT_TRUE(Eventually([&] { return CountPixelsNear(kTitle, section, 40) > 100; }, 20)) << Log();
    ClickTheView();
    QuitAndExpectSuccess();
}

/// The places of the cars on lanes in each list of the traffic that the log holds, one list per dump.
std::vector<std::set<std::array<long, 3>>> LoggedTrafficLists(const std::string& log) {
    std::vector<std::set<std::array<long, 3>>> lists(1);
    const std::regex line("Car: [0-9]+ pos: (-?[0-9]+) (-?[0-9]+) (-?[0-9]+)|Total Cars ([0-9]+)");
    for (auto match = std::sregex_iterator(log.begin(), log.end(), line); match != std::sregex_iterator(); ++match) {
        if ((*match)[4].matched) {
            lists.emplace_back();
            continue;
        }
        const std::array place{std::stol(match->str(1)), std::stol(match->str(2)), std::stol(match->str(3))};
        // A car that is on no lane, such as the driven one, is listed at 0, 0, 0.
        if (place != std::array<long, 3>{})
            lists.back().insert(place);
    }
    lists.pop_back();
    return lists;
}

TEST_F(ViewerTest, TheSampleRunsItsTrafficAndF8PutsTheCarOnALane) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE, "/control.navigation_mode=simulatecar"});
    const std::regex snapped("The car was set on lane \"([A-Z0-9]*)\", ([0-9.]+) m away");
    const auto snaps = [&] {
        const std::string log = Log();
        return std::vector<std::smatch>(std::sregex_iterator(log.begin(), log.end(), snapped), std::sregex_iterator());
    };
    Press("F8");
    ASSERT_TRUE(Eventually([&] { return snaps().size() == 1; }, 10)) << Log();
    // Once there, the car is on the lane: the next snap hardly moves it.
    Press("F8");
    ASSERT_TRUE(Eventually([&] { return snaps().size() == 2; }, 10)) << Log();
    const std::string log = Log();
    std::vector<std::smatch> lines(std::sregex_iterator(log.begin(), log.end(), snapped), std::sregex_iterator());
    EXPECT_LT(std::stod(lines[1].str(2)), 0.5) << Log();
    EXPECT_TRUE(lines[1].str(1) == "N1" || lines[1].str(1) == "S1") << "on the main road: " << lines[1].str(1);

    // Two lists of the traffic a while apart: there are cars on the lanes, and they have moved.
    Press("shift+F5");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Press("shift+F5");
    ASSERT_TRUE(Eventually([&] { return LoggedTrafficLists(Log()).size() == 2; }, 10)) << Log();
    const auto lists = LoggedTrafficLists(Log());
    EXPECT_GE(lists[0].size(), 3u) << Log();
    std::vector<std::array<long, 3>> moved;
    std::ranges::set_difference(lists[1], lists[0], std::back_inserter(moved));
    EXPECT_GE(moved.size(), lists[1].size() / 2) << Log();
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, ABenchmarkRunWritesWhatItTimedAndEnds) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    const std::string report = folder / "report.txt";
    // Without a movement path to play it reports the start-up at once.
    ChildProcess run({SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, "/benchmark:showdialog=no,outputfile=" + report});
    ASSERT_EQ(run.Wait(120), 0) << run.Output();
    const std::string text = ReadFile(report);
    for (const char* line : {"Model load: ", "OpenGL init: ", "Texture load: ", "Frames: 0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
    EXPECT_NE(run.Output().find("Model load: "), std::string::npos) << run.Output();

    // A path of two seconds, which the settings loop by default, is played once and timed.
    const std::string path = folder.Write("short.pth", "2\n25496000 6672000 0 0 0\nabsolute\n"
                                                       "25496040 6672120 50 0.6 0.8 0 0\n"
                                                       "25496060 6672140 50 0.6 0.8 0 2\n");
    ChildProcess played({SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, "/control.movement_path=" + path,
                         "/benchmark:showdialog=no,outputfile=" + report});
    ASSERT_EQ(played.Wait(60), 0) << played.Output();
    const std::string timed = ReadFile(report);
    // The path plays in real time, so its time is at least the path's length; how much longer depends on how fast
    // the machine draws, and ending at all shows that the loop of the settings gave way to the benchmark's one pass.
    std::smatch seconds;
    ASSERT_TRUE(std::regex_search(timed, seconds, std::regex("Test movement path: ([0-9.]+) s"))) << timed;
    EXPECT_GE(std::stod(seconds.str(1)), 2.0) << timed;
    EXPECT_EQ(timed.find("Frames: 0\n"), std::string::npos) << timed;

    ChildProcess refused({SC_VIEWER_PROGRAM, "/quiet", "/benchmark:loops=2"});
    EXPECT_FALSE(refused.Wait(5)) << "a refused benchmark leaves an ordinary run: " << refused.Output();
}

TEST(Viewer, ExportsInABatchRunWithoutADisplayAndFailsWithAnExitCode) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    const TempFolder folder;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    ChildProcess good({SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, "/onlyExport=" + (folder / "valley.obj")});
    EXPECT_EQ(good.Wait(120), 0) << good.Output();
    const std::string obj = folder.Read("valley.obj");
    EXPECT_NE(obj.find("\nv "), std::string::npos);
    // Without the images the meshes would get no texture coordinates and the facades the wrong ones.
    size_t unmapped = 0;
    for (size_t at = 0; (at = obj.find("\nvt  0.000000  0.000000\r", at)) != std::string::npos; ++at)
        ++unmapped;
    EXPECT_LT(unmapped, 1000u);
    const std::string mtl = folder.Read("valley.mtl");
    const size_t marking = mtl.find("newmtl road marking");
    ASSERT_NE(marking, std::string::npos) << mtl;
    EXPECT_EQ(mtl.substr(marking, mtl.find("newmtl", marking + 1) - marking).find("Kd 1.00 1.00 1.00"),
              std::string::npos)
        << "a plain colour keeps its colour";

    ChildProcess bad(
        {SC_VIEWER_PROGRAM, SC_SAMPLE_SCENE, "/onlyExport=" + (folder / "valley.obj"), "/onlyExportTypes=nosuchtype"});
    EXPECT_NE(bad.Wait(120), 0) << bad.Output();
    EXPECT_NE(bad.Output().find("export failed"), std::string::npos) << bad.Output();

    // Without a model on the command line, the start-up model of the settings is the one exported.
    ChildProcess startup({SC_VIEWER_PROGRAM, std::string("/paths.startup_model=") + SC_SAMPLE_SCENE,
                          "/onlyExport=" + (folder / "startup.obj")});
    EXPECT_EQ(startup.Wait(120), 0) << startup.Output();
    EXPECT_NE(folder.Read("startup.obj").find("\nv "), std::string::npos);

    ChildProcess missing({SC_VIEWER_PROGRAM, folder / "missing.sc", "/onlyExport=" + (folder / "other.obj")});
    EXPECT_EQ(missing.Wait(60), 1) << missing.Output();
    EXPECT_TRUE(folder.Read("other.obj").empty());
}

TEST(Viewer, SaysInOneLineThatThereIsNoDisplay) {
    ChildProcess viewer({SC_VIEWER_PROGRAM});
    EXPECT_EQ(viewer.Wait(30), 1);
    const std::string output = viewer.Output();
    EXPECT_NE(output.find("display"), std::string::npos) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

} // namespace
} // namespace ZanLib::Testing
