/*
 * Runs Prepare on models with a slope ground and checks what it changes: the order of the objects,
 * the ids that name them, and their heights. The tests keep references to the objects, so that
 * they can tell where each one went. The last test watches the shared progress bar while Prepare
 * runs as part of a larger job.
 */
#include "General/Progress.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCForest.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/Objects/SCUpdateOperation.h"
#include "Sc/Model/SlopeModel.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

// Makes one triangle for each material, all on the same three corners, so that meshes differ by
// their materials and position.
SCMesh& AddMesh(SCFile& model, std::initializer_list<int32_t> materials, Point3d position = {}) {
    SCMesh& mesh = model.Add<SCMesh>();
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (int32_t material : materials)
        mesh.triangles.push_back(MeshTriangle::FromIndices(0, 1, 2, material));
    mesh.position = position;
    return mesh;
}

TEST(Preparation, SortsByMaterialAndKeepsWhatNamesTheObjects) {
    SCFile model;
    AddSlopeGround(model);
    SCMesh& several = AddMesh(model, {2, 1}, {50, 50, 0});
    SCMesh& single = AddMesh(model, {5, 5, 5}, {60, 50, 0});
    SCMesh& reference = model.Add<SCMesh>();
    reference.flags = MeshFlag::Reference;
    reference.triangles = {{{0, 0, 0}, kNoMaterial}};
    reference.position = {70, 50, 0};

    SCBuilding* buildings[2];
    for (int i = 0; i < 2; ++i) {
        SCBuilding& building = *(buildings[i] = &model.Add<SCBuilding>());
        for (Point3d corner : {Point3d(100, 0), Point3d(120, 0), Point3d(120, 10), Point3d(100, 10)})
            building.footprint.push_back(model.AddPoint({corner.x, corner.y + 20 * i, -50}));
        building.height = 9;
        building.baseHeight = 0.5;
        // The first building has the higher material number, so sorting swaps the two.
        building.wallMaterial = i == 0 ? 9 : 3;
    }
    SCTree& tree = model.Add<SCTree>();
    tree.position = {50, 100, 0};
    SCForest& forest = model.Add<SCForest>();
    // The height of 99 gives way to the slope's 6 at x 60.
    forest.points = {model.AddPoint({60, 100, 99})};
    SCUpdateOperation& operation = model.Add<SCUpdateOperation>();
    // Both ids name objects that sorting moves: building 0 becomes 1 and mesh 0 becomes 2.
    operation.newObjectIds = {{TypeId::Building, 0}, {TypeId::Mesh, 0}};

    model.Prepare();
    EXPECT_TRUE(model.prepared);

    // The reference, whose one triangle has no material, counts as a mesh of one material too.
    EXPECT_EQ(&model.At<SCMesh>(0), &reference);
    EXPECT_EQ(&model.At<SCMesh>(1), &single);
    EXPECT_EQ(&model.At<SCMesh>(2), &several);
    EXPECT_EQ(several.triangles[0].material, 1);
    EXPECT_EQ(reference.ReferencedMesh(model), &several);
    EXPECT_EQ(&model.At<SCBuilding>(0), buildings[1]);
    EXPECT_THAT(operation.newObjectIds, testing::ElementsAre(ObjectId{TypeId::Building, 1}, ObjectId{TypeId::Mesh, 2}));

    // Everything stands on the ground, and the meshes are ground for what comes after them.
    EXPECT_NEAR(several.GetBounds(model).minZ, 5, 1e-9);
    EXPECT_NEAR(reference.GetBounds(model).minZ, 7, 1e-9);
    // The ground is highest at x 120, and 12 + 0.5 + 9 = 21.5.
    EXPECT_NEAR(buildings[0]->GetBounds(model).maxZ, 21.5, 1e-9);
    // This point lies within the second building's footprint, yet the height is the slope's 11, so
    // a building is no ground.
    EXPECT_NEAR(model.InterpolateZ({110, 25}), 10 + 1.0, 1e-9);
    EXPECT_NEAR(tree.position.z, 5, 1e-9);
    EXPECT_NEAR(model.At<SCPoint>(forest.points[0]).z, 6, 1e-9);
}

TEST(Preparation, TakesATenthOfTheWorkInHand) {
    SCFile model;
    AddSlopeGround(model);
    AddMesh(model, {1}, {50, 50, 0});
    Progress& progress = Progress::Main();
    progress.Show();
    {
        // The job takes 50 of the bar, and a tenth of that is 5. It is read while the job is still
        // alive.
        const ProgressJob loading(50);
        model.Prepare();
        EXPECT_EQ(progress.GetText(), "Preparing model...");
        EXPECT_NEAR(progress.GetProgress(), 5, 1e-3);
    }
    progress.Hide();
}

} // namespace
} // namespace ZanLib
