// What the user meets while the viewer starts: the settings of the command line and the boxes that they bring.

#include "Support/HttpServer.h"
#include "ViewerDriving.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace ZanLib::Testing {
namespace {

TEST_F(ViewerTest, ASettingsFileThatDoesNotLoadGetsOneBoxOverTheSplashThatTakesTheKeys) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    // With the splash picture, and with a settings file beside the model, after which the command line is applied
    // again.
    viewer.emplace(std::vector<std::string>{SC_VIEWER_PROGRAM, "/logFile=" + LogPath(), "/general.show_splash=yes",
                                            SC_SAMPLE_SCENE, "/configfile=" + (folder / "missing.ini")});
    ASSERT_TRUE(Eventually([] { return HasTheKeys("Error"); }, 60)) << viewer->Output();
    Press("Return");
    EXPECT_TRUE(Eventually([] { return ShotOfWindow("Error").width == 0; }, 10)) << "Return closes the box";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(ShotOfWindow("Error").width, 0) << "a second box came";
    EXPECT_TRUE(Eventually([] { return RenderWindowShot().ShowsAPicture(); }, 30));
    ClickTheView();
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, ASettingsFileWithoutAViewportShowsTheModelThroughTheDefaultOne) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    std::ofstream(folder / "plain.ini") << "[General]\nshow_splash=no\n";
    Start({SC_SAMPLE_SCENE, "/configfile=" + (folder / "plain.ini")});
    // The ground and the sky differ along the row.
    EXPECT_TRUE(Eventually(
        [] {
            const std::vector<Colour> row = MiddleRow();
            return CountDifferent(row, std::vector<Colour>(row.size(), row.front())) > 4;
        },
        30))
        << Log();
    QuitAndExpectSuccess();
}

TEST_F(ViewerTest, AModelThatComesSlowlyShowsItsDownloadInTheProgressWindow) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    HttpServer server(HttpReply{.body = ReadFile(SC_SAMPLE_SCENE), .pauseBeforeBody = std::chrono::seconds(4)});
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    // Quiet, as the textures are not beside the address and would get a box.
    viewer.emplace(std::vector<std::string>{SC_VIEWER_PROGRAM, "/quiet", "/logFile=" + LogPath(),
                                            "/general.show_splash=no", server.Url("/valley.sc")});
    EXPECT_TRUE(Eventually([] { return ShotOfWindow("Progress").width > 0; }, 30)) << viewer->Output();
    // Once the model is there, the window goes and the view shows it.
    EXPECT_TRUE(Eventually([this] { return Log().find("The camera starts") != std::string::npos; }, 60)) << Log();
    EXPECT_TRUE(Eventually([] { return ShotOfWindow("Progress").width == 0; }, 30));
    EXPECT_TRUE(Eventually([] { return RenderWindowShot().ShowsAPicture(); }, 30));
    kill(viewer->Id(), SIGTERM);
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
}

TEST_F(ViewerTest, TheProgressWindowOfTheFirstModelComesOverTheSplash) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    HttpServer server(HttpReply{.body = ReadFile(SC_SAMPLE_SCENE), .pauseBeforeBody = std::chrono::seconds(4)});
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    viewer.emplace(std::vector<std::string>{SC_VIEWER_PROGRAM, "/logFile=" + LogPath(), "/general.show_splash=yes",
                                            server.Url("/valley.sc")});
    ASSERT_TRUE(Eventually([] { return ShotOfWindow("Progress").width > 0; }, 30)) << viewer->Output();
    // While the splash picture is still up: the middle of its blue, which no grey of the window comes near.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(CountPixelsNear("Progress", {15, 34, 68}, 12), 0) << "the splash covers the window";
}

} // namespace
} // namespace ZanLib::Testing
