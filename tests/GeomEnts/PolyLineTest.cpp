/*
 * Checks containment, relations, places along a line, joining, offsets, crossings and ear
 * triangulation, and last the chaining of loose segments into lines. Expected points are listed in
 * order, so direction and starting point are held fixed too. Whether the last point repeats the
 * first decides if a line has an inside.
 */
#include "Figures.h"
#include "GeomEnts/PolyArray.h"
#include "GeomEnts/Triangle3d.h"

namespace ZanLib {
namespace {

TEST(PolyLine, ContainsOnlyWhenClosed) {
    PolyLine square = Rectangle(0, 0, 10, 10);
    EXPECT_EQ(square.ContainsPoint({10, 5}, false, true), Containment::OnBoundary);
    EXPECT_EQ(square.ContainsPoint({10, 5}), Containment::Inside);
    EXPECT_EQ(square.ClassifyBox2D({{1, 1}, {2, 2}}), Containment::Inside);
    EXPECT_EQ(square.ClassifyBox2D({{-1, 1}, {11, 2}}), Containment::OnBoundary);
    square.Pop();
    EXPECT_EQ(square.ContainsPoint({5, 5}), Containment::Outside);
}

TEST(PolyLine, RelatesPolygons) {
    const PolyLine big = Rectangle(0, 0, 10, 10);
    using enum PolygonRelation;
    // The relation is that of a to b: the small square is Inside big, while big is Apart from it.
    // The crossed bars have no corner within each other, so the corners alone cannot reveal the
    // overlap.
    for (const auto& [a, b, relation] : {std::tuple(big, big, Same),
                                         {Rectangle(0, 4, 10, 6), Rectangle(4, 0, 6, 10), Overlapping},
                                         {Rectangle(4, 0, 6, 10), Rectangle(0, 4, 10, 6), Overlapping},
                                         {Rectangle(4, 4, 6, 6), big, Inside},
                                         {big, Rectangle(4, 4, 6, 6), Apart},
                                         {Rectangle(0, 4, 6, 6), big, InsideTouching},
                                         {Rectangle(10, 4, 16, 6), big, Touching}})
        EXPECT_EQ(a.Relation(b), relation);
}

TEST(PolyLine, FindsPlacesAlongIt) {
    const PolyLine route{{0, 0}, {10, 0}, {10, 10}, {10, 10}};
    int segment = 0, side = 0;
    double t = 0, distance = 0, along = 0;
    // 15 along is halfway up the second segment, at (10, 5); the sideways 1 goes to the right of
    // travel.
    ExpectPoint(route.PointAtDistance(15, &segment, &t, 1), {11, 5});
    EXPECT_EQ(std::pair(segment, t), std::pair(1, 0.5));
    // The route ends in a segment without length, yet t must come out as 1.
    ExpectPoint(route.PointAtFraction(1, &segment, &t), {10, 10});
    EXPECT_EQ(t, 1);
    // The nearest place is (10, 6), which is 10 + 6 along; going up, x = 8 is on the left.
    EXPECT_EQ(route.FindNearestPoint({8, 6}, &distance, &side, &along), 1);
    EXPECT_EQ(std::tuple(distance, side, along), std::tuple(2.0, kLeftSide, 16.0));
    EXPECT_EQ(route.GetSegment(3), Line());
}

TEST(PolyLine, JoinsAtTheSharedPoint) {
    PolyLine a{{0, 0}, {1, 0}};
    ExpectPoints(PolyLine::Join(a, {{2, 0}, {1, 0}}), {{2, 0}, {1, 0}, {0, 0}});
    a.Append({{5, 0}, {1, 0}}, JointMode::DropOrReverse);
    ExpectPoints(a, {{0, 0}, {1, 0}, {5, 0}});
}

TEST(PolyLine, OffsetsToTheRightOrOutwards) {
    const PolyLine line{{0, 0}, {10, 0}};
    ExpectPoints(*line.Offset(1, true, true)[0], {{0, -1}, {10, -1}});
    ExpectPoints(*line.Offset(-1, true, true)[0], {{0, 1}, {10, 1}});
    const PolyLine square = Rectangle(0, 0, 10, 10);
    ExpectPoints(*square.Offset(1, true, true)[0], {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}});
    // The reversed square runs clockwise, yet a negative offset still shrinks it.
    ExpectPoints(*square.Reversed().Offset(-1, true, true)[0], {{1, 1}, {1, 9}, {9, 9}, {9, 1}, {1, 1}});
    const PolyLine spike{{0, 0}, {10, 0}, {0, 0.1}};
    // The sharp corner would reach about 200 out, 1 / sin(0.005), so the offset cuts it to 25.
    EXPECT_NEAR(Distance((*spike.Offset(1, false, false)[0])[1], spike[1]), 25, 1e-9);
}

TEST(PolyLine, SplitsAtCrossings) {
    const PolyLine square = Rectangle(0, 0, 10, 10);
    // The line meets (10, 5) first, but the crossings come back with x rising.
    ExpectPoints(square.IntersectionsWithLine({{15, 5}, {-5, 5}}), {{0, 5}, {10, 5}});
    // This line only brushes the corner (10, 10), which is no crossing; the next passes through it
    // and gives it once although two edges meet there.
    ExpectPoints(square.IntersectionsWithLine({{5, 15}, {15, 5}}), {});
    ExpectPoints(square.IntersectionsWithLine({{5, 5}, {15, 15}}), {{10, 10}});

    const PolyArray halves = PolyLine{{0, 0}, {10, 0}}.SplitAtIntersections({{5, -1}, {5, 1}}, false);
    ASSERT_EQ(halves.Amount(), 2u);
    ExpectPoints(*halves[1], {{5, 0}, {10, 0}});

    const PolyArray loops = PolyLine{{0, 0}, {4, 4}, {4, 0}, {0, 4}, {0, 0}}.SplitIntoSimpleLoops();
    ASSERT_EQ(loops.Amount(), 2u);
    // The path meets itself at (2, 2); the loop it closes there comes first, the remainder after
    // it.
    ExpectPoints(*loops[0], {{2, 2}, {4, 4}, {4, 0}, {2, 2}});
    ExpectPoints(*loops[1], {{0, 0}, {2, 2}, {0, 4}, {0, 0}});
}

TEST(PolyLine, CrossesOnlyWhenTheSideChanges) {
    const PolyLine road{{0, 0}, {10, 0}};
    EXPECT_EQ(road.Crosses({{2, -2}, {6, 2}}), Contact::Crossing);
    EXPECT_EQ(road.Crosses({{10, 0}, {10, 5}}), Contact::Touching);
    // The path runs along the road from x 2 to 5; the sides before and after that stretch decide.
    EXPECT_EQ(road.Crosses({{1, 1}, {2, 0}, {5, 0}, {6, -1}}), Contact::Crossing);
    EXPECT_EQ(road.Crosses({{1, 1}, {2, 0}, {5, 0}, {6, 1}}), Contact::Touching);
    EXPECT_EQ(Rectangle(0, 0, 4, 4).Crosses({{-1, -1}, {1, 1}}), Contact::Crossing);
    EXPECT_EQ(Rectangle(0, 0, 4, 4).Crosses(Rectangle(0, 0, 4, 4)), Contact::Touching);
}

TEST(PolyLine, EarsCoverThePolygon) {
    Random random;
    for (int corners = 3; corners < 40; ++corners) {
        const PolyLine star = RandomStar(random, corners);
        const Point3dArray ears = star.TriangulateEars();
        double area = 0;
        for (uint32_t i = 0; i < ears.Amount(); i += 3)
            area += Triangle3d{ears[i], ears[i + 1], ears[i + 2]}.Area2D();
        EXPECT_NEAR(area, star.Area2D(), 1e-6) << corners;
    }
    EXPECT_EQ(PolyLine({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).TriangulateEars().Amount(), 6u);
}

TEST(PolyArray, ChainsLooseSegments) {
    Random random;
    const PolyLine star = RandomStar(random, 50);
    Array<Line> lines = star.GetLines();
    for (Line& line : lines)
        if (random.Next() % 2)
            line.Reverse();
    // These lie beyond the star's reach of 20. Two of them have ends 0.0005 apart and join; the
    // one without length gives no chain.
    lines.AppendValues({{{31, 0}, {32, 0}}, {{31, 0.0005}, {33, 9}}, {{40, 0}, {40, 0}}});
    PolyArray chains;
    chains = PolyArray(lines, false, 0.001);
    ASSERT_EQ(PolyArray(chains).Amount(), 2u);
    EXPECT_TRUE(chains[0]->IsClosed());
    EXPECT_NEAR(chains[0]->Area2D(), star.Area2D(), 1e-9);
    ExpectPoints(*chains[1], {{33, 9}, {31, 0}, {32, 0}});
}

} // namespace
} // namespace ZanLib
