/*
 * Writes models as VRML 2.0 and checks the text, taken from a string stream or from a file. Export
 * hands over the model together with the scene, which holds ground rows, view and light, and the
 * options. The ground rows are computed from the model beforehand, so the two have to be kept in
 * step. Points leave the model's axes on the way: (x, y, z) is written as (-x, z, y), and many
 * expected numbers follow from that. Two tests go further, one through an external converter and
 * one through zlib.
 */
#include "ZanSC/Export/Vrml.h"
#include "ExportFixture.h"
#include "General/Progress.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "ZanSC/Export/VrmlDocument.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ZanLib::Testing {
namespace {

// The search resumes one character after each hit, so overlapping occurrences are counted as well:
// "aa" occurs twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

/// Whether the braces and brackets of a document pair up.
bool Balanced(const std::string& text) {
    // Serves as a stack of the brackets still open. A closing one must match the last opened, so
    // "{[}]" fails although its numbers agree. Brackets inside quotes are skipped, those in
    // comment lines are not, and an unclosed quote fails at the end.
    std::string open;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == '{' || c == '[')
            open.push_back(c);
        if (c == '}' || c == ']') {
            if (open.empty() || open.back() != (c == '}' ? '{' : '['))
                return false;
            open.pop_back();
        }
    }
    return open.empty() && !quoted;
}

class Vrml : public ExportFixture {
protected:
    Vrml() {
        SCGroup& group = model.Add<SCGroup>("", uint16_t(0));
        (void)group;
        // The rows describe the ground as it stands at this moment. A test that clears the
        // triangles must clear the rows as well.
        scene.groundRows = MakeGroundSquares(model, 100);
    }

    std::string Export() {
        std::ostringstream out;
        ExportVrml(model, out, scene, options);
        return out.str();
    }

    // Fills the model with one or more of each object kind, several with awkward values such as a
    // zero section length or an unfinished roof triangle. The fixture already holds material 0, so
    // the wall material added first becomes number 1, the number that the building and the mesh
    // use.
    void AddObjects() {
        SCMaterial& wall = model.Add<SCMaterial>();
        wall.name = "Gr\xe5 tak-1.2";
        wall.fileName = "C:\\maps\\roof.tga";
        wall.texture.state = TextureState::Own;
        SCBuilding& building = model.Add<SCBuilding>();
        for (Point3d p : {Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(10, 10, 0), Point3d(0, 10, 0)}) {
            building.footprint.push_back(model.AddPoint(p));
            building.pointHeights.push_back(6);
        }
        building.wallMaterial = 1;
        // Roof points are read in threes, so the fourth begins a triangle that has no other
        // corners.
        building.roofPoints = {{0, 0, 0}, {10, 0, 0}, {10, 10, 2}, {0, 0, 0}};
        SCPipe& pipe = model.Add<SCPipe>();
        pipe.line = {model.AddPoint({0, 0, 0}), model.AddPoint({10, 0, 0}), model.AddPoint({20, 0, 0})};
        pipe.radii = {0.5, 0.5, 0.5};
        pipe.secondRadii = {0.5, 0.5, 0.5};
        SCPipe& profile = model.Add<SCPipe>();
        profile.flags = PipeFlag::ContourSection;
        profile.line = {model.AddPoint({0, 5, 0}), model.AddPoint({0, 15, 0})};
        profile.radii = {2, 2};
        profile.secondRadii = {3, 3};
        profile.contour = {{{1, 0}}, {{0, 1}}, {{-1, 0}}};
        SCPipe& other = model.Add<SCPipe>();
        other.flags = 7;
        // This pipe gets a line but no radii, so the writer must not take it for granted that
        // there is one for every point.
        other.line = profile.line;
        SCFence& fence = model.Add<SCFence>();
        fence.line = {model.AddPoint({0, 0, 0}), model.AddPoint({2, 0, 0}), model.AddPoint({4, 0, 0})};
        fence.height = 2;
        fence.sectionLength = 0;
        SCTexBoard& board = model.Add<SCTexBoard>();
        board.flags = BoardFlag::Crossed;
        board.position = {5, 5, 0};
        SCMesh& mesh = model.Add<SCMesh>();
        mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        // The last argument is the material. The order 1, 1, 0, 1 makes three runs from two
        // materials, and the export numbers its shapes by run, from Mat0 to Mat2.
        mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, 1), MeshTriangle::FromIndices(0, 1, 2, 1),
                          MeshTriangle::FromIndices(0, 1, 2, 0), MeshTriangle::FromIndices(0, 1, 2, 1)};
        mesh.position = {100, 0, 0};
    }

    VrmlScene scene;
    VrmlOutputOptions options;
};

TEST_F(Vrml, AnEmptyModelHasTheFrameOfTheDocument) {
    model.blocks[TypeId::Triangle].Clear();
    scene.groundRows.clear();
    const std::string text = Export();
    // Searching backwards from position 0 can match only at the start, so this tests the first
    // line of the document.
    EXPECT_EQ(text.rfind("#VRML V2.0 utf8\n", 0), 0u);
    EXPECT_NE(text.find("# Global Translation: X=5000 Y=7000 Z=0 \n"), std::string::npos);
    EXPECT_NE(text.find("# Textures\n"), std::string::npos);
    EXPECT_NE(text.find("PROTO texb ["), std::string::npos);
    EXPECT_NE(text.find("# Surface LODs\n"), std::string::npos);
    EXPECT_EQ(text.find("SurfaceLOD0"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_TRUE(Balanced(text));
}

TEST_F(Vrml, TheViewpointLooksWhereTheViewLooksAndTexturesKeepTheirColours) {
    /// Where the written Viewpoint looks, in model axes.
    const auto looking = [&](const std::string& text) {
        // The word and its blank take 12 characters; the four numbers after them are the axis and
        // the angle.
        std::istringstream line(text.substr(text.find("orientation ") + 12));
        double x = 0, y = 0, z = 0, angle = 0;
        line >> x >> y >> z >> angle;
        // Turns the default direction (0, 0, -1) about the axis, then maps (x, y, z) back to the model's (-x, z, y).
        const Point3d k(x, y, z), v(0, 0, -1);
        // Rodrigues' rotation formula, which holds only for an axis of unit length: the vector
        // times the cosine, the cross product times the sine, and the part along the axis times
        // one minus the cosine.
        const Point3d turned = v * std::cos(angle) + CrossProduct(k, v) * std::sin(angle) +
                               k * (k.x * v.x + k.y * v.y + k.z * v.z) * (1 - std::cos(angle));
        return Point3d(-turned.x, turned.z, turned.y);
    };
    // One direction looks down, one up and backwards, and one lies almost level. They are not of
    // unit length, so the expected value is normalized before it is compared.
    for (const Point3d& direction : {Point3d(0, 0.9, -0.4), Point3d(-0.3, -0.2, 0.5), Point3d(1, 0, -1e-9)}) {
        scene.viewDirection = direction;
        scene.fieldOfView = 0.52;
        const std::string text = Export();
        const Point3d seen = looking(text);
        const Point3d expected = direction.Normalized();
        EXPECT_NEAR(seen.x, expected.x, 1e-5) << text.substr(text.find("orientation"), 60);
        EXPECT_NEAR(seen.y, expected.y, 1e-5);
        EXPECT_NEAR(seen.z, expected.z, 1e-5);
        EXPECT_NE(text.find("\n  fieldOfView 0.52\n"), std::string::npos);
    }
    scene.viewDirection = {0, 1, 0};
    // Looking along the model's y axis means (0, 0, 1) in the file. The default view is (0, 0,
    // -1), so half a turn about the upright axis is needed, and the angle is pi.
    EXPECT_NE(Export().find("\n  orientation 0 1 0 3.14159"), std::string::npos) << "a level view as it was";

    // The light's ambient and direct parts together reach no further than the texture's own colours.
    AddObjects();
    // The two ambient parts add up to 0.8 and the direct light gives 0.95. That leaves 0.05 below
    // full brightness, so the textured material gets 0.05 / 0.8 = 0.0625, and 0.0625 * 0.8 + 0.95
    // is exactly 1.
    scene.globalAmbient = scene.lightAmbient = {0.4f, 0.4f, 0.4f};
    scene.lightDiffuse = {0.95f, 0.95f, 0.95f};
    model.At<SCMaterial>(1).ambient = {255, 255, 255};
    model.At<SCMaterial>(0).ambient = {128, 128, 128};
    const std::string text = Export();
    const auto ambientOf = [&](const std::string& material) {
        // The blank after the name keeps a longer name with the same beginning from matching. The
        // label searched for is 17 characters long, which is the offset used below.
        const size_t at = text.find("ambientIntensity ", text.find("PROTO Material_" + material + " "));
        return std::stod(text.substr(at + 17));
    };
    EXPECT_NEAR(ambientOf("Gr_aa__20_tak_dash_1_dot_2"), 0.05 / 0.8, 1e-6);
    // Road has no texture, so the limit does not apply and its ambient value of 128 comes out as
    // 0.5.
    EXPECT_NEAR(ambientOf("road"), 0.5, 1e-6) << "a plain colour as it was";
}

TEST_F(Vrml, NamesAreEscapedShortAndUnique) {
    // A blank becomes its hexadecimal code between underscores, while the dash and the dot are
    // spelled out.
    EXPECT_EQ(MakeVrmlName("Gr\xe5 tak-1.2", options), "Gr_aa__20_tak_dash_1_dot_2");
    const std::string a(45, 'a');
    const std::string b = std::string(30, 'a') + std::string(15, 'b');
    // Names that are too long keep 30 characters and gain a number. Both strings share those 30,
    // so the second gets the next number. Asking for the first again returns its old name, which a
    // definition and its later uses depend on.
    EXPECT_EQ(MakeVrmlName(a, options), std::string(30, 'a') + "_00000000");
    EXPECT_EQ(MakeVrmlName(b, options), std::string(30, 'a') + "_00000001");
    EXPECT_EQ(MakeVrmlName(a, options), std::string(30, 'a') + "_00000000");
    EXPECT_EQ(VrmlTextureUrl("C:\\maps\\roof.tga", options), "./textures/roof.png");
    EXPECT_EQ(VrmlTextureUrl("brick", options), "./textures/brick.png");
    // The dot belongs to the folder and must not be taken for the start of an extension.
    EXPECT_EQ(VrmlTextureUrl("a.b\\c", options), "./textures/c.png");
}

TEST_F(Vrml, WritesEveryKindOfObjectAsBalancedNodes) {
    AddObjects();
    // Worked out again because AddObjects has put more points into the model.
    scene.groundRows = MakeGroundSquares(model, 100);
    options.globalTransform = true;
    const std::string text = Export();
    EXPECT_TRUE(Balanced(text));
    EXPECT_NE(text.find("PROTO Material_Gr_aa__20_tak_dash_1_dot_2 [ ]"), std::string::npos);
    EXPECT_NE(text.find("url \"./textures/roof.png\""), std::string::npos);
    EXPECT_EQ(Count(text, "# Walls0"), 1u);
    EXPECT_NE(text.find("DEF SurfaceLOD0"), std::string::npos);
    EXPECT_NE(text.find("bottom TRUE\n                        top FALSE"), std::string::npos);
    EXPECT_NE(text.find("scale 1 1\n"), std::string::npos);
    // The radii are 2 and 3. The contour point (1, 0) becomes 0 2 and (0, 1) becomes 3 0: the
    // first component is scaled by the first radius and lands in second place.
    EXPECT_NE(text.find("crossSection [ 0 2, 3 0, 0 -2, ]"), std::string::npos);
    EXPECT_NE(text.find("geometry NULL"), std::string::npos);
    // A division by a zero size would leave such a word in the text, and no VRML reader takes it
    // as a number.
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    // The board at (5, 5, 0) appears at -5 0 5 under the change of axes.
    EXPECT_NE(text.find(" texb { p -5 0 5 s 0.5 1 0.5 "), std::string::npos);
    EXPECT_NE(text.find("# Mesh0_Mat0"), std::string::npos);
    EXPECT_NE(text.find("# Mesh0_Mat2"), std::string::npos);
    EXPECT_NE(text.find("# GLOBAL TRANSFORM"), std::string::npos);
}

TEST_F(Vrml, AnOutsideReaderOpensEveryKindOfObjectInEachMode) {
    // The converter of Debian's "view3dscene" parses the whole document and warns of anything it cannot take.
    if (std::system("command -v tovrmlx3d >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tovrmlx3d is not installed";
    AddObjects();
    scene.groundRows = MakeGroundSquares(model, 100);
    struct Mode {
        bool staticVrml, plainMesh, globalTransform;
    };
    for (const Mode mode : {Mode{false, false, false}, Mode{true, false, true}, Mode{true, true, false}}) {
        // Each mode starts from fresh options, so no setting carries over from the mode before.
        VrmlOutputOptions modeOptions;
        modeOptions.staticVrml = mode.staticVrml;
        modeOptions.plainMesh = mode.plainMesh;
        modeOptions.globalTransform = mode.globalTransform;
        String error;
        ASSERT_TRUE(ExportVrmlToFile(model, folder / "a.wrl", scene, modeOptions, &error)) << error.View();
        // Standard output is the converted document and standard error goes to the log. The quotes
        // keep a path with blanks in one piece.
        const std::string command =
            "tovrmlx3d '" + (folder / "a.wrl") + "' >'" + (folder / "out.wrl") + "' 2>'" + (folder / "log.txt") + "'";
        SCOPED_TRACE(testing::Message() << "static " << mode.staticVrml << ", plain " << mode.plainMesh);
        EXPECT_EQ(std::system(command.c_str()), 0) << folder.Read("log.txt");
        // A zero exit status is not enough: the converter may succeed and still warn, and a
        // warning fails the test too.
        EXPECT_EQ(folder.Read("log.txt"), "");
        EXPECT_NE(folder.Read("out.wrl").find("IndexedFaceSet"), std::string::npos);
    }
}

TEST_F(Vrml, ABuildingWithZeroSizesAndStrayPartsStillGivesFiniteNumbers) {
    model.blocks[TypeId::Triangle].Clear();
    scene.groundRows.clear();
    // Floors count the texture without parts; with parts each part's height does.
    for (const uint32_t flags : {0u, uint32_t(BuildingFlag::HasWallGroups | BuildingFlag::FacadePerWall)}) {
        SCBuilding& building = model.Add<SCBuilding>();
        for (Point3d p : {Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(10, 10, 0), Point3d(0, 10, 0)}) {
            building.footprint.push_back(model.AddPoint(p));
            // The building without parts has walls 6 high; the one with parts has walls of no
            // height, which puts a zero where a part's height counts the texture.
            building.pointHeights.push_back(flags == 0 ? 6 : 0);
        }
        building.flags = flags;
        // The group number 1000 is far beyond what four walls could need and must not lead to a
        // read outside the list.
        building.wallGroups = {0, 7, 1, 1000};
        // These three sizes set how often the facade repeats; at zero they would spoil every
        // number divided by them.
        building.facadeWidth = 0;
        building.floorHeight = 0;
        building.baseHeight = 0;
        // Two whole roof triangles and two corners of a third.
        building.roofPoints = {{0, 0, 6},   {10, 0, 6}, {10, 10, 6}, {0, 0, 6},
                               {10, 10, 6}, {0, 10, 6}, {0, 0, 6},   {5, 5, 8}};
    }
    for (const bool plain : {false, true}) {
        options.plainMesh = plain;
        options.staticVrml = plain;
        const std::string text = Export();
        EXPECT_TRUE(Balanced(text));
        EXPECT_EQ(text.find("inf"), std::string::npos);
        EXPECT_EQ(text.find("nan"), std::string::npos);
        if (!plain) {
            // Cuts the text from the first roof to the end of its node, so faces of the walls and
            // of the second building stay out of the count. Eight roof points give two triangles,
            // and the two points left over are dropped. Each face ends in -1 once for the points
            // and once for the texture coordinates.
            const std::string roof = text.substr(text.find("# Roof0"));
            EXPECT_EQ(Count(roof.substr(0, roof.find("  ]\n}")), " -1, \n"), 2u * 2) << "two triangles, twice indexed";
        }
    }
}

TEST_F(Vrml, AReferenceMeshIsWrittenInItsOwnPose) {
    model.blocks[TypeId::Triangle].Clear();
    scene.groundRows.clear();
    SCMesh& shown = model.Add<SCMesh>();
    shown.points = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}};
    // The second triangle names point 7 of a mesh with three points and must be left out, here and
    // in the mesh that refers to this one.
    shown.triangles = {MeshTriangle::FromIndices(0, 1, 2, 0), MeshTriangle::FromIndices(0, 1, 7, 0)};
    shown.position = {100, 0, 0};
    SCMesh& reference = model.Add<SCMesh>();
    reference.flags = MeshFlag::Reference;
    // The reference has no points of its own. It shows the shape of the first mesh, placed by its
    // own position and heading.
    reference.triangles = {MeshTriangle::FromIndices(0, 0, 0, 0)};
    reference.position = {200, 0, 0};
    reference.heading = 90;
    const std::string text = Export();
    const std::string second = text.substr(text.find("# Mesh1"));
    EXPECT_EQ(Count(second, " -1, \n"), 2u) << "one face, and the triangle that names a missing point is left out";
    // Corner (0, 0, 0) moved to x 200 is written as -200 0 0. Corner (2, 0, 0) would be at -202
    // without the heading of 90; the unturned first mesh does have its counterpart at -102.
    EXPECT_NE(second.find("-200 0 0, "), std::string::npos) << second.substr(0, 400);
    EXPECT_EQ(second.find("-202 0 0, "), std::string::npos) << "a turned corner does not stay on the x axis";
    EXPECT_NE(text.find("-102 0 0, "), std::string::npos);
}

TEST_F(Vrml, TheGlobalTransformKeepsSurveyMillimetres) {
    // Eleven digits are needed for the first number. A stream's usual six would round it to
    // 2.5496e+07, and the model would shift by metres.
    model.header.origin = {25496000.125, 6672000.375, 10.5};
    options.globalTransform = true;
    const std::string text = Export();
    EXPECT_NE(text.find(" translation -25496000.125 10.5 6672000.375 \n"), std::string::npos);
    EXPECT_NE(text.find("# Global Translation: X=25496000.125 Y=6672000.375 Z=10.5 \n"), std::string::npos);
}

TEST_F(Vrml, LongStripsAreCutWithoutLosingAQuad) {
    std::ostringstream out;
    out.precision(12);
    VrmlDocument document(model, out, scene, options);
    std::vector<Point3d> points;
    // Integer division pairs the points, a lower and an upper one at each step: 4002 points make
    // 2001 pairs and so 2000 quads between them.
    for (int i = 0; i < 4002; ++i)
        points.emplace_back(i / 2, 0, i % 2);
    const VrmlShapeHead head{&model.defaultMaterial, 0xFFFFFFFF, "Fence", 0, false};
    document.WriteQuadStripShapes(head, points, points);
    const std::string text = out.str();
    EXPECT_EQ(Count(text, "# Fence0"), 1u);
    // The strip is cut into two shapes, though its heading appears once. "texCoordIndex" is not
    // counted here because of its capital C.
    EXPECT_EQ(Count(text, "coordIndex"), 2u);
    // Each quad ends in -1 in two index lists, hence the halving. A quad lost at the cut would
    // give 1999.
    EXPECT_EQ(Count(text, " -1, ") / 2, 2000u);
}

TEST_F(Vrml, PlainMeshesGatherEveryMaterialIncludingHighAndMissingOnes) {
    options.plainMesh = true;
    options.staticVrml = true;
    // Road is number 0, so the new materials run from 1 to 5001 and number 5000 exists, while
    // 0xFFFF below names none.
    for (int i = 0; i < 5001; ++i)
        model.Add<SCMaterial>();
    AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 5000);
    AddTriangle({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, 0xFFFF);
    AddTriangle({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0xFFFF);
    const std::string text = Export();
    EXPECT_TRUE(Balanced(text));
    // The line breaks on both sides match only shapes that start at the margin. There is one for
    // road, one for material 5000 and one that gathers both triangles without a material.
    EXPECT_EQ(Count(text, "\nShape {\n"), 3u);
    EXPECT_NE(text.find("   1 0 2 -1\n"), std::string::npos) << "shared corners keep their places";
    // Two end marks in a row would be a face without corners.
    EXPECT_EQ(text.find(" -1 -1"), std::string::npos);
}

TEST_F(Vrml, TheViewsOwnMaterialsAreNotExported) {
    SCMaterial& kerb = model.Add<SCMaterial>();
    kerb.name = String("kerb");
    kerb.SetFileName("kerb.png");
    SCMaterial& drop = model.AddViewMaterial();
    drop.name = String("waterdrop");
    drop.SetFileName("Windscreen_Drop.tga");
    const std::string text = Export();
    EXPECT_TRUE(Balanced(text));
    EXPECT_EQ(Count(text, "PROTO Material_kerb "), 1u);
    // The texture of the kerb accounts for the single prototype, so the image of the view's own
    // material has none.
    EXPECT_EQ(Count(text, "PROTO Texture_"), 1u);
    EXPECT_EQ(text.find("waterdrop"), std::string::npos);
    // Texture names are written in capitals, so the file name has to be looked for in that form.
    EXPECT_EQ(text.find("WINDSCREEN"), std::string::npos);
}

TEST_F(Vrml, ASharedTextureNamesThePrototypeOfItsOwnerWhereverThatComes) {
    // The loader shares a texture between names that differ in case only, and an edit can leave the owner last.
    SCMaterial& shared = model.Add<SCMaterial>();
    shared.name = String("kerb");
    shared.SetFileName("C:\\maps\\Kerb.tga");
    // A material in this state refers to a texture defined elsewhere. Here the owner follows it
    // and spells the path in another case, yet both must arrive at the same prototype name.
    shared.texture.state = TextureState::Shared;
    SCMaterial& owner = model.Add<SCMaterial>();
    owner.name = String("stone");
    owner.SetFileName("c:\\maps\\kerb.TGA");
    owner.texture.state = TextureState::Own;
    const std::string text = Export();
    EXPECT_EQ(Count(text, "PROTO Texture_C_3a__5c_MAPS_5c_KERB_dot_TGA "), 1u);
    // Both materials use the one prototype; a differing name would point to something that the
    // document does not define.
    EXPECT_EQ(Count(text, "texture   Texture_C_3a__5c_MAPS_5c_KERB_dot_TGA { }"), 2u);
}

TEST_F(Vrml, TheMergedGroundKeepsItsTextureCoordinates) {
    options.plainMesh = true;
    model.At<SCPoint>(0).u = 2;
    model.At<SCPoint>(0).v = 3;
    // Moved to 40, 30, this point comes out as 2 3, which is 40 / 20 and 30 / 10. Point 0 has its
    // own stored 2 and 3 and comes out as 1 3.
    model.At<SCPoint>(1).x = 40;
    model.At<SCPoint>(1).y = 30;
    const std::string text = Export();
    EXPECT_NE(text.find("   1 3,\n"), std::string::npos) << text.substr(text.find("# Surface"));
    EXPECT_NE(text.find("   2 3,\n"), std::string::npos);
}

TEST_F(Vrml, ACancelWritesNoFile) {
    Progress::Main().Show();
    Progress::Main().Cancel();
    // The text is set beforehand to show that a cancel empties it: the caller gets false without
    // an error and can tell a cancel from a failure.
    String error("set");
    EXPECT_FALSE(ExportVrmlToFile(model, folder / "a.wrl", scene, options, &error));
    Progress::Main().Hide();
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_TRUE(folder.Read("a.wrl").empty());
    // Once the progress is hidden the cancel no longer holds, and the same call succeeds.
    EXPECT_TRUE(ExportVrmlToFile(model, folder / "a.wrl", scene, options, &error)) << error.View();
    EXPECT_EQ(folder.Read("a.wrl").rfind("#VRML V2.0 utf8\n", 0), 0u);
}

TEST_F(Vrml, ACancelInsideAPhaseStopsItThere) {
    // The window is cancelled as soon as it is asked during the named phase.
    struct Canceller : ProgressDisplay {
        std::string phase;
        // Runs whenever the progress lets its display handle events. The cancel therefore comes
        // from within the export, in the middle of the phase whose name is in the progress text.
        void ProcessEvents() override {
            if (Progress::Main().GetText().find(phase) != std::string::npos)
                Progress::Main().Cancel();
        }
    };
    AddObjects();
    const std::vector<uint32_t> line = model.At<SCFence>(0).line;
    for (int i = 0; i < 9; ++i) {
        SCFence& fence = model.Add<SCFence>();
        fence.line = line;
        fence.height = 1;
    }
    // Each row names a phase, a text already written when it is cancelled, and a text that would
    // appear only if the phase went on.
    const struct {
        const char* phase;
        bool plainMesh;
        const char* written;
        const char* notWritten;
    } cases[] = {
        {"(processing fences)", false, "# SCFence", "# Fence0"},
        {"(processing surface)", false, "# Surface LODs", "SurfaceLOD0"},
        {"(generating shapes)", true, "# Surface LODs", "\nShape {\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        Canceller canceller;
        canceller.phase = c.phase;
        Progress::Main().SetDisplay(&canceller);
        Progress::Main().Show();
        options.plainMesh = c.plainMesh;
        options.staticVrml = c.plainMesh;
        std::ostringstream out;
        const uint32_t count = ExportVrml(model, out, scene, options);
        Progress::Main().Hide();
        // The display is a local of this pass and must be detached before it goes out of scope.
        Progress::Main().SetDisplay(nullptr);
        EXPECT_EQ(count, 0u);
        const std::string text = out.str();
        // The boards come before all three phases, so their heading shows that the export did not
        // stop too early.
        EXPECT_NE(text.find("# SCTexBoard"), std::string::npos);
        EXPECT_NE(text.find(c.written), std::string::npos);
        EXPECT_EQ(text.find(c.notWritten), std::string::npos);
    }
}

TEST_F(Vrml, AWrzNameGetsTheDocumentCompressed) {
    // The first export works on a copy, so nothing it may leave in the options can make the second
    // document differ.
    VrmlOutputOptions plainOptions = options;
    String error;
    ASSERT_TRUE(ExportVrmlToFile(model, folder / "a.wrl", scene, plainOptions, &error)) << error.View();
    // The capitals show that the extension is recognized in either case.
    ASSERT_TRUE(ExportVrmlToFile(model, folder / "a.WRZ", scene, options, &error)) << error.View();
    const std::string packed = folder.Read("a.WRZ");
    ASSERT_GT(packed.size(), 2u);
    // These two bytes open every gzip stream.
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    z_stream stream{};
    // 15 is the largest window, and adding 16 tells zlib to expect a gzip header instead of its
    // own.
    ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    // Z_FINISH wants the whole result in a single call, so the buffer of 4 MiB must hold the
    // entire document; otherwise the call would not end in Z_STREAM_END.
    std::string text(1 << 22, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(text.data());
    stream.avail_out = uInt(text.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts the unused zeros off, without which the comparison with the plain file would fail.
    text.resize(stream.total_out);
    inflateEnd(&stream);
    EXPECT_EQ(text, folder.Read("a.wrl"));
}

} // namespace
} // namespace ZanLib::Testing
