/*
 * Checks what a scene answers about its ground: heights, object and triangle lookups, bounds,
 * normals and the simplified surface. The helpers build small models out of points and triangles
 * whose heights are easy to work out by hand, and the tests compare the model's answers with those
 * numbers. Lookups go through quad trees held by the model's index, so several tests change the
 * model or its tree and then ask again to see when an answer may change. One test builds the
 * triangle tree in two ways and requires equal listings. The fixture sets a scene context that
 * outlives it, and resets it afterwards.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/ModelIndex.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCShape.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Zan/Random.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives each triangle three points of its own, so neighbours share none. It relies on points being
// numbered in the order they are added: the second triangle in an empty model gets points 3, 4 and
// 5.
SCTriangle& AddTriangle(SCFile& model, Point3d a, Point3d b, Point3d c, int32_t material = 0) {
    const uint32_t first = model.AddPoint(a);
    model.AddPoint(b);
    model.AddPoint(c);
    return model.Add<SCTriangle>(first, first + 1, first + 2, material);
}

// All levels cover the same ground, including the spot (5, 5) that the fixture probes, so they
// differ in height and material alone.
SCTriangle& AddLevel(SCFile& model, double z, int32_t material = 0) {
    return AddTriangle(model, {0, 0, z}, {100, 0, z}, {0, 100, z}, material);
}

/// Squares of 10 m on the slope z = x / 10.
void AddSlope(SCFile& model, uint32_t cells) {
    // Points are numbered row by row with x running fastest, so point (x, y) has index y * (cells
    // + 1) + x, which the triangles below depend on.
    for (uint32_t y = 0; y <= cells; ++y)
        for (uint32_t x = 0; x <= cells; ++x)
            model.AddPoint(Point3d(x * 10, y * 10, x));
    for (uint32_t y = 0; y < cells; ++y) {
        for (uint32_t x = 0; x < cells; ++x) {
            const uint32_t corner = y * (cells + 1) + x;
            // Both triangles share the diagonal from the corner to the one opposite. With one cell
            // they are 0, 1, 3 and 0, 3, 2.
            model.Add<SCTriangle>(corner, corner + 1, corner + cells + 2, 0);
            model.Add<SCTriangle>(corner, corner + cells + 2, corner + cells + 1, 0);
        }
    }
}

/// A shape that is nothing but its box.
struct Crate : SCShape {
    // The borrowed type differs from Mesh, which matters where a tree is built with the Mesh type
    // alone.
    static constexpr int kTypeId = TypeId::Fence;

    explicit Crate(double x) : box(x, x + 1, 0, 1, 0, 1) {}
    int GetTypeId() const override { return kTypeId; }
    // Returns the box as it is now, so a test can move a crate behind the tree's back by changing
    // its box.
    BoundingBox GetBounds(const SCFile&, bool) override { return box; }

    BoundingBox box;
};

struct GroundTest : testing::Test {
    GroundTest() { SceneContext::Current().hasView = true; }
    // The context is shared beyond this fixture, so it goes back to its defaults for the tests
    // that follow.
    ~GroundTest() override { SceneContext::Current() = {}; }

    double HeightBelow(double z) { return model.InterpolateZ({5, 5, z}, nullptr, nullptr, true); }
    // The span does not own its objects, so read it before the next lookup.
    std::span<SCObject* const> Near(double x) { return model.LookupObjects({x, x + 0.5, 0, 1, 0, 1}).Span(); }

    SCFile model;
};

TEST_F(GroundTest, FindsTheHeightEverywhereOnATerrain) {
    AddSlope(model, 40);
    // Both steps are exact in binary, so the loops reach 400 itself; the probes fall on cell
    // edges, on the rim and inside triangles.
    for (double x = 0; x <= 400; x += 6.25)
        for (double y = 0; y <= 400; y += 12.5)
            ASSERT_NEAR(model.InterpolateZ({x, y}), x / 10, 1e-9) << x << ", " << y;

    // The odd start value tells a material that was written from one that was left alone.
    int32_t material = -2;
    Point3d normal;
    SCObject* object = nullptr;
    // In the first cell, (7, 2) lies on the side of the diagonal where y is less than x, which is
    // triangle 0.
    model.InterpolateZ({7, 2}, &material, &normal, false, nullptr, &object);
    EXPECT_EQ(material, 0);
    EXPECT_TRUE(IsSamePoint(normal, Point3d(-1, 0, 10).Normalized()));
    EXPECT_EQ(object, &model.At<SCTriangle>(0));

    material = -2;
    // Off the ground the height is 0.001, the material keeps its old value and the object is set
    // to null. An empty model gives the same height.
    EXPECT_EQ(model.InterpolateZ({-1, 2}, &material, &normal, false, nullptr, &object), 0.001);
    EXPECT_EQ(material, -2);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(SCFile().InterpolateZ({}), 0.001);
}

TEST_F(GroundTest, ChoosesAmongLevelsByProbeMaterialAndGroup) {
    model.Add<SCMaterial>().name = "Grass";
    model.Add<SCMaterial>().name = "Road 1";
    // The levels are added as 6, 12, 2, so no right answer can come from the order of adding.
    AddLevel(model, 6, 1);
    SCTriangle& top = AddLevel(model, 12);
    AddLevel(model, 2);

    EXPECT_EQ(model.InterpolateZ({5, 5, 0}), 12);
    // The highest level at or below the probe wins: 5.9 gives 2, exactly 6 gives 6, and 50 gives
    // 12. From 0 nothing lies below, and the answer is the lowest level, 2.
    EXPECT_THAT((std::array{HeightBelow(0), HeightBelow(5.9), HeightBelow(6), HeightBelow(50)}),
                ElementsAre(2, 2, 6, 12));
    // The pattern matches "Road 1" in spite of the case, so the level at 6 is chosen although 12
    // is higher.
    const Array<String> roads = {"ROAD*"};
    EXPECT_EQ(model.InterpolateZ({5, 5, 0}, nullptr, nullptr, false, &roads), 6);

    top.groupId = model.GetGroupIdByPath("Top");
    model.FindGroup("Top")->SetVisible(false);
    // Hiding the group has no effect on heights until the model is marked as prepared.
    EXPECT_EQ(HeightBelow(50), 12);
    model.prepared = true;
    EXPECT_EQ(HeightBelow(50), 6);
    // The triangle lookup still lists all three, the hidden one too, and does not sort them out by
    // the box's height of 0.
    EXPECT_EQ(model.LookupTriangles({5, 6, 5, 6, 0, 0}).Amount(), 3u);
}

TEST_F(GroundTest, LookupsAreCachedUntilTheModelOrItsTreeChanges) {
    Crate& first = model.Add<Crate>(0);
    for (int i = 1; i < 100; ++i)
        model.Add<Crate>(i * 10);
    EXPECT_THAT(Near(0), ElementsAre(&first));

    first.hidden = true;
    // Setting the flag alone does not reach the lookup; the crate drops out once the change count
    // goes up.
    EXPECT_THAT(Near(1), ElementsAre(&first));
    ++model.changeCount;
    EXPECT_THAT(Near(1), IsEmpty());

    model.Index().Remove(first);
    first.hidden = false;
    EXPECT_THAT(Near(1), IsEmpty());
    Crate& added = model.Add<Crate>(2);
    EXPECT_TRUE(model.Index().Insert(added));
    // The box asked for ends at 1.5 and the crate starts at 2, so a lookup can list objects a
    // little outside its box. Callers that need an exact overlap must test for it.
    EXPECT_THAT(Near(1), ElementsAre(&added));

    Crate& outside = model.Add<Crate>(990.5);
    // The last crate ends at 991 and this one at 991.5, so it does not fit into the tree's box and
    // is found only after a full rebuild.
    EXPECT_FALSE(model.Index().Insert(outside));
    model.BuildObjectQuadTree(true);
    EXPECT_EQ(Near(993).size(), 2u);
}

TEST_F(GroundTest, ExtendingTheObjectTreeFindsShapesThatHaveLeftItsBox) {
    AddLevel(model, 0);
    Crate& crate = model.Add<Crate>(50);
    model.BuildObjectQuadTree(false, -1, std::array<int, 1>{TypeId::Mesh});
    // The build above was given the Mesh type alone, and the crate is a Fence.
    EXPECT_THAT(Near(50), IsEmpty());

    // The ground ends at x 100, so the crate, now at 150 to 151, lies outside the box of the tree
    // built before.
    crate.box.Translate({100, 0});
    model.BuildObjectQuadTree(false);
    EXPECT_THAT(Near(150), ElementsAre(&crate));
}

TEST_F(GroundTest, ManyLargeTrianglesOnTopOfEachOtherDoNotBloatTheTree) {
    for (int i = 0; i < 60; ++i)
        AddLevel(model, i);
    EXPECT_EQ(HeightBelow(30.5), 30);
    int listings = 0;
    // The triangles cover the same area, so splitting cannot part them. 60 visits for 60 triangles
    // mean that none is listed in several leaves.
    model.Index().TriangleTree()->ForEach(
        model.GetBoundingBox(), [&](SCTriangle*) { ++listings; }, model);
    EXPECT_EQ(listings, 60);
}

/// The ground's tree as the walk from the root builds it, testing each leaf.
struct WalkedTriangleTraits : QuadTreeTraits<SCTriangle> {
    // All else is inherited, so the two trees compared below differ in this switch alone.
    static constexpr bool kTakesShortcuts = false;
};

// A grid whose lines lie on the splits, half of it shaken within its rim, and a few wide triangles, give triangles that
// lie inside a leaf, touch a split, or straddle many leaves.
TEST_F(GroundTest, TheTriangleTreeIsTheOneThatTheWalkFromTheRootBuilds) {
    constexpr uint32_t kCells = 128;
    Random random(7);
    for (uint32_t y = 0; y <= kCells; ++y)
        for (uint32_t x = 0; x <= kCells; ++x) {
            // The row y == 0 is missing because shaking starts above the middle. Fixed rim points
            // keep the grid's outline at exactly 0 to 256.
            const bool rim = x == 0 || x == kCells || y == kCells;
            const double shake = y > kCells / 2 && !rim ? 0.7 : 0;
            model.AddPoint({2.0 * x + random.Between(-shake, shake), 2.0 * y + random.Between(-shake, shake),
                            random.Between(0, 5)});
        }
    for (uint32_t y = 0; y < kCells; ++y)
        for (uint32_t x = 0; x < kCells; ++x) {
            const uint32_t corner = y * (kCells + 1) + x;
            model.Add<SCTriangle>(corner, corner + 1, corner + kCells + 2, 0);
            model.Add<SCTriangle>(corner, corner + kCells + 2, corner + kCells + 1, 0);
        }
    for (int i = 0; i < 20; ++i)
        AddTriangle(model, {random.Between(0, 256), random.Between(0, 256), 9},
                    {random.Between(0, 256), random.Between(0, 256), -3}, {random.Between(0, 256), 100, 1});
    model.BuildTriangleQuadTree(true);
    const QuadTree<SCTriangle>& tree = *model.Index().TriangleTree();

    BoundingBox all;
    for (const SCTriangle& triangle : model.Objects<SCTriangle>())
        all.Include(triangle.GetBoundingBox(model));
    QuadTree<SCTriangle, WalkedTriangleTraits> walked(all, ModelIndex::DepthFor(model.Count<SCTriangle>()), true);
    // Triangles go in by object order, since the comparison below covers the order within the
    // leaves too.
    for (SCTriangle& triangle : model.Objects<SCTriangle>())
        walked.Insert(&triangle, model);
    EXPECT_EQ(tree.Box(), walked.Box());

    // The same leaves list the same triangles in the same order.
    const auto listings = [&](const auto& anyTree, const BoundingBox& box) {
        std::vector<const SCTriangle*> found;
        anyTree.ForEach(
            box, [&](const SCTriangle* triangle) { found.push_back(triangle); }, model);
        return found;
    };
    EXPECT_EQ(listings(tree, all).size(), listings(walked, all).size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing tens of thousands of pointers.
    EXPECT_TRUE(listings(tree, all) == listings(walked, all));
    for (int i = 0; i < 50; ++i) {
        const double x = random.Between(0, 256), y = random.Between(0, 256), size = random.Between(0, 20);
        const BoundingBox box(x, x + size, y, y + size, -10, 10);
        EXPECT_TRUE(listings(tree, box) == listings(walked, box)) << box.ToString().CStr();
    }
}

TEST_F(GroundTest, BoundsComeFromTrianglesAndShapesOnly) {
    model.AddPoint({500, 500, 500});
    // A triangle with all corners at the origin adds nothing to the bounds, nor does the loose
    // point at 500.
    AddTriangle(model, {}, {}, {});
    model.ComputeBounds();
    EXPECT_FALSE(model.HasBounds());
    model.SetOriginIfUnset(7, 8);

    AddTriangle(model, {10, 10, 1}, {20, 10, 2}, {10, 30, 3});
    model.boundsValid = false;
    EXPECT_EQ(model.GetBoundingBox(), BoundingBox(10, 20, 10, 30, 1, 3));
    // One loose point, and twice three points with their triangle: 1 + 4 + 4 = 9.
    EXPECT_EQ(model.objectCount, 9u);
    // The origin was set to (7, 8) above, so this second call must leave it alone.
    model.SetOriginIfUnset(1, 1);
    EXPECT_EQ(model.header.origin, Point3d(7, 8, 0));

    // A corner at the origin counts when the triangle has others elsewhere.
    AddTriangle(model, {}, {30, 10, 2}, {10, 40, 3});
    model.boundsValid = false;
    EXPECT_EQ(model.GetBoundingBox(), BoundingBox(0, 30, 0, 40, 0, 3));
}

TEST_F(GroundTest, TrianglesGiveSoundAnswersWhateverTheirShape) {
    const SCTriangle& sloped = AddTriangle(model, {0, 0, 0}, {10, 0, 1}, {0, 10, 0});
    const SCTriangle& upright = AddTriangle(model, {0, 0, 0}, {0, 5, 0}, {0, 5, 3});
    const SCTriangle& collapsed = AddTriangle(model, {1, 1, 1}, {2, 2, 2}, {3, 3, 3});
    // The plane would reach 100 at x 1000, but the height stops at the highest corner, 1.
    EXPECT_EQ(sloped.HeightAt({1000, 0}, model), 1);
    // An upright triangle has no single height at a spot; the answer is its top, 3, and not the
    // 2.4 of its edge at y 4.
    EXPECT_EQ(upright.HeightAt({0, 4}, model), 3);
    EXPECT_EQ(upright.GetNormal(model), Point3d(-1, 0, 0));
    // Without an area there is no direction to derive, so the normal is straight up and not a zero
    // vector.
    EXPECT_EQ(collapsed.GetNormal(model), Point3d(0, 0, 1));

    Surface surface;
    surface.AllocateTexCoords();
    model.At<SCPoint>(2).v = 3;
    model.At<SCTriangle>(0).infoIndex = 4;
    EXPECT_EQ(model.At<SCTriangle>(0).GenerateGeometry(surface, model), 1);
    EXPECT_EQ(surface.triangles[0].info, 4u);
    EXPECT_EQ((*surface.texCoords)[1].u, 10);
    EXPECT_EQ((*surface.texCoords)[2].v, 30);
}

TEST_F(GroundTest, NormalsAreSmoothOverGentleFoldsAndSplitAtSharpOnes) {
    for (const double drop : {1.0, 10.0}) {
        SCFile roof;
        for (const Point3d point : {Point3d(0, 0), {0, 10}, {-10, 0, -drop}, {10, 0, -drop}, {50, 50}})
            roof.AddPoint(point);
        roof.Add<SCTriangle>(0, 1, 2);
        const SCTriangle& east = roof.Add<SCTriangle>(0, 1, 3);
        // This triangle names point 3 twice and has no area; it must neither bend a normal nor
        // cause a split.
        roof.Add<SCTriangle>(3, 3, 0);
        roof.BuildPointTriangleLists();
        roof.CalculateNormals();

        // Over a run of 10, a drop of 10 makes both sides slope by 45 degrees, a fold of 90, so
        // the two ridge points are doubled: 5 + 2 = 7. A drop of 1 folds by about 11 degrees and
        // keeps shared, upright normals.
        const bool sharp = drop == 10;
        EXPECT_EQ(roof.Count<SCPoint>(), sharp ? 7u : 5u);
        EXPECT_TRUE(IsSamePoint(roof.At<SCPoint>(east.p0).normal, Point3d(sharp, 0, 1).Normalized()));
        EXPECT_EQ(roof.At<SCPoint>(4).normal, Point3d(0, 0, 1));
    }
}

TEST_F(GroundTest, PlainTrianglesGetTheirOwnPointsAtATextureSeam) {
    AddSlope(model, 1);
    for (SCPoint& point : model.Objects<SCPoint>())
        point.u = point.v = 0.5;
    model.At<SCTriangle>(0).material |= TriangleFlag::Textured;
    model.BuildPointTriangleLists();
    model.CalculateNormals();

    EXPECT_THAT(model.At<SCTriangle>(0).Indices(), ElementsAre(0, 1, 3));
    // The plain triangle was 0, 3, 2. It gets copies 4 and 5 of the two points it shared with the
    // textured one and keeps point 2, which was its own.
    EXPECT_THAT(model.At<SCTriangle>(1).Indices(), ElementsAre(4, 5, 2));
    EXPECT_EQ(model.At<SCPoint>(4).u, SCPoint::kUnsetTexCoord);
    EXPECT_TRUE(IsSamePoint(model.At<SCPoint>(4).normal, model.At<SCPoint>(0).normal));
}

TEST_F(GroundTest, SimplifyingMergesShortEdgesWithinOneMaterial) {
    // The short edge runs from (0, 0, 0) to (0.3, 0, 0.2) and is about 0.36 long, so 0.5 merges it
    // and 0.35 does not, though its length in plan is just 0.3. Differing materials, material 1
    // and a material with a higher bit set also prevent the merge.
    const struct {
        double distance;
        int32_t first, second;
        uint32_t collapsed;
    } cases[] = {{0.5, 2, 2, 2}, {0.35, 2, 2, 0}, {0.5, 2, 3, 0}, {0.5, 1, 1, 0}, {0.5, 0x10002, 0x10002, 0}};
    for (const auto& [distance, first, second, collapsed] : cases) {
        SCFile ground;
        for (const Point3d point : {Point3d(0, 0), {0.3, 0, 0.2}, {0, 10}, {0, -10}})
            ground.AddPoint(point);
        ground.Add<SCTriangle>(0, 1, 2, first);
        ground.Add<SCTriangle>(0, 1, 3, second);
        EXPECT_EQ(ground.SimplifySurface(distance, 1), collapsed);
        // The merged point lies midway, at 0.3 / 2. Both triangles contain the edge, so one merge
        // collapses two.
        EXPECT_EQ(ground.At<SCPoint>(0).x, collapsed ? 0.15 : 0);
        EXPECT_EQ(ground.At<SCTriangle>(1).hidden, collapsed != 0);
    }
}

TEST(SCPoint, ACopyHasItsOwnTriangleListOfAnyLength) {
    SCPoint hub;
    // 70000 is more than 16 bits can count, and clearing the original shows whether the copy has
    // storage of its own.
    for (uint32_t i = 0; i < 70000; ++i)
        hub.triangles.Append(i);
    const SCPoint copy = hub;
    hub.triangles.Clear();
    uint32_t expected = 0;
    for (uint32_t index : copy.triangles)
        ASSERT_EQ(index, expected++);
    EXPECT_EQ(expected, 70000u);
}

} // namespace
} // namespace ZanLib
