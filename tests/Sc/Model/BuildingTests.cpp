/*
 * Checks how a building's walls, base and roof are placed on sloping ground, drawn, hit and
 * measured. The fixture keeps one model with the ground in it, and AddBuilding fills in a building
 * whose footprint holds indices of points in that model. Most tests then call InterpolateToGround,
 * which settles the heights and the roof, before they read the results of GenerateGeometry,
 * InterpolateZ, DetectCollision or GetBounds. Materials tell the parts apart, so a triangle or a
 * hit can be traced to wall, base or roof.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Sc/Model/SlopeModel.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <set>

namespace ZanLib {
namespace {

// AddBuilding sets the base and roof materials but not this one, so the tests rely on walls
// carrying 7 without being told to.
constexpr int32_t kWall = 7;
constexpr int32_t kBase = 11;
constexpr int32_t kRoof = 12;

/// Ground on the slope z = x / 10, at the origin height 50.
struct BuildingTest : testing::Test {
    BuildingTest() { AddSlopeGround(model); }

    // The z of the corners is dropped in favour of storedZ, which the flags turn into either an
    // offset or a height. The returned reference points at the building inside the model, so tests
    // can go on changing it there.
    SCBuilding& AddBuilding(std::vector<Point3d> corners, double storedZ, uint32_t flags, double baseHeight,
                            std::optional<double> roofZ = {}) {
        SCBuilding& building = model.Add<SCBuilding>();
        for (const Point3d& corner : corners)
            building.footprint.push_back(model.AddPoint({corner.x, corner.y, storedZ}));
        building.height = 9;
        // One height per footprint point, so a test that adds a point to the footprint adds a
        // height as well.
        building.pointHeights.assign(corners.size(), 9);
        building.baseHeight = baseHeight;
        building.flags = flags;
        building.baseMaterial = kBase;
        building.roofMaterial = kRoof;
        if (roofZ) {
            // The given roof is two triangles over the rectangle of Block, both counter-clockwise
            // from above, so roofZ suits only that footprint.
            const double x0 = 100, x1 = 120, y0 = 0, y1 = 10, z = *roofZ;
            building.roofPoints = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y0, z}, {x1, y1, z}, {x0, y1, z}};
        }
        return building;
    }

    static std::vector<Point3d> Block(bool clockwise) {
        std::vector<Point3d> corners = {{100, 0}, {120, 0}, {120, 10}, {100, 10}};
        if (clockwise)
            std::reverse(corners.begin(), corners.end());
        return corners;
    }

    /// The lowest and highest z of the points of triangles with `material`.
    static std::pair<double, double> Range(const Surface& surface, int32_t material) {
        // With no triangle of the material the result stays at DBL_MAX and -DBL_MAX, which fails a
        // comparison with a real height instead of passing unnoticed.
        double low = DBL_MAX, high = -DBL_MAX;
        for (const Triangle& triangle : surface.triangles)
            if (triangle.material == material)
                for (uint32_t p : triangle.points) {
                    low = std::min(low, surface[p].z);
                    high = std::max(high, surface[p].z);
                }
        return {low, high};
    }

    SCFile model;
};

TEST_F(BuildingTest, StandsOnTheGroundAsItsFlagsSay) {
    struct Case {
        uint32_t flags;
        double base;
        double storedZ;
        std::optional<double> roof;
        double bottom, top, roofZ;
    };
    // The ground under the block runs from 10 at x = 100 to 12 at x = 120. A base of 0.5 starts
    // the walls at 12 + 0.5 = 12.5 and ends them at 12.5 + 9 = 21.5, while a base of 0 starts them
    // at the lowest ground, 10. A stored z of -48 instead of -50 lifts the top by 2. AbsoluteTop
    // takes the stored 30 as the top itself. Without RoofGiven, roof points set beforehand are
    // replaced by a roof at the wall top.
    const Case cases[] = {
        {0, 0.5, -50, {}, 12.5, 21.5, 21.5},
        {0, 0.5, -50, 0.0, 12.5, 21.5, 21.5},
        {0, 0, -50, {}, 10, 19, 19},
        {0, 0.5, -48, {}, 12.5, 23.5, 23.5},
        {BuildingFlag::AbsoluteTop, 0.5, 30, {}, 12.5, 30, 30},
        {BuildingFlag::AbsoluteTop, 0.5, 30, 80.0, 12.5, 30, 30},
        {BuildingFlag::RoofGiven, 0.5, -50, -9998.0, 12.5, 21, 23},
        {BuildingFlag::RoofGiven, 0.5, -50, 73.0, 12.5, 21, 23},
    };
    for (const Case& c : cases) {
        for (bool clockwise : {false, true}) {
            SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", stored z " << c.storedZ << ", roof "
                                            << c.roof.value_or(-1) << (clockwise ? ", clockwise" : ""));
            // Each pass leaves its building in the model at the same spot, so the expected heights
            // also require that placing ignores buildings already there.
            SCBuilding& building = AddBuilding(Block(clockwise), c.storedZ, c.flags, c.base, c.roof);
            EXPECT_EQ(building.InterpolateToGround(model), 4);
            EXPECT_TRUE(building.flags & BuildingFlag::Placed);

            Surface surface;
            ASSERT_GT(building.GenerateGeometry(surface, model), 0);
            // The base reaches down to the lowest ground even where the walls start at 12.5.
            EXPECT_NEAR(surface.GetBoundingBox().minZ, 10, 1e-9);
            const auto [bottom, top] = Range(surface, kWall);
            EXPECT_NEAR(bottom, c.bottom, 1e-9);
            EXPECT_NEAR(top, c.top, 1e-9);
            const auto [roofLow, roofHigh] = Range(surface, kRoof);
            EXPECT_NEAR(roofLow, c.roofZ, 1e-9);
            EXPECT_NEAR(roofHigh, c.roofZ, 1e-9);

            double z = 0;
            int32_t material = -1;
            // At y = 4 the point is clear of the roof's diagonal, which passes through the middle
            // of the block at (110, 5).
            ASSERT_TRUE(building.InterpolateZ({110, 4, 0}, z, model, &material, nullptr, false, nullptr));
            EXPECT_NEAR(z, c.roofZ, 1e-9);
            EXPECT_EQ(material, kRoof);

            // A second placement changes nothing.
            EXPECT_EQ(building.InterpolateToGround(model), 4);
            EXPECT_NEAR(building.GetBounds(model).maxZ, std::max(c.top, c.roofZ), 1e-6);
        }
    }
}

TEST_F(BuildingTest, WallsFacesOutwardInEitherDirection) {
    for (bool clockwise : {false, true}) {
        SCBuilding& building = AddBuilding(Block(clockwise), -50, 0, 0.5);
        building.InterpolateToGround(model);
        Surface surface;
        // 18 is 2 roof triangles plus 16 for the sides: four sides, each with a base band and a
        // wall band of two triangles.
        EXPECT_EQ(building.GenerateGeometry(surface, model), 18);
        int walls = 0;
        for (const Triangle& triangle : surface.triangles) {
            const Point3d a = surface[triangle.points[0]], b = surface[triangle.points[1]],
                          c = surface[triangle.points[2]];
            const Point3d normal = CrossProduct(b - a, c - a);
            if (triangle.material == kRoof) {
                EXPECT_GT(normal.z, 0);
                continue;
            }
            ++walls;
            // The vector from the block's middle axis to the triangle has no z part, so a positive
            // product means the normal points away from the building at whatever height the
            // triangle lies.
            const Point3d centre = (a + b + c) / 3;
            EXPECT_GT(DotProduct(normal, centre - Point3d(110, 5, centre.z)), 0) << clockwise;
        }
        EXPECT_EQ(walls, 16);
    }

    // A footprint that names its first point again at its end gives the same walls.
    SCBuilding& closed = AddBuilding(Block(false), -50, 0, 0.5);
    closed.footprint.push_back(closed.footprint.front());
    closed.pointHeights.push_back(9);
    // The repeated index counts as a placed point, hence 5, yet adds no triangles.
    EXPECT_EQ(closed.InterpolateToGround(model), 5);
    Surface surface;
    EXPECT_EQ(closed.GenerateGeometry(surface, model), 18);
    EXPECT_NEAR(surface.GetBoundingBox().maxZ, 21.5, 1e-9);
}

TEST_F(BuildingTest, IsHitWhereItIsDrawn) {
    SCBuilding& building = AddBuilding(Block(false), -50, 0, 0.5);
    building.InterpolateToGround(model);

    // Crosses the plane x = 100 from outside at height z, over ground at 10. Walls span 12.5 to
    // 21.5 and the base lies below them, so 20 meets the wall, 12.2 the base, and 22 and 9.9 pass
    // over and under.
    const auto hitAt = [&](double z, uint32_t mode, Point3d* normal, int32_t* material) -> std::optional<Point3d> {
        Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
        if (!building.DetectCollision({99.9, 5, z}, {100.1, 5, z}, hit, model, mode, normal, material))
            return {};
        return hit;
    };
    // The wall at x = 100 closes the open footprint.
    Point3d normal;
    int32_t material = -1;
    const auto hit = hitAt(20, 0, &normal, &material);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(IsSamePoint(*hit, Point3d(100, 5, 20)));
    EXPECT_TRUE(IsSamePoint(normal, Point3d(-1, 0, 0)));
    EXPECT_EQ(material, kWall);

    ASSERT_TRUE(hitAt(12.2, 0, nullptr, &material));
    EXPECT_EQ(material, kBase);
    EXPECT_FALSE(hitAt(22, 0, nullptr, nullptr));
    EXPECT_FALSE(hitAt(9.9, 0, nullptr, nullptr));

    // Pushed back to the start's side, as far from the wall as the start.
    const auto pushed = hitAt(20, CollisionMode::Respond, nullptr, nullptr);
    ASSERT_TRUE(pushed);
    EXPECT_TRUE(IsSamePoint(*pushed, Point3d(99.9, 5, 20)));

    // Down through the roof.
    Point3d hitRoof(DBL_MAX, DBL_MAX, DBL_MAX);
    material = -1;
    EXPECT_TRUE(building.DetectCollision({110, 4, 30}, {110, 4, 15}, hitRoof, model, 0, nullptr, &material));
    EXPECT_TRUE(IsSamePoint(hitRoof, Point3d(110, 4, 21.5)));
    EXPECT_EQ(material, kRoof);
}

TEST_F(BuildingTest, GeneratedRoofCoversAConcaveFootprint) {
    const std::vector<Point3d> outline = {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    // Starting the same outline at each of its corners in turn makes the roof's triangulation
    // begin at convex and at inward corners alike.
    for (size_t first = 0; first < outline.size(); ++first) {
        std::vector<Point3d> corners(outline.begin() + std::ptrdiff_t(first), outline.end());
        corners.insert(corners.end(), outline.begin(), outline.begin() + std::ptrdiff_t(first));
        SCBuilding& building = AddBuilding(corners, -50, 0, 0);
        building.InterpolateToGround(model);
        double area = 0;
        for (size_t t = 0; t + 2 < building.roofPoints.size(); t += 3)
            area += std::abs(CrossProduct2D(building.roofPoints[t + 1] - building.roofPoints[t],
                                            building.roofPoints[t + 2] - building.roofPoints[t])) /
                    2;
        // The outline is 30 by 20 with a 10 by 10 notch, so 600 - 100 = 500. Absolute areas are
        // summed, so overlapping triangles or ones across the notch would raise the total instead
        // of cancelling out.
        EXPECT_NEAR(area, 500, 1e-9) << first;
        EXPECT_NEAR(building.GetArea(model), 500, 1e-9);
    }
}

TEST_F(BuildingTest, FiguresAndLevels) {
    SCBuilding& building = AddBuilding(Block(false), 0, 0, 0);
    building.height = 6;
    // 21 is 5 + 10 + the height 6; with Absolute the 5 is returned as it is.
    EXPECT_DOUBLE_EQ(building.LevelZ(5, 12, 10, 1.0), 21);
    building.flags = BuildingFlag::Absolute;
    EXPECT_DOUBLE_EQ(building.LevelZ(5, 12, 10, 1.0), 5);

    building.flags = 0;
    building.height = 9;
    building.floorHeight = 3;
    // Height 9 over a floor height of 3 gives 3 floors.
    EXPECT_THAT(building.GetInfoText(model).CStr(), testing::HasSubstr("Number of floors: 3\n"));
    EXPECT_DOUBLE_EQ(building.GetVolume(model), 200 * 9);
    building.flags = BuildingFlag::AbsoluteTop;
    EXPECT_THAT(building.GetInfoText(model).CStr(), testing::HasSubstr("Number of floors: 1\n"));
    building.floorHeight = 0;
    building.flags = 0;
    // A floor height of 0 must give no floor area rather than a division by zero.
    EXPECT_EQ(building.GetFloorage(model), 0);
    EXPECT_THAT(building.GetDescription(&model).CStr(), testing::StartsWith("Building at 100.0"));
}

TEST_F(BuildingTest, BadFootprintGivesNothing) {
    SCBuilding& building = AddBuilding(Block(false), -50, 0, 0.5);
    // An index without a point behind it makes the whole building yield nothing; the three good
    // corners are not used on their own.
    building.footprint[2] = 9999;
    Surface surface;
    EXPECT_EQ(building.InterpolateToGround(model), 0);
    EXPECT_EQ(building.GenerateGeometry(surface, model), 0);
    EXPECT_TRUE(surface.triangles.IsEmpty());
    Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
    EXPECT_FALSE(building.DetectCollision({99.9, 5, 20}, {100.1, 5, 20}, hit, model, 0, nullptr, nullptr));

    SCBuilding& single = AddBuilding({{100, 0}}, -50, 0, 0.5);
    EXPECT_EQ(single.GenerateGeometry(surface, model), 0);
}

TEST_F(BuildingTest, MovesItsRoofAndItsBox) {
    SCBuilding& building = AddBuilding(Block(false), -50, 0, 0.5);
    building.InterpolateToGround(model);
    const BoundingBox before = building.GetBounds(model);
    // The footprint points belong to the model, so they are shifted here before Transform is told
    // of the same offset. The box must move by 5, not 10, so Transform may not add the offset to
    // it twice.
    for (uint32_t index : building.footprint)
        model.At<SCPoint>(index).x += 5;
    EXPECT_EQ(building.Transform(model, {5, 0, 0}), 4);
    EXPECT_NEAR(building.GetBounds(model).minX, before.minX + 5, 1e-6);
    EXPECT_NEAR(building.roofPoints[0].x, 105, 1e-9);
}

} // namespace
} // namespace ZanLib
