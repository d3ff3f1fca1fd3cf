/*
 * Imports models from an old text format that starts with "nff". The first object in a file
 * becomes the ground, made of triangles, and later objects become meshes. The tests append objects
 * to a shared ground text, write it to a temporary file and read it with SCFile, then look at the
 * points, materials and meshes that came out.
 */
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

// After four heading lines an object gives its name and point count, its points, its polygon count
// and its polygons. A polygon line holds the number of corners, the corner indices and a colour or
// texture. The last ground point has bare coordinates.
constexpr const char* kSurface = "nff\r\nversion\r\nview\r\nsky\r\n"
                                 "ground 4\r\n"
                                 "0 0 0 p 0 a b 0 0\r\n"
                                 "10 0 0 p 0 a b 1 0\r\n"
                                 "10 0 -10 p 0 a b 1 1\r\n"
                                 "0 0 -10\r\n"
                                 "1\r\n"
                                 "4 0 1 2 3 _S_grass.rgb\r\n";

struct LegacyImportTest : testing::Test {
    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    SCFile model;
};

TEST_F(LegacyImportTest, TheFirstObjectIsTheGroundAndTheOthersAreMeshes) {
    // The object "broken" promises two points and has one. It is left out, while the load as a
    // whole still succeeds with one mesh.
    const std::string text = std::string(kSurface) + "house 3\n0 0 0\n5 0 0\n0 5 0\n2\n3 0 1 2 0xFF\n3 0 2 1 0xff\n"
                                                     "broken 2\n0 0 0\n";
    ASSERT_TRUE(model.Read(folder.Write("old.NFF", text)));
    EXPECT_EQ(model.Count<SCTriangle>(), 2u) << "a quad gives two triangles";
    const SCTriangle& first = model.At<SCTriangle>(0);
    EXPECT_EQ(model.At<SCPoint>(first.p1).Position(), Point3d(10, 0, 0));
    // File point 2 is a = 10, b = 0, c = -10, so it becomes (10, -10, 0): the height is the second
    // number in the file.
    EXPECT_EQ(model.At<SCPoint>(first.p2).Position(), Point3d(10, -10, 0)) << "(a, c, -b)";
    EXPECT_EQ(model.GetMaterial(first.material).fileName.View(), "grass.tga");
    EXPECT_EQ(model.GetMaterial(first.material).defaultWidth, 1) << "the ground has texture coordinates";
    ASSERT_EQ(model.Count<SCMesh>(), 1u);
    const SCMesh& house = model.At<SCMesh>(0);
    EXPECT_EQ(house.triangles.size(), 2u);
    // 0xFF and 0xff are the same colour and must share one material.
    EXPECT_EQ(house.triangles[0].material, house.triangles[1].material);
    EXPECT_EQ(model.GetMaterial(house.triangles[0].material).color, (ColorBytes{0xFF, 0, 0, 0}));
    EXPECT_TRUE(model.loaded);
}

TEST_F(LegacyImportTest, AColouredFirstPointOverridesAColourTokenButNotATexture) {
    // The polygons start at points 0, 1 and 0. The colour of the starting point decides, so the
    // first becomes green, the second keeps its own 0xFF and the third keeps its texture.
    const std::string text = std::string(kSurface) + "box 3\n0 0 0 p 00FF00\n5 0 0\n0 5 0\n3\n3 0 1 2 0xFF\n"
                                                     "3 1 2 0 0xFF\n3 0 2 1 _S_wall.RGB.rgb\n";
    ASSERT_TRUE(model.Read(folder.Write("old.nff", text)));
    ASSERT_EQ(model.Count<SCMesh>(), 1u);
    const SCMesh& box = model.At<SCMesh>(0);
    ASSERT_EQ(box.triangles.size(), 3u);
    EXPECT_EQ(model.GetMaterial(box.triangles[0].material).color, (ColorBytes{0, 0xFF, 0, 0})) << "point 0's colour";
    EXPECT_EQ(model.GetMaterial(box.triangles[1].material).color, (ColorBytes{0xFF, 0, 0, 0})) << "point 1 has none";
    // Only the final ".rgb" is replaced; the ".RGB" before it belongs to the name.
    EXPECT_EQ(model.GetMaterial(box.triangles[2].material).fileName.View(), "wall.RGB.tga");
}

TEST_F(LegacyImportTest, AFileThatIsNotOfTheFormatIsRefused) {
    // The four texts have a blank after "nff", a negative point count, a negative polygon count,
    // and a corner index of 3 where the points end at 2.
    for (const std::string& text :
         {std::string("nff \nx\ny\nz\nground 1\n0 0 0\n0\n\n"),
          std::string(kSurface).replace(std::string(kSurface).find("ground 4"), 8, "ground -4"),
          std::string("nff\nx\ny\nz\nground 3\n0 0 0\n1 0 0\n0 0 1\n-2\n"),
          std::string("nff\nx\ny\nz\nground 3\n0 0 0\n1 0 0\n0 0 1\n1\n3 0 1 3\n")}) {
        SCFile other;
        EXPECT_FALSE(other.Read(folder.Write("bad.nff", text))) << text;
    }
}

} // namespace
} // namespace ZanLib
