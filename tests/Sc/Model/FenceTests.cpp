/*
 * Checks what a fence makes of a line of points: its triangles, texture steps, fit to the ground,
 * bounds and collisions. Each test starts with a fresh model that already holds the slope ground,
 * and AddFence puts the points into that model and their indices into the fence. The tests then
 * call the fence's methods directly, and these look the points up in the model passed along.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/SlopeModel.h"

#include <gmock/gmock.h>

#include <cfloat>

namespace ZanLib {
namespace {

struct FenceTest : testing::Test {
    FenceTest() { AddSlopeGround(model); }

    SCFence& AddFence(std::initializer_list<Point3d> points, uint32_t flags = 0) {
        SCFence& fence = model.Add<SCFence>();
        for (const Point3d& point : points)
            fence.line.push_back(model.AddPoint(point));
        fence.height = 2;
        fence.flags = flags;
        return fence;
    }

    SCFile model;
};

TEST_F(FenceTest, IsAStripOfItsOwn) {
    SCFence& fence = AddFence({{0, 0, 1}, {10, 0, 1}, {10, 10, 1}});
    Surface surface;
    surface.AllocateTexCoords();
    // Three posts give 3 * 2 = 6 surface points, and the two sections between them give two
    // triangles each. The even point of a pair is the upper one.
    EXPECT_EQ(fence.GenerateGeometry(surface, model), 4);
    ASSERT_EQ(surface.Amount(), 6u);
    for (uint32_t i = 0; i < 6; i += 2)
        EXPECT_TRUE(IsSamePoint(surface[i] - surface[i + 1], Point3d(0.001, 0.0014, 2), 1e-9));

    // Into a surface that holds something already, the strip comes whole, and once more from its copy.
    EXPECT_EQ(fence.GenerateGeometry(surface, model), 4);
    ASSERT_EQ(surface.triangles.Amount(), 8u);
    // Triangles 4 to 7 come from the second call, so their corners must be counted from the 6
    // points that were there before.
    for (uint32_t t = 4; t < 8; ++t)
        for (uint32_t corner : surface.triangles[t].points)
            EXPECT_GE(corner, 6u);
    EXPECT_EQ(surface.texCoords->Amount(), surface.Amount());

    const BoundingBox box = fence.GetBounds(model);
    EXPECT_NEAR(box.maxZ, 3, 1e-9);
    EXPECT_NEAR(box.minZ, 1, 1e-9);
}

TEST_F(FenceTest, SinksItsFirstPostAndStepsItsTexture) {
    SCFence& fence = AddFence({{0, 0, 1}, {0.05, 0, 1}, {0.25, 0, 1}, {3.35, 0, 1}}, FenceFlag::SinkFirstPost);
    fence.sectionLength = 2;
    Surface surface;
    surface.AllocateTexCoords();
    fence.GenerateGeometry(surface, model);
    // The flag lowers the first pair by the height of 2: the foot goes from 1 to -1 and the top
    // from 3 to 1.
    EXPECT_NEAR(surface[1].z, -1, 1e-9);
    EXPECT_NEAR(surface[0].z, 1, 1e-9);
    const auto u = [&](uint32_t point) { return (*surface.texCoords)[2 * point].u; };
    // The sections are 0.05, 0.2 and 3.1 long, but the texture advances by 0.05, 0.25 and 3.0,
    // each divided by the section length of 2.
    EXPECT_NEAR(u(1), 0.05 / 2, 1e-6);
    EXPECT_NEAR(u(2) - u(1), 0.25 / 2, 1e-6);
    EXPECT_NEAR(u(3) - u(2), 3.0 / 2, 1e-6);
}

TEST_F(FenceTest, FollowsTheGround) {
    // The middle point keeps its height above the ground; the unset one stands at the fence's height.
    SCFence& fence = AddFence({{100, 0, -40}, {110, 0, -50}, {120, 0, -35}}, FenceFlag::FollowGround);
    EXPECT_EQ(fence.InterpolateToGround(model), 3);
    EXPECT_TRUE(fence.flags & FenceFlag::HasPointHeights);
    ASSERT_EQ(fence.pointHeights.size(), 3u);
    // The slope rises by a tenth of x, so the ground lies at 10, 11 and 12 under the three points.
    EXPECT_NEAR(fence.pointHeights[0], -40 - 10, 1e-9);
    EXPECT_NEAR(fence.pointHeights[1], 2, 1e-9);
    EXPECT_NEAR(fence.pointHeights[2], -35 - 12, 1e-9);
    EXPECT_NEAR(model.At<SCPoint>(fence.line[1]).z, 11, 1e-9);

    SCFence& fixed = AddFence({{100, 0, 5}, {110, 0, -50}});
    fixed.InterpolateToGround(model);
    EXPECT_NEAR(model.At<SCPoint>(fixed.line[0]).z, 5, 1e-9);
    EXPECT_NEAR(model.At<SCPoint>(fixed.line[1]).z, 11, 1e-9);
    EXPECT_NEAR(fixed.GetBounds(model).maxZ, 13, 1e-9);
}

TEST_F(FenceTest, IsHitFromEitherSide) {
    SCFence& fence = AddFence({{0, 0, 0}, {10, 0, 0}});
    fence.material = 4;
    for (double side : {-1.0, 1.0}) {
        Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
        Point3d normal;
        int32_t material = -1;
        ASSERT_TRUE(fence.DetectCollision({5, side, 1}, {5, -side, 1}, hit, model, 0, &normal, &material));
        // The strip leans by 0.0014 in y over its height of 2, which makes 0.0007 at z = 1.
        EXPECT_NEAR(hit.y, 0.0007, 0.001);
        EXPECT_NEAR(normal.y, side, 1e-3);
        EXPECT_EQ(material, 4);

        // The response stays on the start's side.
        hit = {DBL_MAX, DBL_MAX, DBL_MAX};
        ASSERT_TRUE(fence.DetectCollision({5, side * 0.5, 1}, {5, -side * 0.5, 1}, hit, model, CollisionMode::Respond,
                                          nullptr, nullptr));
        EXPECT_GT(hit.y * side, 0);
    }
    Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
    // At z = 2.5 the path passes above the fence, whose top is at 2.
    EXPECT_FALSE(fence.DetectCollision({5, -1, 2.5}, {5, 1, 2.5}, hit, model, 0, nullptr, nullptr));
}

} // namespace
} // namespace ZanLib
