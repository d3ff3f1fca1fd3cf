/*
 * Checks the volumes and areas between two triangulated surfaces against hand calculations and
 * numerical integration. Grid makes a surface from a height function, with cell diagonals that can
 * vary, and can also tell the exact height of that surface at a point. Measure passes two surfaces
 * to VolumeBetween and returns the table of named results, which ExpectVolumes compares. In these
 * results dig is the volume where the first surface lies above the second, and fill the volume
 * where it lies below. The last tests cover the area ratio and a cancelled run.
 */
#include "General/Progress.h"
#include "GeomStructs/Surface.h"
#include "Zan/Exceptions.h"
#include "ZanSC/Measure/SurfaceVolume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

namespace ZanLib {
namespace {

// A survey origin, far enough out that floats would lose centimetres.
constexpr double kEast = 2'500'000.0;
constexpr double kNorth = 5'600'000.0;

using Height = std::function<double(double, double)>;

/// A grid of `nx` by `ny` cells over the rectangle from `(x0, y0)` to `(x1, y1)`, each cell cut along a diagonal that
/// `diagonal` chooses (true: from its lower left corner).
struct Grid {
    double x0, y0, x1, y1;
    int nx, ny;
    // One entry per cell, row by row: cell (i, j) is at j * nx + i. Build and Interpolate must
    // read it in the same way, or the integration would check a different surface.
    std::vector<bool> diagonals;

    Grid(double ax, double ay, double bx, double by, int cx, int cy, unsigned seed)
        : x0(ax), y0(ay), x1(bx), y1(by), nx(cx), ny(cy), diagonals(size_t(cx) * cy) {
        // The generator gives the same sequence for the same seed everywhere, so each test meets
        // the same triangles on every run. Seed 0 cuts all cells the same way.
        std::mt19937 random(seed);
        for (size_t i = 0; i < diagonals.size(); ++i)
            diagonals[i] = seed == 0 ? true : (random() & 1) != 0;
    }

    // Takes 0 to nx inclusive, since a row of nx cells has nx + 1 points.
    [[nodiscard]] double X(int i) const { return x0 + (x1 - x0) * i / nx; }
    [[nodiscard]] double Y(int j) const { return y0 + (y1 - y0) * j / ny; }

    // The height function gets coordinates within the grid, and the origin is added to the
    // finished point. The same function can thus serve near zero and at survey coordinates.
    [[nodiscard]] Surface Build(const Height& height, Point3d origin = {}) const {
        Surface surface;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                surface.Append(Point3d(X(i), Y(j), height(X(i), Y(j))) + origin);
        // Follows the order in which the points were appended, row by row with nx + 1 in each.
        // With nx = 4, point (1, 1) has index 1 * 5 + 1 = 6.
        const auto at = [&](int i, int j) { return uint32_t(j * (nx + 1) + i); };
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                // In both cases the two triangles fill the cell and run counterclockwise; only the
                // shared diagonal differs.
                if (diagonals[size_t(j) * nx + i]) {
                    surface.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), 0);
                    surface.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), 0);
                } else {
                    surface.AddTriangle(at(i, j), at(i + 1, j), at(i, j + 1), 0);
                    surface.AddTriangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), 0);
                }
            }
        return surface;
    }

    /// The height of the piecewise linear surface that `Build` makes, at a point inside the grid.
    [[nodiscard]] double Interpolate(const Height& height, double x, double y) const {
        // The position counted in cells: in a grid from 0 to 10 with 2 cells, x = 6 gives u = 1.2,
        // which is cell 1 with s = 0.2.
        const double u = (x - x0) / (x1 - x0) * nx;
        const double v = (y - y0) / (y1 - y0) * ny;
        // On the far edge u equals nx, one past the last cell. The clamp keeps the point in the
        // last cell, with s = 1.
        const int i = std::clamp(int(u), 0, nx - 1);
        const int j = std::clamp(int(v), 0, ny - 1);
        const double s = u - i;
        const double t = v - j;
        const double h00 = height(X(i), Y(j));
        const double h10 = height(X(i + 1), Y(j));
        const double h01 = height(X(i), Y(j + 1));
        const double h11 = height(X(i + 1), Y(j + 1));
        // The diagonal from the lower left is s = t. On or below it the triangle has corners 00,
        // 10 and 11, above it 00, 11 and 01, and the height is the plane through them.
        if (diagonals[size_t(j) * nx + i])
            return s >= t ? h00 + s * (h10 - h00) + t * (h11 - h10) : h00 + t * (h01 - h00) + s * (h11 - h01);
        // The other diagonal is s + t = 1, and beyond it the height is measured back from corner
        // 11. The split matters: with h11 = 4, the other corners at 0 and s = t = 0.5, this case
        // gives 0, while the one above gives 0.5 * 4 = 2.
        return s + t <= 1 ? h00 + s * (h10 - h00) + t * (h01 - h00)
                          : h11 + (1 - s) * (h01 - h11) + (1 - t) * (h10 - h11);
    }
};

Surface Square(double z, bool otherDiagonal, Point3d origin = {}) {
    Grid grid(0, 0, 10, 10, 1, 1, 0);
    // Seed 0 has set the diagonal from the lower left, and this replaces it when the other one is
    // wanted.
    grid.diagonals[0] = !otherDiagonal;
    return grid.Build([z](double, double) { return z; }, origin);
}

// The surfaces are taken by value, so callers can pass temporaries. The border is handed on as a
// pointer, and the caller sees any change that VolumeBetween makes to it.
ResultTable Measure(Surface a, Surface b, PolyLine* border = nullptr) {
    ResultTable table;
    // An ASSERT would not compile here, because it returns without a value from a function that
    // has to return the table.
    EXPECT_TRUE(VolumeBetween(a, table, b, border));
    return table;
}

double RelativeError(double value, double expected) {
    // The small lower bound keeps an expected value of 0 from dividing by zero.
    return std::abs(value - expected) / std::max(std::abs(expected), 1e-300);
}

/// The largest relative error of the checks against closed forms and integrations, printed once at the end.
double g_worstClosedForm = 0;
double g_worstIntegration = 0;

void ExpectVolumes(const ResultTable& table, double dig, double fill, double tolerance, double& worst) {
    // The tolerance is relative for values above 1 and absolute below. With 1e-6, a dig of 210 may
    // be off by 0.00021 and an expected fill of 0 by 0.000001.
    EXPECT_NEAR(table.Get("DIG"), dig, tolerance * std::max(1.0, dig));
    EXPECT_NEAR(table.Get("FILL"), fill, tolerance * std::max(1.0, fill));
    // The difference is fill minus dig, so it is negative where more is dug than filled: 36 and 16
    // give -20.
    EXPECT_NEAR(table.Get("VOL_DIF"), fill - dig, tolerance * std::max(1.0, std::abs(fill - dig)));
    // An expected 0 stays out of the worst value, as any rounding there would show as an enormous
    // relative error.
    if (dig > 0)
        worst = std::max(worst, RelativeError(table.Get("DIG"), dig));
    if (fill > 0)
        worst = std::max(worst, RelativeError(table.Get("FILL"), fill));
}

TEST(SurfaceVolume, LevelSquareAboveAPlaneGivesDigWithEitherDiagonal) {
    for (const bool otherDiagonal : {false, true}) {
        SCOPED_TRACE(otherDiagonal);
        Grid plane(0, 0, 10, 10, 1, 1, 0);
        // The square lies 2 above the plane over an area of 100, so the dig is 200 whichever way
        // it is cut.
        const ResultTable table = Measure(Square(12, otherDiagonal), plane.Build([](double, double) { return 10; }));
        ExpectVolumes(table, 200, 0, 1e-12, g_worstClosedForm);
        EXPECT_DOUBLE_EQ(table.Get("TIN1UA_LAL"), 100);
        EXPECT_DOUBLE_EQ(table.Get("TIN2UA_LBL"), 100);
        EXPECT_EQ(table.Get("TIN1_NRTRIS"), 2);
        EXPECT_GE(table.Get("TIN1_NRTRIS_A"), table.Get("TIN1_NRTRIS"));
        EXPECT_EQ(table.Get("TIN1_NRPNTS"), 4);
    }
}

TEST(SurfaceVolume, IdenticalSurfacesAreLevelEverywhere) {
    const Grid grid(0, 0, 20, 10, 4, 3, 7);
    // Both surfaces come from the same grid and function and so have identical triangles. That is
    // why dig and fill are compared with exactly 0, and why the full area of 20 x 10 = 200 has to
    // appear as level.
    const Height hill = [](double x, double y) { return 30 + 0.1 * x * y - 0.02 * x * x; };
    const ResultTable table = Measure(grid.Build(hill), grid.Build(hill));
    EXPECT_EQ(table.Get("DIG"), 0);
    EXPECT_EQ(table.Get("FILL"), 0);
    EXPECT_NEAR(table.Get("TIN1UA_LSL"), 200, 1e-9);
    EXPECT_NEAR(table.Get("TIN2UA_LSL"), 200, 1e-9);
}

TEST(SurfaceVolume, ClosedFormsAtSurveyCoordinates) {
    const Point3d origin(kEast, kNorth, 0);
    struct Case {
        const char* name;
        Surface upper;
        Surface lower;
        double dig;
        double fill;
    };
    // Tilted planes that cross along x = 4: their difference is 0.2 (x - 4).
    const Height tilted = [](double x, double y) { return 300 + 0.2 * x + 0.1 * y; };
    const Height design = [](double, double y) { return 300.8 + 0.1 * y; };
    // A pyramid of base 10 x 10 and height 6 on z = 50, against the levels 50 and 53.
    Surface pyramid;
    for (const Point3d& p :
         {Point3d(0, 0, 50), Point3d(10, 0, 50), Point3d(10, 10, 50), Point3d(0, 10, 50), Point3d(5, 5, 56)})
        pyramid.Append(p + origin);
    // Joins each base edge to the top at index 4. The remainder leads the last edge from corner 3
    // back to corner 0.
    for (uint32_t i = 0; i < 4; ++i)
        pyramid.AddTriangle(i, (i + 1) % 4, 4, 0);
    // A trench 3 deep, 4 wide at the bottom with slopes of 1 in 1, across ground at z = 20: 21 square metres of
    // section over a length of 10.
    Surface trench;
    const double xs[] = {0, 10, 13, 17, 20, 30};
    const double zs[] = {20, 20, 17, 17, 20, 20};
    for (double y : {0.0, 10.0})
        for (int i = 0; i < 6; ++i)
            trench.Append(Point3d(xs[i], y, zs[i]) + origin);
    // The second row of points starts at index 6, so i + 6 is the point across from i, and each
    // pair of triangles makes one strip of the trench.
    for (uint32_t i = 0; i < 5; ++i) {
        trench.AddTriangle(i, i + 1, i + 7, 0);
        trench.AddTriangle(i, i + 7, i + 6, 0);
    }
    const Height ground = [](double, double) { return 20; };

    // Planes: 0.2 (x - 4) over a width of 10 gives 0.1 * 36 * 10 = 36 dig and 0.1 * 16 * 10 = 16
    // fill. Full pyramid: 100 * 6 / 3 = 200. Cut at 53, the top has a base of 5 x 5 and height 3,
    // so 25 dig; the space up to 53 is 300, less the 175 of pyramid inside it, so 125 fill.
    // Trench: the ground is the upper surface, so all of its 21 * 10 = 210 is dig.
    Case cases[] = {
        {"crossing planes", Grid(0, 0, 10, 10, 1, 1, 0).Build(tilted, origin),
         Grid(0, 0, 10, 10, 3, 3, 5).Build(design, origin), 36, 16},
        {"pyramid on its base", Surface(pyramid),
         Grid(0, 0, 10, 10, 1, 1, 0).Build([](double, double) { return 50; }, origin), 200, 0},
        {"pyramid cut half way up", Surface(pyramid),
         Grid(0, 0, 10, 10, 2, 2, 3).Build([](double, double) { return 53; }, origin), 25, 125},
        {"trench", Grid(0, 0, 30, 10, 3, 1, 9).Build(ground, origin), Surface(trench), 210, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The surfaces are moved out of the case, which is used once and left empty.
        const ResultTable table = Measure(std::move(c.upper), std::move(c.lower));
        ExpectVolumes(table, c.dig, c.fill, 1e-6, g_worstClosedForm);
    }
}

TEST(SurfaceVolume, UnrelatedTriangulationsAgreeWithADenseIntegration) {
    const Point3d origin(kEast, kNorth, 0);
    const Height terrain = [](double x, double y) {
        return 412 + 3 * std::sin(x / 17) * std::cos(y / 23) + 0.01 * x - 0.004 * x * y / 10;
    };
    const Height design = [](double x, double y) { return 411.5 + 0.012 * x + 0.01 * y; };
    // The two grids differ in cell counts and in diagonals, so their triangles cut each other in
    // many irregular ways.
    const Grid existing(0, 0, 120, 90, 37, 29, 11);
    const Grid planned(0, 0, 120, 90, 23, 31, 12);

    const ResultTable table = Measure(existing.Build(terrain, origin), planned.Build(design, origin));

    // The midpoint rule on a fine grid; the integrands are continuous and piecewise linear.
    constexpr int kSamples = 3000;
    double dig = 0;
    double fill = 0;
    const double dx = 120.0 / kSamples;
    const double dy = 90.0 / kSamples;
    for (int j = 0; j < kSamples; ++j) {
        const double y = (j + 0.5) * dy;
        for (int i = 0; i < kSamples; ++i) {
            const double x = (i + 0.5) * dx;
            // The integration uses the triangulated heights instead of the smooth functions, since
            // the volume is that between triangles. It works without the origin, which shifts both
            // surfaces in plan only and so changes no volume.
            const double d = existing.Interpolate(terrain, x, y) - planned.Interpolate(design, x, y);
            (d > 0 ? dig : fill) += std::abs(d) * dx * dy;
        }
    }
    // The tolerance is wider than for the closed forms, because the midpoint rule is not exact in
    // sample cells crossed by a triangle edge or by the line where the surfaces meet.
    ExpectVolumes(table, dig, fill, 1e-5, g_worstIntegration);
    EXPECT_NEAR(table.Get("TIN1UA_INB"), 120 * 90, 1e-6);
    EXPECT_NEAR(table.Get("TIN2UA_INB"), 120 * 90, 1e-6);
    // By default tests run in the order they are defined, so the closed forms have been recorded
    // by now. When this test is run alone, their figure is 0.
    std::printf("Largest relative error: %.3g against closed forms, %.3g against the integration\n", g_worstClosedForm,
                g_worstIntegration);
}

TEST(SurfaceVolume, BorderLimitsTheClassesButNotTheWholeSurface) {
    Grid plane(0, 0, 10, 10, 1, 1, 0);
    // The border is 4 x 5 and has no closing point. VolumeBetween closes the caller's own line,
    // which is checked below.
    PolyLine border{Point3d(2, 2, 0), Point3d(6, 2, 0), Point3d(6, 7, 0), Point3d(2, 7, 0)};
    const ResultTable table = Measure(Square(12, false), plane.Build([](double, double) { return 10; }), &border);
    EXPECT_TRUE(border.IsClosed());
    // Inside the border the height difference of 2 over 20 square metres gives 40. The whole first
    // surface still reports its area of 100 and its volume of 100 * 12 = 1200.
    EXPECT_NEAR(table.Get("DIG"), 2 * 20, 1e-9);
    EXPECT_NEAR(table.Get("TIN1UA_INB"), 20, 1e-9);
    EXPECT_NEAR(table.Get("TIN1AREA2D"), 100, 1e-9);
    EXPECT_NEAR(table.Get("TIN1VOL"), 1200, 1e-9);
}

TEST(SurfaceVolume, PartsOverNoOtherTriangleCountOnlyInTheWholeSurface) {
    // The wide surface reaches 10 beyond the narrow one. Its total area is 200, but only the
    // shared 100 are compared, so the dig is 2 * 100 = 200.
    Grid wide(0, 0, 20, 10, 2, 1, 0);
    Grid narrow(0, 0, 10, 10, 1, 1, 0);
    const ResultTable table =
        Measure(wide.Build([](double, double) { return 12; }), narrow.Build([](double, double) { return 10; }));
    EXPECT_NEAR(table.Get("TIN1AREA2D"), 200, 1e-9);
    EXPECT_NEAR(table.Get("TIN1UA_INB"), 100, 1e-9);
    EXPECT_NEAR(table.Get("DIG"), 200, 1e-9);
}

TEST(SurfaceVolume, EmptySurfacesGiveZeroSums) {
    Grid plane(0, 0, 10, 10, 1, 1, 0);
    const ResultTable table = Measure(Surface(), plane.Build([](double, double) { return 10; }));
    EXPECT_EQ(table.Get("DIG"), 0);
    EXPECT_EQ(table.Get("FILL"), 0);
    EXPECT_EQ(table.Get("TIN1VOL"), 0);
    // The key has to be present even when nothing was measured. Its value is 0 although the plane
    // has an area of 100, because no part of the first surface lies over it.
    EXPECT_TRUE(table.Has("TIN2UA_INB"));
    EXPECT_EQ(table.Get("TIN2UA_INB"), 0);
}

TEST(SurfaceVolume, AreaRatioAndItsMismatch) {
    ResultTable table;
    table.Set("a", 0.00001);
    table.Set("b", 0.00002);
    // Areas this small count as equal, so the ratio is 1 and not 0.5. Against an area of 1 the
    // tiny one counts as a mismatch, which the largest double reports.
    EXPECT_EQ(AreaRatio(table, "a", "b"), 1.0);
    table.Set("a", 1);
    EXPECT_EQ(AreaRatio(table, "a", "b"), std::numeric_limits<double>::max());
    table.Set("TIN1UVO_LAL", 10);
    table.Set("TIN1UA_LAL", 5);
    table.Set("TIN2UA_LBL", 5.1);
    table.Set("TIN2UVO_LBL", 20);
    // A ratio of 1.2 is too far from 1, so the volume stays as it was.
    AdjustVolumeByAreaRatio(table, "LAL", 1.2, "above area");
    EXPECT_EQ(table.Get("TIN1UVO_LAL"), 10);
    AdjustVolumeByAreaRatio(table, "LAL", 5 / 5.1, "above area");
    // With a ratio of about 0.98 the volume is scaled to the mean of both areas: 10 / 5 is a
    // height of 2, and 2 * (5 + 5.1) / 2 = 10.1.
    EXPECT_DOUBLE_EQ(table.Get("TIN1UVO_LAL"), 10 / 5.0 * 10.1 * 0.5);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST(SurfaceVolume, CancelStopsTheRunAndChangesNoLaterResult) {
    const Grid grid(0, 0, 10, 10, 4, 4, 3);
    const Height tilted = [](double x, double y) { return 20 + 0.3 * x - 0.1 * y; };
    const Height level = [](double, double) { return 20.5; };
    Progress& progress = Progress::Main();
    progress.Show();
    // The cancel is set before the run starts, so VolumeBetween must notice it by itself and leave
    // by an exception.
    progress.Cancel();
    {
        Surface upper = grid.Build(tilted);
        Surface lower = grid.Build(level);
        ResultTable table;
        EXPECT_THROW(VolumeBetween(upper, table, lower, nullptr), ZanExpActionCancelled);
    }
    // Hide comes before the second run, which uses the same progress object and has to complete
    // with the full volume.
    progress.Hide();
    const ResultTable table = Measure(grid.Build(tilted), grid.Build(level));
    // Where the plane 0.3 x - 0.1 y - 0.5 above the level is positive, by the midpoint rule.
    double dig = 0;
    // Both surfaces are planes, which the triangles reproduce whatever their diagonals. The height
    // difference can therefore be integrated directly, without Interpolate.
    constexpr int kSamples = 2000;
    constexpr double kStep = 10.0 / kSamples;
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
            dig += std::max(0.0, 0.3 * (i + 0.5) * kStep - 0.1 * (j + 0.5) * kStep - 0.5) * kStep * kStep;
    EXPECT_NEAR(table.Get("DIG"), dig, 1e-6 * dig);
}

} // namespace
} // namespace ZanLib
