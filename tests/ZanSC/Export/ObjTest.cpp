/*
 * Exports the model as OBJ with its material file and textures, and checks either the files on
 * disk or the surface that PrepareGeometry builds before anything is written. The origin and the
 * centring are set on global objects, so a test assigns them before the call that reads them. File
 * tests go through Export, while surface tests make an ObjectFilter and call PrepareGeometry
 * directly.
 */
#include "ExportFixture.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ExportGeometry.h"
#include "ZanSC/Export/ObjectFilter.h"
#include "ZanSC/Export/Writers.h"

namespace ZanLib::Testing {
namespace {

class Obj : public ExportFixture {
protected:
    void Export(const std::string& name = "a.obj") {
        Array<String> items;
        items.Append(String(folder / name));
        String error;
        // An ASSERT leaves only this function, so after a failure the calling test still runs on
        // and reads the files.
        ASSERT_TRUE(ExportWithParameters(items, context, &error)) << error.View();
    }
};

TEST_F(Obj, WritesPointsNormalsTextureCoordinatesAndFacesAgainstTheOrigin) {
    // The given origin is taken off the world position: 5010 - 1000 = 4010 and 7020 - 2000 = 5020.
    ExportCommand::Global().origin = "1000,2000";
    Export();
    const std::string obj = folder.Read("a.obj");
    EXPECT_TRUE(HasLine(obj, "mtllib a.mtl"));
    EXPECT_TRUE(HasLine(obj, "v  4010.000000  5020.000000  1.000000"));
    // This is (-1, -2, 1) divided by the square root of 6, about 2.449, which gives it unit
    // length.
    EXPECT_TRUE(HasLine(obj, "vn  -0.408248  -0.816497  0.408248"));
    // The point at 10, 20 gives 0.5 and 2, that is 10 / 20 and 20 / 10.
    EXPECT_TRUE(HasLine(obj, "vt  0.500000  2.000000"));
    EXPECT_TRUE(HasLine(obj, "usemtl road"));
    EXPECT_TRUE(HasLine(obj, "f  1/1/1 2/2/2 3/3/3"));
    EXPECT_NE(obj.find("\r\n"), std::string::npos);
    const std::string mtl = folder.Read("a.mtl");
    EXPECT_TRUE(HasLine(mtl, "newmtl road"));
    EXPECT_TRUE(HasLine(mtl, "Kd 0.80 0.80 0.80"));
    EXPECT_TRUE(HasLine(mtl, "d 1.000000"));
}

TEST_F(Obj, AnOutsideReaderFindsTheTrianglesTheBoundsAndTheCopiedTexture) {
    AddRoadTexture();
    AddTriangle({20, 20, 0}, {21, 20, 0}, {20, 21, 5}, kNoMaterial);
    Export("site.obj");
    EXPECT_TRUE(HasLine(folder.Read("site.mtl"), "map_Kd _textures/Road.JPG"));
    EXPECT_FALSE(folder.Read("_textures/Road.JPG").empty());
    const ImportedScene scene = Import(folder / "site.obj");
    // Without an origin option the coordinates stay in world terms. The added triangle supplies
    // the upper corner, 5000 + 21 and 7000 + 21, and both heights, 0 and 5.
    ExpectSample(scene, {5010, 7020, 0}, {5021, 7021, 5});
    EXPECT_EQ(scene.textures, std::vector<std::string>{"_textures/Road.JPG"});
}

TEST_F(Obj, MaterialsComeInOrderWithTheDefaultFirstAndOneUsemtlForEachChange) {
    SCMaterial& second = model.Add<SCMaterial>();
    second.name = "grass";
    AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1);
    AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kNoMaterial);
    AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kNoMaterial);
    Export();
    const std::string mtl = folder.Read("a.mtl");
    const size_t standard = mtl.find("newmtl " + std::string(model.defaultMaterial.name.View()));
    EXPECT_LT(standard, mtl.find("newmtl road"));
    EXPECT_LT(mtl.find("newmtl road"), mtl.find("newmtl grass"));
    size_t usemtl = 0;
    for (const std::string& line : Lines(folder.Read("a.obj")))
        usemtl += line.rfind("usemtl", 0) == 0 ? 1 : 0;
    // The materials are road, grass and twice the default; the last two triangles share one usemtl
    // line, which leaves three.
    EXPECT_EQ(usemtl, 3u);
}

TEST_F(Obj, AMaterialThatTheViewAddedForItselfGoesOutAsTheDefaultMaterial) {
    // The count is taken before the view material is added, so it is the index that material gets.
    // Adding 4 to it names no material at all, and that triangle must fall back to the default
    // too.
    const auto dashboard = int32_t(model.GetMaterialCount());
    model.AddViewMaterial().name = "dashboard";
    AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, dashboard);
    AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, dashboard + 4);
    Export();
    const std::string mtl = folder.Read("a.mtl");
    EXPECT_EQ(mtl.find("dashboard"), std::string::npos) << mtl;
    EXPECT_EQ(folder.Read("a.obj").find("dashboard"), std::string::npos);
    EXPECT_TRUE(HasLine(mtl, "newmtl " + std::string(model.defaultMaterial.name.View()))) << mtl;
}

TEST_F(Obj, PointsSharedByTwoMaterialsAreCopiedWithTheirOwnTextureCoordinates) {
    SCMaterial& second = model.Add<SCMaterial>();
    second.defaultWidth = 40;
    second.defaultHeight = 0;
    // The corners run 0, 2, 1, which faces this triangle downwards; the normals checked at the end
    // show that it was turned.
    model.Add<SCTriangle>(0u, 2u, 1u, 1);
    model.Add<SCTriangle>(0u, 1u, 2u, 0);
    model.At<SCPoint>(0).u = 2;
    model.At<SCPoint>(0).v = 3;
    Array<uint32_t> none;
    const ObjectFilter filter(&model, false, none, none, PolyLine());
    ExportOptions::Global().center = true;
    Point3d origin;
    Surface surface;
    ASSERT_TRUE(PrepareGeometry("obj", surface, filter, &origin, nullptr));
    EXPECT_EQ(origin, Point3d(5000, 7000, 0));
    // Three triangles use the same three points under materials 0, 1 and 0. Nine points come out,
    // so the third triangle does not reuse the set made for the first.
    ASSERT_EQ(surface.Amount(), 9u);
    ASSERT_EQ(surface.triangles.Amount(), 3u);
    EXPECT_FLOAT_EQ((*surface.texCoords)[0].u, 1);
    EXPECT_FLOAT_EQ((*surface.texCoords)[0].v, 3);
    // The same point gives u 1 under the first material but 0.5 under this one, which is 40 wide.
    // Its default height of zero still yields a finite v.
    EXPECT_FLOAT_EQ((*surface.texCoords)[3].u, 0.5f);
    EXPECT_FLOAT_EQ((*surface.texCoords)[3].v, 30);
    for (const Triangle& t : surface.triangles)
        EXPECT_GT(t.Normal(surface).Direction().z, 0);
}

TEST_F(Obj, ACrossedBoardGoesOutAsTwoBoards) {
    for (const bool crossed : {false, true}) {
        SCTexBoard& board = model.Add<SCTexBoard>();
        board.position = {40, 40, 0};
        board.width = 2;
        board.height = 3;
        board.flags = BoardFlag::Placed | (crossed ? BoardFlag::Crossed : 0u);
        Array<uint32_t> boards;
        // The list admits boards only, so the ground triangle does not enter the counts below.
        boards.Append(uint32_t(TypeId::TexBoard));
        const ObjectFilter filter(&model, false, Array<uint32_t>(), boards, PolyLine());
        Surface surface;
        ASSERT_TRUE(PrepareGeometry("obj", surface, filter, nullptr, nullptr));
        // The second pass finds the plain board of the first, with 2 triangles, and a crossed one
        // with 4.
        EXPECT_EQ(surface.triangles.Amount(), crossed ? 2u + 4u : 2u) << "the first board stays in the model";
    }
}

TEST_F(Obj, AViewlessRunReadsTheImagesAndPlainColoursKeepTheirColours) {
    // An uncompressed image of 2 by 2 pixels.
    std::string image("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x18\0", 18);
    // Four pixels of three bytes make twelve. The header above is built with an explicit length
    // because its first zero byte would otherwise end the string.
    image += std::string(12, '\x7f');
    folder.Write("tile.tga", image);
    SCMaterial& road = model.At<SCMaterial>(0);
    road.fileName = "tile.tga";
    context.textureFolders.Append(String(folder.Path()));
    SCMaterial& paint = model.Add<SCMaterial>();
    paint.name = "paint";
    paint.diffuse = {255, 0, 0, 255};
    SCMaterial& lost = model.Add<SCMaterial>();
    lost.fileName = "nowhere-to-be-found.tga";
    AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1);
    model.IncMaterialUseCount(1);
    EXPECT_EQ(road.GetTextureWidth(), 1) << "without an image the size is not known";

    // The result counts files that could not be found. The material without a file name is not
    // among them; it becomes a solid colour instead.
    EXPECT_EQ(model.LoadMissingTextures(context.textureFolders.Span()), 1) << "the missing file";
    EXPECT_EQ(road.texture.state, TextureState::Own);
    EXPECT_EQ(road.GetTextureWidth(), 20);
    EXPECT_TRUE(paint.texture.solidColor);
    EXPECT_EQ(lost.texture.state, TextureState::None);
    // A false width serves as a mark: had the second call read the image again, 99 would be gone.
    road.texture.width = 99;
    EXPECT_EQ(model.LoadMissingTextures(context.textureFolders.Span()), 1);
    EXPECT_EQ(road.texture.width, 99u) << "an image already read is kept";

    Export();
    const std::string mtl = folder.Read("a.mtl");
    const size_t at = mtl.find("newmtl paint");
    ASSERT_NE(at, std::string::npos) << mtl;
    // The search starts at the material's own entry, so a colour belonging to an earlier one
    // cannot satisfy it.
    EXPECT_NE(mtl.find("Kd 1.00 0.00 0.00", at), std::string::npos) << mtl;
    EXPECT_TRUE(HasLine(mtl, "map_Kd _textures/tile.tga")) << mtl;
}

} // namespace
} // namespace ZanLib::Testing
