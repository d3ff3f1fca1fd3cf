/*
 * Checks points, angles, lines, planes, boxes, frustums and triangles one by one. Many cases sit
 * just inside or outside a tolerance, so a changed tolerance or comparison shows up here. Random
 * lines and planes are checked against independent rules, such as side tests, dense sampling or
 * distances that must vanish.
 */
#include "DataStruct/StringBase.h"
#include "Figures.h"
#include "GeomEnts/Angles.h"
#include "GeomEnts/Frustum.h"
#include "GeomEnts/Triangle3d.h"

namespace ZanLib {
namespace {

constexpr double kQuarter = std::numbers::pi / 2;

TEST(Point3d, TolerancesDecideEqualityButNotOrder) {
    EXPECT_EQ(ComparePoint3d({}, {0.00009, 0}), 0);
    EXPECT_EQ(ComparePoint3d({}, {0.0001, 0}), -1);
    // The x values are within the tolerance, but as y differs, x still decides the order. The
    // stepwise comparison, given a gap of 5e-7, goes on to y instead.
    EXPECT_EQ(ComparePoint3d({1, 5}, {1.00005, 0}), -1);
    EXPECT_EQ(ComparePoint3dStepwise({1, 5}, {1.0000005, 0}), 1);
    EXPECT_EQ(Point3d(0, 0, 0.00009).Normalized(), Point3d(1, 0, 0));
    EXPECT_EQ(Point3d::DirectionAngle2D({}, {0.00005, 0}), Point3d::kNoAngle);
}

TEST(Point3d, Turns) {
    Point3d point(1, 0, 5);
    Point3d::RotateAroundLine(point, {{0, 1, 0}, {0, 1, 3}}, kQuarter);
    ExpectPoint(point, {1, 2, 5});
    point = {1, 0, 5};
    Point3d::RotateAround(point, {}, kQuarter, kQuarter);
    ExpectPoint(point, {0, 0, 1});
}

TEST(Angles, NormalizeIntoOneTurn) {
    EXPECT_DOUBLE_EQ(NormalizeAngle(-kQuarter), 3 * kQuarter);
    EXPECT_DOUBLE_EQ(NormalizeAngle(9 * kQuarter), kQuarter);
    // Adding a full turn to -1e-20 rounds to the full turn itself, which is outside the range; the
    // answer must be 0.
    EXPECT_EQ(NormalizeAngle(-1e-20), 0);
}

TEST(Point3d, ParsingAssignsWhatItCan) {
    for (const auto& [text, valid, expected] : {std::tuple("1.5,-2", true, Point3d(1.5, -2, 9)),
                                                {"1,2,3,4", false, {1, 2, 3}},
                                                {"1e3,0,0", false, {1000, 0, 0}}}) {
        // The 9s show which coordinates the parser left alone: two numbers leave z, and a false
        // result still keeps the values that were read.
        Point3d point(9, 9, 9);
        EXPECT_EQ(point.Parse(text), valid) << text;
        EXPECT_EQ(point, expected);
    }
    EXPECT_EQ(Point3d(1, 2, 3).ToString().View(), "1.000000,2.000000,3.000000");
}

TEST(Line, TellsCrossingFromTouching) {
    // With touch false, the overlapping pair counts as Crossing; with touch true, the same pair is
    // Touching. Both report (1, 0), where the overlap begins.
    const struct {
        Line a, b;
        bool touch;
        Contact contact;
        Point3d at;
    } cases[] = {{{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true, Contact::Crossing, {1, 1}},
                 {{{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, true, Contact::Touching, {1, 0}},
                 {{{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, false, Contact::Crossing, {1, 0}},
                 {{{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, true, Contact::Touching, {1, 0}},
                 {{{1, 0}, {1, 2}}, {{0, 1}, {2, 1}}, false, Contact::Crossing, {1, 1}}};
    for (const auto& c : cases) {
        Point3d point;
        EXPECT_EQ(c.a.Intersect2D(c.b, point, c.touch), c.contact);
        ExpectPoint(point, c.at);
    }
    Point3d point;
    EXPECT_EQ(Line({1, 5}, {1, 8}).Meet2D({{1, 0}, {4, 6}}, point), Contact::None);
    // The same overshoot of 0.00008 fails on a segment 0.5 long and passes on one 5 long, so the
    // slack at the ends depends on the length.
    EXPECT_FALSE(Line({0, 0}, {0.5, 0}).IsPointNear2D({0.50008, 0}, kTolerance));
    EXPECT_TRUE(Line({0, 0}, {5, 0}).IsPointNear2D({5.00008, 0}, kTolerance));
}

TEST(Line, AgreesWithSidesAndSamples) {
    Random random;
    for (int i = 0; i < 500; ++i) {
        const Line a(RandomPoint(random, 10), RandomPoint(random, 10));
        const Point3d start = RandomPoint(random, 10);
        // Every tenth b is a single point, whose ends share a side, so it can never be a crossing.
        const Line b(start, i % 10 == 0 ? start : RandomPoint(random, 10));
        Point3d point;
        EXPECT_EQ(a.Intersect2D(b, point) == Contact::Crossing,
                  a.IsLeft(b.GetStart()) != a.IsLeft(b.GetEnd()) && b.IsLeft(a.GetStart()) != b.IsLeft(a.GetEnd()));
        ExpectPoint(a.ClosestPoint(a.PointAt(0.3)), a.PointAt(0.3));

        double sampled = 100;
        for (int step = 0; step <= 1000; ++step) {
            b.ClosestPointOnSegment(a.PointAt(step / 1000.0), point);
            sampled = std::min(sampled, Distance(point, a.PointAt(step / 1000.0)));
        }
        // a is at most about 17.3 long, so some sample lies within 0.0087 of the true nearest
        // place, inside the 0.01 allowed.
        EXPECT_NEAR(a.SegmentDistance3D(b), sampled, 0.01);
    }
}

TEST(Plane, SharedLineLiesInBothPlanes) {
    Random random;
    for (int i = 0; i < 20; ++i) {
        const Plane a = Plane::FromNormalAndPoint(RandomPoint(random, 10), RandomPoint(random, 10));
        const Plane b = Plane::FromThreePoints(RandomPoint(random, 10), RandomPoint(random, 10), {});
        Point3d direction, point;
        ASSERT_TRUE(a.IntersectPlane(b, direction, &point));
        EXPECT_NEAR(a.Distance(point + direction) + b.Distance(point + direction), 0, 1e-9);
    }
    Point3d axis;
    EXPECT_DOUBLE_EQ(Plane({1, 0, 1, 0}).AngleBetween({0, 0, 1, 0}, axis), kQuarter / 2);
    ExpectPoint(axis, {0, 1, 0});
}

TEST(BoundingBox, MeetsRays) {
    const BoundingBox box({0, 0, 0}, {2, 2, 2});
    Point3d hit;
    EXPECT_TRUE(box.IntersectRay({-1, -2, 1}, {1, 1, 0}, &hit));
    ExpectPoint(hit, {1, 0, 1});
    EXPECT_TRUE(box.IntersectRay({1, 1, 1}, {1, 0, 0}));
    EXPECT_FALSE(box.IntersectRay({-1, 1, 1}, {-1, 0, 0}));
    EXPECT_FALSE(box.IntersectRay({-1, 3, 1}, {1, 0, 0}));
    EXPECT_FALSE(box.IntersectRay({1, 1, 1}, {}));
}

TEST(Frustum, SeesWhatTheMatricesShow) {
    // A right angle of view, from 1 to 3 deep, looking down -z from (10, 0, 0).
    const float projection[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
    const float modelView[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -10, 0, 0, 1};
    Frustum frustum;
    frustum.Extract(projection, modelView);
    EXPECT_TRUE(frustum.ContainsPoint({11, 1, -2}, true));
    EXPECT_FALSE(frustum.ContainsPoint({10, 0, -4}, true));
    EXPECT_TRUE(frustum.ContainsPoint({10, 0, -4}, false));
    // No corner of this box is in view, yet the box spans the view. At depth 3 the view ends at x
    // 13, short of the next box.
    EXPECT_TRUE(frustum.IntersectsBox({{0, -9, -2}, {20, 9, -2}}, true));
    EXPECT_FALSE(frustum.IntersectsBox({{14, -9, -3}, {20, 9, -1}}, true));
    ExpectPoint(frustum.GetCornerRay(0), Point3d(1, -1, -1).Normalized());
}

TEST(Triangle3d, LocatesPoints) {
    const Triangle3d triangle{{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(triangle.PointInTriangle2D({0, 0}), Containment::Inside);
    EXPECT_EQ(triangle.PointInTriangle2D({5, -0.00005}, true), Containment::OnBoundary);
    EXPECT_EQ(triangle.PointInTriangle2D({5, -0.00005}), Containment::Outside);
    EXPECT_EQ(Triangle3d({{0, 0}, {1, 1}, {2, 2}}).PointInTriangle2D({1, 1}), Containment::Outside);
}

TEST(Triangle3d, WallsAndTinyTrianglesAreHit) {
    const Triangle3d wall{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
    Point3d hit;
    // The second argument is the way to go, not the end: (2, -1, 2) moves to (2, 1, 2) and passes
    // y = 0. The wall has no area seen from above.
    EXPECT_TRUE(wall.IntersectSegment({2, -1, 2}, {0, 2, 0}, hit));
    ExpectPoint(hit, {2, 0, 2});
    EXPECT_FALSE(wall.IntersectSegment({8, -1, 8}, {0, 2, 0}, hit));
    EXPECT_FALSE(wall.IntersectSegment({2, -1, 2}, {0, 0.5, 0}, hit));
    // The cross product of its sides is only 0.000025 long, below the 0.0001 that separates
    // points, so a small normal must not pass for a missing one.
    const Triangle3d tiny{{0, 0}, {0.005, 0}, {0, 0.005}};
    EXPECT_TRUE(tiny.IntersectSegment({0.001, 0.001, 1}, {0, 0, -2}, hit));
    EXPECT_FALSE(tiny.IntersectSegment({0.001, 1, 1}, {0, 0, -2}, hit));
}

TEST(Triangle3d, DrapesThroughACorner) {
    Line piece;
    // Heights equal y here, and the line falls 1 for every 2 in x, passing exactly through the
    // corner (10, 0).
    ASSERT_TRUE(Triangle3d({{0, 0, 0}, {10, 0, 0}, {0, 10, 10}}).DrapeLine({{12, -1}, {-2, 6}}, piece));
    ExpectSegment(piece, {10, 0, 0}, {0, 5, 5});
}

} // namespace
} // namespace ZanLib
