#include "ViewerDriving.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>

namespace ZanLib::Testing {
namespace {

TEST_F(ViewerTest, SigtermEndsTheViewerAsQuitDoesWhileAModalWindowIsOpen) {
    Start();
    Press("F1");
    ASSERT_TRUE(Eventually([] { return ShotOfWindow("Keys").width > 0; }, 30)) << Log();
    ::kill(viewer->Id(), SIGTERM);
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
    EXPECT_NE(Log().find("Quitting."), std::string::npos) << Log();
}

/// Copies the sample into `folder`, with a second, narrow viewport in the upper right corner, and makes a style
/// whose grass is water. Gives the copied model.
std::string CopySampleWithStyleAndViewports(const TempFolder& folder) {
    namespace fs = std::filesystem;
    const fs::path sample = fs::path(SC_SAMPLE_SCENE).parent_path();
    fs::copy(sample, folder / "valley", fs::copy_options::recursive);
    std::ofstream(folder / "valley/sc-viewer.ini", std::ios::app)
        << "[Viewport]\nname:main\twindow:0,0,100,100\nname:corner\twindow:60,0,40,40\tview_angle:15\n";
    fs::create_directories(folder / "styles/Flooded");
    fs::copy_file(sample / "water.tga", folder / "styles/Flooded/grass.tga");
    return folder / "valley/valley.sc";
}

TEST_F(ViewerTest, TheViewMenuSwitchesStylesAndViewportsAndSavePathKeepsARecordedPath) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({CopySampleWithStyleAndViewports(folder), "/paths.styles=" + folder / "styles"});

    const int viewWidth = RenderWindowShot().width;
    // View › Style › Flooded: the grass takes the water's texture.
    const std::vector<Colour> grass = MiddleRow();
    ChooseFromMenu("v", "l", true);
    Press("Down");
    Press("Return");
    EXPECT_TRUE(Eventually([&] { return CountDifferent(grass, MiddleRow()) > 4; }, 20)) << Log();

    // View › Viewports › corner: its narrow picture in the upper right goes, and comes back.
    constexpr double kCornerRow = 0.2;
    const std::vector<Colour> withCorner = MiddleRow(32, kCornerRow);
    // The progress window of the textures may have taken the keys.
    const auto toggleCorner = [] {
        ClickTheView();
        ChooseFromMenu("v", "v", true);
        Press("Down");
        Press("Return");
    };
    toggleCorner();
    EXPECT_TRUE(Eventually([&] { return CountDifferent(withCorner, MiddleRow(32, kCornerRow)) >= 3; }, 20));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::vector<Colour> withoutCorner = MiddleRow(32, kCornerRow);
    toggleCorner();
    EXPECT_TRUE(Eventually([&] { return CountDifferent(withoutCorner, MiddleRow(32, kCornerRow)) >= 3; }, 20));
    // Not a pane beside the view, which would change the row too.
    EXPECT_EQ(RenderWindowShot().width, viewWidth);

    // Viewpoints › Save path: the name first, then the recording, which Escape ends; the palette's pane then shows it
    // beside the view.
    ClickTheView();
    ChooseFromMenu("p", "p", false);
    ASSERT_TRUE(Eventually([] { return HasTheKeys("New movement path..."); }, 30)) << Log();
    Press("Return");
    ClickTheView();
    Hold("Up", 1);
    // Escape ends the recording, and then answers that the path is no closed loop; in the view it does no harm.
    const std::string saved = folder / "valley/movement path  1.pth";
    EXPECT_TRUE(Eventually(
        [&] {
            Press("Escape");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return std::filesystem::exists(saved);
        },
        20))
        << Log();
    EXPECT_TRUE(Eventually([&] { return RenderWindowShot().width < viewWidth - 100; }, 20))
        << viewWidth << " " << RenderWindowShot().width;

    ClickTheView();
    QuitAndExpectSuccess();
}

/// Where the window of a recorded or played path lies: the program's one small mapped window, which has no title.
/// Nothing while it is not shown.
std::optional<WindowShot> PlayerWindowShot() {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    const ::Window root = DefaultRootWindow(display);
    std::optional<WindowShot> found;
    VisitWindows(display, root, [&](::Window window) {
        XWindowAttributes attributes{};
        if (!IsTheProgramsWindow(display, window) || !IsShown(display, window, attributes) || attributes.width <= 50 ||
            attributes.height >= 300)
            return false;
        WindowShot shot{.width = attributes.width, .height = attributes.height};
        ::Window child = 0;
        XTranslateCoordinates(display, window, root, 0, 0, &shot.x, &shot.y, &child);
        found = shot;
        return true;
    });
    XCloseDisplay(display);
    return found;
}

TEST_F(ViewerTest, TheWindowOfARecordingLiesBelowTheControlWindowAndHidesWithIt) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    ChooseFromMenu("p", "c", false);
    // The view begins just below the control window, where the window with the Stop button goes; the control window
    // may still be finding its rows, so the view's place is read once the window shows.
    ASSERT_TRUE(Eventually([] { return PlayerWindowShot().has_value(); }, 20)) << Log();
    const WindowShot view = RenderWindowShot();
    EXPECT_NEAR(PlayerWindowShot()->x, view.x, 3);
    EXPECT_NEAR(PlayerWindowShot()->y, view.y, 10);

    ClickTheView();
    Press("Tab");
    EXPECT_TRUE(Eventually([] { return !PlayerWindowShot(); }, 20)) << "hidden with the control window";
    Press("Tab");
    EXPECT_TRUE(Eventually([] { return PlayerWindowShot().has_value(); }, 20)) << "back with it";

    ClickTheView();
    EXPECT_TRUE(Eventually(
        [] {
            Press("Escape");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return !PlayerWindowShot();
        },
        20));
    // The question whether the path is a closed loop may still be open; SIGTERM ends the viewer as Quit does over it.
    ::kill(viewer->Id(), SIGTERM);
    EXPECT_EQ(viewer->Wait(30), 0) << viewer->Output();
}

TEST_F(ViewerTest, ADialogMovedByTheUserOpensAgainExactlyWhereItWasLeft) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({SC_SAMPLE_SCENE});
    constexpr const char* kTitle = "TIN volume calculation";
    const auto open = [this] {
        ChooseFromMenu("t", "b", false); // "Volume &between surfaces..."
        EXPECT_TRUE(Eventually([] { return ShotOfWindow(kTitle).width > 0; }, 30)) << Log();
        // The window manager may settle the frame after the window shows.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return ShotOfWindow(kTitle);
    };
    const WindowShot first = open();
    ASSERT_GT(first.width, 0);

    // Dragged by its title bar, as a user moves it.
    int x = first.x + first.width / 2;
    int y = first.y - 8;
    RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});
    for (int step = 0; step < 6; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        x -= 15;
        y += 20;
        RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    }
    RunTool({"xdotool", "mouseup", "1"});
    ASSERT_TRUE(Eventually([&] { return ShotOfWindow(kTitle).y == first.y + 120; }, 20))
        << "the window manager did not move the dialog";
    const WindowShot moved = ShotOfWindow(kTitle);
    EXPECT_EQ(moved.x, first.x - 90);

    for (int opening = 0; opening < 3; ++opening) {
        Press("Escape");
        ASSERT_TRUE(Eventually([] { return ShotOfWindow(kTitle).width == 0; }, 20));
        const WindowShot again = open();
        EXPECT_EQ(again.x, moved.x) << "opening " << opening;
        EXPECT_EQ(again.y, moved.y) << "opening " << opening;
        EXPECT_EQ(again.width, moved.width);
        EXPECT_EQ(again.height, moved.height);
    }
    Press("Escape");
    ASSERT_TRUE(Eventually([] { return ShotOfWindow(kTitle).width == 0; }, 20));
    ClickTheView();
    QuitAndExpectSuccess();
}

} // namespace
} // namespace ZanLib::Testing
