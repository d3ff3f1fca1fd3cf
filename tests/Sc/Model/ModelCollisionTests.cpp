/*
 * Fires segments at a small model with a slope ground, a building and a fence. The fixture builds
 * and prepares the model, Hit runs one query, and the tests then read its outputs from the
 * fixture's members. Visibility and the fallback plane come from the global SceneContext, so the
 * destructor resets it for the next test.
 */
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Collision/ModelCollision.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Sc/Model/SlopeModel.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

struct ModelCollisionTest : testing::Test {
    ModelCollisionTest() {
        AddSlopeGround(model);
        building = &model.Add<SCBuilding>();
        for (Point3d corner : {Point3d(100, 0), Point3d(120, 0), Point3d(120, 10), Point3d(100, 10)})
            building->footprint.push_back(model.AddPoint({corner.x, corner.y, -50}));
        building->height = 9;
        building->baseHeight = 0.5;
        fence = &model.Add<SCFence>();
        fence->line = {model.AddPoint({90, -5, 0}), model.AddPoint({90, 15, 0})};
        fence->height = 50;
        fence->material = 3;
        model.Prepare();
    }
    ~ModelCollisionTest() override { SceneContext::Current() = {}; }

    // Clears the outputs first, so that no value of an earlier query can pass for a result of this
    // one.
    bool Hit(Point3d start, Point3d end, bool surface = true) {
        hit = {};
        object = nullptr;
        normal = {};
        material = -7;
        return DetectCollision(model, start, end, hit, surface, CollisionMode::Nearest, &object, &normal, &material);
    }

    SCFile model;
    SCBuilding* building = nullptr;
    SCFence* fence = nullptr;
    Point3d hit;
    SCObject* object = nullptr;
    Point3d normal;
    int32_t material = -7;
};

TEST_F(ModelCollisionTest, GivesTheNearestObject) {
    ASSERT_TRUE(Hit({130, 5, 20}, {80, 5, 20}));
    EXPECT_EQ(object, building);
    EXPECT_TRUE(IsSamePoint(hit, Point3d(120, 5, 20)));
    EXPECT_TRUE(IsSamePoint(normal, Point3d(1, 0, 0)));
    // The same segment reversed meets the fence at x 90 before the wall at x 100.
    ASSERT_TRUE(Hit({80, 5, 20}, {130, 5, 20}));
    EXPECT_EQ(object, fence);
    EXPECT_EQ(material, 3);

    // With the objects hidden only the ground is left.
    SceneContext::Current().showBlocks = false;
    EXPECT_FALSE(Hit({130, 5, 20}, {80, 5, 20}));
}

TEST_F(ModelCollisionTest, FallsBackToTheGroundAndThePlane) {
    // The slope is 5 high at x 50. With surface false the ground is left out.
    ASSERT_TRUE(Hit({50, 5, 20}, {50, 5, 0}));
    EXPECT_NEAR(hit.z, 5, 1e-9);
    EXPECT_EQ(object, &model.At<SCTriangle>(1));
    EXPECT_FALSE(Hit({50, 5, 20}, {50, 5, 0}, false));

    SceneContext::Current().groundHeight = -1;
    SceneContext::Current().groundTexture = 12;
    ASSERT_TRUE(Hit({-50, 5, 20}, {-50, 5, -20}));
    EXPECT_EQ(object, nullptr);
    EXPECT_NEAR(hit.z, -1, 1e-9);
    EXPECT_EQ(material, 12);
    EXPECT_TRUE(IsSamePoint(normal, Point3d(0, 0, 1)));
    // A segment that ends exactly on the plane at -1 does not hit it.
    EXPECT_FALSE(Hit({-50, 5, 20}, {-50, 5, -1}));
}

} // namespace
} // namespace ZanLib
