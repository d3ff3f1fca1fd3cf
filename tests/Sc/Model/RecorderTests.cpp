#include "GeomStructs/Surface.h"
#include "Sc/Model/Tubes/GLGenerateGeom.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::ElementsAre;

constexpr double kTranslation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
constexpr uint32_t kTriangles = 4;

void Vertex(const GLEntryTable& table, double x, double y, double z = 0) {
    const double v[] = {x, y, z};
    table.vertex3dv(v);
}

TEST(Recorder, TurnsStripsAndLinesIntoASurface) {
    Surface surface;
    surface.Append({9, 9, 9});
    GLEntryTable table;
    GLGenerateGeom::InitSurfaceTable(table, surface);

    // Every strip triangle keeps the first one's winding, and counts from the points that were there.
    table.begin(GLValue::TriangleStrip);
    for (int i = 0; i < 4; ++i)
        Vertex(table, i % 2, i / 2);
    table.end();
    ASSERT_EQ(surface.triangles.Amount(), 2u);
    EXPECT_THAT(surface.triangles[0].points, ElementsAre(1u, 2u, 3u));
    EXPECT_THAT(surface.triangles[1].points, ElementsAre(2u, 4u, 3u));

    // A translation applies to the vertices until it is popped; the rotation's axis is always z.
    table.pushMatrix();
    table.multMatrixd(kTranslation);
    table.begin(GLValue::LineStrip);
    Vertex(table, 0, 0);
    table.popMatrix();
    Vertex(table, 1, 0);
    table.pushMatrix();
    table.rotatef(90, 1, 0, 0);
    Vertex(table, 1, 0);
    table.popMatrix();
    // A new primitive ends the line; other primitives add nothing.
    table.begin(kTriangles);
    Vertex(table, 5, 5);
    table.end();
    GLGenerateGeom::EndSurface();

    EXPECT_EQ(surface.Amount(), 5u);
    ASSERT_EQ(surface.polylines.Amount(), 1u);
    const PolyLine& line = surface.polylines[0];
    ASSERT_EQ(line.Amount(), 3u);
    EXPECT_EQ(line[0], Point3d(1, 2, 3));
    EXPECT_EQ(line[1], Point3d(1, 0, 0));
    EXPECT_NEAR(line[2].x, 0, 1e-12);
    EXPECT_NEAR(line[2].y, 1, 1e-12);
}

TEST(Recorder, MapsTextureCoordinatesAsTheDrawnTubeHasThem) {
    Surface surface;
    surface.AllocateTexCoords();
    GLEntryTable table;
    GLGenerateGeom::InitSurfaceTable(table, surface);
    table.matrixMode(GLValue::Texture);
    table.pushMatrix();
    table.loadIdentity();
    table.rotatef(90, 0, 0, 1);
    table.scalef(0.5f, 0.25f, 1);
    table.matrixMode(GLValue::ModelView);
    table.begin(GLValue::TriangleStrip);
    table.texCoord2d(1, 2);
    Vertex(table, 0, 0);
    Vertex(table, 1, 0);
    table.texCoord2f(2, 4);
    Vertex(table, 0, 1);
    table.end();
    table.matrixMode(GLValue::Texture);
    table.popMatrix();
    GLGenerateGeom::EndSurface();

    // (s, t) becomes (-t / sy, s / sx) with sx = 2 and sy = 4; each point takes the latest coordinate.
    ASSERT_EQ(surface.texCoords->Amount(), 3u);
    EXPECT_NEAR((*surface.texCoords)[0].u, -0.5, 1e-6);
    EXPECT_NEAR((*surface.texCoords)[0].v, 0.5, 1e-6);
    EXPECT_NEAR((*surface.texCoords)[1].u, -0.5, 1e-6);
    EXPECT_NEAR((*surface.texCoords)[2].u, -1, 1e-6);
    EXPECT_NEAR((*surface.texCoords)[2].v, 1, 1e-6);
}

TEST(Recorder, BoundsHoldTheTransformedVertices) {
    GLGenerateGeom::ResetBounds();
    GLEntryTable table;
    GLGenerateGeom::InitBoundsTable(table);
    Vertex(table, -1, 0);
    table.pushMatrix();
    table.multMatrixd(kTranslation);
    Vertex(table, 0, 0);
    // Left pushed: the next recording starts without it.
    GLGenerateGeom::ResetBounds();
    EXPECT_FALSE(GLGenerateGeom::GetBounds().IsSet());
    Vertex(table, 0, 0, 0);
    EXPECT_EQ(GLGenerateGeom::GetBounds(), BoundingBox(0, 0, 0, 0, 0, 0));
}

} // namespace
} // namespace ZanLib
