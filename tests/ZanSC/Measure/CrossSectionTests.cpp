/*
 * Cuts surfaces along a line and checks the distances and heights of the resulting section pieces.
 * The first test cuts a plain square, where each distance can be worked out by hand. The second
 * turns model objects into triangles with AddSelectionGeometryToSurface, checks what its group and
 * type filters let through, and passes such a surface on to CutSection.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/TypeId.h"
#include "ZanSC/Measure/CrossSection.h"
#include "ZanSC/Measure/MeshSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZanLib {
namespace {

TEST(CrossSection, SquareCutStraightAcross) {
    Surface square;
    for (const Point3d& p : {Point3d(0, 0, 12), Point3d(10, 0, 12), Point3d(10, 10, 12), Point3d(0, 10, 12)})
        square.Append(p);
    square.AddTriangle(0, 1, 2, 0);
    square.AddTriangle(0, 2, 3, 0);

    // The line starts 5 before the square and is 20 long, so the square is met from distance 5 to
    // distance 15.
    const CrossSection section = CutSection(square, PolyLine{Point3d(-5, 2, 0), Point3d(15, 2, 0)});
    ASSERT_FALSE(section.pieces.empty());
    double low = 1e9, high = -1e9, covered = 0;
    for (const SectionPiece& piece : section.pieces) {
        low = std::min({low, piece.startDistance, piece.endDistance});
        high = std::max({high, piece.startDistance, piece.endDistance});
        // The lengths add up to 10, the same as the span from low to high. Since the diagonal may
        // split the cut into several pieces, this shows that they leave no gap and do not overlap.
        covered += std::abs(piece.endDistance - piece.startDistance);
        EXPECT_NEAR(piece.startHeight, 12, 1e-9);
        EXPECT_NEAR(piece.endHeight, 12, 1e-9);
    }
    EXPECT_NEAR(low, 5, 1e-9);
    EXPECT_NEAR(high, 15, 1e-9);
    EXPECT_NEAR(covered, 10, 1e-9);
    EXPECT_EQ(section.lines.Amount(), section.pieces.size());

    // A second segment goes on from the distance where the first ended.
    const CrossSection bent = CutSection(square, PolyLine{Point3d(-5, 2, 0), Point3d(5, 2, 0), Point3d(5, 12, 0)});
    double last = 0;
    for (const SectionPiece& piece : bent.pieces)
        last = std::max({last, piece.startDistance, piece.endDistance});
    EXPECT_NEAR(last, 18, 1e-9);
}

TEST(CrossSection, SelectionGeometryJoinsTheSurface) {
    SCFile model;
    model.EnsureDefaultGroup();
    SCBuilding& building = model.Add<SCBuilding>();
    for (const Point3d& corner : {Point3d(0, 0), Point3d(10, 0), Point3d(10, 10), Point3d(0, 10)})
        building.footprint.push_back(model.AddPoint({corner.x, corner.y, 0}));
    building.flags = 0;
    building.height = 6;
    building.groupId = model.GetGroupIdByPath("Houses");
    SCFence& fence = model.Add<SCFence>();
    fence.line = {model.AddPoint({20, 30, 0}), model.AddPoint({40, 30, 0})};
    fence.hidden = true; // hidden objects count too
    // Prepare comes after the objects have their points, height and group, and before any geometry
    // is taken from them.
    model.Prepare();

    // Each call fills a fresh surface, so the count belongs to that one selection. An empty set
    // puts no limit on groups or types.
    const auto count = [&model](const GroupIdSet& groups, const std::set<int>& types) {
        Surface surface;
        AddSelectionGeometryToSurface(model, groups, types, surface);
        return surface.triangles.Amount();
    };
    const uint32_t buildingOnly = count({}, {TypeId::Building});
    const uint32_t fenceOnly = count({}, {TypeId::Fence});
    EXPECT_GT(buildingOnly, 0u);
    EXPECT_GT(fenceOnly, 0u);
    EXPECT_EQ(count({}, {}), buildingOnly + fenceOnly);
    EXPECT_EQ(count({model.GetGroupIdByPath("Houses")}, {}), buildingOnly);
    // A type that the model lacks gives nothing, unlike the empty set, which gives everything.
    EXPECT_EQ(count({}, {TypeId::Pipe}), 0u);

    // A line through the building reaches up to its roof.
    Surface surface;
    AddSelectionGeometryToSurface(model, {}, {TypeId::Building}, surface);
    const CrossSection section = CutSection(surface, PolyLine{Point3d(-5, 5, 0), Point3d(15, 5, 0)});
    double top = -1e9;
    for (const SectionPiece& piece : section.pieces)
        top = std::max({top, piece.startHeight, piece.endHeight});
    // The walls are 6 high, and the section may reach slightly above that but must stay below 7.
    EXPECT_GE(top, 6);
    EXPECT_LT(top, 7);
}

} // namespace
} // namespace ZanLib
