/*
 * Follows points and objects from outside into an open view: a text file of coloured points read
 * through a scripted dialog, a mesh inserted through the importer's function, and the camera's
 * move after an import. A point file goes from the prompt into the view's point cloud and from
 * there into the next frame, and it is dropped on a cancelled dialog or a cleared model. The
 * checks are on the picture's centre, so the camera must be aimed at the object first.
 */
#include "Sc/Import/Inserts.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/PointCloud.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/ViewImportHost.h"

#include <fstream>

namespace ZanLib::Testing {
namespace {

constexpr Pixel kRed = {255, 0, 0};

struct PointClouds : ViewTest {
    // Without ground the near plane would be set beyond these small scenes.
    PointClouds() { Settings().SetValue("viewport.0.near_plane_z", "0.1"); }

    /// A square of red points, 2 m across round (`x`, `y`) in world coordinates, and a line that is no point.
    static std::string WriteSquare(const TempFolder& folder, double x, double y) {
        const std::string path = folder.Path() + "/square.txt";
        std::ofstream file(path);
        file << "x y z\n";
        for (int i = -20; i <= 20; ++i)
            for (int j = -20; j <= 20; ++j)
                file << x + i * 0.05 << ' ' << y + j * 0.05 << " 0 0 255 0 0\n";
        return path;
    }

    // The small y in the target keeps the direction off the vertical, where up in the picture
    // would be undefined.
    static void LookDown() { Look({0, 0, 5}, {0, 0.001, 0}); }
};

TEST_F(PointClouds, APointFileIsDrawnWhereItsWorldCoordinatesLieAndGoesWithTheModel) {
    TempFolder folder;
    // Points come in world coordinates and the model is placed at this origin, so a square round
    // (1000, 2000) lands at the model's (0, 0), where LookDown aims.
    Model().header.origin = {1000, 2000, 0};
    View& view = Open();
    LookDown();
    ScriptedPrompts prompts;
    prompts.typed = {WriteSquare(folder, 1000, 2000)};

    // The key does nothing while the switch is off.
    view.OnKeyboard('L', false, false);
    // The scripted answer is still waiting, which proves that no dialog was opened.
    EXPECT_EQ(prompts.typed.size(), 1u);
    EXPECT_EQ(Frame().Centre(), kBackground);

    Set("control.enable_las_reader", "yes");
    view.OnKeyboard('L', false, false);
    EXPECT_TRUE(prompts.typed.empty());
    // 41 steps each way from -1 to 1 m; the heading line of the file is passed over and adds no
    // point.
    ASSERT_EQ(view.pointCloud->points.points.size(), 41u * 41u);
    const Picture shown = Frame();
    EXPECT_EQ(shown.Centre(), kRed);
    EXPECT_EQ(shown.At(2, 2), kBackground);
    // Drawn again from its list, and after everything was rebuilt.
    EXPECT_EQ(Frame().Centre(), kRed);
    EXPECT_EQ(Frame(true).Centre(), kRed);

    // A cancelled dialog leaves no points shown.
    OpenPointFile(view);
    // No scripted answer was left, which the dialog treats as cancelled. The points of the earlier
    // file are gone as well.
    EXPECT_TRUE(view.pointCloud->points.points.empty());
    EXPECT_EQ(Frame().Centre(), kBackground);

    prompts.typed = {WriteSquare(folder, 1000, 2000)};
    OpenPointFile(view);
    EXPECT_EQ(Frame().Centre(), kRed);
    view.ClearModel();
    EXPECT_TRUE(view.pointCloud->points.points.empty());
    // The camera is aimed again, so that an empty centre means there are no points, and not that
    // the view looks elsewhere.
    LookDown();
    EXPECT_EQ(Frame().Centre(), kBackground);
}

TEST_F(PointClouds, AnInsertedObjectIsDrawnByTheNextFrame) {
    // Taken before the material is added, so the count is the index it will get.
    const auto material = uint16_t(Model().Count<SCMaterial>());
    SCMaterial& red = Model().Add<SCMaterial>();
    // Only the emission has a colour, so the mesh appears red however the light falls on it.
    red.ambient = red.diffuse = red.specular = {0, 0, 0, 255};
    red.emission = {255, 0, 0, 255};
    Model().IncMaterialUseCount(material);
    Open();
    Look({0, -10, 0}, {0, 0, 0});
    EXPECT_EQ(Frame().Centre(), kBackground);

    auto mesh = std::make_unique<SCMesh>();
    mesh->material = material;
    mesh->points = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    mesh->triangles = {MeshTriangle::FromIndices(0, 1, 2, material), MeshTriangle::FromIndices(0, 2, 3, material)};
    // The mesh is handed over with its ownership. The test does not call Update afterwards, so the
    // insertion itself must make the view rebuild its geometry.
    ASSERT_GE(DoInsertSCObject(SCMesh::kTypeId, std::move(mesh), 0xFFFFFFFFu), 0);
    EXPECT_TRUE(IsNear(Frame().Centre(), {254, 0, 0}));
}

TEST_F(PointClouds, AnImportIntoAnEmptyModelJumpsThereLookingAlongYAndAnotherFliesThere) {
    View& view = Open();
    ViewImportHost host;
    EXPECT_EQ(host.ViewModel(), view.map);
    // Puts an entry into the history, so that the check below shows the import emptying it.
    view.navigator->PushHistory();
    const BoundingBox first({100, 200, 0}, {110, 210, 5});
    // True says that the model was empty before the import. The view then jumps at once, looking
    // along +y and down 1 for each 2 ahead, which normalized is (0, 2, -1) / sqrt(5).
    host.RefreshAfterImport(true, first);
    EXPECT_NEAR(view.direction.x, 0, 1e-9);
    EXPECT_NEAR(view.direction.y, 2 / std::sqrt(5.0), 1e-9);
    EXPECT_NEAR(view.direction.z, -1 / std::sqrt(5.0), 1e-9);
    EXPECT_FALSE(view.navigator->History().CanGoBack());
    EXPECT_FALSE(view.navigator->IsFlying());
    // The box's centre lies ahead.
    const Point3d toCentre = (first.Min() + first.Max()) / 2 - view.position;
    EXPECT_NEAR(toCentre.Normalized().y, view.direction.y, 1e-6);

    const Point3d before = view.position;
    host.RefreshAfterImport(false, BoundingBox({-50, -50, 0}, {-40, -40, 5}));
    EXPECT_TRUE(view.navigator->IsFlying());
    // The flight has only been started; no tick has run yet, so the camera is still in its old
    // place. That place is in the history, so the user can go back to it.
    EXPECT_EQ(view.position, before);
    EXPECT_TRUE(view.navigator->History().CanGoBack());
}

} // namespace
} // namespace ZanLib::Testing
