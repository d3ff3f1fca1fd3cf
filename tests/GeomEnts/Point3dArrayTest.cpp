/*
 * Checks measuring, searching, reading and hulls of point arrays, partly against small figures
 * worked out by hand. Searches and hulls also run over random points, where a rule must hold for
 * the whole set. The reading goes through a file in memory.
 */
#include "Figures.h"

namespace ZanLib {
namespace {

TEST(Point3dArray, Measures) {
    PolyLine square = Rectangle(0, 0, 1, 1);
    // Products of these coordinates are near 4e12, where doubles lie about 0.0005 apart, so an
    // area right to 1e-8 needs coordinates taken relative to a nearby point.
    square.Translate({600000.1, 6600000.1});
    Point3d centroid;
    EXPECT_NEAR(square.Area2D(), 1, 1e-8);
    EXPECT_TRUE(square.Reversed().IsClockwise());
    EXPECT_TRUE(square.Centroid2D(centroid));
    ExpectPoint(centroid, {600000.6, 6600000.6});
    EXPECT_FALSE(Point3dArray({{0, 0}, {1, 1}}).Centroid2D(centroid));
    EXPECT_DOUBLE_EQ(Point3dArray({{0, 0}, {10, 0}, {0, 1}, {-10, 0}}).Area3D(), 10);
}

TEST(Point3dArray, FindsSortedOrNot) {
    Point3dArray points;
    // Sorting while empty must not make the later, unordered appends pass for sorted.
    points.Sort();
    EXPECT_EQ(points.FindNearest({}), -1);
    Random random;
    for (int i = 0; i < 100; ++i)
        points.Append(RandomPoint(random, 100));
    for (int pass = 0; pass < 2; ++pass, points.SortUnique()) {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(points.FindPoint(points[i] + Point3d(0.00009, 0)), i);
            EXPECT_EQ(points.FindPoint(points[i] + Point3d(0.0002, 0)), -1);
            EXPECT_EQ(points.FindNearest(points[i]), i);
        }
    }
}

TEST(Point3dArray, ReadsOnlyWhatTheFileHolds) {
    // Packing keeps the doubles directly behind the 4-byte count. The count claims billions of
    // points, but after six leading values the seven left make two whole points, so Read gives 2.
    struct [[gnu::packed]] {
        uint32_t count = 0xFFFFFFF0;
        double values[13] = {4, 1, 2, 5, 3, 6, 1, 2, 3, 4, 5, 6, 7};
    } block;
    std::FILE* file = fmemopen(&block, sizeof block, "rb");
    Point3dArray points{{9, 9}, {9, 9}, {9, 9}};
    EXPECT_EQ(points.Read(file, -1, true), 2);
    // Nothing whole is left, and the failed read keeps the points of the first.
    EXPECT_EQ(points.Read(file, -1, true), -1);
    std::fclose(file);
    ExpectPoints(points, {{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(points.GetBoundingBox(), BoundingBox(points[0], points[1]));
}

TEST(Hull, RunsCounterClockwiseWithoutInnerPoints) {
    ExpectPoints(Point3dArray({{0, 10}, {1, 0}, {9, 0.5}, {10, 0}}).ConvexHull(), {{0, 10}, {1, 0}, {10, 0}, {0, 10}});
    ExpectPoints(Point3dArray({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}).ConvexHull(),
                 {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}});
    ExpectPoints(Point3dArray({{0, 0}, {1, 0}, {2, 0}}).ConvexHull(), {{0, 0}, {1, 0}, {2, 0}, {0, 0}});
    EXPECT_EQ(Point3dArray().MinimumAreaRectangle().Amount(), 5u);
}

TEST(Hull, HasEveryPointOnItsInnerSide) {
    Random random;
    for (int round = 0; round < 100; ++round) {
        Point3dArray points;
        for (int i = 0; i < 3 + round; ++i)
            points.Append(RandomPoint(random, 100));
        for (const PolyLine& ring : {points.ConvexHull(), points.MinimumAreaRectangle()})
            for (const Line& edge : ring.GetLines())
                for (const Point3d& point : points)
                    ASSERT_NE(edge.Side(point, true), kRightSide);
    }
}

TEST(Hull, RectangleFollowsATurnedSquare) {
    PolyLine square = Rectangle(0, 0, 10, 10);
    // An upright box round the turned square would have an area of about 187.
    square.Rotate({}, std::numbers::pi / 6);
    EXPECT_NEAR(square.MinimumAreaRectangle().Area2D(), 100, 1e-3);
}

} // namespace
} // namespace ZanLib
