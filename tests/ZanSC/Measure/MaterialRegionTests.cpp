#include "GeomStructs/Surface.h"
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
    surface.AddTriangle(1, 4, 2, 2);
    return surface;
}

TEST(MaterialRegion, SumsTheConnectedTrianglesOfOneMaterial) {
    ClearMeasureLines();
    Surface surface = Patch();
    const RegionArea region = MaterialRegionArea(surface, 1);
    EXPECT_EQ(region.triangles, 2u);
    EXPECT_DOUBLE_EQ(region.area2d, 100);
    EXPECT_DOUBLE_EQ(region.area3d, 100);
    EXPECT_EQ(MeasureLines().lines.Amount(), 5u);
    EXPECT_EQ(MeasureLines().colours.size(), 5u);
    EXPECT_DOUBLE_EQ(MeasureLines().lines[0].GetStart().z, 0.01);

    ClearMeasureLines();
    Surface other = Patch();
    EXPECT_EQ(MaterialRegionArea(other, -1).triangles, 0u);
    EXPECT_EQ(MaterialRegionArea(other, 7).triangles, 0u);
    EXPECT_TRUE(MeasureLines().lines.IsEmpty());
}

} // namespace
} // namespace ZanLib
