#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/Overlays/SceneMarkers.h"
#include "ZanSC/View/ViewFixture.h"

namespace ZanLib::Testing {
namespace {

TEST(CompassLayoutTest, SpacesTheLinesForSmallWindowsAndPlacesThePitchMarker) {
    const CompassLayout small = CompassLayout::Make(50, 92.5, 7, 600, 30);
    EXPECT_NEAR(small.lineSpacing, 1400.0 / 600, 1e-9);
    EXPECT_NEAR(small.textPositions[0].x, 50 + 2.15 * 7, 1e-9);
    EXPECT_NEAR(small.textPositions[0].y, 92.5 - 0.7 * small.lineSpacing, 1e-9);
    EXPECT_NEAR(small.textPositions[2].y, 92.5 + 1.3 * small.lineSpacing, 1e-9);
    EXPECT_NEAR(small.pitchScale, 0.4, 1e-9);
    EXPECT_EQ(small.pitchSign, 1);
    EXPECT_EQ(small.needleSide, 1);

    const CompassLayout large = CompassLayout::Make(50, 92.5, 7, 1200, -30);
    EXPECT_NEAR(large.lineSpacing, 0.31 * 7, 1e-9);
    EXPECT_EQ(large.pitchSign, -1);
    EXPECT_EQ(large.needleSide, -1);
    EXPECT_NEAR(CompassLayout::Make(50, 92.5, 7, 600, 5).pitchScale, 0.15, 1e-9);
    EXPECT_EQ(CompassLayout::Make(50, 92.5, 7, 600, 0).pitchSign, 0);
}

TEST(CompassLayoutTest, ShowsWorldCoordinates) {
    const auto texts = CompassTexts(Point3d(10, 20, 30) + Point3d(500, 700, 0));
    EXPECT_EQ(texts[0], "X: 510.000");
    EXPECT_EQ(texts[1], "Y: 720.000");
    EXPECT_EQ(texts[2], "Z: 30.000");
    EXPECT_LE(CompassTexts({1e30, 0, 0})[0].size(), 28u);
    EXPECT_EQ(PositionMarkerDotColour(0xFF8040), 0x9F5028u);
}

struct Overlays : ViewTest {};

constexpr Pixel kGround = {255, 255, 255};

TEST_F(Overlays, AnEnabledPlaneCutsAwayTheSideBehindItsNormal) {
    AddGround(50, 0);
    View& view = Open();
    Look({0, 0, 60}, {0, 0.01, 0});
    const Picture whole = Frame(true);
    const Pixel left = whole.At(20, kHeight / 2);
    const Pixel right = whole.At(kWidth - 20, kHeight / 2);
    ASSERT_NE(left, kBackground);
    ASSERT_NE(right, kBackground);

    // Keeps x > 0, which is the right half of the picture.
    view.clipPlanes->LoadFromText("enabled=yes;origin=0,0,0;rotation=0,90,0|");
    const Picture cut = Frame(true);
    EXPECT_TRUE(IsNear(cut.At(20, kHeight / 2), kBackground));
    EXPECT_FALSE(IsNear(cut.At(kWidth - 20, kHeight / 2), kBackground));

    view.clipPlanes->SetSuspended(true);
    EXPECT_FALSE(IsNear(Frame(true).At(20, kHeight / 2), kBackground));
    view.clipPlanes->SetSuspended(false);
    view.clipPlanes->RemoveLastEnabled();
    EXPECT_FALSE(IsNear(Frame(true).At(20, kHeight / 2), kBackground));
}

TEST_F(Overlays, TheSettingsGiveSixPlanesAndAPathTextReplacesThem) {
    Set("rendering.clip_plane_2", "enabled=yes;origin=1,2,3;rotation=0,0,0");
    View& view = Open();
    ASSERT_EQ(view.clipPlanes->Planes().Amount(), 6u);
    EXPECT_TRUE(view.clipPlanes->IsEnabled(1));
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
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!IsNear(with.At(x, y), kBackground, 4))
                ++(y > kHeight * 3 / 4 ? changedBelow : changedAbove);
    EXPECT_GT(changedBelow, 50);
    EXPECT_EQ(changedAbove, 0);
}

} // namespace
} // namespace ZanLib::Testing
