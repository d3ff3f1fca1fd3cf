/*
 * Builds small scenes in the model, draws them through a real OpenGL view and checks the pixels,
 * buffers and textures that come out. A test usually fills the model, opens the view, places the
 * camera with `Look` and compares what `Frame` returns; `Frame(true)` forces a rebuild first. Most
 * materials are black except for their emission, so the colour at the centre of the picture tells
 * which surface is in front whatever the light. Changes made while a view is open are mostly
 * reported with an `Update` flag, or left unreported where the next frame has to notice them by
 * itself. Tests that run several scenes in a loop start each round on a new default model and
 * close the view at its end.
 */
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/Seams/TextureUploader.h"
#include "Sc/Model/SourceFiles.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Render/Ground/LODs.h"
#include "ZanSC/View/Render/InterleavedVertex.h"
#include "ZanSC/View/Render/Materials/TextureLoader.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Model/MeshBuffers.h"
#include "ZanSC/View/Render/Model/MeshLists.h"
#include "ZanSC/View/Render/Model/ModelPass.h"
#include "ZanSC/View/Render/Transparency/TransparencySorter.h"
#include "ZanSC/View/ViewFeature.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <IL/il.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

namespace ZanLib::Testing {
namespace {

// A material set to an emission of 255 is expected back from the frame as 254, so exact
// comparisons use these two, while `kRed` and the others below are what the material is given.
constexpr Pixel kEmittedRed = {254, 0, 0};
constexpr Pixel kEmittedGreen = {0, 254, 0};
constexpr ColorBytes kRed = {255, 0, 0, 255};
constexpr ColorBytes kGreen = {0, 255, 0, 255};
constexpr ColorBytes kBlue = {0, 0, 255, 255};
/// What the window is cleared to.
constexpr Pixel kClearBlue = {26, 102, 255};

// The helpers write straight to the current model and need no view, so a test may call them before
// `Open` or in between frames. In the second case the view still has to be told.
struct ModelPictures : ViewTest {
    // Without ground the near plane would be set beyond these small scenes.
    ModelPictures() { Settings().SetValue("viewport.0.near_plane_z", "0.1"); }

    /// A material that shows only its own colour, whatever the light.
    static int AddMaterial(const ColorBytes& emission, std::uint8_t transparency = 0, std::string_view file = {}) {
        // Counted before the material is added, the number is also the index of the new one: with
        // two materials in the model, the next is number 2 and is called "material 2". Meshes and
        // triangles refer to materials by this index.
        const auto index = int(Model().Count<SCMaterial>());
        SCMaterial& material = Model().Add<SCMaterial>();
        material.name = String("material " + std::to_string(index));
        // With nothing to reflect, light adds no colour, so a picture compared pixel by pixel does
        // not depend on where the sun stands.
        material.ambient = material.diffuse = material.specular = {0, 0, 0, 255};
        material.emission = emission;
        material.transparency = transparency;
        material.SetFileName(file);
        // The file reader counts the uses, and only used materials get textures.
        Model().IncMaterialUseCount(uint16_t(index));
        return index;
    }

    /// An upright square of 2 `half` metres facing -y, textured from bottom (v = 0) to top (v = 1).
    static SCMesh& AddSquare(const Point3d& position, double half, int material) {
        SCMesh& mesh = Model().Add<SCMesh>();
        mesh.position = position;
        mesh.material = material;
        // Bottom left, bottom right, top right, top left as seen from -y. That is
        // counter-clockwise for a viewer there, which makes both triangles face -y.
        mesh.points = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
        mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, material), MeshTriangle::FromIndices(0, 2, 3, material)};
        mesh.flags |= MeshFlag::TexCoordsSupplied;
        mesh.texCoords = {0, 0, 1, 0, 1, 1, 0, 1};
        // These are offsets into the flat `texCoords`, not point numbers. A pair takes two
        // entries, so the offset is twice the point's index: the third corner has offset 4 and
        // reads (1, 1), the top right of the image.
        mesh.texIndices = {0, 2, 4, 0, 4, 6};
        // The points were written directly into the mesh, so the model's bounds are marked as out
        // of date here.
        Model().boundsValid = false;
        return mesh;
    }

    // The eye is 10 m in front of the origin, with x to the right and z up. Tests of cut-off
    // distances count on those 10 m.
    static void LookAlongY() { Look({0, -10, 0}, {0, 0, 0}); }
};

TEST_F(ModelPictures, AnEmittingMeshShowsItsColourWithoutAGLError) {
    AddSquare({}, 2, AddMaterial(kRed));
    Open();
    LookAlongY();
    const Picture picture = Frame();
    EXPECT_EQ(picture.Centre(), kEmittedRed);
    // The square of 4 m does not fill the picture, so its corner must still show the background.
    EXPECT_EQ(picture.At(0, 0), kBackground);
    // Drawn again from the recorded lists, and after a forced rebuild.
    EXPECT_EQ(Frame().Centre(), kEmittedRed);
    EXPECT_EQ(Frame(true).Centre(), kEmittedRed);
}

TEST_F(ModelPictures, AMeshStandsInItsPoseAndAReferenceInItsOwn) {
    const int red = AddMaterial(kRed);
    // The source stands behind the camera, its copy in front of it. The copy shows the source's points where they
    // stand, moved by its own position.
    SCMesh& source = AddSquare({0, -20, 0}, 2, red);
    // `source` is written to again after this mesh is added, so the test relies on `Add` leaving
    // earlier objects where they are.
    SCMesh& reference = Model().Add<SCMesh>();
    reference.flags = MeshFlag::Reference;
    // By the rule above the copy stands at y = -20 + 25 = 5, which is 15 m beyond the eye at y =
    // -10.
    reference.position = {0, 25, 0};
    // The one triangle is no surface of its own, as its three corners are the same and it has no
    // material. What is seen in front of the camera can therefore only be the source's shape.
    reference.triangles = {{{0, 0, 0}, kNoMaterial}};
    source.heading = 0;
    Open();
    LookAlongY();
    EXPECT_EQ(Frame().Centre(), kEmittedRed);

    // Turned a quarter round about its own origin, the square leaves the view.
    reference.heading = 90;
    // The earlier frame was recorded with the old heading, so the view is told that the geometry
    // changed before the next picture is taken.
    theView->Update(UpdateFlag::Geometry, true);
    EXPECT_EQ(Frame().Count(kEmittedRed), 0);
}

/// Draws every mesh where a placement of its own puts it, as animations and vehicles do.
struct PlacedMeshes : ViewFeature {
    using ViewFeature::ViewFeature;

    // The view calls this for several slots of a frame. Leaving on all but one keeps the meshes
    // from being drawn more than once in a picture.
    void Draw(FrameSlot slot) override {
        if (slot != FrameSlot::Vehicles)
            return;
        // The placement is handed over by address, so a test can change its fields between two
        // frames without another call. The results are added up, and a culled mesh is expected to
        // add nothing.
        for (SCMesh& mesh : m_view.map->Objects<SCMesh>())
            drawn += BuildMeshDisplayList(m_view, mesh, *m_view.map, &placement);
    }

    // Left at its defaults it shows the mesh where the mesh itself stands; the first picture of
    // the test below depends on this.
    Placement placement;
    // It goes on growing from frame to frame, so it has to be set to 0 before a frame that is to
    // be counted alone.
    uint32_t drawn = 0;
};

TEST_F(ModelPictures, APlacedMeshIsTurnedAboutItsOwnAxesAndCulledByItsOwnCutoff) {
    // The model pass leaves a mesh that moves to those who place it.
    SCMesh& mesh = AddSquare({}, 2, AddMaterial(kRed));
    // Without this flag the model pass would draw the mesh as well, and the square would still
    // show where its placement has turned it away or culled it.
    mesh.flags |= MeshFlag::Moving;
    View& view = Open();
    LookAlongY();
    PlacedMeshes& placed = view.AddFeature<PlacedMeshes>();
    Frame();
    EXPECT_EQ(Frame().Centre(), kEmittedRed);

    // Turned about its x axis it lies level with the eye, and about its y axis it still faces it.
    placed.placement.pitch = 90;
    EXPECT_EQ(Frame().Centre(), kEmittedRed);
    placed.placement.roll = 90;
    // A few pixels are allowed because a square seen exactly on its edge may still leave a thin
    // line.
    EXPECT_LT(Frame().Count(kEmittedRed), 50);

    // Nearer than the eye's 10 m only by its own cut-off, it is culled while culling is on.
    placed.placement.pitch = placed.placement.roll = 0;
    // Both settings are needed: the camera stands still in this test, and the view is not in the
    // mode that follows the ground.
    Set("optimization.cull_when_notmoving", "yes");
    Set("optimization.cull_only_followground", "no");
    placed.placement.cutoffDistance = 20;
    EXPECT_EQ(Frame().Centre(), kEmittedRed);
    // The square is 10 m from the eye, inside the cut-off of 20 but beyond one of 5.
    placed.placement.cutoffDistance = 5;
    // No red pixels could also mean that the mesh was drawn out of sight. A count started afresh
    // shows that nothing was drawn at all.
    placed.drawn = 0;
    EXPECT_EQ(Frame().Count(kEmittedRed), 0);
    EXPECT_EQ(placed.drawn, 0u);
}

TEST_F(ModelPictures, MeshesShareLargeBuffersDrawnARunPerMaterialAndABigMeshHasItsOwn) {
    const int red = AddMaterial(kRed);
    const int green = AddMaterial(kGreen);
    // Left half red, right half green, in one mesh.
    SCMesh& square = AddSquare({}, 2, red);
    // Points 1 and 2 lie on the middle line and belong to both halves, so the two materials meet
    // within one mesh without a gap.
    square.points = {{-2, 0, -2}, {0, 0, -2}, {0, 0, 2}, {-2, 0, 2}, {2, 0, -2}, {2, 0, 2}};
    square.triangles = {MeshTriangle::FromIndices(0, 1, 2, red), MeshTriangle::FromIndices(0, 2, 3, red),
                        MeshTriangle::FromIndices(1, 4, 5, green), MeshTriangle::FromIndices(1, 5, 2, green)};
    // The coordinates from `AddSquare` cover two triangles, six corners in all, while the mesh now
    // has four triangles with twelve. The flag is taken away so that the short arrays are not
    // read.
    square.flags &= ~MeshFlag::TexCoordsSupplied;
    // Small in triangles, not in size: it has two, but is 40 m wide and stands behind the first
    // square, 15 m from the eye.
    SCMesh& small = AddSquare({0, 5, 0}, 20, red);
    // Out of sight, and larger than a pool.
    SCMesh& big = AddSquare({0, -50, 0}, 1, green);
    // A pool is measured in corners, three to a triangle. Dividing by 3 and adding 1 gives a mesh
    // that exceeds the pool size whatever the remainder: a size of 10 would give 4 triangles and
    // 12 corners.
    const std::size_t bigTriangles = MeshBufferPools::kLeastPoolSize / 3 + 1;
    // Copies of one triangle are enough, as only their number matters here.
    big.triangles.assign(bigTriangles, MeshTriangle::FromIndices(0, 1, 2, green));
    View& view = Open();
    LookAlongY();
    const Picture picture = Frame();
    EXPECT_EQ(picture.At(kWidth / 2 - 10, kHeight / 2), kEmittedRed);
    EXPECT_EQ(picture.At(kWidth / 2 + 10, kHeight / 2), kEmittedGreen);

    const MeshBufferPools& pools = view.modelPass->meshBuffers;
    // One pool is shared by the square and the small mesh; the big one has the other to itself.
    // The checks below index the pools, so a wrong number has to end the test here.
    ASSERT_EQ(pools.Pools().size(), 2u);
    EXPECT_EQ(pools.Pools()[0].capacity, MeshBufferPools::kLeastPoolSize);
    // The square's four triangles and the small mesh's two take 3 * 6 = 18 places.
    EXPECT_EQ(pools.Pools()[0].used, 3 * (square.triangles.size() + small.triangles.size()));
    EXPECT_EQ(pools.Pools()[1].capacity, 3 * bigTriangles);

    // A rebuild writes each mesh over its own room.
    EXPECT_EQ(Frame(true).pixels, picture.pixels);
    EXPECT_EQ(pools.Pools().size(), 2u);
    // The count must still be 18. Had the rebuild appended the meshes instead, it would have
    // doubled to 36.
    EXPECT_EQ(pools.Pools()[0].used, 3 * (square.triangles.size() + small.triangles.size()));
}

TEST_F(ModelPictures, AMeshAddedLaterIsCompiledOutsideTheGatheringList) {
    Open();
    LookAlongY();
    Frame();
    // The first frame has already been drawn from an empty model, so the mesh has to be taken in
    // during a later one.
    AddSquare({}, 2, AddMaterial(kRed));
    theView->Update(UpdateFlag::Model);
    // A list opened within another would leave a GL error, which `Frame` reports.
    EXPECT_EQ(Frame().Centre(), kEmittedRed);
}

TEST_F(ModelPictures, TheGroundShowsItsMaterialAtSurveyCoordinatesWithoutJitter) {
    std::vector<Picture> pictures;
    // At 6,712,345.75 a 32-bit float moves in steps of half a metre, so corners worked out in
    // floats with the origin added would lose their decimals. Comparing both rounds pixel by pixel
    // shows whether that happens.
    for (const Point3d origin : {Point3d(), Point3d(2'567'123.25, 6'712'345.75, 80)}) {
        // The default model outlives a round, so it is destroyed and its default group made again;
        // otherwise the ground of the first round would still be there in the second.
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        Model().header.origin = origin;
        AddGround(50, 0, uint16_t(AddMaterial(kGreen)));
        Open();
        Look({0.37, -20.11, 15}, {0.37, 0, 0});
        pictures.push_back(Frame());
        // A view draws from the model through its `map`, so it is closed before the next round
        // destroys that model.
        DestroyView();
    }
    EXPECT_EQ(pictures[0].Centre(), kEmittedGreen);
    EXPECT_GT(pictures[0].Count(kEmittedGreen), kWidth * kHeight / 3);
    EXPECT_EQ(pictures[0].pixels, pictures[1].pixels);
}

/// Draws the model's triangles and boards over themselves at the end of the model pass, as a selection's highlight
/// does.
struct ObjectsOnTop : ViewFeature {
    using ViewFeature::ViewFeature;

    void Draw(FrameSlot slot) override {
        if (slot != FrameSlot::ModelPassEnd)
            return;
        // `DrawOnTop` is called for every triangle, highlighted or not, and leaves it to the
        // object whether anything is drawn. The test below therefore takes a picture with this
        // feature before it marks anything.
        for (SCTriangle& triangle : m_view.map->Objects<SCTriangle>())
            triangle.DrawOnTop(*m_view.objectRenderer);
        for (SCTexBoard& board : m_view.map->Objects<SCTexBoard>())
            board.DrawOnTop(*m_view.objectRenderer);
    }
};

// Defined further down beside the tests of boards; the highlight test needs it earlier.
SCTexBoard& AddBoard(const Point3d& position, double width, double height, int material, std::uint32_t flags);

TEST_F(ModelPictures, AHighlightedTriangleOrBoardIsDrawnOverItselfInTheHighlightColour) {
    for (const bool board : {false, true}) {
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        const int green = AddMaterial(kGreen);
        if (board)
            AddBoard({0, 10, -3}, 4, 8, green, BoardFlag::Crossed | BoardFlag::Placed);
        else
            AddGround(50, -1, std::uint16_t(green));
        View& view = Open();
        // The board reaches from z = -3 up to 5, so a level line of sight at z = 1 meets the
        // middle of it. For the ground the camera looks down instead.
        Look({0, -5, 1}, board ? Point3d(0, 10, 1) : Point3d(0, 5, -1));
        EXPECT_EQ(Frame().Centre(), kEmittedGreen) << board;
        view.AddFeature<ObjectsOnTop>();
        EXPECT_EQ(Frame().Centre(), kEmittedGreen) << "the same, where nothing is highlighted";
        for (SCTriangle& triangle : Model().Objects<SCTriangle>())
            triangle.highlighted = true;
        for (SCTexBoard& each : Model().Objects<SCTexBoard>())
            each.highlighted = true;
        const Pixel marked = Frame().Centre();
        // The material is pure green, so this much red can only come from the highlight.
        EXPECT_GT(marked.red, 100) << board << marked;
        DestroyView();
    }
}

TEST_F(ModelPictures, TheSelectionIsHighlightedWhileItsHighlightIsOnAndAGroupColourAlways) {
    AddGround(50, -1, std::uint16_t(AddMaterial(kGreen)));
    View& view = Open();
    Look({0, -5, 1}, {0, 5, -1});
    EXPECT_EQ(Frame().Centre(), kEmittedGreen);
    // The selection takes pointers to the triangles, so none may be moved or removed while it is
    // in use. What the test adds later is a group, not another triangle.
    for (SCTriangle& triangle : Model().Objects<SCTriangle>())
        view.selectedObjects.Add(&triangle);
    const Pixel selected = Frame().Centre();
    EXPECT_GT(selected.red, 100) << selected;

    // No `Update` follows, so the switch has to work on the very next frame without a rebuild.
    view.highlightSelection = false;
    EXPECT_EQ(Frame().Centre(), kEmittedGreen);
    // Marked on their own, the triangles take only a group's colour while the selection's highlight is off.
    view.AddFeature<ObjectsOnTop>();
    for (SCTriangle& triangle : Model().Objects<SCTriangle>())
        triangle.highlighted = true;
    EXPECT_EQ(Frame().Centre(), kEmittedGreen);
    SCGroup& group = Model().Add<SCGroup>();
    // Blue can be told from the reddish highlight that the selection gave above.
    group.highlightColor = {0, 0, 255, 0};
    group.SetHighlighted(true);
    // A group is named by its index, and the one just added is the last, hence the count less 1.
    for (SCTriangle& triangle : Model().Objects<SCTriangle>())
        triangle.groupId = std::uint16_t(Model().Count<SCGroup>() - 1);
    // Unlike the switches before it, moving triangles to another group changes the model, so the
    // view is told.
    view.Update(UpdateFlag::Model);
    const Pixel coloured = Frame().Centre();
    EXPECT_GT(coloured.blue, 100) << coloured;
    EXPECT_LT(coloured.red, 50) << coloured;
    // Switching the group's highlight off needs no update; the triangles stay in the group and
    // show their material again.
    group.SetHighlighted(false);
    EXPECT_EQ(Frame().Centre(), kEmittedGreen);
}

TEST_F(ModelPictures, GroundSquaresTakeGroupsAddedLaterAndNeverFewerThanOneSquare) {
    AddGround(50, 0, uint16_t(AddMaterial(kGreen)));
    // Zero is asked for on purpose, and the view must still make one square per side to hold the
    // ground.
    Settings().SetValue("optimization.nr_ground_lods", "0");
    View& view = Open();
    Look({0, -20, 15}, {0, 0, 0});
    EXPECT_EQ(Frame().Centre(), kEmittedGreen);
    EXPECT_EQ(view.lods->SquaresPerSide(), 1);

    // This makes the squares anew from the same setting, so the lower limit has to hold on this
    // way as well.
    view.Update(UpdateFlag::GroundSquares);
    EXPECT_EQ(Frame().Centre(), kEmittedGreen);
    EXPECT_EQ(view.lods->SquaresPerSide(), 1);

    // Triangles of a group that came after the squares.
    Model().Add<SCGroup>();
    // The number of points so far is the index of the next one, so the three corners added below
    // are `first`, `first + 1` and `first + 2`.
    const std::uint32_t first = Model().Count<SCPoint>();
    for (const Point3d& corner : {Point3d(-1, -1, 1), Point3d(1, -1, 1), Point3d(0, 1, 1)})
        Model().AddPoint(corner);
    // The squares were made before this group existed. Whatever they keep for each group has to
    // grow before a triangle with the later index is put into them.
    Model().Add<SCTriangle>(first, first + 1, first + 2).groupId = 1;
    view.Update(UpdateFlag::Geometry);
    // At y = -1 the line of sight from (0, -20, 15) to the origin has come down to z = 0.75, while
    // the new triangle begins there at z = 1. It passes underneath, so the centre shows the old
    // ground, which must have survived the rebuild.
    EXPECT_EQ(Frame(true).Centre(), kEmittedGreen);
}

TEST_F(ModelPictures, TheGroundsIndicesLieBackToBackInOneBufferThatGrowsAndKeepsThem) {
    const auto green = uint16_t(AddMaterial(kGreen));
    const auto red = uint16_t(AddMaterial(kRed));
    for (const Point3d& corner :
         {Point3d(-50, -50), Point3d(0, -50), Point3d(0, 50), Point3d(-50, 50), Point3d(50, -50), Point3d(50, 50)})
        Model().At<SCPoint>(Model().AddPoint(corner)).normal = {0, 0, 1};
    using Corners = std::array<std::uint32_t, 3>;
    // Corners by point index: 0 to 3 are the left half from its lower left round to its upper
    // left, 4 and 5 the right edge, and the halves share points 1 and 2.
    std::vector<Corners> expected = {{0, 1, 2}, {0, 2, 3}};
    Model().Add<SCTriangle>(0, 1, 2, green);
    Model().Add<SCTriangle>(0, 2, 3, green);
    // The right half has far more triangles than the buffer was made for, as overlapping copies.
    for (int copy = 0; copy < 10; ++copy) {
        Model().Add<SCTriangle>(1, 4, 5, red);
        Model().Add<SCTriangle>(1, 5, 2, red);
        // The same triangles in the same form, so that the list can be compared with what the
        // graphics card holds.
        expected.insert(expected.end(), {{1, 4, 5}, {1, 5, 2}});
    }
    Model().boundsValid = false;
    View& view = Open();
    // High above and one metre off the vertical, so that +y stays up in the picture.
    Look({0, -1, 150}, {0, 0, 0});
    const Picture picture = Frame();
    EXPECT_GT(picture.Count(kEmittedGreen), kWidth * kHeight / 5);
    EXPECT_GT(picture.Count(kEmittedRed), kWidth * kHeight / 5);

    const LODs& lods = *view.lods;
    ASSERT_NE(lods.VertexBuffer(), 0u);
    ASSERT_NE(lods.IndexBuffer(), 0u);
    // Two triangles on the left and ten times two on the right make 22, or 66 indices.
    EXPECT_EQ(lods.IndexCount(), 3 * expected.size());
    // Six points set the bound at 24, well below the 66 indices that had to find room.
    EXPECT_GT(lods.IndexCapacity(), 4 * Model().Count<SCPoint>()) << "the buffer grew";
    std::vector<Corners> stored(expected.size());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lods.IndexBuffer());
    // Reads the indices back from the card, three to an element, which works because `Corners` is
    // nothing but three 32-bit numbers in a row.
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(stored.size() * sizeof(Corners)), stored.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // The indices name the squares' own copies of the points, which the vertices tell apart by place.
    GLint bytes = 0;
    glBindBuffer(GL_ARRAY_BUFFER, lods.VertexBuffer());
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    // The number of vertices is not asked of `LODs` but worked out from the size of the buffer,
    // which holds nothing but whole vertices.
    std::vector<InterleavedVertex> vertices(std::size_t(bytes) / sizeof(InterleavedVertex));
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    using Places = std::array<std::array<float, 2>, 3>;
    // Turns index triples into positions, since the stored indices and the model's count different
    // sets of points. The result is sorted because triangles may be stored in another order than
    // they were added; repeated copies stay in it, so a lost one is noticed.
    const auto places = [](const std::vector<Corners>& triangles, auto&& place) {
        std::vector<Places> result;
        for (const Corners& corners : triangles)
            result.push_back({place(corners[0]), place(corners[1]), place(corners[2])});
        std::ranges::sort(result);
        return result;
    };
    const auto storedPlaces = places(stored, [&](std::uint32_t index) {
        // A failed EXPECT does not stop the test, so the next line limits the index to the last
        // vertex rather than read past the end.
        EXPECT_LT(index, vertices.size());
        const auto& position = vertices[std::min<std::size_t>(index, vertices.size() - 1)].position;
        return std::array<float, 2>{position[0], position[1]};
    });
    const auto expectedPlaces = places(expected, [](std::uint32_t index) {
        const SCPoint& point = Model().At<SCPoint>(index);
        // The coordinates are 0 and plus or minus 50, which a float holds exactly, so the places
        // can be compared without a tolerance.
        return std::array<float, 2>{float(point.x), float(point.y)};
    });
    EXPECT_EQ(storedPlaces, expectedPlaces) << "the indices written before the buffer grew are kept";

    // A rebuild writes them anew from the start.
    EXPECT_EQ(Frame(true).Count(kEmittedGreen), picture.Count(kEmittedGreen));
    // Still 66; indices appended to the old ones would make it 132.
    EXPECT_EQ(lods.IndexCount(), 3 * expected.size());
}

TEST_F(ModelPictures, TheGroundDrawnFromItsBuffersLooksAsItsDisplayListsDrawIt) {
    // Lit hills of two materials and two groups, half the triangles clockwise.
    SCMaterial& grass = Model().Add<SCMaterial>();
    grass.diffuse = {90, 170, 80, 255};
    SCMaterial& rock = Model().Add<SCMaterial>();
    rock.diffuse = {150, 140, 130, 255};
    rock.specular = {200, 200, 200, 255};
    Model().Add<SCGroup>();
    // 64 cells a side need 65 points a side: 4225 points and 8192 triangles.
    constexpr int kCells = 64;
    for (int y = 0; y <= kCells; ++y)
        for (int x = 0; x <= kCells; ++x)
            Model().AddPoint({x - kCells / 2.0, y - kCells / 2.0, 2 * std::sin(x / 5.0) * std::cos(y / 7.0)});
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            // The points were added row by row, 65 to a row. Cell (2, 1) has its lower left corner
            // at 65 + 2 = 67, its right neighbour at 68, and the two above them at 132 and 133.
            const auto corner = std::uint32_t(y * (kCells + 1) + x);
            // The sixteen columns on the left are rock, the rest grass. The groups are split by
            // rows instead, and only for the first triangle of a cell, so materials and groups
            // cross each other.
            const auto material = std::uint16_t(x < 16 ? 1 : 0);
            Model().Add<SCTriangle>(corner, corner + 1, corner + kCells + 2, material).groupId = y < 20 ? 1 : 0;
            // Clockwise seen from above.
            Model().Add<SCTriangle>(corner, corner + kCells + 1, corner + kCells + 2, material);
        }
    // Done once all triangles are in, because a point's list and its normal depend on the
    // triangles that meet there.
    Model().BuildPointTriangleLists();
    Model().CalculateNormals();
    Model().boundsValid = false;
    // One square, so that its runs are long and it is the parts of them that are left out.
    Settings().SetValue("optimization.nr_ground_lods", "1");
    View& view = Open();

    const auto pictures = [&](const Point3d& eye, const Point3d& target) {
        Look(eye, target);
        // Rebuilding is what chooses between buffers and display lists, so it is repeated for both
        // pictures, with the camera already in place.
        view.RebuildGroundBuffers();
        EXPECT_TRUE(view.lods->UseVertexBufferObjects());
        const Picture fromBuffers = Frame();
        // Without buffer objects, as for a print, every square and group is a display list.
        view.offscreenRendering = true;
        view.RebuildGroundBuffers();
        // Needed only during the rebuild. Set back here, it leaves the second picture to be taken
        // in the same way as the first, so that the two may be compared.
        view.offscreenRendering = false;
        EXPECT_FALSE(view.lods->UseVertexBufferObjects());
        return std::pair{fromBuffers, Frame()};
    };
    // All in view; then from near the ground, where much of the hills lies behind the eye or beside the picture.
    for (const auto& [eye, target] :
         {std::pair{Point3d(0, -60, 70), Point3d(0, 0, 0)}, std::pair{Point3d(3, -2, 4), Point3d(30, 20, -2)}}) {
        const auto [fromBuffers, fromLists] = pictures(eye, target);
        // Two empty pictures would be equal as well, so at least half of this one has to be
        // ground.
        EXPECT_LT(fromBuffers.Count(kBackground), kWidth * kHeight / 2) << eye.y;
        EXPECT_EQ(fromBuffers.pixels, fromLists.pixels) << eye.y;
    }
}

TEST_F(ModelPictures, SortedTransparencyGivesOneColourForBothOrdersAndAfterARebuild) {
    std::vector<Pixel> overlaps;
    for (const bool redFirst : {true, false}) {
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        const int red = AddMaterial(kRed, 128);
        const int blue = AddMaterial(kBlue, 128);
        // The order of adding changes, the places do not: in both rounds red stands at y = 0,
        // nearer to the eye, and blue at y = 2.
        AddSquare({0, redFirst ? 0.0 : 2.0, 0}, 2, redFirst ? red : blue);
        AddSquare({0, redFirst ? 2.0 : 0.0, 0}, 2, redFirst ? blue : red);
        Settings().SetValue("rendering.enable_transparency_sorting", "yes");
        Open();
        LookAlongY();
        overlaps.push_back(Frame().Centre());
        EXPECT_EQ(Frame(true).Centre(), overlaps.back());
        EXPECT_EQ(Frame().Centre(), overlaps.back());
        DestroyView();
    }
    // The near square is red: red over blue over the background.
    EXPECT_EQ(overlaps[0], overlaps[1]);
    // With plain half-and-half blending over the cleared window, red over blue gives a red of
    // about 133 and a blue of about 128. The wrong order would give about 70 and 191, so the
    // comparison tells them apart.
    EXPECT_GT(overlaps[0].red, overlaps[0].blue);
    EXPECT_GT(overlaps[0].blue, 100);
}

TEST_F(ModelPictures, SortedTransparentGroundStaysWhenTheBlocksAreHiddenAndLeavesTheSorterWhenSortingStops) {
    Settings().SetValue("rendering.enable_transparency_sorting", "yes");
    AddGround(50, 0, uint16_t(AddMaterial(kRed, 128)));
    View& view = Open();
    Look({0.37, -20.11, 15}, {0.37, 0, 0});
    const Pixel shown = Frame().Centre();
    EXPECT_GT(shown.red, 100);
    EXPECT_GT(view.transparency->TriangleCount(), 0u) << "the ground went through the sorter";
    // The ground goes through the same sorter as the blocks, so hiding the blocks must not take it
    // along, neither in the rebuild nor in the frame after it.
    view.showBlocks = false;
    EXPECT_EQ(Frame(true).Centre(), shown);
    EXPECT_EQ(Frame().Centre(), shown);

    // Without sorting the ground is drawn from its lists, and the sorter holds nothing.
    view.transparencySorting = false;
    // What was gathered for the sorter has to be built again the other way, so everything is
    // marked as changed.
    view.MarkAllChanged();
    EXPECT_GT(Frame().Centre().red, 100);
    EXPECT_EQ(view.transparency->TriangleCount(), 0u);
    // The sorter also has to give back its buffer, not just empty it.
    EXPECT_EQ(view.transparency->VertexBuffer(), 0u);
}

TEST_F(ModelPictures, AfterTheCameraMovesFarTheOldOrderIsDrawnUntilTheWorkerHasFoundTheNewOne) {
    // The worker tells whoever asked that it has found an order.
    static std::atomic<int> notices = 0;
    // The counter is static so that a lambda without captures can reach it, and atomic because the
    // worker counts from its own thread. Being static, it keeps its value if the test is run
    // again, so it starts from 0 here.
    notices = 0;
    TransparencySorter::SetOrderFoundNotice([] { ++notices; });
    Settings().SetValue("rendering.enable_transparency_sorting", "yes");
    AddSquare({0, 0, 0}, 2, AddMaterial(kRed, 128));
    AddSquare({0, 2, 0}, 2, AddMaterial(kBlue, 128));
    View& view = Open();
    LookAlongY();
    Frame();
    // The first picture has no older order to fall back on, so nothing may be left running after
    // it.
    EXPECT_FALSE(view.transparency->IsSorting()) << "the first order is found within the frame";
    EXPECT_NE(view.transparency->VertexBuffer(), 0u);

    // From behind, the old order draws the far red square last, where the depth test keeps it out.
    Look({0, 40, 0}, {0, 0, 0});
    // The camera is now on the other side, where blue is near and red far. This frame returns
    // before the new order is ready.
    const Pixel stale = Frame().Centre();
    EXPECT_TRUE(view.transparency->IsSorting());
    Pixel shown = stale;
    // Waits at most 200 times 5 ms, about a second besides the drawing. Both conditions are
    // needed: the worker may be done before a frame has shown its order.
    for (int frame = 0; frame < 200 && (shown == stale || view.transparency->IsSorting()); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        shown = Frame().Centre();
    }
    // A forced rebuild finds the order within the frame, which gives the picture that the worker's
    // order has to match.
    const Pixel rebuilt = Frame(true).Centre();
    EXPECT_NE(stale, rebuilt);
    EXPECT_EQ(shown, rebuilt);
    EXPECT_GT(rebuilt.blue, rebuilt.red);
    // The old order lost the red square behind the blue one, so the right picture has more red in
    // it.
    EXPECT_GT(rebuilt.red, stale.red);

    // The worker is stopped first and the notice taken away after it, so that no call can come
    // while the notice changes or after the count below is read.
    view.transparency->StopWorker();
    EXPECT_FALSE(view.transparency->IsSorting());
    TransparencySorter::SetOrderFoundNotice(nullptr);
    EXPECT_GE(notices, 1);
}

TEST_F(ModelPictures, TrianglesGatheredAfterAnUploadAreAppendedToTheSameBufferEachAtItsOwnPlace) {
    View& view = Open();
    LookAlongY();
    Frame();
    // A sorter of its own, driven by hand, so that nothing from the view's scene gets among its
    // triangles.
    TransparencySorter sorter;
    sorter.SetWanted(true);
    // The triangles differ only in y, which is how the read-back below recognises them.
    const auto addTriangle = [&](double y) {
        sorter.AddTriangle({Point3d(-1, y, -1), Point3d(1, y, -1), Point3d(0, y, 1)},
                           {Point3d(0, -1, 0), Point3d(0, -1, 0), Point3d(0, -1, 0)}, {{{0, 0}, {1, 0}, {0.5f, 1}}}, 0,
                           0, SortLayer::Blocks);
    };
    sorter.BeginFrame(true);
    addTriangle(0);
    sorter.Draw(view, false);
    const std::uint32_t buffer = sorter.VertexBuffer();
    ASSERT_NE(buffer, 0u);

    // Beginning another frame does not drop what was gathered: the first triangle stays and the
    // next two come after it.
    sorter.BeginFrame(true);
    addTriangle(3);
    addTriangle(6);
    sorter.Draw(view, false);
    EXPECT_EQ(sorter.VertexBuffer(), buffer) << "within its room the buffer is kept";
    // Three triangles of three corners: the one uploaded first and the two added later.
    std::vector<SortVertex> stored(9);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(stored.size() * sizeof(SortVertex)), stored.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].position, sorter.Vertices()[i].position) << i;
        // Integer division gives 0 for the first three vertices, 1 for the next three and 2 for
        // the last, so y has to be 0, 3 and 6.
        EXPECT_EQ(stored[i].position[1], float(3 * (i / 3))) << i;
    }
    // The sorter was drawn outside `Frame`, which otherwise reports GL errors, so the error is
    // asked for here.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ModelPictures, ATransparentMeshCompiledBetweenFramesIsCollectedAgain) {
    Settings().SetValue("rendering.enable_transparency_sorting", "yes");
    const int red = AddMaterial(kRed, 128);
    View& view = Open();
    LookAlongY();
    // Taken before the mesh exists, to show afterwards that the mesh is what changed the picture.
    const Pixel empty = Frame().Centre();
    AddSquare({}, 2, red);
    view.LoadTextures(false, nullptr, false, false);
    view.Update(UpdateFlag::Model);
    const Pixel shown = Frame().Centre();
    EXPECT_NE(shown, empty);
    EXPECT_GT(shown.red, 100);
    // A further frame without changes must keep the collected triangles.
    EXPECT_EQ(Frame().Centre(), shown);
}

TEST_F(ModelPictures, SmoothedMeshNormalsFollowTheSettingsIntoTheSorter) {
    Settings().SetValue("rendering.enable_transparency_sorting", "yes");
    Settings().SetValue("optimization.autosmooth_meshes", "yes");
    Settings().SetValue("optimization.autosmooth_mesh_angle", "45");
    // A level triangle and one folded 40 degrees down from it about their shared edge on the x axis.
    const double fold = 40 * std::numbers::pi / 180;
    SCMesh& mesh = Model().Add<SCMesh>();
    mesh.material = AddMaterial(kRed, 128);
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -std::cos(fold), std::sin(fold)}};
    mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, mesh.material),
                      MeshTriangle::FromIndices(1, 0, 3, mesh.material)};
    Model().boundsValid = false;
    View& view = Open();
    LookAlongY();

    // The normals at the origin, where both triangles have a corner.
    const auto normalsAtOrigin = [&] {
        std::vector<std::array<float, 3>> normals;
        // Triangles in the sorter do not share vertices, so a point where two of them meet is
        // found twice, each time with the normal of its own corner.
        for (const SortVertex& vertex : view.transparency->Vertices())
            if (vertex.position == std::array<float, 3>{0, 0, 0})
                normals.push_back(vertex.normal);
        return normals;
    };
    Frame();
    std::vector<std::array<float, 3>> shared = normalsAtOrigin();
    ASSERT_EQ(shared.size(), 2u);
    for (const std::array<float, 3>& normal : shared) {
        // The faces have the normals (0, 0, 1) and (0, sin 40°, cos 40°). The smoothed one lies
        // halfway, at 20 degrees: about (0, 0.342, 0.940).
        EXPECT_NEAR(normal[1], std::sin(fold / 2), 1e-5);
        EXPECT_NEAR(normal[2], std::cos(fold / 2), 1e-5);
    }

    // Off again, each corner takes its own face's normal at the next rebuild.
    Settings().SetValue("optimization.autosmooth_meshes", "no");
    Frame(true);
    shared = normalsAtOrigin();
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_NE(shared[0], shared[1]);
    // The order of the two is left open: one has z = 1 from the level triangle, the other y = sin
    // 40°, about 0.643.
    for (const std::array<float, 3>& normal : shared)
        EXPECT_TRUE(std::fabs(normal[2] - 1) < 1e-5 || std::fabs(normal[1] - std::sin(fold)) < 1e-5);
}

/// A building of 4 x 4 m and 3 m high on level ground, from y = 3 to 7, with a level roof or one ridged along x.
SCBuilding& AddBuilding(const std::vector<Point3d>& corners, int walls, int roof, bool ridge = false) {
    SCFile& model = SCFile::Default();
    SCBuilding& building = model.Add<SCBuilding>();
    for (const Point3d& corner : corners)
        building.footprint.push_back(model.AddPoint(corner));
    building.flags = BuildingFlag::Absolute;
    building.height = 3;
    building.baseHeight = 0;
    building.wallMaterial = building.baseMaterial = walls;
    building.roofMaterial = roof;
    // The ridge runs at y = 5 and is lifted by a metre; without it the four triangles lie in one
    // plane at 3 m.
    const double top = ridge ? 4 : 3;
    // Two triangles for the slope towards -y, two for the other, all counter-clockwise from above,
    // so their faces look up.
    building.roofPoints = {{-2, 3, 3},   {2, 3, 3},   {2, 5, top}, {-2, 3, 3},   {2, 5, top}, {-2, 5, top},
                           {-2, 5, top}, {2, 5, top}, {2, 7, 3},   {-2, 5, top}, {2, 7, 3},   {-2, 7, 3}};
    return building;
}

const std::vector<Point3d> kCounterClockwise = {{-2, 3, 0}, {2, 3, 0}, {2, 7, 0}, {-2, 7, 0}};

TEST_F(ModelPictures, ABuildingDrawsTheSameWallsWhicheverWayItsFootprintRunsAndARoofSeenFromAbove) {
    // The same corners in reverse order, which turns the direction of every wall.
    const std::vector<Point3d> clockwise(kCounterClockwise.rbegin(), kCounterClockwise.rend());
    std::vector<Point3d> closed = kCounterClockwise;
    // A footprint that repeats its first point at the end has a last side of no length, which must
    // not show.
    closed.push_back(closed.front());
    std::vector<Picture> fronts;
    // `closed` is not const, unlike the other two, so its address is cast to give the elements of
    // the list one type.
    for (const std::vector<Point3d>* footprint :
         {&kCounterClockwise, &clockwise, static_cast<const std::vector<Point3d>*>(&closed)}) {
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        const int lit = AddMaterial({0, 0, 0, 255});
        SCMaterial& material = Model().At<SCMaterial>(std::uint32_t(lit));
        // The walls are lit here rather than emitting, so a normal that points the wrong way would
        // change their shade and the comparison would notice it.
        material.diffuse = material.ambient = {255, 255, 255, 255};
        AddBuilding(*footprint, lit, AddMaterial(kGreen));
        Open();
        // From in front and a little to the left, two walls are in view: the one at y = 3 and the
        // one at x = -2.
        Look({-3, -5, 1.5}, {0, 5, 1.5});
        fronts.push_back(Frame());
        // The target lies a centimetre further along y than the eye, so that a view straight down
        // still has a defined upward direction.
        Look({0, 5, 30}, {0, 5.01, 0});
        EXPECT_EQ(Frame().Centre(), kEmittedGreen) << "the roof";
        DestroyView();
    }
    EXPECT_NE(fronts[0].Centre(), kBackground);
    for (const Picture& picture : fronts)
        EXPECT_EQ(picture.pixels, fronts[0].pixels);
}

TEST_F(ModelPictures, FromInsideABuildingItsWallsShowAndAPitchedRoofShowsFromBelow) {
    for (const bool ridge : {false, true}) {
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        AddBuilding(kCounterClockwise, AddMaterial(kRed), AddMaterial(kGreen), ridge);
        Open();
        // The eye is within the walls, which run from y = 3 to 7, and so sees the back of the wall
        // at y = 7.
        Look({0, 4, 1.5}, {0, 7, 1.5});
        EXPECT_EQ(Frame().Centre(), kEmittedRed) << "the far wall from inside";
        // From beneath, outside its box, a level roof is culled as the back of a face; a pitched one is drawn from
        // both sides.
        Look({0, 4, -1}, {0, 4.01, 10});
        EXPECT_EQ(Frame().Centre(), ridge ? kEmittedGreen : kBackground) << ridge;
        DestroyView();
    }
}

TEST_F(ModelPictures, ABuildingWithTransparentWallsHandsThemToTheSorterFacingOutward) {
    Settings().SetValue("rendering.enable_transparency_sorting", "yes");
    const std::vector<Point3d> clockwise(kCounterClockwise.rbegin(), kCounterClockwise.rend());
    for (const std::vector<Point3d>* footprint : {&kCounterClockwise, &clockwise}) {
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        AddBuilding(*footprint, AddMaterial(kRed, 128), AddMaterial(kGreen));
        View& view = Open();
        Look({0, -5, 1.5}, {0, 5, 1.5});
        const Pixel seen = Frame().Centre();
        EXPECT_GT(seen.red, 100) << seen;
        // Walls are red and the roof is green, so the blue in the pixel is the background seen
        // through the walls.
        EXPECT_GT(seen.blue, 60) << seen;
        EXPECT_EQ(Frame(true).Centre(), seen);
        // Four walls of two triangles; the level roof stays in the list.
        ASSERT_EQ(view.transparency->TriangleCount(), 8u);
        for (const SortVertex& vertex : view.transparency->Vertices()) {
            // Multiplies the normal with the way from the building's middle at (0, 5) to the
            // vertex. For the front wall, with normal (0, -1) at y = 3, that is -1 * (3 - 5) = 2;
            // a normal pointing inward would make it negative.
            const double outward = vertex.normal[0] * vertex.position[0] + vertex.normal[1] * (vertex.position[1] - 5);
            EXPECT_GT(outward, 0) << vertex.position[0] << "," << vertex.position[1];
        }
        DestroyView();
    }
}

/// Writes an image of 8 x 8 pixels, with `lower` in its lower half and `upper` above. The library takes rows bottom
/// first here. Three components are RGB, four RGBA.
template <std::size_t N>
void WriteHalves(const std::string& path, const std::array<std::uint8_t, N>& lower,
                 const std::array<std::uint8_t, N>& upper) {
    std::vector<std::uint8_t> pixels;
    // The first four rows are the lower half, because rows are handed over from the bottom up.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (const std::uint8_t component : y < 4 ? lower : upper)
                pixels.push_back(component);
    ilInit();
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ilTexImage(8, 8, 1, ILubyte(N), N == 4 ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE, pixels.data());
    // Without this the library refuses to save over a file that is already there.
    ilEnable(IL_FILE_OVERWRITE);
    // The library picks the format by the extension of the path, which is how one function writes
    // both PNG and TGA.
    ASSERT_TRUE(ilSaveImage(path.c_str())) << path;
    ilDeleteImages(1, &image);
}

/// Red in its upper half and blue in its lower.
void WriteRedOverBlue(const std::string& path) {
    // The size has to be spelled out, as it cannot be deduced from lists in braces. The lower half
    // comes first.
    WriteHalves<3>(path, {0, 0, 255}, {255, 0, 0});
}

/// Lit, so that only the hue can be told: in the middle column, the upper quarter of what covers the background is
/// red and the lower quarter blue.
void ExpectRedAboveBlue(const Picture& picture, const char* name) {
    const int x = picture.width / 2;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        if (!IsNear(picture.At(x, y), kClearBlue, 8)) {
            // `top` is set once, at the first row that differs from the background, while `bottom`
            // moves on to the last.
            top = top < 0 ? y : top;
            bottom = y;
        }
    // If nothing was drawn both are still -1, the difference is 0 and the check ends here, before
    // any row is read with them.
    ASSERT_GT(bottom - top, 8) << name;
    // Covered rows from 40 to 80 would be read at 50 and at 70, well away from the outer edges and
    // from the seam between the colours.
    const Pixel upper = picture.At(x, top + (bottom - top) / 4);
    const Pixel lower = picture.At(x, bottom - (bottom - top) / 4);
    EXPECT_GT(upper.red, 100) << name << upper;
    EXPECT_LT(upper.blue, 30) << name << upper;
    EXPECT_GT(lower.blue, 100) << name << lower;
    EXPECT_LT(lower.red, 30) << name << lower;
}

TEST_F(ModelPictures, CollisionReadsATexturesAlphaFromItsFirstMipmapOrElseItsImage) {
    const TempFolder folder;
    const std::string path = folder.Path() + "/cut.png";
    // The colour is the same in both halves and only alpha differs: opaque below, clear above.
    WriteHalves<4>(path, {255, 0, 0, 255}, {255, 0, 0, 0});

    for (const bool mipmaps : {true, false}) {
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        Settings().SetValue("optimization.do_texture_mipmaps", mipmaps ? "yes" : "no");
        AddSquare({}, 2, AddMaterial({0, 0, 0, 255}, 0, path));
        Open();
        LookAlongY();
        Frame();
        const std::uint32_t name = Model().At<SCMaterial>(0).texture.name;
        ASSERT_NE(name, 0u);
        // Drops the maps made so far, so that the one asked for next is read from the texture of
        // this round.
        TextureUploader::Current().FreeAlphaMaps();
        const AlphaMap& map = TextureUploader::Current().GetAlphaMap(name);
        // The image has 8 pixels a side, and the first mipmap below it half as many.
        const int size = mipmaps ? 4 : 8;
        ASSERT_EQ(map.width, size) << mipmaps;
        ASSERT_EQ(map.height, size);
        ASSERT_EQ(map.alpha.size(), std::size_t(size * size));
        EXPECT_EQ(map.alpha.front(), 255) << "the bottom row comes first";
        EXPECT_EQ(map.alpha.back(), 0);
        DestroyView();
    }
}

TEST_F(ModelPictures, AnImageShowsItsTopAtTheTopAsPngAndAsTgaWithAndWithoutMipmaps) {
    const TempFolder folder;
    for (const char* name : {"board.png", "board.tga", "plain.png"}) {
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        // Without mipmaps a texture must not be given a filter that needs them, or it would draw untextured.
        const bool plain = name[0] == 'p';
        Settings().SetValue("optimization.do_texture_mipmaps", plain ? "no" : "yes");
        const std::string path = folder.Path() + "/" + name;
        WriteRedOverBlue(path);
        AddSquare({}, 2, AddMaterial({0, 0, 0, 255}, 0, path));
        Open();
        LookAlongY();
        const Picture picture = Frame();
        ExpectRedAboveBlue(picture, name);
        // Where the driver can, decoded images are held compressed.
        if (HasGLExtension("GL_EXT_texture_compression_s3tc")) {
            const TextureMemoryInfo card =
                TextureUploader::Current().GetTextureMemoryInfo(Model().At<SCMaterial>(0).texture.name);
            EXPECT_TRUE(card.compressed) << name;
            // An image of 8 x 8 pixels takes 192 bytes as plain RGB. S3TC stores a block of 4 x 4
            // in 8 or 16 bytes, so its four blocks take 32 or 64.
            EXPECT_LT(card.compressedSize, card.width * card.height * 3) << name;
        }
        DestroyView();
    }
}

TEST_F(ModelPictures, AFenceStandsAlongItsLineAndLeansOverIt) {
    SCFence& fence = Model().Add<SCFence>();
    for (const Point3d& point : {Point3d(-3, 5, 0), Point3d(0, 5, 0), Point3d(0, 5, 0), Point3d(3, 5, 0)})
        fence.line.push_back(Model().AddPoint(point));
    fence.height = 2;
    fence.material = AddMaterial(kRed);
    // Neither a repeated point nor a section of no length may spoil the band.
    fence.sectionLength = 0;
    Open();
    Look({0, -5, 1}, {0, 5, 1});
    Picture picture = Frame();
    EXPECT_EQ(picture.Centre(), kEmittedRed);
    EXPECT_EQ(picture.At(kWidth / 2, 5), kBackground) << "above the top";

    // Leaning by 60 degrees its top comes down to 1 m, a metre across the line.
    fence.flags |= FenceFlag::Leans;
    // The fence is 2 m long from foot to top: leaning by 60 degrees its top is 2 * cos 60° = 1 m
    // high and 2 * sin 60° = 1.73 m from the line.
    fence.leanAngle = 60;
    theView->Update(UpdateFlag::Geometry);
    // The two lines of sight pass half a metre above and half a metre below the lowered top.
    Look({0, -5, 1.5}, {0, 5, 1.5});
    picture = Frame();
    EXPECT_EQ(picture.Centre(), kBackground);
    Look({0, -5, 0.5}, {0, 5, 0.5});
    EXPECT_EQ(Frame().Centre(), kEmittedRed);

    // Every post, the first as well, leans to the left of the line: seen from above, the band covers y 5 to 6.7.
    Look({0, 6, 10}, {0, 6.001, 0});
    picture = Frame();
    EXPECT_EQ(picture.Centre(), kEmittedRed) << "the tops lean to the left";
    Look({-2.5, 6, 10}, {-2.5, 6.001, 0});
    EXPECT_EQ(Frame().Centre(), kEmittedRed) << "the first post leans with the others";
    // The line runs towards +x, so its left is +y, and y = 4 is on the other side.
    Look({0, 4, 10}, {0, 4.001, 0});
    EXPECT_EQ(Frame().Centre(), kBackground) << "nothing to the right";
}

TEST_F(ModelPictures, APipeIsATubeAlongItsLineAndAContourOfOnePointIsNone) {
    const int red = AddMaterial(kRed);
    const auto addPipe = [&](double y, std::uint32_t flags) -> SCPipe& {
        SCPipe& pipe = Model().Add<SCPipe>();
        for (const double x : {-3.0, 0.0, 3.0})
            pipe.line.push_back(Model().AddPoint({x, y, 1}));
        // One radius for each of the three points of the line.
        pipe.radii = {0.5, 0.5, 0.5};
        pipe.secondRadii = pipe.radii;
        pipe.material = red;
        pipe.flags = flags;
        return pipe;
    };
    addPipe(5, PipeFlag::RoundSection);
    // This pipe is nearer to the camera than the round one. A single point encloses no area, so it
    // must neither draw anything nor disturb the frame.
    addPipe(3, PipeFlag::ContourSection).contour = {{0, 0}};
    Open();
    Look({0, -5, 1}, {0, 5, 1});
    const Picture picture = Frame();
    EXPECT_EQ(picture.Centre(), kEmittedRed);
    // Half a metre thick at 10 m: about six pixels above and below the centre, and nothing far above.
    EXPECT_EQ(picture.At(kWidth / 2, kHeight / 2 - 4), kEmittedRed);
    EXPECT_EQ(picture.At(kWidth / 2, kHeight / 2 - 20), kBackground);
}

TEST_F(ModelPictures, ATransparentPipeIsSortedAsTheTrianglesOfItsSurface) {
    Settings().SetValue("rendering.enable_transparency_sorting", "yes");
    SCPipe& pipe = Model().Add<SCPipe>();
    for (const double x : {-3.0, 3.0})
        pipe.line.push_back(Model().AddPoint({x, 5, 1}));
    pipe.radii = pipe.secondRadii = {0.5, 0.5};
    pipe.material = AddMaterial(kRed, 128);
    pipe.flags = PipeFlag::RoundSection;
    View& view = Open();
    Look({0, -5, 1}, {0, 5, 1});
    const Pixel seen = Frame().Centre();
    // A square tube would already have four sides of two triangles, so a round one needs more than
    // 8.
    EXPECT_GT(view.transparency->TriangleCount(), 8u);
    EXPECT_GT(seen.red, 100) << seen;
    EXPECT_GT(seen.blue, 60) << seen;
    EXPECT_EQ(Frame(true).Centre(), seen);
}

TEST_F(ModelPictures, ATextStandsInSolidLettersAndIsSeenWhereverItWasMoved) {
    SCText& text = Model().Add<SCText>();
    // The last byte has a glyph of its own, and calls no list of another.
    text.text = String("HH\xFF");
    text.font = String("Arial");
    text.width = text.height = 1;
    text.depth = 0.2;
    text.zrotation = 90;
    text.attribs = TextFlag::AlignCenter;
    text.material = AddMaterial(kRed);
    Open();
    Look({0, -6, 0.6}, {0, 0, 0.6});
    const int shown = Frame().Count(kEmittedRed, 2);
    EXPECT_GT(shown, 100);

    // Moved far to the side and turned, it is drawn where it now stands.
    text.position = {200, 0, 0};
    text.rotation = 90;
    theView->Update(UpdateFlag::Geometry);
    // Again from 6 m away at the same height, now from the +x side, so the turned text faces the
    // camera at its old size.
    Look({206, 0, 0.6}, {200, 0, 0.6});
    EXPECT_GT(Frame().Count(kEmittedRed, 2), shown / 2);
    EXPECT_EQ(Frame().Count(kEmittedRed, 2), Frame().Count(kEmittedRed, 2));
}

// The position is the middle of the board's foot: one of 8 m placed at z = -3 ends at z = 5. The
// reference returned lets a test set the heading, the pitch or a second material.
SCTexBoard& AddBoard(const Point3d& position, double width, double height, int material, std::uint32_t flags) {
    SCTexBoard& board = SCFile::Default().Add<SCTexBoard>();
    board.position = position;
    board.width = width;
    board.height = height;
    board.material = material;
    board.flags = flags;
    return board;
}

TEST_F(ModelPictures, ABoardShowsItsImageUprightAsPngAndAsTga) {
    const TempFolder folder;
    for (const char* name : {"board.png", "board.tga"}) {
        SCFile::DestroyDefault();
        Model().EnsureDefaultGroup();
        const std::string path = folder.Path() + "/" + name;
        WriteRedOverBlue(path);
        // Its red half lies above the middle of the picture, its blue half across it.
        AddBoard({0, 10, -3}, 4, 8, AddMaterial({0, 0, 0, 255}, 0, path), BoardFlag::Crossed | BoardFlag::Placed);
        Open();
        LookAlongY();
        const Picture picture = Frame();
        ExpectRedAboveBlue(picture, name);
        EXPECT_EQ(theView->frameCounts[FrameCount::BoardsDrawn], 1);
        DestroyView();
    }
}

TEST_F(ModelPictures, AFacingPitchedBoardTurnsAboutItsOwnUprightToTheCameraAndLiesDownWhenPitched) {
    const TempFolder folder;
    const std::string path = folder.Path() + "/board.png";
    WriteRedOverBlue(path);
    SCTexBoard& board = AddBoard({0, 10, -3}, 4, 8, AddMaterial({0, 0, 0, 255}, 0, path),
                                 BoardFlag::Crossed | BoardFlag::Pitched | BoardFlag::Placed);
    Open();
    // From the front and from the side it stands up and shows its face.
    for (const Point3d& eye : {Point3d(0, -10, 1), Point3d(20, 10, 1), Point3d(-14, -4, 1)}) {
        // The three eyes stand in different directions but all about 20 m from the board, so it
        // looks equally large from each.
        Look(eye, {0, 10, 1});
        ExpectRedAboveBlue(Frame(), "upright");
    }
    // Pitched by 90 degrees its upright lies along -x: seen from above, red lies towards -x.
    board.pitch = 90;
    theView->Update(UpdateFlag::Model);
    // Straight down with +y up in the picture, which puts -x on the left.
    Look({0, 10, 40}, {0, 10.001, -3});
    const Picture above = Frame();
    int redX = 0;
    int blueX = 0;
    int reds = 0;
    int blues = 0;
    for (int y = 0; y < above.height; ++y)
        for (int x = 0; x < above.width; ++x) {
            const Pixel pixel = above.At(x, y);
            // Lighting changes the shades, so a pixel is sorted by its stronger colour. The
            // cleared window, {26, 102, 255}, would itself pass as blue and is left out below.
            if (pixel.red > 150 && pixel.blue < 100) {
                redX += x;
                ++reds;
            } else if (pixel.blue > 150 && pixel.red < 100 && !IsNear(pixel, kClearBlue, 8)) {
                blueX += x;
                ++blues;
            }
        }
    // Enough pixels of both colours are required before the sums are divided by their counts.
    ASSERT_GT(reds, 50);
    ASSERT_GT(blues, 50);
    // Compares the mean column of the two halves: red must lie further left.
    EXPECT_LT(redX / reds, blueX / blues);
}

TEST_F(ModelPictures, ABoardIsLitWhereTheSunShinesOnTheSideItIsSeenFrom) {
    const auto index = int(Model().Count<SCMaterial>());
    SCMaterial& material = Model().Add<SCMaterial>();
    material.name = String("white");
    // Only the diffuse part is left, so the brightness depends on the angle to the sun alone.
    material.ambient = material.specular = material.emission = {0, 0, 0, 255};
    material.diffuse = {255, 255, 255, 255};
    Model().IncMaterialUseCount(uint16_t(index));
    SCTexBoard& board = AddBoard({0, 10, -3}, 4, 8, index, BoardFlag::Placed);
    board.heading = -90; // facing the camera
    Open();
    for (const char* bothSides : {"yes", "no"})
        for (const std::uint32_t flags : {0u, std::uint32_t(BoardFlag::Crossed), std::uint32_t(BoardFlag::TwoSided),
                                          std::uint32_t(BoardFlag::Crossed | BoardFlag::Pitched)}) {
            Set("lighting.two_sided_lighting", bothSides);
            board.flags = flags | BoardFlag::Placed;
            const std::string what = "flags " + std::to_string(flags) + ", both sides lit: " + bothSides;
            for (const double sunY : {-10000.0, 10000.0}) {
                // At 10 km the light comes in nearly parallel. With a negative y it stands behind
                // the camera and shines on the side in view, with a positive one behind the board.
                theView->lightPosition = {0, sunY, 0};
                theView->Update(UpdateFlag::Model);
                LookAlongY();
                const Pixel centre = Frame().Centre();
                if (sunY < 0)
                    EXPECT_GT(centre.red, 200) << what << ": the sun behind the camera lights the board";
                else
                    EXPECT_LT(centre.red, 30) << what << ": the sun behind the board leaves it dark";
            }
        }
}

TEST_F(ModelPictures, ATwoSidedBoardShowsItsFrontFromTheFrontAndItsBackFromBehind) {
    SCTexBoard& board = AddBoard({0, 0, -3}, 4, 8, AddMaterial(kRed), BoardFlag::Placed | BoardFlag::TwoSided);
    // A colour of its own for the back, so the picture tells which side was drawn.
    board.backMaterial = AddMaterial(kBlue);
    board.heading = -90;
    Open();
    Look({0, -10, 1}, {0, 0, 1});
    EXPECT_TRUE(IsNear(Frame().Centre(), kEmittedRed));
    Look({0, 10, 1}, {0, 0, 1});
    EXPECT_TRUE(IsNear(Frame().Centre(), {0, 0, 254}));
}

TEST_F(ModelPictures, BoardsLeftOutOfAPictureOfAnotherSizeAreBackInTheWindowAtRest) {
    AddBoard({-8, 10, -3}, 4, 8, AddMaterial(kRed), BoardFlag::Crossed | BoardFlag::Placed);
    Open();
    LookAlongY();
    ASSERT_GT(Frame().Count(kEmittedRed, 2), 0);
    // As when a picture is saved at a narrower size: its forced frame records what its own frustum holds.
    theView->width = kWidth / 4;
    Frame(true);
    // The width is set back without an update, so the next, unforced frame must not rely on what
    // was recorded for the narrow picture.
    theView->width = kWidth;
    EXPECT_GT(Frame().Count(kEmittedRed, 2), 0);
}

TEST_F(ModelPictures, DistantBoardsArePrunedOnlyWhereTheSettingsSay) {
    AddGround(600, -1, uint16_t(AddMaterial(kGreen)));
    const int red = AddMaterial(kRed);
    // Eight boards, 8 m apart, from x = -28 to 28 and 400 m away.
    for (int i = 0; i < 8; ++i)
        AddBoard({-28.0 + 8 * i, 400, 0}, 4, 10, red, 0).heading = -90;
    Open();
    Look({0, 0, 5}, {0, 400, 5});
    // Looking twice shows that the boards are not thinned out later either, once the picture is at
    // rest.
    for (int frame = 0; frame < 2; ++frame) {
        const Picture picture = Frame();
        EXPECT_EQ(theView->frameCounts[FrameCount::BoardsDrawn], 8);
        EXPECT_GT(picture.Count(kEmittedRed), 0);
    }
    Set("optimization.cull_when_notmoving", "yes");
    Set("optimization.cull_only_followground", "no");
    Frame();
    // Of the eight boards one in four is left at this distance.
    EXPECT_EQ(theView->frameCounts[FrameCount::BoardsDrawn], 2);
}

TEST_F(ModelPictures, TheSecondStyleSwitchLeavesTranslucentBoardsShowing) {
    AddGround(600, -1, uint16_t(AddMaterial(kGreen)));
    // Four fifths opaque: below what the boards of the second style's own set must reach.
    AddBoard({0, 400, 0}, 4, 10, AddMaterial(kRed, 51), 0).heading = -90;
    Open();
    Look({0, 0, 5}, {0, 400, 5});
    // Counts the pixels with clearly more red than green. Neither the green ground nor the blue
    // background has that, while a board four fifths opaque still does: about 203 red to 51 green
    // over the ground.
    const auto boardPixels = [](const Picture& picture) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += picture.At(x, y).red > picture.At(x, y).green + 60;
        return count;
    };
    const int shown = boardPixels(Frame());
    ASSERT_GT(shown, 0);
    theView->secondBoardStyle = !theView->secondBoardStyle;
    theView->Update(UpdateFlag::TexBoards | UpdateFlag::Geometry);
    // The flag was turned over, so the boards were made again in the other style; not a single
    // pixel of theirs may be lost.
    EXPECT_EQ(boardPixels(Frame()), shown);
}

TEST_F(ModelPictures, AMissingOrCorruptTextureIsNamedAndTheModelStillShows) {
    const TempFolder folder;
    const std::string corrupt = folder.Path() + "/corrupt.png";
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // view reads it.
    std::ofstream(corrupt) << "not an image";
    // Has to exist before `Open`, during which the message about the textures is shown.
    ScriptedPrompts user;
    AddSquare({-2, 0, 0}, 1, AddMaterial(kRed, 0, "missing-texture.png"));
    AddSquare({2, 0, 0}, 1, AddMaterial(kGreen, 0, corrupt));
    // More missing files than a short message holds: the last of them and the advice still reach the user.
    for (int i = 0; i < 30; ++i)
        AddSquare({0, 0, -5}, 0.1, AddMaterial(kRed, 0, FormatText("a-rather-long-missing-file-name-%02d.png", i)));
    Open();
    LookAlongY();
    // All 32 failures are reported together in one box.
    ASSERT_EQ(user.boxes.size(), 1u);
    const std::string& text = user.boxes[0].text;
    EXPECT_EQ(user.boxes[0].title, "Failed to load all textures");
    EXPECT_NE(text.find("missing-texture.png"), std::string::npos) << text;
    EXPECT_NE(text.find("corrupt.png"), std::string::npos) << text;
    EXPECT_NE(text.find("a-rather-long-missing-file-name-29.png"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("make sure that the mentioned texture files exist.")) << text;
    const Picture picture = Frame();
    // Without their textures the squares keep the colour of their material.
    EXPECT_GT(picture.Count(kEmittedRed), 100);
    EXPECT_GT(picture.Count(kEmittedGreen), 100);
}

TEST_F(ModelPictures, ATextureIsFoundBelowTheModelsFolderWhateverFolderAndExtensionTheModelNamed) {
    const TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "/deep");
    WriteRedOverBlue(folder.Path() + "/deep/wall.tga");
    // "." is the folder of each of the model's files.
    SCSourceFileList::Default().modelName = String(folder.Path() + "/model.sc");
    Settings().SetValue("paths.textures", ".");
    // The search paths are derived from the setting and the model's name, so they are worked out
    // again after both are set.
    Settings().RebuildSearchPaths();
    ScriptedPrompts user;
    // Neither the folder nor the extension fits the file on disk, /deep/wall.tga; the name "wall"
    // is all they have in common.
    AddSquare({}, 2, AddMaterial({0, 0, 0, 255}, 0, "C:\\old\\wall.png"));
    Open();
    LookAlongY();
    // The text of the box is read only when the check fails, which is when there is a box to read.
    EXPECT_TRUE(user.boxes.empty()) << user.boxes[0].text;
    ExpectRedAboveBlue(Frame(), "below the model");
    // The list is shared by the whole program, so the model's name is taken out again for the
    // tests that follow.
    SCSourceFileList::Default().Clear();
}

TEST_F(ModelPictures, MaterialsOfOneFileShareItsTextureAndKeepItThroughAReload) {
    const TempFolder folder;
    const std::string path = folder.Path() + "/shared.tga";
    WriteRedOverBlue(path);
    const int first = AddMaterial({0, 0, 0, 255}, 0, path);
    const int second = AddMaterial({0, 0, 0, 255}, 0, path);
    const int fainter = AddMaterial({0, 0, 0, 255}, 100, path);
    AddSquare({-2.5, 0, 0}, 1, second);
    AddSquare({2.5, 0, 0}, 1, first);
    AddSquare({0, 0, 0}, 1, fainter);
    View& view = Open();
    LookAlongY();
    const Picture before = Frame();
    // Returns a copy of the texture's record as it is at the time of the call, so the checks after
    // a reload see the new names.
    const auto texture = [&](int index) { return Model().At<SCMaterial>(std::uint32_t(index)).texture; };
    EXPECT_EQ(texture(first).state, TextureState::Own);
    EXPECT_EQ(texture(second).state, TextureState::Shared);
    EXPECT_EQ(texture(second).name, texture(first).name);
    EXPECT_EQ(texture(fainter).state, TextureState::Own) << "another transparency is another texture";
    EXPECT_NE(texture(fainter).name, texture(first).name);

    // Reloading the owner must not leave the other with a deleted texture, in whichever order they come.
    view.LoadTextures(false, nullptr, true, false);
    EXPECT_EQ(texture(second).name, texture(first).name);
    EXPECT_TRUE(glIsTexture(texture(second).name));
    // One entry for each material, in the order of their indices; here only the owner is loaded
    // again.
    const std::vector<bool> onlyFirst = {true, false, false};
    view.LoadTextures(false, &onlyFirst, true, false);
    EXPECT_EQ(texture(second).name, texture(first).name);
    EXPECT_TRUE(glIsTexture(texture(second).name));
    // The shared texture must also hold the same image as before, not merely exist.
    EXPECT_EQ(Frame().pixels, before.pixels);
}

TEST_F(ModelPictures, TheBuiltInImagesAreMadeWithEveryLoadOfTextures) {
    View& view = Open();
    Frame();
    struct Expected {
        BuiltInImage image;
        int width;
        int height;
    };
    std::vector<std::uint32_t> names;
    for (const Expected& expected : {Expected{BuiltInImage::CompassNeedle, 256, 256},
                                     {BuiltInImage::PitchMarker, 32, 40},
                                     {BuiltInImage::CompassPanel, 160, 110}}) {
        const std::uint32_t name = view.textures->BuiltInTexture(expected.image);
        ASSERT_NE(name, 0u) << int(expected.image);
        EXPECT_TRUE(glIsTexture(name));
        const TextureImage image = MakeBuiltInImage(expected.image);
        EXPECT_EQ(image.width, std::uint32_t(expected.width));
        EXPECT_EQ(image.height, std::uint32_t(expected.height));
        names.push_back(name);
    }
    // The dial is clear in its corners and its needle opaque, red to the north; the marker has a point; the panel is
    // see-through.
    const auto pixel = [](const TextureImage& image, int x, int y) {
        // Four bytes to a pixel, the last of them alpha, and rows counted from the bottom. The
        // pointer leads into the image itself, so the image has to be kept in a variable while it
        // is used.
        return &image.pixels[(std::size_t(y) * image.width + x) * 4];
    };
    const TextureImage dial = MakeBuiltInImage(BuiltInImage::CompassNeedle);
    EXPECT_EQ(pixel(dial, 0, 0)[3], 0);
    // The dial's middle is at 128, so row 200 lies on the northern half of the needle and row 60
    // on the southern.
    EXPECT_EQ(pixel(dial, 128, 200)[3], 255);
    EXPECT_GT(pixel(dial, 128, 200)[0], pixel(dial, 128, 200)[1]) << "north is red";
    EXPECT_EQ(pixel(dial, 128, 60)[0], pixel(dial, 128, 60)[1]) << "south is not";
    const TextureImage marker = MakeBuiltInImage(BuiltInImage::PitchMarker);
    // The marker is 32 wide and 40 high: column 16 near the top is its point, and the lower left
    // corner is outside it.
    EXPECT_EQ(pixel(marker, 16, 38)[3], 255);
    EXPECT_EQ(pixel(marker, 1, 2)[3], 0);
    const TextureImage panel = MakeBuiltInImage(BuiltInImage::CompassPanel);
    EXPECT_EQ(pixel(panel, 0, 0)[3], 0);
    // The middle of the panel of 160 x 110, which has to be partly transparent, neither clear nor
    // opaque.
    EXPECT_LT(pixel(panel, 80, 55)[3], 255);
    EXPECT_GT(pixel(panel, 80, 55)[3], 0);

    view.LoadTextures(false, nullptr, false, false);
    for (const std::uint32_t name : names)
        EXPECT_FALSE(glIsTexture(name)) << "made again, the old ones deleted";
    EXPECT_TRUE(glIsTexture(view.textures->BuiltInTexture(BuiltInImage::PitchMarker)));
}

TEST_F(ModelPictures, ClosingTheModelReleasesItsTexturesAndLists) {
    const TempFolder folder;
    const std::string path = folder.Path() + "/image.tga";
    WriteRedOverBlue(path);
    AddSquare({}, 2, AddMaterial({0, 0, 0, 255}, 0, path));
    AddGround(50, -3, uint16_t(AddMaterial(kGreen)));
    View& view = Open();
    LookAlongY();
    Frame();
    const GLuint texture = Model().At<SCMaterial>(0).texture.name;
    ASSERT_NE(texture, 0u);
    EXPECT_TRUE(glIsTexture(texture));
    GLint lists = 0;
    // `glIsList` gives 1 for a list that exists, so the sum is their number among the names tried.
    for (GLuint name = 1; name < 200; ++name)
        lists += glIsList(name);
    EXPECT_GT(lists, 0);

    // A copy, because the names of the buffers are needed after the model is cleared and the pools
    // are gone.
    const std::vector<MeshBufferPools::Pool> pools = view.modelPass->meshBuffers.Pools();
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_TRUE(glIsBuffer(pools[0].vertexBuffer));
    EXPECT_TRUE(glIsBuffer(pools[0].indexBuffer));
    // The ground is drawn straight from buffers of its own, with no lists.
    const std::array<GLuint, 2> ground = {view.lods->VertexBuffer(), view.lods->IndexBuffer()};
    for (const GLuint buffer : ground)
        EXPECT_TRUE(glIsBuffer(buffer));

    view.ClearModel();
    // Drawing once more shows that the view can go on without a model.
    Frame();
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_TRUE(view.modelPass->meshBuffers.Pools().empty());
    EXPECT_FALSE(glIsBuffer(pools[0].vertexBuffer));
    EXPECT_FALSE(glIsBuffer(pools[0].indexBuffer));
    for (const GLuint buffer : ground)
        EXPECT_FALSE(glIsBuffer(buffer));
    GLint left = 0;
    for (GLuint name = 1; name < 200; ++name)
        left += glIsList(name);
    // Fewer, not none: lists that do not belong to the model may stay.
    EXPECT_LT(left, lists);
}

} // namespace
} // namespace ZanLib::Testing
