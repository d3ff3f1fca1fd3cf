/*
 * Checks what a view lays over its scene: the compass, the clip planes with their handles, the
 * head-up display with its blinking images, and the dashboard with the materials it adds to the
 * model. Layouts, blink times and redraw delays are checked as plain calculations with numbers
 * worked out by hand. The tests that need a picture open a view, aim the camera and compare pixels
 * with the background, often in a scene without ground, so that whatever differs must come from an
 * overlay. Some change process-wide state, such as the area manager's dashboard or the working
 * folder, and put it back.
 */
#include "Config/ZanSCConfiguration.h"
#include "Sc/Areas/AreaManager.h"
#include "Sc/Areas/ScenarioDashboard.h"
#include "Sc/Model/SCFile.h"
#include "Support/TempFolder.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Frame/ViewTimer.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/Overlays/Dashboard.h"
#include "ZanSC/View/Overlays/HudLayout.h"
#include "ZanSC/View/Overlays/SceneMarkers.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Window/GL.h"

#include <filesystem>
#include <fstream>

namespace ZanLib::Testing {
namespace {

TEST(CompassLayoutTest, SpacesTheLinesForSmallWindowsAndPlacesThePitchMarker) {
    // At 600 the line spacing is 1400 / 600 = 2.33, wider than the 0.31 * 7 = 2.17 that the large
    // window gets. At 1200 the same division would give only 1.17, too tight for the text.
    const CompassLayout small = CompassLayout::Make(50, 92.5, 7, 600, 30);
    EXPECT_NEAR(small.lineSpacing, 1400.0 / 600, 1e-9);
    EXPECT_NEAR(small.textPositions[0].x, 50 + 2.15 * 7, 1e-9);
    // The first line sits 0.7 spacings before the middle and the third 1.3 after it, so they are
    // two whole spacings apart.
    EXPECT_NEAR(small.textPositions[0].y, 92.5 - 0.7 * small.lineSpacing, 1e-9);
    EXPECT_NEAR(small.textPositions[2].y, 92.5 + 1.3 * small.lineSpacing, 1e-9);
    EXPECT_NEAR(small.pitchScale, 0.4, 1e-9);
    EXPECT_EQ(small.pitchSign, 1);
    EXPECT_EQ(small.needleSide, 1);

    const CompassLayout large = CompassLayout::Make(50, 92.5, 7, 1200, -30);
    EXPECT_NEAR(large.lineSpacing, 0.31 * 7, 1e-9);
    EXPECT_EQ(large.pitchSign, -1);
    EXPECT_EQ(large.needleSide, -1);
    // The scales checked here fit 0.1 plus a hundredth of the last argument: 0.4 at 30 and 0.15 at
    // 5.
    EXPECT_NEAR(CompassLayout::Make(50, 92.5, 7, 600, 5).pitchScale, 0.15, 1e-9);
    // Zero is a case of its own: the sign is 0, neither 1 nor -1.
    EXPECT_EQ(CompassLayout::Make(50, 92.5, 7, 600, 0).pitchSign, 0);
}

TEST(CompassLayoutTest, ShowsWorldCoordinates) {
    const auto texts = CompassTexts(Point3d(10, 20, 30) + Point3d(500, 700, 0));
    EXPECT_EQ(texts[0], "X: 510.000");
    EXPECT_EQ(texts[1], "Y: 720.000");
    EXPECT_EQ(texts[2], "Z: 30.000");
    // Written out with three decimals, 1e30 would take 31 digits before the point, so the length
    // of the text has to be bounded.
    EXPECT_LE(CompassTexts({1e30, 0, 0})[0].size(), 28u);
    // Each channel is dimmed to five eighths, rounded down: 0xFF to 0x9F, 0x80 to 0x50 and 0x40 to
    // 0x28.
    EXPECT_EQ(PositionMarkerDotColour(0xFF8040), 0x9F5028u);
}

struct Overlays : ViewTest {};

constexpr Pixel kGround = {255, 255, 255};

TEST_F(Overlays, AnEnabledPlaneCutsAwayTheSideBehindItsNormal) {
    AddGround(50, 0);
    View& view = Open();
    // Looks almost straight down. The 0.01 in y keeps the direction off the vertical, so that +y
    // is up in the picture and +x is to the right.
    Look({0, 0, 60}, {0, 0.01, 0});
    const Picture whole = Frame(true);
    const Pixel left = whole.At(20, kHeight / 2);
    const Pixel right = whole.At(kWidth - 20, kHeight / 2);
    // Ground must be visible on both sides before the cut, or a background pixel after it would
    // prove nothing.
    ASSERT_NE(left, kBackground);
    ASSERT_NE(right, kBackground);

    // Keeps x > 0, which is the right half of the picture.
    view.clipPlanes->LoadFromText("enabled=yes;origin=0,0,0;rotation=0,90,0|");
    const Picture cut = Frame(true);
    EXPECT_TRUE(IsNear(cut.At(20, kHeight / 2), kBackground));
    EXPECT_FALSE(IsNear(cut.At(kWidth - 20, kHeight / 2), kBackground));

    view.clipPlanes->SetSuspended(true);
    EXPECT_FALSE(IsNear(Frame(true).At(20, kHeight / 2), kBackground));
    // The suspension is lifted before the plane is removed, so the whole picture that follows can
    // come only from the removal.
    view.clipPlanes->SetSuspended(false);
    view.clipPlanes->RemoveLastEnabled();
    EXPECT_FALSE(IsNear(Frame(true).At(20, kHeight / 2), kBackground));
}

TEST_F(Overlays, AHandleThatTheMouseTakesMovesThePlaneAndNotTheCamera) {
    AddGround(50, 0);
    View& view = Open();
    Look({0, -40, 40}, {0, 0, 0});
    view.clipPlanes->LoadFromText("enabled=yes;origin=0,0,0;rotation=0,90,0|");
    (void)Frame(true);
    // The frame drawn just before has set this viewport's matrices; with them the plane's origin,
    // where its handle lies, is turned into a pixel.
    const Viewport& viewport = view.viewports.front();
    const GLint pixels[4] = {0, 0, view.width, view.height};
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(
        gluProject(0, 0, 0, viewport.modelviewMatrix.data(), viewport.projectionMatrix.data(), pixels, &x, &y, &z));
    const int px = int(std::lround(x));
    // gluProject counts rows from the bottom of the window and mouse events count from the top,
    // hence the flip.
    const int py = view.height - int(std::lround(y));
    const Point3d camera = view.position;

    view.OnMouseButton(MouseButton::Left, true, px, py);
    EXPECT_TRUE(view.clipPlanes->AnyInteraction());
    view.OnMouseMotion(px + 20, py);
    // The tick comes while the button is still held, so a camera that had also taken the press
    // would get its chance to move.
    view.OnTimer();
    view.OnMouseButton(MouseButton::Left, false, px + 20, py);
    EXPECT_FALSE(view.clipPlanes->AnyInteraction());
    EXPECT_EQ(view.mouseButtons, 0);
    EXPECT_EQ(view.position, camera);
    // The drag goes to the right, which is along the plane's normal, so the origin must have left
    // x = 0 by a clear distance.
    EXPECT_GT(view.clipPlanes->Planes()[0].origin.x, 1);

    // Away from the handle the mouse navigates as ever.
    view.OnMouseButton(MouseButton::Left, true, 5, 5);
    EXPECT_FALSE(view.clipPlanes->AnyInteraction());
    view.OnMouseButton(MouseButton::Left, false, 5, 5);
}

TEST_F(Overlays, TheSettingsGiveSixPlanesAndAPathTextReplacesThem) {
    Set("rendering.clip_plane_2", "enabled=yes;origin=1,2,3;rotation=0,0,0");
    View& view = Open();
    // Six planes exist although only one is described in the settings. Settings number them from 1
    // and the code from 0, so clip_plane_2 is index 1.
    ASSERT_EQ(view.clipPlanes->Planes().Amount(), 6u);
    EXPECT_TRUE(view.clipPlanes->IsEnabled(1));
    // Only the enabled plane is written, with six decimals and a closing bar; the other five leave
    // no trace in the text.
    EXPECT_EQ(view.clipPlanes->ToText(),
              "enabled=yes;origin=1.000000,2.000000,3.000000;rotation=0.000000,0.000000,0.000000|");
}

TEST_F(Overlays, TheCompassDrawsOverTheLowerMiddleOnlyWhenShown) {
    View& view = Open();
    Look({0, -30, 0}, {0, 0, 0});
    const Picture without = Frame(true);
    EXPECT_EQ(without.Count(kBackground), kWidth * kHeight);
    Set("dashboard.show_compass", "yes");
    Set("viewport.0.show_compass", "yes");
    ASSERT_TRUE(view.showCompass);
    const Picture with = Frame(true);
    int changedBelow = 0;
    int changedAbove = 0;
    // Rows count from the top, so y > kHeight * 3 / 4 is the lowest quarter. The tolerance of 4
    // ignores tiny differences in colour, and above that quarter not one pixel may change.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!IsNear(with.At(x, y), kBackground, 4))
                ++(y > kHeight * 3 / 4 ? changedBelow : changedAbove);
    EXPECT_GT(changedBelow, 50);
    EXPECT_EQ(changedAbove, 0);
}

TEST_F(Overlays, TheHeadUpDisplayOfTheDefaultsFillsItsPartOfTheWindow) {
    const DashboardSettings settings = DashboardSettings::Read(Settings());
    const std::optional<HudLayout> layout = HudLayout::Make(settings, 1000, 800);
    ASSERT_TRUE(layout);
    // Positions are percentages of the window: 1.2 pixels per unit are 0.12 % of 1000 and 0.15 %
    // of 800. The display runs from 38.6 to 61.4, which is 22.8 / 0.12 = 190 units centred on 50,
    // and its height of 12 is 80 units.
    EXPECT_NEAR(layout->pixelsPerUnit, 1.2, 1e-9);
    EXPECT_NEAR(layout->unitX, 0.12, 1e-9);
    EXPECT_NEAR(layout->unitY, 0.15, 1e-9);
    EXPECT_NEAR(layout->left, 38.6, 1e-9);
    EXPECT_NEAR(layout->left + layout->width, 61.4, 1e-9);
    EXPECT_NEAR(layout->top, 74, 1e-9);
    EXPECT_NEAR(layout->top + layout->height, 86, 1e-9);
    EXPECT_EQ(layout->bigPixels, 21);
    EXPECT_EQ(layout->smallPixels, 12);
    // Here the panel scale is 1.2: 22.8 * 1.2 = 27.36 and 12 * 1.2 = 14.4.
    EXPECT_NEAR(layout->width * settings.panelScale, 27.36, 1e-9);
    EXPECT_NEAR(layout->height * settings.panelScale, 14.4, 1e-9);
    EXPECT_EQ(settings.images.size(), 3u);
    EXPECT_EQ(settings.texts.size(), 3u);
    ASSERT_TRUE(settings.speedBox);
    // 95 units are half of the 190, so the speed box has its middle at 50, the middle of the
    // window.
    EXPECT_NEAR(*layout->MiddleOf(settings, *settings.speedBox), 38.6 + 95 * 0.12, 1e-9);
    // A rectangle that names a column the settings do not have, such as -1, gets no middle.
    EXPECT_FALSE(layout->MiddleOf(settings, {-1, 1, 0, 10}));
    EXPECT_FALSE(layout->MiddleOf(settings, {0, 4, 0, 10}));

    DashboardSettings flat = settings;
    // With no height or no columns there is nothing to lay out; Make then returns an empty
    // optional, which a caller has to check.
    flat.hudLocalHeight = 0;
    EXPECT_FALSE(HudLayout::Make(flat, 1000, 800));
    flat = settings;
    flat.columns.clear();
    EXPECT_FALSE(HudLayout::Make(flat, 1000, 800));
}

TEST_F(Overlays, TheSpeedUnitAndItsWordComeFromTheSettings) {
    // The words are matched whatever their case, and an unknown one such as "furlongs" falls back
    // to 0, the same as KM/H.
    const std::pair<const char*, int> units[] = {{"Knots", 2}, {"KM/H", 0}, {"mph", 1}, {"M/S", 3}, {"furlongs", 0}};
    for (const auto& [word, unit] : units) {
        Settings().SetValue("dashboard.speedmeter_unit", word);
        EXPECT_EQ(DashboardSettings::Read(Settings()).speedUnit, unit) << word;
    }
    Settings().SetValue("dashboard.speedmeter_show_unit", "No");
    EXPECT_FALSE(DashboardSettings::Read(Settings()).showUnit);
    // A word that is neither yes nor no leaves the unit shown; only a clear no hides it.
    Settings().SetValue("dashboard.speedmeter_show_unit", "whatever");
    EXPECT_TRUE(DashboardSettings::Read(Settings()).showUnit);
}

TEST(HudBlink, AlternatesTheImagesAndCatchesUpInWholeBlinks) {
    // The start time is passed by reference and moved on as blinks pass. One blink is two periods,
    // the first image and then the second: with 0.5 from 10, time 10.2 falls in the first half and
    // 10.7 in the second. At 11.2 a whole blink is over, so the start becomes 11 and the first
    // image is back.
    float start = 10;
    // A period of 0 means that the image does not blink.
    EXPECT_FALSE(ShowsSecondImage(start, 0, 12));
    EXPECT_FALSE(ShowsSecondImage(start, 0.5f, 10.2));
    EXPECT_TRUE(ShowsSecondImage(start, 0.5f, 10.7));
    EXPECT_FALSE(ShowsSecondImage(start, 0.5f, 11.2));
    EXPECT_EQ(start, 11);
    // From 11 to 111.6 are 100 whole blinks and 0.6 s, so the start jumps to 111 and the remaining
    // 0.6 lies in the second half.
    EXPECT_TRUE(ShowsSecondImage(start, 0.5f, 111.6));
    EXPECT_FLOAT_EQ(start, 111);
    // Exactly two blinks on, the catch-up stops one blink short, as stepping would.
    start = 0;
    EXPECT_TRUE(ShowsSecondImage(start, 0.5f, 2));
    EXPECT_EQ(start, 1);
    // A tiny period and a far time end at once.
    start = 0;
    (void)ShowsSecondImage(start, 1e-6f, 1e9);
    // Going blink by blink would take 1e9 / 2e-6 = 5e14 steps. Floats near 1e9 lie 64 apart, so
    // the start can be no more exact than that, and the bound allows for it on top of one blink.
    EXPECT_LE(1e9 - start, 2e-6 * 1.01 + 64);
}

TEST(HudRedraw, ComesAtOnceWhileTheSpeedMeterReadsASpeedElseWhenTheNextImageTurns) {
    DashboardSettings hud;
    hud.hudEnabled = true;
    hud.speedBox = HudRect{1, 2, 0, 40};
    // A blink is given by its period in seconds and its start. This one turns at each half second,
    // so after 10.2 the next turn is at 10.5.
    const HudBlink halfSecond[] = {{0.5f, 0}};
    // The first has no period and does not turn, the second turns next at 11 and the third at
    // 10.5. The earliest turn decides, so the result is the same as with the third alone.
    const HudBlink two[] = {{0, 5}, {2, 9}, {0.5f, 0}};
    struct Case {
        bool speedBox;
        std::string_view speed;
        std::span<const HudBlink> blinks;
        double now;
        std::optional<int> delay;
    };
    // The delay is in milliseconds, with 10 added to the time until the turn: at 10.2 it is 300 +
    // 10 = 310, at 10.45 it is 50 + 10 = 60. A speed other than zero gives 0, but only if there is
    // a speed box to show it. No value means that no redraw is needed.
    const Case cases[] = {
        {true, "12", {}, 0, 0},
        {true, " 0", halfSecond, 10.2, 310},
        {true, "", halfSecond, 10.2, 310}, // Not drawn yet.
        {false, "12", halfSecond, 10.2, 310},
        {true, " 0", two, 10.2, 310},
        {true, " 0", two, 10.45, 60},
        {true, " 0", {}, 10.2, std::nullopt},
        {true, " 0", std::span(two).first(1), 10.2, std::nullopt},
    };
    for (const Case& test : cases) {
        DashboardSettings settings = hud;
        if (!test.speedBox)
            settings.speedBox.reset();
        EXPECT_EQ(HudRedrawDelay(settings, test.speed, test.blinks, test.now), test.delay)
            << test.speed << " at " << test.now;
    }
    // The switched-off display outweighs both a speed and a blinking image, each of which would
    // ask for a redraw by itself.
    hud.hudEnabled = false;
    EXPECT_EQ(HudRedrawDelay(hud, "12", halfSecond, 10.2), std::nullopt);
}

TEST_F(Overlays, AStillViewGoesOnDrawingABlinkingImageOfTheHeadUpDisplay) {
    Set("dashboard.hud_enabled", "yes");
    View& view = Open();
    Look({0, -30, 0}, {0, 0, 0});
    // Runs the loop in short steps until the timer sleeps, for at most 300 * 0.01 = 3 s, so a
    // timer that stays awake fails the check and does not hang the test.
    const auto settle = [&view] {
        for (int i = 0; i < 300 && !view.timer->IsAsleep(); ++i)
            RunLoop(0.01);
    };
    settle();
    EXPECT_TRUE(view.timer->IsAsleep()) << "a still speed meter and no blinking";

    ScenarioDashboard::SubImage& slot = AreaManager::Instance().dashboard.subImages[0];
    // The dashboard belongs to the single AreaManager that other tests share, so the slot gets its
    // old value back when the test ends.
    const ScopedValue blinking(slot, {.image = "green", .secondImage = "red", .value = 0.2f, .startTime = 0});
    view.Update();
    const int before = view.frameCount;
    RunLoop(1);
    // With a period of 0.2 s the image turns about five times in this second; asking for three
    // frames leaves room for a slow machine.
    EXPECT_GE(view.frameCount, before + 3);
    EXPECT_FALSE(view.timer->IsAsleep());

    view.viewports.front().showDashboard = false;
    settle();
    EXPECT_TRUE(view.timer->IsAsleep()) << "where no viewport shows the display";
}

TEST_F(Overlays, TheDashboardMakesItsMaterialsAnewForEachModel) {
    // Applying the settings has made them once; doing it again makes no more.
    Set("dashboard.enabled", "yes");
    View& view = Open();
    view.dashboard->Init(true);
    // One material for the dashboard and two for each of the ten slots: 1 + 2 * 10 = 21. Slot n
    // has the indices 1 + 2n and 2 + 2n, so slot 9 ends at 20.
    ASSERT_EQ(Model().GetMaterialCount(), 21u);
    EXPECT_EQ(Model().GetMaterial(0).name, String("dashboard"));
    EXPECT_EQ(Model().GetMaterial(1).name, String("hud_slot_0"));
    EXPECT_EQ(Model().GetMaterial(2).name, String("hud_slot_0"));
    EXPECT_EQ(Model().GetMaterial(20).name, String("hud_slot_9"));
    EXPECT_EQ(Model().GetMaterial(0).fileName, String("dashboard"));

    // A file read into the emptied model brings its own materials first.
    Model().Clear();
    for (int i = 0; i < 30; ++i) {
        SCMaterial& material = Model().Add<SCMaterial>();
        material.name = String(FormatText("own%d", i));
        material.SetFileName(FormatText("own%d.png", i));
        // The texture names are invented and stand for textures already loaded; they show below
        // whether Init touches materials that are not its own.
        material.texture.state = TextureState::Shared;
        material.texture.name = 5000 + std::uint32_t(i);
    }
    view.dashboard->Init(true);
    ASSERT_EQ(Model().GetMaterialCount(), 51u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(Model().GetMaterial(i).fileName, String(FormatText("own%d.png", i)));
        EXPECT_EQ(Model().GetMaterial(i).texture.name, 5000u + std::uint32_t(i));
    }
    // The dashboard's 21 materials follow the 30 of the file, so its image is at 30. An index kept
    // from before Clear would be 0, one of the file's own.
    EXPECT_EQ(view.dashboard->ImageMaterial(), 30);
    // Takes the invented texture names out again, so that nothing later frees textures this test
    // did not create.
    for (int i = 0; i < 30; ++i)
        Model().GetMaterial(i).texture = {};
}

/// A red picture of 2 x 2 pixels, as a Targa file.
void WriteRedImage(const std::string& path) {
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    // Targa stores blue, green and red in this order, so the 255 comes last.
    for (int pixel = 0; pixel < 4; ++pixel)
        file << char(0) << char(0) << char(255);
}

TEST_F(Overlays, ADashboardImageNamedBeforeTheViewWasReadyShowsOnceItIs) {
    // The name is taken in lower case, so it is found from the working folder.
    const TempFolder folder;
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end, before the temporary folder goes.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    WriteRedImage("panel.tga");
    Settings().SetValue("dashboard.image", "panel.tga");
    View& view = Open();
    Look({0, -30, 0}, {0, 0, 0});
    // At start-up the settings are applied before there is a window.
    Settings().SetValue("dashboard.enabled", "yes");
    view.initialized = view.windowCreated = false;
    view.dashboard->Init(true);
    view.initialized = view.windowCreated = true;
    // Init ran while the view was not ready and could not load the image. The first tick after
    // that has to make up for it, without another call of Init.
    view.dashboard->OnTick();
    EXPECT_TRUE(IsNear(Frame(true).At(kWidth / 2, kHeight / 3), {255, 0, 0}, 4));
    std::filesystem::current_path(before);
}

TEST_F(Overlays, WithOneViewportTheDashboardIsAlwaysShownAndTheDisplayDrawsItsPanel) {
    Set("viewport.0.show_dashboard", "no");
    View& view = Open();
    Look({0, -30, 0}, {0, 0, 0});
    view.dashboard->Init(true);
    // A single viewport has no other place for the dashboard, so Init overrules the "no", both in
    // the viewport and in the stored setting.
    EXPECT_TRUE(view.viewports.front().showDashboard);
    EXPECT_TRUE(Settings().GetBool("viewport.0.show_dashboard"));
    // Allowing the dashboard in the viewport draws nothing by itself; a part of it, such as the
    // head-up display, must be switched on too.
    EXPECT_EQ(Frame(true).Count(kBackground), kWidth * kHeight);
    EXPECT_FALSE(view.dashboard->IsShown());

    Set("dashboard.hud_enabled", "yes");
    const Picture hud = Frame(true);
    EXPECT_FALSE(IsNear(hud.At(kWidth / 2, kHeight * 8 / 10), kBackground, 4));
    EXPECT_TRUE(IsNear(hud.At(kWidth / 2, kHeight / 3), kBackground));
    EXPECT_TRUE(view.dashboard->IsShown());

    // A viewport that does not show the dashboard draws no panel either.
    view.viewports.front().showDashboard = false;
    EXPECT_EQ(Frame(true).Count(kBackground), kWidth * kHeight);
    EXPECT_FALSE(view.dashboard->IsShown());
}

TEST_F(Overlays, LoadingTexturesWithTheFoundPathsLoadsTheDashboardAgain) {
    View& view = Open();
    // Only the dashboard's Init shows it again in the single viewport.
    view.viewports.front().showDashboard = false;
    // With true as its first argument LoadTextures leaves the dashboard alone, so the flag stays
    // false; the call with false runs Init, which sets it.
    view.LoadTextures(true, nullptr, false, false);
    EXPECT_FALSE(view.viewports.front().showDashboard);
    view.LoadTextures(false, nullptr, false, false);
    EXPECT_TRUE(view.viewports.front().showDashboard);
}

} // namespace
} // namespace ZanLib::Testing
