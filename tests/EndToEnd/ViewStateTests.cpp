/*
 * Runs the viewer on a virtual display and checks that what it tells a peer on its socket, or
 * shows in its pixels, agrees with what was done to it by key, mouse or request. A test first
 * starts the program and then connects, because the connection needs the running program's process
 * id. The Ask functions turn a reply into a value, or into nothing when the reply is not as
 * expected. Changes take effect some time after a key or request, so the tests poll for them or
 * pause before reading. The highlight test uses no peer and compares rows of pixels instead.
 */
#include "Support/RemoteClient.h"
#include "ViewerDriving.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace ZanLib::Testing {
namespace {

/// The view state that request 126 answers, as far as these tests read it.
struct ViewState {
    bool playing = false;
    std::uint32_t locations = 0;
    float clock = 0;
    float duration = 0;
    bool dashboard = false;
};

// Gives nothing unless there is exactly one reply of exactly 40 bytes, so the fixed offsets below,
// the last of which is 32, stay inside it. A poll takes nothing for "not yet" and asks again.
std::optional<ViewState> AskViewState(RemoteClient& client) {
    const auto answer = client.Request(126);
    if (!answer || answer->replies.size() != 1 || answer->replies[0].bytes.size() != 40)
        return std::nullopt;
    const RemoteFrame& reply = answer->replies[0];
    return ViewState{.playing = reply.At<std::uint8_t>(4) == 1,
                     .locations = reply.At<std::uint32_t>(8),
                     .clock = reply.At<float>(12),
                     .duration = reply.At<float>(16),
                     .dashboard = reply.At<std::uint8_t>(32) == 1};
}

/// The program as the user sees it, with a peer on its socket.
class ViewStateTest : public ViewerTest {
protected:
    // The program gets its environment when it starts, so this is set before a test body can call
    // Start. Connect looks in the same folder.
    ViewStateTest() { setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1); }
    ~ViewStateTest() override { unsetenv("XDG_RUNTIME_DIR"); }

    // Start must have been called, since the viewer is empty until then.
    RemoteClient Connect() {
        std::optional<RemoteClient> client = ConnectWhenReady(folder.Path(), viewer->Id());
        if (!client) {
            ADD_FAILURE() << viewer->Output();
            // An ASSERT cannot be used in a function that returns a value, so an exception ends
            // the test instead.
            throw std::runtime_error("no ready viewer");
        }
        return std::move(*client);
    }
};

TEST_F(ViewStateTest, TheViewStateTellsOfThePathThatPlaysAndOfTheDashboardOnScreen) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    Start({"/control.movement_path=Tour.pth", SC_SAMPLE_SCENE});
    RemoteClient client = Connect();

    // The settings' path plays from the start, and its clock runs.
    std::optional<ViewState> first;
    // The lambda stores each answer in the outer variable, so the checks below look at the very
    // reading that satisfied the condition. The ASSERT keeps them from reading an empty one.
    ASSERT_TRUE(Eventually([&] { return (first = AskViewState(client)) && first->playing && first->clock > 0; }, 20))
        << Log();
    EXPECT_GT(first->locations, 1u);
    EXPECT_GT(first->duration, 1.0f);
    EXPECT_LE(first->clock, first->duration);
    std::optional<ViewState> later;
    // One reading cannot show that the clock runs. If the first gave 0.5, a later one has to be
    // above 0.8.
    EXPECT_TRUE(Eventually([&] { return (later = AskViewState(client)) && later->clock > first->clock + 0.3f; }, 10));
    // The check above does not end the test when it fails, so the value is tested before it is
    // read.
    EXPECT_TRUE(later && later->playing);
    EXPECT_FALSE(first->dashboard);

    // A camera move from the peer stops it.
    const auto camera = client.Request(104);
    ASSERT_TRUE(camera && camera->replies.size() == 1);
    PayloadBuilder place;
    // The camera is put back where it was in the first two coordinates and 10 higher in the third,
    // so that the request is a real move.
    place.Add(camera->replies[0].At<double>(0)).Add(camera->replies[0].At<double>(8));
    place.Add(camera->replies[0].At<double>(16) + 10).Add(std::uint32_t{0});
    ASSERT_TRUE(client.Request(100, place.Bytes()));
    EXPECT_TRUE(Eventually([&] { return AskViewState(client) && !AskViewState(client)->playing; }, 5));

    // The dashboard, switched on and off with its key.
    ClickTheView();
    // The same key switches the dashboard both ways, so each press must be seen to take effect
    // before the next one is sent.
    Press("shift+h");
    EXPECT_TRUE(Eventually([&] { return AskViewState(client) && AskViewState(client)->dashboard; }, 10));
    Press("shift+h");
    EXPECT_TRUE(Eventually([&] { return AskViewState(client) && !AskViewState(client)->dashboard; }, 10));
    QuitAndExpectSuccess();
}

TEST_F(ViewStateTest, TheDashboardIsToldAsShownOnlyWhereAViewportDrawsIt) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    // The sample, split into two viewports; only the right one shows the dashboard.
    const std::filesystem::path sample = folder / "valley";
    // The whole folder is copied, as the settings beside the scene are changed below and the built
    // sample must stay as it is for other tests.
    std::filesystem::copy(std::filesystem::path(SC_SAMPLE_SCENE).parent_path(), sample,
                          std::filesystem::copy_options::recursive);
    // Appending keeps the sample's own settings. Both windows are 50 wide, one from 0 and the
    // other from 50, so they lie side by side.
    std::ofstream(sample / "sc-viewer.ini", std::ios::app)
        << "[Viewport]\nname:left\twindow:0,0,50,100\tshow_dashboard:no\t\n"
        << "name:right\twindow:50,0,50,100\tshow_dashboard:yes\t\n";
    Start({"/dashboard.hud_enabled=yes", (sample / "valley.sc").string()});
    RemoteClient client = Connect();
    std::optional<ViewState> state = AskViewState(client);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->dashboard) << "the head-up display is on screen in the right viewport";

    // View > Viewports > the right one: what is left shows no dashboard.
    ChooseFromMenu("v", "v", true);
    // The submenu is open by now, because ChooseFromMenu has waited for it, so these keys go there
    // and not to the view.
    Press("Down");
    Press("Return");
    // The dashboard has not been switched off here. The answer has to change merely because the
    // viewport that drew it is no longer on screen.
    ASSERT_TRUE(Eventually([&] { return AskViewState(client) && !AskViewState(client)->dashboard; }, 10))
        << "the right viewport is still drawn";
    QuitAndExpectSuccess();
}

/// The camera's place and direction, in world coordinates, as request 104 answers them.
std::optional<std::array<double, 6>> AskCamera(RemoteClient& client) {
    const auto camera = client.Request(104);
    if (!camera || camera->replies.size() != 1)
        return std::nullopt;
    std::array<double, 6> pose{};
    // Six doubles lie one after another, at offsets 0, 8 and so on up to 40: the first three are
    // the place, the last three the direction.
    for (size_t i = 0; i < pose.size(); ++i)
        pose[i] = camera->replies[0].At<double>(8 * i);
    return pose;
}

void RightClickTheView() {
    const WindowShot view = RenderWindowShot();
    // Button 3 is pressed and released on the spot, with no movement between, so it is a click and
    // not a drag.
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width / 2), std::to_string(view.y + view.height / 2),
             "click", "3"});
}

TEST_F(ViewStateTest, ARightClickWithoutADragMovesNothingAlsoWhenItEndsAPolylinePick) {
    Start({SC_SAMPLE_SCENE});
    RemoteClient client = Connect();
    // Drag mode, the program's first. The camera looks straight down, then obliquely, as a peer has turned it.
    for (const std::array<double, 3> look : {std::array{0.0, 0.0, -1.0}, std::array{0.3, 0.8, -0.5}}) {
        ASSERT_TRUE(client.Request(102, PayloadBuilder().Add(look[0]).Add(look[1]).Add(look[2]).Bytes()));
        // Gives the view time to take the new direction, as the pose read next is what the later
        // one is compared with.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto before = AskCamera(client);
        ASSERT_TRUE(before);
        RightClickTheView();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        Press("Escape"); // The view's menu, which the click opens.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto after = AskCamera(client);
        ASSERT_TRUE(after);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_NEAR((*after)[i], (*before)[i], 1e-6) << "looking " << look[2] << ", field " << i;
    }

    // A polyline pick of two points that a right click ends.
    ASSERT_TRUE(client.Request(102, PayloadBuilder().Add(0.0).Add(0.0).Add(-1.0).Bytes()));
    // This call returns with the answer to the request itself. The picked points come later, in a
    // message with the same code, which Receive waits for below.
    ASSERT_TRUE(client.Request(147, PayloadBuilder().Add(std::uint32_t{7}).Add(std::uint32_t{0}).Bytes()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto before = AskCamera(client);
    ASSERT_TRUE(before);
    const WindowShot view = RenderWindowShot();
    // The points lie at three and five eighths of the width, so at 300 and 500 in a window 800
    // wide. The right click in the middle, at 400, falls between them.
    for (const int share : {3, 5}) {
        RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width * share / 8),
                 std::to_string(view.y + view.height / 2), "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    RightClickTheView();
    const auto picked = client.Receive(10);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->code, 147u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto after = AskCamera(client);
    ASSERT_TRUE(after);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR((*after)[i], (*before)[i], 1e-6) << "after the pick, field " << i;
    QuitAndExpectSuccess();
}

void PointAt(const WindowShot& view, double across, double down) {
    const int x = view.x + int(view.width * across);
    const int y = view.y + int(view.height * down);
    // Two steps, so that the pointer moves within the window and then rests.
    RunTool({"xdotool", "mousemove", std::to_string(x - 5), std::to_string(y)});
    RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

TEST_F(ViewerTest, AHouseIsHighlightedWhileThePointerRestsOnItAndNoLongerOnceThePointerHasLeftIt) {
    if (!std::filesystem::exists(SC_SAMPLE_SCENE))
        GTEST_SKIP() << "the build has written no sample scene";
    // Before the first house of the village, which has an information record.
    Start({"/control.viewpoint=25496870,6672647.1,99.64", "/control.lookat=0.81,0.54,-0.225", SC_SAMPLE_SCENE});
    // Read once and used throughout, which holds as long as the window stays where it is.
    const WindowShot view = RenderWindowShot();
    constexpr double kHouseAcross = 0.575;
    constexpr double kHouseDown = 0.81;
    constexpr double kWallRow = 0.85; // below the tooltip
    PointAt(view, 0.3, 0.25);         // the sky
    // Start has clicked the middle of the view. The pause lets anything that this lit up fade
    // before the plain row is taken as the reference.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::vector<Colour> plain = MiddleRow(32, kWallRow);
    // Of the 32 samples, at least 4 must differ to count as highlighted and at most 1 to count as
    // plain. Two or three count as neither, so a stray pixel cannot pass for a change.
    const auto highlighted = [&] { return CountDifferent(plain, MiddleRow(32, kWallRow)) >= 4; };
    const auto plainAgain = [&] { return CountDifferent(plain, MiddleRow(32, kWallRow)) <= 1; };

    PointAt(view, kHouseAcross, kHouseDown);
    ASSERT_TRUE(Eventually(highlighted, 10)) << "the house under the pointer was not highlighted";
    // Out of the render window, onto the control window above it.
    RunTool({"xdotool", "mousemove", std::to_string(view.x + view.width / 2), std::to_string(view.y - 40)});
    EXPECT_TRUE(Eventually(plainAgain, 10)) << "the highlight stayed after the pointer left the window";

    // The highlight is brought back so that the other way of leaving can be tried, with the
    // pointer still inside the window.
    PointAt(view, kHouseAcross, kHouseDown);
    ASSERT_TRUE(Eventually(highlighted, 10));
    PointAt(view, 0.3, 0.25);
    EXPECT_TRUE(Eventually(plainAgain, 10)) << "the highlight stayed while the pointer rested on the sky";
    // The pointer has been outside the view, so a click makes sure that the quit key reaches it.
    ClickTheView();
    QuitAndExpectSuccess();
}

} // namespace
} // namespace ZanLib::Testing
