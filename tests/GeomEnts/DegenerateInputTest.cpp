/*
 * Feeds the geometry classes figures without length, area or direction and checks that no infinity
 * or NaN comes out. Such values arise when a formula divides by a zero length or area. Results are
 * mostly checked for being finite rather than for their value, and some calls only have to return.
 */
#include "Figures.h"
#include "GeomEnts/LineArray.h"
#include "GeomEnts/PolyArray.h"
#include "GeomEnts/Triangle3d.h"

namespace ZanLib {
namespace {

bool IsFinite(const Point3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void ExpectFinite(std::span<const Point3d> points) {
    for (const Point3d& point : points)
        EXPECT_TRUE(IsFinite(point)) << testing::PrintToString(point);
}

/// Empty, single, repeated, collinear and zero-length figures, open and closed.
Array<PolyLine> Degenerates() {
    // The last figure is a triangle with doubled corners, the one entry with an area. The one that
    // rises to z = 5 and returns has a length in space but none in plan.
    return {PolyLine(),
            PolyLine{{1, 2, 3}},
            PolyLine{{1, 2, 3}, {1, 2, 3}},
            PolyLine{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
            PolyLine{{0, 0}, {1, 0}, {2, 0}},
            PolyLine{{0, 0}, {1, 0}, {2, 0}, {0, 0}},
            PolyLine{{0, 0}, {0, 0, 5}, {0, 0}},
            PolyLine{{0, 0}, {1, 1}, {1, 1}, {2, 2}, {0, 0}},
            PolyLine{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 0}}};
}

TEST(DegenerateInput, PolylinesGiveFiniteAnswers) {
    // The probe runs along the diagonal, so it lies on top of some of the figures instead of
    // crossing them.
    const Line probe({-1, -1}, {3, 3});
    for (const PolyLine& source : Degenerates()) {
        SCOPED_TRACE(testing::PrintToString(source.Amount()));
        PolyLine polyline = source;
        Point3d point;
        EXPECT_TRUE(std::isfinite(polyline.Area2D()));
        EXPECT_TRUE(std::isfinite(polyline.Area3D()));
        EXPECT_TRUE(std::isfinite(polyline.Length3D()));
        // The point is looked at only if a centroid was found, since a figure without area need
        // not have one.
        if (polyline.Centroid2D(point)) {
            EXPECT_TRUE(IsFinite(point));
        }
        // Values below 0 and above 1 ask for places beyond the ends. The same numbers serve as
        // distances further down.
        for (const double fraction : {-1.0, 0.0, 0.5, 1.0, 2.0}) {
            int segment = -2;
            double t = 0;
            EXPECT_TRUE(IsFinite(polyline.PointAtFraction(fraction, &segment, &t, 1)));
            EXPECT_TRUE(std::isfinite(t));
            EXPECT_TRUE(IsFinite(polyline.DirectionAtDistance(fraction)));
        }
        double distance = 0;
        (void)polyline.FindNearestPoint({5, 5}, &distance);
        // An empty polyline has no nearest point, so its distance is not checked.
        EXPECT_TRUE(polyline.IsEmpty() || std::isfinite(distance));
        // The point lies on the lower side of the flat figures and of the triangle, so it may be
        // on the boundary or outside but never inside.
        EXPECT_NE(polyline.ContainsPoint({0.5, 0}, true, true), Containment::Inside);
        (void)polyline.IntersectLine(probe, point);
        (void)polyline.Relation(Rectangle(0, 0, 1, 1));
        (void)Rectangle(0, 0, 1, 1).Relation(polyline);
        ExpectFinite(polyline.IntersectionsWithLine(probe, nullptr, true));
        ExpectFinite(polyline.TriangulateEars());
        for (const PolyLine* piece : polyline.Offset(1, true, true))
            ExpectFinite(*piece);
        ExpectFinite(Point3dArray(polyline).ConvexHull());
        ExpectFinite(Point3dArray(polyline).MinimumAreaRectangle());
        // Taken apart into lines and joined again, which brings zero-length lines into the
        // assembly.
        const PolyArray assembled(polyline.GetLines(), true, 1e-6);
        for (const PolyLine* piece : assembled)
            ExpectFinite(*piece);
    }
}

TEST(DegenerateInput, PointLikeLinesAndTrianglesGiveFiniteAnswers) {
    const Line point({1, 1, 1}, {1, 1, 1});
    // Four units long in space but a single point in plan, so 2D formulas meet a zero length here
    // as well.
    const Line upright({1, 1, 0}, {1, 1, 4});
    for (const Line& line : {point, upright}) {
        Point3d p;
        EXPECT_TRUE(IsFinite(line.ClosestPoint({3, 4, 5})));
        EXPECT_TRUE(std::isfinite(line.DistanceToSegment2D({3, 4})));
        EXPECT_TRUE(std::isfinite(line.Distance2D({3, 4})));
        EXPECT_TRUE(std::isfinite(line.SegmentDistance3D(point)));
        EXPECT_TRUE(std::isfinite(line.SegmentDistance3D(upright)));
        line.ClosestPointOnSegment({3, 4, 5}, p);
        EXPECT_TRUE(IsFinite(p));
        // Reset because the result of the next call is ignored: without a hit, p would still hold
        // the previous answer.
        p = {};
        (void)line.Intersect2DWithZ({{0, 0, 0}, {2, 2, 2}}, p, ZMode::Mean, true);
        EXPECT_TRUE(IsFinite(p));
    }
    // Three points in a row span no plane, so there is no normal to work with.
    const Triangle3d flat{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    const Triangle3d dot{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    for (const Triangle3d& triangle : {flat, dot}) {
        Point3d hit;
        Line piece;
        // The second argument is a direction, so the segment runs from z = 5 to z = -5 and passes
        // through (1, 1, 1), a point of both triangles. Without an area it still counts as no hit.
        EXPECT_FALSE(triangle.IntersectSegment({1, 1, 5}, {0, 0, -10}, hit));
        EXPECT_TRUE(std::isfinite(triangle.InterpolateZ({1, 1})));
        if (triangle.DrapeLine({{0, 2}, {2, 0}}, piece)) {
            EXPECT_TRUE(IsFinite(piece.GetStart()));
            EXPECT_TRUE(IsFinite(piece.GetEnd()));
        }
    }
}

} // namespace
} // namespace ZanLib
