/*
 * Builds pipes of a few points and checks their triangles, bounds, collisions and place in an
 * area. AddPipe puts each pipe into a model of the test, and the methods under test take that
 * model, because the pipe's line holds only indices of the model's points. GenerateGeometry adds
 * to a Surface, whose points and triangles are then counted.
 */
#include "GeomEnts/PolyLine.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/SCFile.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <map>

namespace ZanLib {
namespace {

// Adds one radius and one second radius for each point, so the three lists stay equally long. The
// counts in the tests below rest on the eight sides set here.
SCPipe& AddPipe(SCFile& model, std::initializer_list<Point3d> points, double radius, uint32_t flags) {
    SCPipe& pipe = model.Add<SCPipe>();
    for (const Point3d& point : points) {
        pipe.line.push_back(model.AddPoint(point));
        pipe.radii.push_back(radius);
        pipe.secondRadii.push_back(radius);
    }
    pipe.sideCount = 8;
    pipe.flags = flags;
    return pipe;
}

TEST(Pipe, IsATubeOfTriangles) {
    struct Case {
        uint32_t flags;
        int triangles; ///< Negative: any number above 0.
        // 0 leaves the number of points unchecked.
        uint32_t points;
    };
    // Two segments of 8 sides with 2 triangles a side make 32. The 36 points fit 2 rings of 9 for
    // each segment, the ninth closing the ring.
    const Case cases[] = {{0, 32, 36}, {0x05000000, -1, 0}, {0x212, 0, 0}};
    for (const Case& c : cases) {
        SCFile model;
        SCPipe& pipe = AddPipe(model, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0.5, c.flags);
        pipe.material = 5;
        Surface surface;
        surface.AllocateTexCoords();
        const int count = pipe.GenerateGeometry(surface, model);
        if (c.triangles >= 0) {
            EXPECT_EQ(count, c.triangles) << c.flags;
            EXPECT_EQ(surface.triangles.Amount(), uint32_t(c.triangles));
        } else {
            EXPECT_GT(count, 0) << c.flags;
        }
        if (c.points != 0) {
            EXPECT_EQ(surface.Amount(), c.points);
        }
        // Texture coordinates go with points by index, so the two lists must stay equally long.
        EXPECT_EQ(surface.texCoords->Amount(), surface.Amount()) << c.flags;
        for (const Triangle& triangle : surface.triangles)
            ASSERT_EQ(triangle.material, 5);
    }
}

TEST(Pipe, ItsEndCapsCloseTheTubeInTheExportSurface) {
    /// The edges that only one triangle has, the points taken by where they lie.
    const auto openEdges = [](const Surface& surface) {
        // Rounds to 1/10000, so that points stored twice at one place compare equal: 0.50001 and
        // 0.49999 both give 5000.
        const auto key = [&](uint32_t point) {
            const Point3d& p = surface[point];
            return std::array<long, 3>{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
        };
        std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> uses;
        for (const Triangle& triangle : surface.triangles)
            for (int i = 0; i < 3; ++i) {
                auto a = key(triangle.points[i]);
                auto b = key(triangle.points[(i + 1) % 3]);
                // An edge with both ends at one place has no length and is left out. The ends are
                // sorted, so that both directions count as the same edge.
                if (a != b)
                    ++uses[std::minmax(a, b)];
            }
        return std::count_if(uses.begin(), uses.end(), [](const auto& use) { return use.second == 1; });
    };
    for (const uint32_t flags : {uint32_t(0), uint32_t(PipeFlag::EndCaps)}) {
        SCFile model;
        SCPipe& pipe = AddPipe(model, {{0, 0, 0}, {10, 0, 0}}, 0.5, flags);
        Surface surface;
        surface.AllocateTexCoords();
        pipe.GenerateGeometry(surface, model);
        EXPECT_EQ(surface.texCoords->Amount(), surface.Amount());
        // Each open end leaves a rim of 8 edges, 2 x 8 = 16. With caps no edge is left with a
        // single triangle.
        EXPECT_EQ(openEdges(surface), flags ? 0 : 16) << flags;
    }
}

TEST(Pipe, BoundsHoldTheTube) {
    SCFile model;
    SCPipe& pipe = AddPipe(model, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0.5, 0);
    const BoundingBox box = pipe.GetBounds(model);
    EXPECT_NEAR(box.minZ, -0.5, 0.01);
    EXPECT_NEAR(box.maxZ, 0.5, 0.01);
    EXPECT_NEAR(box.minY, -0.5, 0.01);
    // The corner at x 10 plus the radius of 0.5.
    EXPECT_NEAR(box.maxX, 10.5, 0.01);
    // The length follows the centre line, 10 + 10, whatever the radius.
    EXPECT_NEAR(pipe.GetLength(model), 20, 1e-9);

    // A line without radius is its own box, and a polyline.
    SCPipe& wire = AddPipe(model, {{0, 0, 0}, {10, 0, 2}}, 0, 0);
    EXPECT_NEAR(wire.GetBounds(model).maxZ, 2, 1e-9);
    Surface surface;
    // The result counts triangles, so a pipe that becomes a polyline still gives 0.
    EXPECT_EQ(wire.GenerateGeometry(surface, model), 0);
    EXPECT_EQ(surface.polylines.Amount(), 1u);

    SCPipe& broken = AddPipe(model, {{0, 0, 0}, {1, 0, 0}}, 0.5, 0);
    // The model has no point 999. Such a pipe has unset bounds and gives no triangles.
    broken.line[1] = 999;
    EXPECT_FALSE(broken.GetBounds(model).IsSet());
    EXPECT_EQ(broken.GenerateGeometry(surface, model), 0);
}

TEST(Pipe, FarBeyondAnyModelIsNotBuilt) {
    // Found by fuzzing: the end stations overflow to infinity, and the tube builder's cap tessellator faults on them.
    SCFile model;
    SCPipe& far = AddPipe(model, {{0, 0, -5e67}, {0, 0, 0}, {0, 0, 5e67}, {-2e53, 1e104, -1.5e308}}, 0.5,
                          PipeFlag::CutJoins | PipeFlag::EndCaps | PipeFlag::EdgeNormals);
    EXPECT_FALSE(far.GetBounds(model).IsSet());
    Surface surface;
    EXPECT_EQ(far.GenerateGeometry(surface, model), 0);

    // The line is ordinary here, so the radius alone is enough to rule the pipe out.
    SCPipe& thick = AddPipe(model, {{0, 0, 0}, {10, 0, 0}}, 1e30, 0);
    EXPECT_FALSE(thick.GetBounds(model).IsSet());
    // A kilometre away it is built.
    SCPipe& away = AddPipe(model, {{1000, 0, 0}, {1010, 0, 0}, {1010, 10, 0}}, 0.5, 0);
    EXPECT_NEAR(away.GetBounds(model).maxX, 1010.5, 0.01);
}

TEST(Pipe, IsHitWithinItsRadius) {
    SCFile model;
    SCPipe& pipe = AddPipe(model, {{0, 0, 0}, {10, 0, 0}}, 0.05, 0);
    pipe.material = 6;
    const auto hitAt = [&](Point3d start, Point3d end, uint32_t mode, Point3d* normal) -> std::optional<Point3d> {
        Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
        int32_t material = -1;
        if (!pipe.DetectCollision(start, end, hit, model, mode, normal, &material))
            return {};
        EXPECT_EQ(material, 6);
        return hit;
    };
    // A thin pipe is hit as if it were 0.15 m thick.
    Point3d normal;
    // The segment passes 0.1 above the centre line, outside the real radius of 0.05 but within
    // 0.15. At 0.2 it misses.
    const auto across = hitAt({5, -1, 0.1}, {5, 1, 0.1}, 0, &normal);
    ASSERT_TRUE(across);
    EXPECT_TRUE(IsSamePoint(*across, Point3d(5, 0, 0.05)));
    // The segment runs towards positive y, so the normal faces back to its start.
    EXPECT_LT(normal.y, 0);
    EXPECT_FALSE(hitAt({5, -1, 0.2}, {5, 1, 0.2}, 0, nullptr));

    // Along the pipe there is no crossing in plan, and straight above it the normal is vertical.
    const auto along = hitAt({2, 0.1, 0}, {4, 0.1, 0}, 0, nullptr);
    ASSERT_TRUE(along);
    EXPECT_TRUE(std::isfinite(along->x));
    const auto down = hitAt({5, 0, 1}, {5, 0, 0.05}, 0, &normal);
    ASSERT_TRUE(down);
    EXPECT_TRUE(IsSamePoint(normal, Point3d(0, 0, 1)));
    const auto pushed = hitAt({5, 0, 1}, {5, 0, 0.05}, CollisionMode::Respond, nullptr);
    ASSERT_TRUE(pushed);
    // Respond moves the hit point out of the pipe, above 0.15, although the segment ends at 0.05.
    EXPECT_GT(pushed->z, 0.15);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST(Pipe, LiesInAnAreaWhereItsTubeDoes) {
    SCFile model;
    SCPipe& pipe = AddPipe(model, {{0, 0, 0}, {10, 0, 0}}, 0.5, 0);
    const PolyLine over{{4, -2}, {6, -2}, {6, 2}, {4, 2}, {4, -2}};
    const PolyLine beside{{4, 3}, {6, 3}, {6, 5}, {4, 5}, {4, 3}};
    // Both ends of the pipe lie outside this area. That the tube crosses it is enough for Inside.
    EXPECT_EQ(pipe.ClassifyInArea(over, model), Containment::Inside);
    EXPECT_EQ(pipe.ClassifyInArea(beside, model), Containment::Outside);
}

} // namespace
} // namespace ZanLib
