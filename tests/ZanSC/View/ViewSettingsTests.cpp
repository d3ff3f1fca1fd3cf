/*
 * Writes settings as text and checks what the view makes of them. Values stored before a view is
 * opened are picked up as it opens, while Set changes one in the open view and must show in its
 * fields at once. One test goes the other way, from changed fields through StoreViewerState back
 * to text and into a second view.
 */
#include "ZanSC/View/ViewSettings.h"

#include "ZanSC/View/RecordingHost.h"
#include "ZanSC/View/Render/Materials/MaterialState.h"
#include "ZanSC/View/Settings/SettingTables.h"
#include "ZanSC/View/ViewFixture.h"

namespace ZanLib::Testing {
namespace {

using ViewSettings = ViewTest;

TEST_F(ViewSettings, EveryTableEntryNamesAKey) {
    using namespace SettingTables;
    const auto check = [](const auto& table) {
        for (const auto& field : table) {
            // Only found matters here, so a table entry whose path has no setting fails with that
            // path in the message.
            bool found = false;
            (void)Settings().GetValue(field.path, &found);
            EXPECT_TRUE(found) << field.path;
        }
    };
    // The tables may differ in type, so they are passed as a pack and the comma fold checks one
    // after another. A new table is covered only once it is listed here.
    [&](const auto&... tables) { (check(tables), ...); }(kSwitches, kIntegers, kFloats, kDoubles, kLightColors, kStereo,
                                                         kMotion);
}

TEST_F(ViewSettings, PlacesTheCamera) {
    Model().header.origin = {100, 200, 10};
    AddGround(50, 5);
    const View& view = OpenWithoutWindow();
    // An absolute position loses the model origin: 110,220,60 less 100,200,10 gives 10,20,50, and
    // empty text counts as zero. A rel: position does not. Its height of 6 is above the ground at
    // 5 and stays, while 2 lies below and is lifted to 8.
    const std::pair<const char*, Point3d> cases[] = {{"110,220,60", {10, 20, 50}},
                                                     {"rel:10,20,6", {10, 20, 6}},
                                                     {"rel:10,20,2", {10, 20, 8}},
                                                     {"", {-100, -200, -10}}};
    for (const auto& [text, position] : cases) {
        Set("control.viewpoint", text);
        EXPECT_TRUE(IsSamePoint(view.position, position)) << text;
    }
}

TEST_F(ViewSettings, AddsTheGroundHeightOnlyAtTheStart) {
    AddGround(50, 5);
    Settings().SetValue("control.viewpoint", "rel:10,20,2");
    startHeightIsRelative = true;
    const View& view = Open();
    EXPECT_TRUE(IsSamePoint(view.position, {10, 20, 7}));
    // The start height was 2 + 5 = 7. Changing an unrelated setting must not add the 5 again.
    Set("rendering.gouraud", "no");
    EXPECT_TRUE(IsSamePoint(view.position, {10, 20, 7}));
}

TEST_F(ViewSettings, ConvertsWordsAndNumbers) {
    RecordingHost host;
    View& view = OpenWithoutWindow();

    const std::pair<const char*, NavigationMode> modes[] = {{"Walk", NavigationMode::Drag},
                                                            {"7", NavigationMode::Orbit},
                                                            {"9", NavigationMode::Orbit},
                                                            {"pan", NavigationMode::Pan}};
    for (const auto& [text, mode] : modes) {
        Set("control.navigation_mode", text);
        EXPECT_EQ(view.navigationMode, mode) << text;
    }

    // The width stands before the first x and the height after the last, so 400x300x250 gives 250.
    // A missing height becomes 200, and smaller values are raised to 50 by 40.
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"20x10", {50, 40}}, {"", {50, 200}}, {"400", {400, 200}}, {"400x300x250", {400, 250}}};
    for (const auto& [text, size] : sizes) {
        Set("general.toolwindow_default_size", text);
        EXPECT_EQ(host.toolWindowSize, size) << text;
    }

    Set("rendering.fog_mode", "EXPONENTIAL");
    EXPECT_TRUE(view.fogEnabled && view.fogMode == FogMode::Exponential);
    Set("rendering.fog_mode", "thick");
    EXPECT_FALSE(view.fogEnabled);
    EXPECT_EQ(view.skyTexture, -1);

    // The window is left, top, width and height in percent, but the pixel rectangle counts from
    // the bottom: 1000 - 200 - 400 = 400.
    Set("viewport.0.window", "10,20,30,40");
    EXPECT_EQ(view.viewports[0].InPixels(1000, 1000), (PixelRect{100, 400, 300, 400}));
}

TEST_F(ViewSettings, RebuildsOnlyForANewTransparency) {
    View& view = OpenWithoutWindow();
    const std::tuple<const char*, int, bool> steps[] = {{"0.5", 128, true}, {"0.5", 128, false}, {"1.0", 0, true}};
    for (const auto& [text, level, rebuilds] : steps) {
        // The flag has to be cleared before each step, or the second 0.5 would still show the
        // rebuild of the first.
        view.ClearChanges();
        Set("rendering.global_transparency", text);
        EXPECT_EQ(view.globalTransparency, level);
        EXPECT_EQ(view.geometryChanged, rebuilds);
    }
}

TEST_F(ViewSettings, ANewTextureFilterTakesEffectAtOnce) {
    View& view = Open();
    ASSERT_EQ(view.materials->filterMode, 1);
    Set("rendering.filtering", "nearest");
    EXPECT_EQ(view.materials->filterMode, 0);
    EXPECT_TRUE(view.geometryChanged) << "what was compiled with the old filter is drawn again";
    Set("rendering.filtering", "linear");
    EXPECT_EQ(view.materials->filterMode, 1);
}

TEST_F(ViewSettings, WhatTheUserChangedSurvivesStoringAndApplying) {
    Settings().SetValue("control.speed_inc_key", "36");
    View& view = OpenWithoutWindow();
    // The setting is 3.6 times the view's value, so 36 becomes 10 and must be stored as 36 again.
    EXPECT_FLOAT_EQ(view.motion.keySpeedStep, 10);

    view.wireframe = view.headlights = true;
    view.linearFiltering = view.viewports[0].enabled = false;
    view.SetNavigationMode(NavigationMode::Examine);
    Look({1, 2, 3}, {1, 3, 3});
    StoreViewerState(Settings());
    EXPECT_EQ(Settings().GetText("control.speed_inc_key"), "36.000000");

    // With the first view gone, the next one can get the changed state only from the settings.
    DestroyView();
    const View& next = OpenWithoutWindow();
    EXPECT_TRUE(next.wireframe && next.headlights);
    EXPECT_FALSE(next.linearFiltering || next.viewports[0].enabled);
    EXPECT_EQ(next.navigationMode, NavigationMode::Examine);
    EXPECT_EQ(next.position, Point3d(1, 2, 3));
    EXPECT_TRUE(IsSamePoint(next.direction, {0, 1, 0}));
}

} // namespace
} // namespace ZanLib::Testing
