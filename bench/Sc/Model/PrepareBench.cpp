/*
 * Times `Prepare` on a model of 40,000 objects against one of 10,000, where four times the objects
 * may take six times as long. Each measurement builds its own town before the clock starts, so
 * `Prepare` meets a model that it has not yet worked on.
 */
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCFence.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Support/Ratio.h"

namespace ZanLib::Bench {
namespace {

constexpr double kSpacing = 25;

/// A sloped terrain under a square of objects: buildings, meshes and fences in turn.
std::unique_ptr<SCFile> MakeTown(uint32_t objects) {
    auto model = std::make_unique<SCFile>();
    // Rounded up so that the square has room for every object: 40,000 need 200 to a side, while
    // 10,001 would need 101.
    const auto side = uint32_t(std::ceil(std::sqrt(double(objects))));
    // The terrain reaches one spacing beyond the grid at each end. For 200 to a side it runs from
    // -25 to 5,025.
    const double extent = side * kSpacing + kSpacing;
    const uint32_t first = model->AddPoint({-kSpacing, -kSpacing, 0});
    model->AddPoint({extent, -kSpacing, extent / 10});
    model->AddPoint({extent, extent, extent / 10});
    model->AddPoint({-kSpacing, extent, 0});
    // The four corners were added in a row, so they are `first` to `first + 3`. The two triangles
    // share the diagonal from `first` to `first + 2`.
    model->Add<SCTriangle>(first, first + 1, first + 2, 0);
    model->Add<SCTriangle>(first, first + 2, first + 3, 0);
    for (uint32_t i = 0; i < objects; ++i) {
        const Point3d at((i % side) * kSpacing, (i / side) * kSpacing, 0);
        switch (i % 3) {
        case 0: {
            SCBuilding& building = model->Add<SCBuilding>();
            for (Point3d corner : {Point3d(0, 0), Point3d(10, 0), Point3d(10, 8), Point3d(0, 8)})
                building.footprint.push_back(model->AddPoint(at + corner));
            building.height = 9;
            // Seven has no factor in common with the three kinds of object, so the buildings run
            // through all the materials 0 to 6. The same holds for the five of the meshes.
            building.wallMaterial = int32_t(i % 7);
            break;
        }
        case 1: {
            SCMesh& mesh = model->Add<SCMesh>();
            // These corners are relative to `position`, unlike those of buildings and fences,
            // which are points of the model at their final place. The last corner is raised by 2,
            // so the two triangles do not lie in one plane.
            mesh.points = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 2}};
            mesh.triangles = {MeshTriangle::FromIndices(0, 1, 2, int32_t(i % 5)),
                              MeshTriangle::FromIndices(0, 2, 3, int32_t(i % 5))};
            mesh.position = at;
            break;
        }
        default: {
            SCFence& fence = model->Add<SCFence>();
            fence.line = {model->AddPoint(at), model->AddPoint(at + Point3d(12, 0)),
                          model->AddPoint(at + Point3d(12, 12))};
            fence.height = 2;
            break;
        }
        }
    }
    return model;
}

double PrepareTime(uint32_t objects) {
    const std::unique_ptr<SCFile> model = MakeTown(objects);
    return CpuSeconds([&] { model->Prepare(); });
}

const Ratio kPrepare(
    "Preparing 40,000 objects / 10,000", 6.0, [] { return PrepareTime(40000); }, [] { return PrepareTime(10000); });

} // namespace
} // namespace ZanLib::Bench
