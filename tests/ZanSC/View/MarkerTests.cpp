#include "Platform/Clock.h"
#include "Sc/Paths/ViewpointList.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/Overlays/MarkerDrawing.h"
#include "ZanSC/View/Overlays/MarkerOverlay.h"
#include "ZanSC/View/ViewFixture.h"

namespace ZanLib::Testing {
namespace {

constexpr Pixel kPaleYellow = {255, 255, 225};

struct Markers : ViewTest {
    Markers() {
        Model().header.origin = {100, 200, 10};
        Settings().SetValue("viewport.0.near_plane_z", "0.1");
        ShowMarkers() = true;
    }
    ~Markers() override {
        ViewpointMarkers().clear();
        ShowMarkers() = false;
    }

    /// A marker at the model's (0, 0, 0), with a field.
    static ViewpointMarker& AddMarker(std::string_view name, std::string_view status) {
        ViewpointMarker marker;
        marker.name = String(name);
        marker.comment = "By the road";
        marker.fields.Append({String("Status"), String(status)});
        marker.position = {100, 200, 10};
        return ViewpointMarkers().emplace_back(std::move(marker));
    }

    /// The view, looking at the marker, whose colours come from `configuration`.
    View& OpenOn(std::string_view configuration) {
        folder.Write(MarkerConfiguration::kFileName, configuration);
        View& view = Open();
        view.FindFeature<MarkerOverlay>()->folder = folder.Path();
        Look({0, -10, 0}, {0, 0, 0});
        return view;
    }

    TempFolder folder;
};

TEST_F(Markers, AMarkerIsABallInItsConfiguredColourAndBrighterWhenCurrent) {
    ViewpointMarker& marker = AddMarker("Bridge", "open");
    OpenOn("Status|open#1,0,0|closed|\n");
    const Picture red = Frame();
    EXPECT_TRUE(IsNear(red.Centre(), {255, 0, 0}));
    EXPECT_EQ(red.At(0, 0), kBackground);
    // The rim is darker: 5/8 of the colour.
    EXPECT_GT(red.Count({159, 0, 0}, 1), 4);

    marker.highlighted = true;
    EXPECT_TRUE(IsNear(Frame().Centre(), {255, 120, 120}));

    // A value without a colour, or no value, takes the default colour.
    marker.highlighted = false;
    marker.fields[0].value = "closed";
    EXPECT_TRUE(IsNear(Frame().Centre(), {0x73, 0x49, 0xDE}));

    // Switched off, or without a position, nothing is drawn.
    ShowMarkers() = false;
    EXPECT_EQ(Frame().Count(kBackground), kWidth * kHeight);
    ShowMarkers() = true;
    marker.position = {};
    EXPECT_EQ(Frame().Count(kBackground), kWidth * kHeight);
}

TEST_F(Markers, AHiddenMarkerShowsFaintlyThroughWhatStandsBeforeIt) {
    AddMarker("Cellar", "open");
    AddGround(50, 1);
    OpenOn("Status|open#1,0,0|\n");
    Look({0, -0.01, 10}, {0, 0, 0});
    const Pixel seen = Frame().Centre();
    ShowMarkers() = false;
    const Pixel ground = Frame().Centre();
    EXPECT_NE(ground, kBackground);
    EXPECT_FALSE(IsNear(seen, ground, 10));
    EXPECT_FALSE(IsNear(seen, {255, 0, 0}, 10));
    EXPECT_GT(seen.red - seen.green, ground.red - ground.green + 20) << "redder";
}

TEST_F(Markers, TheCurrentMarkersBoxShowsWhileThePointerRestsOnItAndNoButtonIsHeld) {
    ViewpointMarker& marker = AddMarker("Bridge", "open");
    View& view = OpenOn("Status|open#1,0,0|\n");
    MarkerOverlay& overlay = *view.FindFeature<MarkerOverlay>();
    Frame();
    EXPECT_EQ(overlay.MarkerAt(kWidth / 2 + 3, kHeight / 2 - 3).View(), "Bridge");
    EXPECT_TRUE(overlay.MarkerAt(kWidth / 2 + 12, kHeight / 2).IsEmpty());

    view.OnMousePassiveMotion(kWidth / 2 + 1, kHeight / 2);
    EXPECT_TRUE(marker.infoShown);
    EXPECT_EQ(marker.infoX, kWidth / 2 + 1);
    // Only the palette's current marker has a box.
    EXPECT_EQ(Frame().Count(kPaleYellow), 0);
    marker.highlighted = true;
    const Picture boxed = Frame();
    EXPECT_GT(boxed.Count(kPaleYellow), 500);
    EXPECT_GT(boxed.Count({0, 0, 0}), 50) << "the text and the frame";

    view.mouseButtons = MouseButton::Left;
    EXPECT_EQ(Frame().Count(kPaleYellow), 0);
    view.mouseButtons = 0;
    EXPECT_GT(Frame().Count(kPaleYellow), 500);

    // A camera that turns away takes the marker from under the resting pointer, and the box goes.
    Look({0, -10, 0}, {5, 0, 0});
    EXPECT_EQ(Frame().Count(kPaleYellow), 0);
    EXPECT_FALSE(marker.infoShown);
    Look({0, -10, 0}, {0, 0, 0});
    Frame();
    view.OnMousePassiveMotion(kWidth / 2 + 1, kHeight / 2);
    EXPECT_TRUE(marker.infoShown);
    view.OnMousePassiveMotion(10, 10);
    EXPECT_FALSE(marker.infoShown);
    EXPECT_EQ(Frame().Count(kPaleYellow), 0);
}

TEST_F(Markers, ARightClickOpensTheMenuAndASecondClickWithinTheTimeEdits) {
    AddMarker("Bridge", "open");
    View& view = OpenOn("Status|open#1,0,0|\n");
    ManualClock clock;
    MarkerOverlay overlay(view, clock);
    std::vector<std::string> calls;
    overlay.openMenu = [&](const String& name, int, int) { calls.push_back("menu " + std::string(name.View())); };
    overlay.edit = [&](const String& name, int, int) { calls.push_back("edit " + std::string(name.View())); };
    Frame();
    const int x = kWidth / 2;
    const int y = kHeight / 2;

    EXPECT_TRUE(overlay.OnMouseButton(MouseButton::Right, true, x, y));
    EXPECT_TRUE(overlay.OnMouseButton(MouseButton::Right, false, x, y)) << "its release too";
    EXPECT_FALSE(overlay.OnMouseButton(MouseButton::Right, true, 5, 5)) << "beside the marker";
    EXPECT_FALSE(overlay.OnMouseButton(MouseButton::Right, false, 5, 5));
    // The first click goes on to the navigation; the second edits.
    EXPECT_FALSE(overlay.OnMouseButton(MouseButton::Left, true, x, y));
    EXPECT_FALSE(overlay.OnMouseButton(MouseButton::Left, false, x, y));
    clock.Advance(0.3);
    EXPECT_TRUE(overlay.OnMouseButton(MouseButton::Left, true, x, y));
    EXPECT_TRUE(overlay.OnMouseButton(MouseButton::Left, false, x, y));
    // Too late is a first click again.
    clock.Advance(1);
    EXPECT_FALSE(overlay.OnMouseButton(MouseButton::Left, true, x, y));
    clock.Advance(0.5);
    EXPECT_FALSE(overlay.OnMouseButton(MouseButton::Left, true, x, y));
    EXPECT_EQ(calls, (std::vector<std::string>{"menu Bridge", "edit Bridge"}));

    // While a point is picked, a click on a marker is the pick's.
    view.navigationMode = NavigationMode::Tool;
    EXPECT_FALSE(overlay.OnMouseButton(MouseButton::Right, true, x, y));
    view.navigationMode = NavigationMode::Fly;

    // With the markers off they are not there to be clicked.
    ShowMarkers() = false;
    EXPECT_FALSE(overlay.OnMouseButton(MouseButton::Right, true, x, y));
}

TEST(MarkerLabel, GoesBesideThePointerWhereItFitsElseLeftOrAboveIt) {
    struct Case {
        std::pair<int, int> info, pointer, block;
        std::optional<std::pair<int, int>> corner;
    };
    const std::pair window = {400, 300};
    const Case cases[] = {
        {{100, 100}, {100, 100}, {50, 40}, std::pair(125, 125)},
        // Near the right edge it moves to the left of the pointer, near the bottom above it.
        {{380, 100}, {382, 100}, {50, 40}, std::pair(382 - 25 - 60, 125)},
        {{100, 290}, {100, 290}, {50, 40}, std::pair(125, 290 - 25 - 50)},
        // Too wide for either side, it goes to the right edge, and to 0 when even that does not fit.
        {{30, 100}, {30, 100}, {380, 40}, std::pair(10, 125)},
        {{30, 100}, {30, 100}, {395, 40}, std::pair(0, 125)},
        // Well beyond the window, nothing.
        {{100, 100}, {426, 100}, {50, 40}, std::nullopt},
        {{100, 100}, {100, 326}, {50, 40}, std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(PlaceMarkerLabel(test.info, test.pointer, test.block, window), test.corner)
            << test.pointer.first << "," << test.pointer.second;
}

} // namespace
} // namespace ZanLib::Testing
