#include "Support/RemoteClient.h"
#include "ViewerDriving.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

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
    ViewStateTest() { setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1); }
    ~ViewStateTest() override { unsetenv("XDG_RUNTIME_DIR"); }

    RemoteClient Connect() {
        std::optional<RemoteClient> client = ConnectWhenReady(folder.Path(), viewer->Id());
        if (!client) {
            ADD_FAILURE() << viewer->Output();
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
    ASSERT_TRUE(Eventually([&] { return (first = AskViewState(client)) && first->playing && first->clock > 0; }, 20))
        << Log();
    EXPECT_GT(first->locations, 1u);
    EXPECT_GT(first->duration, 1.0f);
    EXPECT_LE(first->clock, first->duration);
    std::optional<ViewState> later;
    EXPECT_TRUE(Eventually([&] { return (later = AskViewState(client)) && later->clock > first->clock + 0.3f; }, 10));
    EXPECT_TRUE(later && later->playing);
    EXPECT_FALSE(first->dashboard);

    // A camera move from the peer stops it.
    const auto camera = client.Request(104);
    ASSERT_TRUE(camera && camera->replies.size() == 1);
    PayloadBuilder place;
    place.Add(camera->replies[0].At<double>(0)).Add(camera->replies[0].At<double>(8));
    place.Add(camera->replies[0].At<double>(16) + 10).Add(std::uint32_t{0});
    ASSERT_TRUE(client.Request(100, place.Bytes()));
    EXPECT_TRUE(Eventually([&] { return AskViewState(client) && !AskViewState(client)->playing; }, 5));

    // The dashboard, switched on and off with its key.
    ClickTheView();
    Press("shift+h");
    EXPECT_TRUE(Eventually([&] { return AskViewState(client) && AskViewState(client)->dashboard; }, 10));
    Press("shift+h");
    EXPECT_TRUE(Eventually([&] { return AskViewState(client) && !AskViewState(client)->dashboard; }, 10));
    QuitAndExpectSuccess();
}

} // namespace
} // namespace ZanLib::Testing
