/*
 * Pins down the exact answers of the geometry classes at their limits: touching ends, boundaries,
 * tolerances, index ranges and default results. Many cases come in pairs that lie just on either
 * side of a limit or differ in one flag, so a changed comparison or default shows up at once.
 */
#include "DataStruct/StringBase.h"
#include "Figures.h"
#include "GeomEnts/PolyArray.h"
#include "GeomEnts/Triangle3d.h"

namespace ZanLib {
namespace {

TEST(EdgeCases, DirectionsTurnsAndText) {
    EXPECT_TRUE(Point3d::IsSameDirection({2, 0, 0}, {5, 0, 0}));
    EXPECT_FALSE(Point3d::IsSameDirection({1, 0, 0}, {-1, 0, 0}));
    // Angles are signed: straight down is -90 degrees, not 270.
    EXPECT_DOUBLE_EQ(Point3d::DirectionAngle2D({}, {0, -1, 0}), -std::numbers::pi / 2);
    Point3d p(1, 0, 0);
    Point3d::RotateAround(p, {}, std::numbers::pi / 2, 0);
    ExpectPoint(p, {0, 1, 0});
    Point3d q(9, 9, 9);
    // A result of false does not mean that q was left alone: it holds the three numbers all the
    // same.
    EXPECT_FALSE(q.Parse(" 1,2,3"));
    EXPECT_EQ(q, Point3d(1, 2, 3));
}

TEST(EdgeCases, LinesPlanesAndBoxes) {
    Line same({1, 0, 0}, {1, 0, 0}, true);
    // With true as last argument the ends are sorted by x first. The difference of 0.00005 already
    // decides, so y is not consulted and (1, 5, 0) stays the start, although its y is larger.
    Line a(1, 5, 0, 1.00005, 0, 0, true);
    EXPECT_EQ(a.GetStart(), Point3d(1, 5, 0));
    Line b(1, 5, 0, 0.99995, 0, 0, true);
    EXPECT_EQ(b.GetStart(), Point3d(0.99995, 0, 0));
    Point3d p;
    // A line lying in the wanted height counts as crossing it, but only at exactly that height.
    EXPECT_EQ(Line({0, 0, 2}, {5, 0, 2}).PointAtZ(2, p), Contact::Crossing);
    EXPECT_EQ(Line({0, 0, 2}, {5, 0, 2}).PointAtZ(2.0000001, p), Contact::None);
    const Plane floor{0, 0, 1, 0};
    double t = 0;
    // Ending on the plane is no intersection, yet t is still set, to 1.
    EXPECT_FALSE(floor.IntersectSegment({{0, 0, 1}, {0, 0, 0}}, p, &t));
    EXPECT_EQ(t, 1);
    BoundingBox box;
    EXPECT_FALSE(box.IsSet());
    box.Include(Point3d(1, 2, 3));
    EXPECT_TRUE(box.IsSet());
    EXPECT_EQ(box.Min(), Point3d(1, 2, 3));
    EXPECT_EQ(box.Max(), Point3d(1, 2, 3));
}

TEST(EdgeCases, PointArraysAndTheirBoxes) {
    Point3dArray points{{0, 0}, {0.3, 0}, {0.6, 0}, {0.9, 0}};
    // Each point is compared with the last one kept: 0.3 is too near to 0, 0.6 is far enough from
    // 0, and 0.9 is too near to 0.6.
    points.RemoveNear2DDuplicates(0.5);
    ExpectPoints(points, {{0, 0}, {0.6, 0}});
    Point3dArray close{{0.00001, 0, 0}, {0, 0, 0}};
    close.SortUnique();
    EXPECT_EQ(close.Amount(), 2u);
    Point3dArray grows{{0, 0}};
    grows.UpdateBoundingBox();
    // Append does not refresh a box computed earlier, so it stays at 0. The copy constructor
    // computes a new one and finds 5, while assignment takes over the old box.
    grows.Append({5, 5});
    EXPECT_EQ(grows.GetExtents().maxX, 0);
    Point3dArray copy(grows);
    EXPECT_EQ(copy.GetExtents().maxX, 5);
    Point3dArray assigned;
    assigned = grows;
    EXPECT_EQ(assigned.GetExtents().maxX, 0);
    PolyLine square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The square is open, and the side from the last corner back to the first is still counted.
    EXPECT_NEAR(square.Area2D(), 1, 1e-12);
    EXPECT_FALSE(square.IsClockwise());
    EXPECT_TRUE(square.Reversed().IsClockwise());
}

TEST(EdgeCases, PolylinesAndTheirAssembly) {
    const PolyLine square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(square.ContainsPoint({0.5, 0.5}), Containment::Inside);
    // Points on the boundary are told apart only on request; by default they count as inside, as
    // the next line shows.
    EXPECT_EQ(square.ContainsPoint({1, 0.5}, false, true), Containment::OnBoundary);
    EXPECT_EQ(square.ContainsPoint({1, 0.5}), Containment::Inside);
    EXPECT_EQ(square.ContainsPoint({2, 0.5}), Containment::Outside);
    // Five points give the segments 0 to 3. Index 4, the last point, gives a line of no length,
    // and indexes beyond the range give a default Line.
    EXPECT_EQ(square.GetSegment(4).Length(), 0);
    EXPECT_EQ(square.GetSegment(-1), Line());
    EXPECT_EQ(square.GetSegment(5), Line());
    EXPECT_FALSE((PolyLine{{1, 1}}.IsClosed()));
    EXPECT_TRUE((PolyLine{{1, 1}, {1, 1}}.IsClosed()));
    const PolyLine line{{0, 0, 0}, {10, 0, 0}};
    ExpectPoint(line.PointAtFraction(0.5), {5, 0, 0});
    // The last argument shifts the point sideways, to the right of the direction of travel. A
    // single point has no direction, so below it is shifted along x, from 3 to 5.
    ExpectPoint(line.PointAtFraction(0.5, nullptr, nullptr, 1), {5, -1, 0});
    ExpectPoint(PolyLine{{3, 4, 5}}.PointAtFraction(0.5, nullptr, nullptr, 2), {5, 4, 5});
    const PolyArray ring(Array<Line>{Line({0, 0}, {1, 0}), Line({1, 0}, {1, 1}), Line({1, 1}, {0, 0})}, false, 1e-6);
    ASSERT_EQ(ring.Amount(), 1u);
    // Three lines make four points, because the first is repeated to close the ring.
    EXPECT_EQ(ring[0]->Amount(), 4u);
    EXPECT_TRUE(ring[0]->IsClosed());
    const PolyArray lone(Array<Line>{Line({0, 0}, {1, 0})}, false, 1e-6);
    ASSERT_EQ(lone.Amount(), 1u);
    EXPECT_EQ(lone[0]->Amount(), 2u);
}

TEST(EdgeCases, CuttingOffsettingAndEars) {
    const PolyLine square = Rectangle(0, 0, 10, 10);
    ExpectPoints(square.IntersectionsWithLine({{-5, 5}, {15, 5}}), {{0, 5}, {10, 5}});
    // This line meets the square only at the corner (10, 10), which counts only when the last
    // argument is true.
    EXPECT_EQ(square.IntersectionsWithLine({{5, 15}, {15, 5}}, nullptr, true).Amount(), 1u);
    EXPECT_EQ(square.IntersectionsWithLine({{5, 15}, {15, 5}}).Amount(), 0u);
    const PolyArray pieces = PolyLine{{0, 0}, {10, 0}}.SplitAtIntersections({{5, -1}, {5, 1}}, false);
    ASSERT_EQ(pieces.Amount(), 2u);
    ExpectPoints(*pieces[0], {{0, 0}, {5, 0}});
    ExpectPoints(*pieces[1], {{5, 0}, {10, 0}});
    EXPECT_EQ(PolyLine({{0, 0}, {10, 0}}).SplitAtIntersections({{5, -1}, {5, 1}}, true).Amount(), 0u);
    EXPECT_EQ((PolyLine{{0, 0}, {2, 2}}.Crosses({{0, 2}, {2, 0}})), Contact::Crossing);
    EXPECT_EQ((PolyLine{{0, 0}, {2, 0}}.Crosses({{2, 0}, {2, 2}})), Contact::Touching);
    // Four corners give two triangles of three points each.
    EXPECT_EQ((PolyLine{{0, 0}, {1, 0}, {1, 1}, {0, 1}}).TriangulateEars().Amount(), 6u);
    const PolyArray outer = square.Reversed().Offset(1, true, true);
    ASSERT_EQ(outer.Amount(), 1u);
    // One unit is added on both sides, so 12 times 12 is 144. The area is positive although the
    // ring is clockwise, so it does not reveal the direction.
    EXPECT_NEAR(outer[0]->Area2D(), 144, 1e-9);
    EXPECT_TRUE(outer[0]->IsClockwise());
    const double tip = std::numbers::pi / 180;
    const PolyLine spike{{0, 0}, {10, 0}, {10 - 10 * std::cos(tip), 10 * std::sin(tip)}};
    // The sides meet at one degree, where a full mitre would reach 1 / sin(0.5°), about 115 units.
    // It is cut to 25.
    EXPECT_NEAR(Distance((*spike.Offset(1, false, false)[0])[1], spike[1]), 25, 1e-9);
}

TEST(EdgeCases, TriangleTolerances) {
    const Triangle3d t{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    EXPECT_EQ(t.PointInTriangle2D({10, 0}, true), Containment::OnBoundary);
    EXPECT_EQ(t.PointInTriangle2D({10, 0}), Containment::Inside);
    // Slightly outside the lower edge, but within the tolerance for the boundary.
    EXPECT_EQ(t.PointInTriangle2D({5, -0.00005}, true), Containment::OnBoundary);
    Point3d hit;
    // The direction falls just short of z = 0: the hit lies at 1.00000000005 of its length, which
    // is tolerated, while 1.000001 on the next line is not.
    EXPECT_TRUE(t.IntersectSegment({1, 1, 1}, {0, 0, -1 / 1.00000000005}, hit));
    EXPECT_FALSE(t.IntersectSegment({1, 1, 1}, {0, 0, -1 / 1.000001}, hit));
    // The triangle stands upright, so no single height belongs to a place in plan. The expected 3
    // equals the mean of its corner heights, (0 + 0 + 9) / 3.
    EXPECT_DOUBLE_EQ(Triangle3d({{0, 0, 0}, {10, 0, 0}, {0, 0, 9}}).InterpolateZ({3, 3}), 3);
    // In plan the box lies wholly inside the triangle, so no edges cross and the test must notice
    // containment.
    EXPECT_TRUE(t.IntersectsBox2D({{1, 1, -1}, {2, 2, 1}}));
}

} // namespace
} // namespace ZanLib
