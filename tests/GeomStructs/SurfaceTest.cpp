/*
 * Checks triangulating outlines with inner lines, and joining, cutting, intersecting and splitting
 * surfaces. Triangulations and splits are judged by two rules more than by exact triangles: the
 * active areas must add up to the original, and no triangle may have a required line through its
 * interior. Several surfaces have heights equal to x, so the height of an added point can be
 * checked from its position.
 */
#include "../GeomEnts/Figures.h"
#include "General/Progress.h"
#include "Terrain.h"
#include "Zan/Exceptions.h"

namespace ZanLib {
namespace {

Surface Slope(uint32_t cells) {
    return Terrain(cells, [](double x, double) { return x; });
}

Surface Single(const Point3d& a, const Point3d& b, const Point3d& c) {
    Surface surface;
    surface.AddTriangle(a, b, c, 7);
    return surface;
}

double ActiveArea(const Array<Triangle>& triangles, const Surface& surface) {
    double area = 0;
    for (const Triangle& triangle : triangles)
        area += triangle.active ? triangle.Area2D(surface) : 0;
    return area;
}

void ExpectNoTriangleCrosses(const Array<Triangle>& triangles, const Surface& surface, const Line& line) {
    for (const Triangle& triangle : triangles) {
        for (int step = 0; triangle.active && step <= 50; ++step)
            ASSERT_NE(triangle.PointInTriangle2D(line.PointAt(step / 50.0), surface, true), Containment::Inside);
    }
}

void ExpectCovered(const PolyLine& outline, const Array<PolyLine>& lines) {
    const Surface surface = outline.TriangulateWithHoles(lines);
    // An outline without area must give a sum of 0, so the same check serves the degenerate cases.
    EXPECT_NEAR(ActiveArea(surface.triangles, surface), outline.Area2D(), 1e-4);
    for (const PolyLine& line : lines)
        for (const Line& segment : line.GetLines())
            ExpectNoTriangleCrosses(surface.triangles, surface, segment);
}

TEST(Triangulation, CoversPolygons) {
    // The outline is left open, and its six corners give 6 - 2 triangles over an area of 50 + 25.
    const Surface corner = PolyLine{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}.TriangulateToSurface();
    EXPECT_EQ(corner.triangles.Amount(), 4u);
    EXPECT_DOUBLE_EQ(ActiveArea(corner.triangles, corner), 75);
    ExpectCovered({{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}, {});
    for (const PolyLine& nothing : {PolyLine(), PolyLine{{1, 1}, {1, 1}, {1, 1}}, PolyLine{{0, 0}, {1, 0}, {2, 0}}})
        ExpectCovered(nothing, {PolyLine{{5, 5}, {6, 7}}});

    Random random;
    for (int corners = 8; corners < 60; ++corners) {
        const PolyLine star = RandomStar(random, corners);
        // From 8 corners on, the star's edges stay at least 5 * cos(22.5 degrees), about 4.62,
        // from the origin. These lines reach at most 3 times the root of 2, about 4.24, so they
        // lie inside, in opposite quadrants where they cannot cross.
        const PolyLine ridge{RandomPoint(random, 3), RandomPoint(random, 3)};
        const PolyLine valley{-RandomPoint(random, 3), -RandomPoint(random, 3)};
        SCOPED_TRACE(corners);
        ExpectCovered(star, {});
        ExpectCovered(star.Reversed(), {ridge, valley});
    }
}

TEST(Triangulation, FollowsRoofLines) {
    // The lines end inside, reach the edges, stick out, start at corners, cross, form a ring, or
    // miss the outline altogether.
    const Array<Array<PolyLine>> roofs{
        {PolyLine{{5, 5}, {15, 5}}},
        {PolyLine{{0, 5}, {20, 5}}},
        {PolyLine{{-5, 4}, {25, 6}}, PolyLine{{4, 8}, {9, 8}}},
        {PolyLine{{0, 0}, {5, 5}, {15, 5}, {20, 10}}, PolyLine{{0, 10}, {5, 5}}, PolyLine{{15, 5}, {20, 0}}},
        {PolyLine{{5, 5}, {15, 5}}, PolyLine{{10, 2}, {10, 8}}},
        {Rectangle(5, 3, 15, 7)},
        {PolyLine{{30, 5}, {35, 5}}}};
    for (const Array<PolyLine>& lines : roofs) {
        SCOPED_TRACE(&lines - roofs.begin());
        ExpectCovered(Rectangle(0, 0, 20, 10), lines);
        ExpectCovered(Rectangle(0, 0, 20, 10).Reversed(), lines);
    }
}

TEST(Surface, SharedEdgesGoByCoordinates) {
    Surface surface = Slope(3);
    Surface next = surface;
    next.Translate({3, 0, 3});
    surface.Merge(next, true);
    surface.Neighbourize();
    int openEdges = 0;
    for (const Triangle& triangle : surface.triangles)
        openEdges += int(std::ranges::count(triangle.neighbours, Triangle::kNoNeighbour));
    // The seam's three edges are in both halves. Unjoined they would add 6 to the 18 of the 6 by 3
    // border.
    EXPECT_EQ(openEdges, 18);

    const PolyArray outline = surface.Outline();
    ASSERT_EQ(outline.Amount(), 1u);
    EXPECT_TRUE(outline[0]->IsClosed());
    EXPECT_DOUBLE_EQ(outline[0]->Area2D(), 18);
    EXPECT_TRUE(Surface().Outline().IsEmpty());
}

TEST(Surface, CombinesWhatTheFilterAccepts) {
    Array<Surface> sources{Slope(2), Single({9, 0}, {10, 0}, {9, 1})};
    sources[1].ownerType = 3;
    sources[1].ownerIndex = 5;
    Surface all;
    all.AllocateTexCoords();
    all.BuildFromSurfaces(sources, true, [](const Triangle& t, const Surface& s) { return t.Centroid(s).x > 1; });
    // Only points that accepted triangles use are taken: 6 from the right column of cells and 3
    // from the single triangle.
    EXPECT_EQ(all.Amount(), 9u);
    EXPECT_DOUBLE_EQ(ActiveArea(all.triangles, all), 2.5);
    EXPECT_EQ(all.triangles.Last().attribute, 0x03000005u);
    EXPECT_EQ(all.triangles.Last().material, 7);
    EXPECT_EQ(all.texCoords->Last().u, 9);
}

TEST(Surface, FindsPointsWithAndWithoutTheTree) {
    Surface surface = Slope(4);
    for (const double y : {0.25, 0.5}) {
        // The first round runs without a tree. The second adds a point after the tree was built
        // and must find it again.
        const uint32_t count = surface.Amount();
        EXPECT_EQ(surface.FindOrAddPoint({1, 0, 1 + 5e-10}), 1u);
        EXPECT_EQ(surface.FindOrAddPoint({1, y}), count);
        EXPECT_EQ(surface.FindOrAddPoint({1, y}), count);
        surface.BuildPointTree();
    }
}

TEST(Surface, CutsLeaveNoGap) {
    Surface surface = Slope(10);
    for (const Line& line : {Line({0.5, 0.2}, {9.1, 7.7}), Line({0, 10}, {10, 0}), Line({2.5, 1.5}, {2.5, 8.5})}) {
        double length = 0;
        for (const Line& piece : surface.CutByLine(line)) {
            length += piece.Length2D();
            EXPECT_NEAR(piece.GetEnd().z, piece.GetEnd().x, 1e-9);
        }
        // A gap would make the sum of the pieces too short, a piece found twice too long.
        EXPECT_NEAR(length, line.Length2D(), 1e-6);
    }
    EXPECT_TRUE(Surface().CutByLine({{0, 0}, {1, 1}}).IsEmpty());
}

TEST(Surface, IntersectsAndMeasuresGaps) {
    Surface floor = Single({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
    Surface wall = Single({2, -5, -1}, {2, 15, -1}, {2, 5, 9});
    double distance = -1;
    const LineArray cut = Surface::Intersect(floor, wall, false, 0, &distance);
    ASSERT_EQ(cut.Amount(), 1u);
    // The wall at x = 2 crosses the floor from y 0 to its slanted side at 8. The flag marks a true
    // intersection, unlike the gap below.
    EXPECT_TRUE(cut[0].GetFlag());
    ExpectSegment(cut[0], {2, 0, 0}, {2, 8, 0});
    EXPECT_EQ(distance, 0);

    Surface ceiling = floor;
    ceiling.Translate({0, 0, 0.5});
    // With 1 as the greatest distance, the gap of 0.5 is reported. The last argument limits the
    // amount of lines: -1 lets this one through, 0 gives none.
    const LineArray gaps = Surface::Intersect(floor, ceiling, false, 1, &distance, -1);
    ASSERT_EQ(gaps.Amount(), 1u);
    EXPECT_FALSE(gaps[0].GetFlag());
    EXPECT_DOUBLE_EQ(distance, 0.5);
    EXPECT_TRUE(Surface::Intersect(floor, ceiling, false, 1, nullptr, 0).IsEmpty());

    // It shares only the edge along x with the floor; passing true leaves such contact out.
    Surface flap = Single({0, 0, 0}, {10, 0, 0}, {5, -5, 5});
    EXPECT_EQ(Surface::Intersect(floor, flap, false).Amount(), 1u);
    EXPECT_EQ(Surface::Intersect(floor, flap, true).Amount(), 0u);
}

TEST(Surface, TerrainsMeetAlongOneLine) {
    Surface slope = Slope(20);
    Surface level = Terrain(20, [](double, double) { return 7.3; });
    // The slope reaches 7.3 at x = 7.3, so the pieces chain into one line along y, 20 long.
    const PolyArray shore(Surface::Intersect(slope, level), true, 0.001);
    ASSERT_EQ(shore.Amount(), 1u);
    EXPECT_NEAR(shore[0]->Length3D(), 20, 1e-6);
    EXPECT_EQ(Surface::Intersect(slope, level, false, 0, nullptr, 1).Amount(), 1u);

    const ProgressScope shown;
    // The cancel shows in two ways: Intersect gives an empty result, Outline throws.
    Progress::Main().Cancel();
    EXPECT_TRUE(Surface::Intersect(slope, level).IsEmpty());
    EXPECT_THROW((void)slope.Outline(), ZanExpActionCancelled);
}

TEST(Triangle, SplitsKeepTheAreaAndFollowTheSegment) {
    Random random;
    for (int i = 0; i < 300; ++i) {
        Surface surface = Single({1, 1, 1}, {9, 2, 9}, {4, 9, 4});
        const Line segment(i % 7 == 0 ? surface[1] : RandomPoint(random, 10), RandomPoint(random, 10));
        Array<Triangle> pieces(0);
        surface.triangles[0].SplitBySegment(pieces, segment.GetStart(), segment.GetEnd(), surface,
                                            HeightMode::AbovePlane, 2, nullptr, true);
        EXPECT_NEAR(ActiveArea(pieces, surface), surface.triangles[0].Area2D(surface), 1e-9);
        ExpectNoTriangleCrosses(pieces, surface, segment);
        // The first three points are the original corners; those behind were added by the split, 2
        // above the plane z = x.
        for (const Point3d& added : surface.Span().subspan(3))
            EXPECT_NEAR(added.z, added.x + 2, 1e-9);
    }
}

} // namespace
} // namespace ZanLib
