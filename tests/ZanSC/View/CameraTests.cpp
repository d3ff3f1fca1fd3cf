/*
 * Checks the arithmetic of the view's camera: angles against direction, the eye and look-at point
 * of a viewport, near and far distances, the horizon, zooming to a box and the groups a viewport
 * shows. The first two tests work on plain camera values. The others use the view fixture without
 * a window, as they need a model and settings but no picture.
 */
#include "ZanSC/View/ViewFixture.h"

#include "GeomEnts/Angles.h"
#include "Sc/Model/Objects/SCGroup.h"

namespace ZanLib::Testing {
namespace {

// Heading 0 looks along +y and 90 along -x, and a positive pitch looks down. A zero direction has
// no heading of its own and gets -90, which is +x. Straight down stops at 89.99 degrees; the way
// back then leaves about 0.00017 in the horizontal, hence the looser tolerance of 1e-3 for
// directions.
TEST(Camera, AnglesFollowTheDirectionAndBack) {
    const struct {
        Point3d direction;
        double heading, pitch;
    } cases[] = {{{0, 0, 0}, -90, 0}, {{0, 1, -1}, 0, 45}, {{0, 0, -1}, 0, 89.99}, {{-2, 0, 0}, 90, 0}};
    for (const auto& [direction, heading, pitch] : cases) {
        Camera camera{.position = {}, .direction = direction};
        camera.DirectionToAngles();
        EXPECT_NEAR(camera.heading, heading, 1e-9);
        EXPECT_NEAR(camera.pitch, pitch, 1e-9);
        camera.AnglesToDirection();
        EXPECT_TRUE(IsSamePoint(camera.direction, direction.Normalized(), 1e-3));
    }
}

TEST(EyeCamera, FollowsTheViewportsOffsets) {
    const Camera camera{.position = {10, 20, 30}, .direction = {0, 1, 0}};
    // Starts with both offsets relative to the camera and lets the caller change the viewport
    // before aiming. The last argument of Aim is the model's offset, which fixed viewpoints have
    // subtracted.
    const auto aim = [&](auto change) {
        Viewport viewport;
        viewport.lookatRelative = viewport.viewpointLocalCoords = true;
        change(viewport);
        EyeCamera eye;
        eye.Aim(camera, viewport, {1000, 2000, 0});
        return eye;
    };

    // A mirror looks back, and an offset in x to the right.
    EXPECT_TRUE(IsSamePoint(aim([](Viewport& v) { v.lookatOffset = {0, -2, 0}; }).lookAt, {10, 19, 30}));
    // The look-at point starts one unit ahead of the eye, at (10, 21, 30), and the offset is added
    // along the camera's axes. One to the right gives x = 11, and -2 along the view in the case
    // above gives y = 19.
    EXPECT_TRUE(IsSamePoint(aim([](Viewport& v) { v.lookatOffset = {1, 0, 0}; }).lookAt, {11, 21, 30}));
    EXPECT_TRUE(IsSamePoint(aim([](Viewport& v) { v.fixHorizon = true; }).lookAt, {10, 21, 30}));

    const EyeCamera fixed = aim([](Viewport& v) {
        v.fixedViewpoint = true;
        v.viewpointLocalCoords = v.lookatRelative = false;
        v.viewpointOffset = {1001, 2002, 50};
        v.lookatOffset = {0, 0, -1};
    });
    // Less the offset of (1000, 2000, 0), the world point (1001, 2002, 50) is (1, 2, 50); the
    // camera's own position plays no part.
    EXPECT_EQ(fixed.eye, Point3d(1, 2, 50));
    EXPECT_NE(fixed.lookAt.y, fixed.eye.y) << "straight down leaves the picture's rotation open";
}

using Projection = ViewTest;

TEST_F(Projection, NearPlaneKeepsClearOfTheSurroundings) {
    AddGround(100, 0);
    View& view = OpenWithoutWindow();
    // The near distance is no fixed share of the height: it is a quarter at 2, 0.6 at 5 and at
    // 100, and three quarters at 12. One sample cannot stand in for the others.
    for (const auto& [height, near] : {std::pair(2.0, 0.5f), {5.0, 3.0f}, {12.0, 9.0f}, {100.0, 60.0f}}) {
        view.position = {0, 0, height};
        EXPECT_FLOAT_EQ(view.GetNearDistance(), near) << height;
    }
    view.position = {500, 0, 0};
    EXPECT_FLOAT_EQ(view.GetNearDistance(), 15);

    // A fixed near plane ignores the surroundings: 0.05 unless the viewport's setting gives a
    // value.
    view.nearFixed = true;
    EXPECT_FLOAT_EQ(view.GetNearDistance(), 0.05f);
    Set("viewport.0.near_plane_z", "7");
    EXPECT_FLOAT_EQ(view.GetNearDistance(), 7);
}

TEST_F(Projection, HorizonAndFogGrowWithTheModel) {
    Settings().SetValue("rendering.fog_end", "0.5");
    View& view = OpenWithoutWindow();
    // An empty model still gets a horizon, so the distances derived from it are not zero.
    EXPECT_EQ(view.horizonDistance, 1000);

    AddGround(1000, 0);
    view.Update(UpdateFlag::GroundSquares);
    // About 4242.6, from which the fog end at a share of 0.5 is about 2121.3 and the far distance
    // about 11879.
    EXPECT_NEAR(view.horizonDistance, 3000 * std::sqrt(2), 0.01);
    EXPECT_NEAR(view.fogEnd, view.horizonDistance / 2, 0.01);
    EXPECT_FLOAT_EQ(view.GetFarDistance(), view.horizonDistance * 2.8f);
    EXPECT_EQ(view.groundHeight, -1);
    EXPECT_FALSE(view.ComputeHorizonDistance(true));
}

TEST_F(Projection, ZoomsAlongTheDirectionOfView) {
    View& view = OpenWithoutWindow();
    EXPECT_FALSE(view.ZoomToBox(nullptr, true));

    Look({0, 0, 0}, {0, 1, 0});
    const BoundingBox box(-3, 3, 0, 100, -4, 4);
    ASSERT_TRUE(view.ZoomToBox(&box, true));
    // Across the view the box has half sizes 3 and 4, so a half diagonal of 5, which fits into 15
    // degrees at a distance of about 18.66. Measured back from the centre at y = 50 this gives
    // about 31.34. The depth of the box is not counted, so the camera ends up inside it.
    EXPECT_TRUE(IsSamePoint(view.position, {0, 50 - 5 / std::tan(ToRadians(15)), 0}));

    const BoundingBox speck(0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(view.ZoomToBox(&speck, true));
    // A box without size is treated as having a radius of 1, which keeps the camera about 3.73
    // away from it.
    EXPECT_NEAR(view.position.y, -1 / std::tan(ToRadians(15)), 1e-4);
}

TEST_F(Projection, ViewportShowsOnlyTheGroupsThatItNames) {
    const SCGroup& roads = Model().At<SCGroup>(Model().GetGroupIdByPath("Roads"));
    const SCGroup& houses = Model().At<SCGroup>(Model().GetGroupIdByPath("Houses"));
    OpenWithoutWindow();
    EXPECT_TRUE(houses.IsShown());

    // A name without a matching group is passed over and does not stop the names after it.
    Set("viewport.0.enabled_groups", "Missing,Roads");
    EXPECT_TRUE(roads.IsShown());
    EXPECT_FALSE(houses.IsShown());
}

} // namespace
} // namespace ZanLib::Testing
