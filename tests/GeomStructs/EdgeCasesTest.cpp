/*
 * Pins down the limits of surfaces and the octree: what a merge leaves behind, how close points
 * must be to become one, and which depth and cube a tree gets. Terrain supplies meshes on a
 * regular grid, so indices and amounts are known in advance.
 */
#include "../GeomEnts/Figures.h"
#include "GeomStructs/OcTree.h"
#include "Terrain.h"

namespace ZanLib {
namespace {

TEST(Surface, MergeKeepsPointsAndOnlyActiveTriangles) {
    Surface source = Terrain(2, [](double x, double y) { return x * y; });
    source.Neighbourize();
    source.triangles[3].active = false;
    Surface merged;
    merged.Merge(source, true);
    ASSERT_EQ(merged.Amount(), source.Amount());
    for (uint32_t i = 0; i < source.Amount(); ++i)
        EXPECT_EQ(merged[i], source[i]);
    ASSERT_EQ(merged.triangles.Amount(), source.triangles.Amount() - 1);
    // Dropping a triangle shifts the indices behind it, so the merged triangles start without
    // neighbours.
    for (const Triangle& triangle : merged.triangles)
        EXPECT_EQ(std::ranges::count(triangle.neighbours, Triangle::kNoNeighbour), 3);
}

TEST(Surface, PointsJoinOnlyWithinRounding) {
    Surface surface = Terrain(1, [](double, double) { return 0.0; });
    const uint32_t count = surface.Amount();
    EXPECT_EQ(surface.FindOrAddPoint({1, 1, 5e-10}), 3u);
    EXPECT_EQ(surface.FindOrAddPoint({1, 1, 2e-9}), count);

    Surface pair;
    pair.AddTriangle({0, 0}, {1, 0}, {0, 1}, 0);
    pair.AddTriangle({1, 0}, {1, 1}, {0, 1}, 0);
    // It meets the others only at the point (1, 0), off by 1e-12, so all three of its edges stay
    // open.
    pair.AddTriangle({1, 1e-12}, {2, 0}, {2, 1}, 0);
    pair.Neighbourize();
    EXPECT_EQ(std::ranges::count(pair.triangles[0].neighbours, Triangle::kNoNeighbour), 2);
    EXPECT_EQ(std::ranges::count(pair.triangles[2].neighbours, Triangle::kNoNeighbour), 3);
    const PolyArray outline = pair.Outline();
    double length = 0;
    for (const PolyLine* ring : outline)
        length += ring->Length2D();
    // The unit square gives 4, the lone triangle 1 + 1 + the root of 2.
    EXPECT_NEAR(length, 4 + 2 + std::sqrt(2.0), 1e-9);
}

TEST(OcTree, DepthFollowsTheCountAndFlatMeshesFillTheLowerHalf) {
    EXPECT_EQ(OcTreeDepthFor(0), 1);
    EXPECT_EQ(OcTreeDepthFor(100), 1);
    EXPECT_EQ(OcTreeDepthFor(10000), 3);
    EXPECT_EQ(OcTreeDepthFor(5000000), 6);

    Surface flat = Terrain(4, [](double, double) { return 2.0; });
    const BoundingBox cube = CubeAround(flat.GetFloatBox());
    EXPECT_EQ(cube.minZ, 2);
    EXPECT_EQ(cube.SizeZ(), cube.SizeX());
    struct Traits {
        static BoundingBox Box(const Triangle& t, const Surface& s) { return t.Corners(s).GetBoundingBox(); }
        static bool HoldsPoint(const Triangle& t, const Point3d& p, const Surface& s) {
            return t.PointInTriangle2D(p, s, true) != Containment::Outside;
        }
    };
    const OcTree<Triangle, Traits> tree(flat.triangles.Span(), cube, 1, flat);
    Array<Triangle*> found;
    // This drop ends at z 3, in the tree's lower half but above the flat boxes at 2. The longer
    // one passes two boxes, as both triangles of a cell share theirs.
    EXPECT_EQ(tree.LookupLine({{1.2, 1.7, 10}, {1.2, 1.7, 3}}, found, flat), 0u);
    EXPECT_EQ(tree.LookupLine({{1.2, 1.7, 10}, {1.2, 1.7, 1}}, found, flat), 2u);
}

} // namespace
} // namespace ZanLib
