/*
 * Checks the area of connected ground of one material and the report made from it for a picked
 * triangle. Both routes also draw the region's outline and inner edges into MeasureLines(), which
 * is shared between calls, so the tests clear it before each measurement whose lines they count.
 * The same five points serve as a bare surface in the first test and as model triangles in the
 * second.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Measure/MaterialRegion.h"
#include "ZanSC/Measure/MeasureLines.h"

#include <gtest/gtest.h>

namespace ZanLib {
namespace {

/// Two triangles of material 1 that share an edge, and one of material 2 beside them.
Surface Patch() {
    Surface surface;
    for (const Point3d& p :
         {Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(10, 10, 0), Point3d(0, 10, 0), Point3d(20, 0, 0)})
        surface.Append(p);
    surface.AddTriangle(0, 1, 2, 1);
    surface.AddTriangle(0, 2, 3, 1);
    // This triangle shares the edge from point 1 to point 2 with the first one, so only its
    // material keeps it out of the region.
    surface.AddTriangle(1, 4, 2, 2);
    return surface;
}

TEST(MaterialRegion, SumsTheConnectedTrianglesOfOneMaterial) {
    ClearMeasureLines();
    Surface surface = Patch();
    const RegionArea region = MaterialRegionArea(surface, 1);
    EXPECT_EQ(region.triangles, 2u);
    // Two halves of a 10 x 10 square give 50 + 50 = 100. The ground is level, so the 3D area is
    // the same.
    EXPECT_DOUBLE_EQ(region.area2d, 100);
    EXPECT_DOUBLE_EQ(region.area3d, 100);
    // Two triangles have six sides, and the shared diagonal is drawn once, which leaves five lines
    // with a colour for each.
    EXPECT_EQ(MeasureLines().lines.Amount(), 5u);
    EXPECT_EQ(MeasureLines().colours.size(), 5u);
    // The lines lie 0.01 above the ground at z = 0.
    EXPECT_DOUBLE_EQ(MeasureLines().lines[0].GetStart().z, 0.01);

    ClearMeasureLines();
    Surface other = Patch();
    // Neither -1 nor 7 names a triangle or a material of the patch, so the result is empty and no
    // line is added.
    EXPECT_EQ(MaterialRegionArea(other, -1).triangles, 0u);
    EXPECT_EQ(MaterialRegionArea(other, 7).triangles, 0u);
    EXPECT_TRUE(MeasureLines().lines.IsEmpty());
}

TEST(MaterialRegion, ReportTellsTheAreasMaterialAndGroupOfThePick) {
    SCFile model;
    model.EnsureDefaultGroup();
    const int32_t grass = model.FindOrAddMaterial("Grass");
    const int32_t gravel = model.FindOrAddMaterial("Gravel");
    for (const Point3d& p :
         {Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(10, 10, 0), Point3d(0, 10, 0), Point3d(20, 0, 0)})
        model.AddPoint(p);
    const uint16_t park = model.GetGroupIdByPath("Park");
    // The point indices start at 0 because the model had no points before the five above.
    model.Add<SCTriangle>(0u, 1u, 2u, grass).groupId = park;
    model.Add<SCTriangle>(0u, 2u, 3u, grass).groupId = park;
    model.Add<SCTriangle>(1u, 4u, 2u, gravel);
    model.Add<SCTriangle>(1u, 4u, 0u, -1).hidden = true; // hidden ground is not measured
    ClearMeasureLines();

    const std::string report = AreaOfSelectionReport(model, *model.Objects<SCTriangle>().begin());
    EXPECT_EQ(report, "2D Area of selection: 100.00\n3D Area of selection: 100.00\nNumber of triangles: 2\n"
                      "Area material: \"Grass\"\nArea group: \"Park\"\n\n");
    EXPECT_EQ(MeasureLines().lines.Amount(), 5u);

    // Without a material of its own the default one is named, and group 0 has no name.
    ClearMeasureLines();
    // The picked triangle is the hidden one, so the count is 0 and no lines are drawn, but the
    // report still names a material and a group.
    const std::string hidden = AreaOfSelectionReport(model, model.Objects<SCTriangle>()[3]);
    EXPECT_NE(hidden.find("Number of triangles: 0\n"), std::string::npos) << hidden;
    EXPECT_NE(hidden.find("Area group: \"\"\n"), std::string::npos);
    // Material -1 must not fall back to the first material of the model.
    EXPECT_EQ(hidden.find("Grass"), std::string::npos);
    EXPECT_EQ(MeasureLines().lines.Amount(), 0u);
}

} // namespace
} // namespace ZanLib
