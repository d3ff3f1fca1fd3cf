/*
 * Points at small scenes in an open view and checks the answers: which object and point a pixel
 * hits, what text the hover feature sends to the host, how many polygons each kind of object
 * yields, and when collision probe lines are visible. The tests fill the model first, then open
 * the view, aim the camera with Look and draw a frame before they ask about pixels or counts.
 * Hover text is read back from a RecordingHost, which has to be installed before the hover feature
 * reports anything.
 */
#include "Sc/Model/File/ModelInformation.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Objects/SCText.h"
#include "Zan/FormatText.h"
#include "ZanSC/View/Navigation/HoverInfo.h"
#include "ZanSC/View/RecordingHost.h"
#include "ZanSC/View/ViewFixture.h"

#include <tuple>

namespace ZanLib::Testing {
namespace {

struct Pointer : ViewTest {
    /// An upright square of 4 m at the origin, facing -y.
    static SCMesh& AddSquare() {
        SCMesh& mesh = Model().Add<SCMesh>();
        mesh.points = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
        // Both triangles run counter-clockwise as seen from -y, which gives the normal its
        // direction: for the first, (4, 0, 0) x (4, 0, 4) = (0, -16, 0). With another order of
        // indices the picked normal below would point to +y.
        mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, 0), MeshTriangle::FromIndices(0, 2, 3, 0)};
        // The points are written straight into the mesh, so the model's bounds have to be marked
        // as out of date by hand.
        Model().boundsValid = false;
        return mesh;
    }
};

TEST_F(Pointer, TheHoveredPointProjectsBackToItsPixelAndTheRayPassesThroughIt) {
    const SCMesh& mesh = AddSquare();
    View& view = Open();
    Look({0, -10, 0.5}, {0, 0, 0.5});
    Frame(true);

    // Window rows count downwards, so this pixel lies 10 to the right of the centre and 5 above
    // it. The hit must therefore have x > 0 and z above 0.5, the height the camera looks at.
    const int x = kWidth / 2 + 10;
    const int y = kHeight / 2 - 5;
    Point3d point;
    SCObject* object = nullptr;
    ASSERT_TRUE(view.OnHover(x, y, &point, &object));
    EXPECT_EQ(object, &mesh);
    EXPECT_NEAR(point.y, 0, 1e-6);
    EXPECT_GT(point.x, 0);
    EXPECT_GT(point.z, 0.5);
    EXPECT_NEAR(view.pickedNormal.y, -1, 1e-6);

    Point3d pixel;
    ASSERT_TRUE(view.ProjectToScreen(point, pixel));
    // The tolerance leaves room for the half pixel between a pixel's corner and its centre.
    EXPECT_NEAR(pixel.x, x, 0.75);
    EXPECT_NEAR(pixel.y, y, 0.75);
    EXPECT_GT(pixel.z, 0);
    EXPECT_LT(pixel.z, 1);

    // One metre from the eye, on the way to the hovered point.
    const Point3d onRay = view.WindowPointToWorld(x, y);
    EXPECT_NEAR(Distance(onRay, view.position), 1, 1e-9);
    // The two parts add up to the whole distance only if the point lies on the straight line from
    // the eye to the hit; beside that line the detour would be longer.
    EXPECT_NEAR(Distance(view.position, onRay) + Distance(onRay, point), Distance(view.position, point), 1e-4);
    const Point3d centre = view.WindowPointToWorld(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(Distance(centre, view.position + view.direction), 0, 0.02);

    // Beside the square there is only sky.
    EXPECT_FALSE(view.OnHover(2, 2, &point, &object));
    // Without a current viewport there are no matrices to project with, which the method reports
    // by returning false.
    view.currentViewport = nullptr;
    EXPECT_FALSE(view.ProjectToScreen(point, pixel));
}

TEST_F(Pointer, APointerAtRestShowsTheObjectsInformationAndMovingHidesIt) {
    RecordingHost host;
    SCMesh& square = AddSquare();
    for (const char* name : {"lower right", "upper left"}) {
        SCMaterial& material = Model().Add<SCMaterial>();
        material.name = String(name);
    }
    // The two materials were added last, so they sit at Count - 2 and Count - 1 whatever the model
    // held before. Seen from -y, triangle 0 covers the half below the diagonal, at the lower
    // right, and triangle 1 the half above it.
    square.triangles[0].material = int32_t(Model().Count<SCMaterial>() - 2);
    square.triangles[1].material = int32_t(Model().Count<SCMaterial>() - 1);
    View& view = Open();
    Look({0, -10, 0}, {0, 0, 0});
    Frame(true);
    HoverInfo* hover = view.FindFeature<HoverInfo>();
    ASSERT_NE(hover, nullptr);

    // OnRest is called directly here, so this part does not wait for the rest time to pass.
    hover->OnRest(kWidth / 2, kHeight / 2);
    EXPECT_NE(host.hoverText.find("Mesh"), std::string::npos) << host.hoverText;
    // Each face tells its own material.
    for (const auto& [x, y, name] : {std::tuple(kWidth / 2 + 20, kHeight / 2 + 10, "lower right"),
                                     std::tuple(kWidth / 2 - 20, kHeight / 2 - 10, "upper left")}) {
        hover->OnRest(x, y);
        EXPECT_NE(host.hoverText.find(std::string("Material: ") + name + "\n"), std::string::npos) << host.hoverText;
    }
    // Only objects with an information record are highlighted.
    EXPECT_EQ(view.hoveredObject, nullptr);

    hover->OnPointerMoved(2, 2);
    EXPECT_EQ(host.hoverText, "");
    // Runs the loop for twice the rest time, in seconds, so that a rest would surely have been
    // noticed. An empty text then means that nothing was hit, and not that the time was too short.
    RunLoop(2.0 * HoverInfo::kRestMilliseconds / 1000);
    EXPECT_EQ(host.hoverText, "") << "nothing lies under the corner";

    hover->OnPointerMoved(kWidth / 2, kHeight / 2);
    RunLoop(2.0 * HoverInfo::kRestMilliseconds / 1000);
    EXPECT_NE(host.hoverText, "") << "the rest at the centre shows it again";
    hover->Cancel();
    EXPECT_EQ(host.hoverText, "");

    // No tooltip while a button is held.
    view.mouseButtons = MouseButton::Left;
    hover->OnRest(kWidth / 2, kHeight / 2);
    EXPECT_EQ(host.hoverText, "");
}

TEST_F(Pointer, TheModelInformationCountsWhatTheViewGeneratesForEachKind) {
    AddGround(50, 0);
    AddSquare();
    SCFile& model = Model();
    SCBuilding& building = model.Add<SCBuilding>();
    for (const Point3d& corner : {Point3d(10, 10, 0), Point3d(14, 10, 0), Point3d(14, 14, 0), Point3d(10, 14, 0)})
        building.footprint.push_back(model.AddPoint(corner));
    building.flags = BuildingFlag::Absolute;
    building.height = 3;
    SCFence& fence = model.Add<SCFence>();
    // Three points make two stretches of fence, hence the two quads expected below.
    for (const double x : {-3.0, 0.0, 3.0})
        fence.line.push_back(model.AddPoint({x, 5, 0}));
    fence.height = 2;
    SCPipe& pipe = model.Add<SCPipe>();
    for (const double x : {-3.0, 3.0})
        pipe.line.push_back(model.AddPoint({x, 8, 1}));
    pipe.radii = pipe.secondRadii = {0.5, 0.5};
    pipe.flags = PipeFlag::RoundSection;
    SCText& letters = model.Add<SCText>();
    letters.text = String("HI");
    letters.font = String("Arial");
    letters.width = letters.height = 1;
    letters.depth = 0.2;
    model.boundsValid = false;

    View& view = Open();
    Look({0, -10, 20}, {0, 0, 0});
    Frame(true);
    const DrawnFigures figures = view.CountDrawnFigures();
    EXPECT_GE(figures.groundAreas, 1u);
    EXPECT_GE(figures.buildingPolygons, 8u) << "four walls of two triangles";
    EXPECT_EQ(figures.fenceQuads, 2u);
    EXPECT_EQ(figures.meshTriangles, 2u);
    EXPECT_GT(figures.pipePolygons, 0u);
    EXPECT_GT(figures.textPolygons, 4u) << "two solid letters";
    // The leading 2 is left for the ground, whose own figure counts areas and not polygons and so
    // cannot be a summand.
    EXPECT_EQ(figures.totalPolygons, 2 + figures.buildingPolygons + figures.fenceQuads + figures.meshTriangles +
                                         figures.pipePolygons + figures.textPolygons);
    // The figures must agree with what the last frame counted while it was drawn, so a frame has
    // to come before CountDrawnFigures.
    EXPECT_EQ(figures.totalPolygons, std::uint32_t(view.frameCounts[FrameCount::Total]));
    const std::string information(GetModelInformation(*view.map, figures).View());
    EXPECT_NE(information.find(FormatText("Fences:\n   1 fences\n   2 quads\n")), std::string::npos) << information;
    EXPECT_NE(information.find(FormatText("Total:\n   %u polygons\n", figures.totalPolygons)), std::string::npos)
        << information;

    // What is hidden generates nothing.
    letters.hidden = fence.hidden = true;
    // The flags are set straight on the objects, so the view is told that its geometry has changed
    // before the next frame.
    view.Update(UpdateFlag::Geometry);
    Frame(true);
    EXPECT_EQ(view.CountDrawnFigures().fenceQuads, 0u);
    EXPECT_EQ(view.CountDrawnFigures().textPolygons, 0u);
}

TEST_F(Pointer, ProbeLinesAreDrawnOnTopOnlyWithTheDebugDisplay) {
    AddSquare();
    View& view = Open();
    Look({0, -10, 0}, {0, 0, 0});
    // Behind the square, which it shows through.
    view.collisionProbeLines = {{{-1, 1, 0}, {1, 1, 0}, 0x0000FF}};
    // The line crosses the middle of the picture 1 m behind the square. Its colour has red in the
    // lowest byte, so 0x0000FF appears as (255, 0, 0).
    EXPECT_FALSE(IsNear(Frame(true).Centre(), {255, 0, 0}));
    view.debugCollisions = true;
    EXPECT_TRUE(IsNear(Frame(true).Centre(), {255, 0, 0}));
}

} // namespace
} // namespace ZanLib::Testing
