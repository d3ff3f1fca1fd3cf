/*
 * Checks how meshes are placed on the ground, baked, hit by rays, shown through references, turned
 * into geometry and tilted to a slope. Nearly all tests use one crate whose corners, materials and
 * triangle order are fixed, so expected numbers follow from its position. The ground rises by a
 * tenth of x, which gives 5 at x 50. A mesh starts in its own frame, and asking for bounds or
 * placing it can change its stored position and flags, so the order of calls is part of what is
 * tested.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/SlopeModel.h"

#include <gmock/gmock.h>

#include <cfloat>

namespace ZanLib {
namespace {

/// A box of 2 x 2 x 1 m in its own frame, from z 0 up, with its material 3 on top and 4 elsewhere.
SCMesh& AddCrate(SCFile& model, Point3d position, uint32_t flags = 0) {
    SCMesh& mesh = model.Add<SCMesh>();
    // Points 0 to 3 are the foot, and 4 to 7 lie straight above them in the same order.
    mesh.points = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    // Splits a face along the diagonal from a to c. The corners must run anticlockwise as seen
    // from outside, so that the normals point outward.
    const auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, int32_t material) {
        mesh.triangles.push_back(MeshTriangle::FromIndices(a, b, c, material));
        mesh.triangles.push_back(MeshTriangle::FromIndices(a, c, d, material));
    };
    quad(0, 3, 2, 1, 4);
    // The top comes second and so becomes triangles 2 and 3; the hit and mapping tests depend on
    // that position.
    quad(4, 5, 6, 7, 3);
    quad(0, 1, 5, 4, 4);
    quad(1, 2, 6, 5, 4);
    quad(2, 3, 7, 6, 4);
    quad(3, 0, 4, 7, 4);
    mesh.position = position;
    mesh.flags = flags;
    return mesh;
}

// A reference has no points; the first corner of its single triangle holds the index of the mesh
// to show, counted among the meshes.
SCMesh& AddReference(SCFile& model, uint32_t target, Point3d position) {
    SCMesh& mesh = model.Add<SCMesh>();
    mesh.flags = MeshFlag::Reference;
    mesh.triangles = {{{target, 0, 0}, kNoMaterial}};
    mesh.position = position;
    return mesh;
}

struct MeshTest : testing::Test {
    MeshTest() { AddSlopeGround(model); }
    SCFile model;
};

TEST_F(MeshTest, RestsOnTheGroundUnlessPlaced) {
    // Asking for the bounds first must not change where a mesh comes to rest, so both orders are
    // tried, each in a fresh model.
    for (bool boundsFirst : {false, true}) {
        SCFile model;
        AddSlopeGround(model);
        SCMesh& loose = AddCrate(model, {50, 5, 7});
        SCMesh& placed = AddCrate(model, {50, 50, 7}, MeshFlag::Placed);
        if (boundsFirst) {
            (void)loose.GetBounds(model);
            (void)placed.GetBounds(model);
        }
        EXPECT_EQ(loose.InterpolateToGround(model), 1);
        EXPECT_EQ(placed.InterpolateToGround(model), 1);
        // The ground at x 50 is 50 / 10 = 5, and the crate's foot is at its own z 0. The mesh
        // marked as placed keeps its 7.
        EXPECT_NEAR(loose.GetBounds(model).minZ, 5, 1e-6) << boundsFirst;
        EXPECT_NEAR(placed.GetBounds(model).minZ, 7, 1e-6) << boundsFirst;
        EXPECT_TRUE(loose.flags & MeshFlag::Placed);
        EXPECT_FALSE(loose.flags & MeshFlag::BeingPlaced);

        // Placing again changes nothing.
        loose.InterpolateToGround(model);
        EXPECT_NEAR(loose.GetBounds(model).minZ, 5, 1e-6);
    }
}

TEST_F(MeshTest, BakesItsPoseOnce) {
    SCMesh& mesh = AddCrate(model, {10, 20, 3});
    // Corner 1 is (1, -1); turned by 90 degrees it is (1, 1), and doubled in x it is (2, 1).
    // Scaling first would give (1, 2) instead.
    mesh.heading = 90;
    mesh.scale = {2, 1, 1};
    Point3d corner;
    ASSERT_TRUE(mesh.GetPnt(corner, 1, true, model));
    // Turned first, then scaled along the model's axes.
    EXPECT_TRUE(IsSamePoint(corner, Point3d(10 + 2 * 1, 20 + 1, 3))) << corner.ToString().CStr();

    // Taking the bounds writes the pose into the points and clears the position, so the same
    // corner is then in the model's frame.
    const BoundingBox box = mesh.GetBounds(model);
    EXPECT_TRUE(mesh.flags & MeshFlag::Baked);
    EXPECT_TRUE(IsSamePoint(mesh.position, {}));
    EXPECT_NEAR(box.SizeX(), 4, 1e-6);
    EXPECT_NEAR(box.minX, 8, 1e-6);
    EXPECT_NEAR(box.minZ, 3, 1e-6);
    // A second call must not apply the pose again, or the left side would move away from 10 - 2 =
    // 8.
    mesh.UpdateTransformedPoints();
    EXPECT_NEAR(mesh.GetBounds(model).minX, 8, 1e-6);
}

TEST_F(MeshTest, IsHitAndGivesItsHeight) {
    SCMesh& mesh = AddCrate(model, {50, 5, 20}, MeshFlag::Placed);
    // The hit starts at the largest values, so whatever the ray meets is nearer. It is set back
    // before each new ray, or the last result would still be in it.
    Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
    Point3d normal;
    int32_t material = -1;
    // The ray passes through the top at 21 and the foot at 20; the nearer one to its start is the
    // top, with material 3.
    ASSERT_TRUE(
        mesh.DetectCollision({50.2, 5.3, 30}, {50.2, 5.3, 0}, hit, model, CollisionMode::Nearest, &normal, &material));
    EXPECT_TRUE(IsSamePoint(hit, Point3d(50.2, 5.3, 21)));
    EXPECT_EQ(material, 3);
    EXPECT_GT(normal.z, 0.99);
    EXPECT_GE(mesh.lastHitTriangle, 2);
    EXPECT_LE(mesh.lastHitTriangle, 3);

    // Moved by an offset, the mesh is hit there, and the hit is in the model's frame.
    hit = {DBL_MAX, DBL_MAX, DBL_MAX};
    const Point3d offset(100, 0, 0);
    ASSERT_TRUE(mesh.DetectCollisionAt({150.2, 5.3, 30}, {150.2, 5.3, 0}, hit, model, CollisionMode::Nearest, nullptr,
                                       &offset, nullptr));
    EXPECT_TRUE(IsSamePoint(hit, Point3d(150.2, 5.3, 21)));
    hit = {DBL_MAX, DBL_MAX, DBL_MAX};
    // The old place is empty once the offset applies, although the mesh itself has not been moved.
    EXPECT_FALSE(mesh.DetectCollisionAt({50.2, 5.3, 30}, {50.2, 5.3, 0}, hit, model, 0, nullptr, &offset, nullptr));

    // Snapping gives a corner of the triangle hit.
    hit = {DBL_MAX, DBL_MAX, DBL_MAX};
    ASSERT_TRUE(mesh.DetectCollision({50.9, 5.8, 30}, {50.9, 5.8, 0}, hit, model,
                                     CollisionMode::Snap | CollisionMode::Nearest, nullptr, nullptr));
    EXPECT_TRUE(IsSamePoint(hit, Point3d(51, 6, 21)));

    double z = 0;
    ASSERT_TRUE(mesh.InterpolateZ({50.5, 5.5, 100}, z, model, &material, nullptr, false, nullptr));
    EXPECT_NEAR(z, 21, 1e-9);
    // With the flag set, just surfaces at or below the probe count: from 20.2 the top at 21 is
    // out, which leaves the foot at 20 with material 4.
    ASSERT_TRUE(mesh.InterpolateZ({50.5, 5.5, 20.2}, z, model, &material, nullptr, true, nullptr));
    EXPECT_NEAR(z, 20, 1e-9);
    EXPECT_EQ(material, 4);
    EXPECT_FALSE(mesh.InterpolateZ({60, 5.5, 100}, z, model, nullptr, nullptr, false, nullptr));
}

TEST_F(MeshTest, ReferenceShowsAnotherMeshInItsOwnPose) {
    SCMesh& original = AddCrate(model, {0, 0, 0}, MeshFlag::Placed);
    SCMesh& copy = AddReference(model, 0, {200, 5, 30});
    copy.flags |= MeshFlag::Placed;
    EXPECT_EQ(copy.ReferencedMesh(model), &original);
    // The copy uses its own position, 200 - 1, and none of the original's.
    EXPECT_NEAR(copy.GetBounds(model).minX, 199, 1e-9);
    Surface surface;
    EXPECT_EQ(copy.GenerateGeometry(surface, model), 12);
    // Each of the 12 triangles gets three points of its own; corners are not shared in the
    // surface.
    EXPECT_EQ(surface.Amount(), 36u);
    Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
    EXPECT_TRUE(copy.DetectCollision({200, 5, 40}, {200, 5, 0}, hit, model, CollisionMode::Nearest, nullptr, nullptr));
    EXPECT_NEAR(hit.z, 31, 1e-9);
}

TEST_F(MeshTest, BrokenReferencesHaveNothing) {
    AddCrate(model, {0, 0, 0});
    SCMesh& outside = AddReference(model, 99, {10, 0, 0});
    // Mesh 1 is itself a reference, and references are not followed twice. The next one is mesh 3
    // and names itself.
    SCMesh& toReference = AddReference(model, 1, {20, 0, 0});
    SCMesh& toItself = AddReference(model, 3, {30, 0, 0});
    for (SCMesh* mesh : {&outside, &toReference, &toItself}) {
        EXPECT_EQ(mesh->ReferencedMesh(model), nullptr);
        Surface surface;
        EXPECT_EQ(mesh->GenerateGeometry(surface, model), 0);
        EXPECT_FALSE(mesh->GetBounds(model).IsSet());
        Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
        EXPECT_FALSE(mesh->DetectCollision({0, 0, 10}, {0, 0, -10}, hit, model, 0, nullptr, nullptr));
    }

    // A corner that names no point leaves its triangle out.
    SCMesh& bad = AddCrate(model, {0, 0, 0});
    // Corners hold three times the index of a point, so this names point 99 of a mesh that has 8.
    bad.triangles[0].corners[1] = 3 * 99;
    Surface surface;
    EXPECT_EQ(bad.GenerateGeometry(surface, model), 11);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(MeshTest, GeneratesOutwardTrianglesWithBoxMapping) {
    // The crate uses materials 3 and 4, so five are needed for both to exist, and both must count
    // as having a texture.
    for (int i = 0; i < 5; ++i)
        model.Add<SCMaterial>().texture.state = TextureState::Own;
    SCMesh& mesh = AddCrate(model, {50, 5, 20}, MeshFlag::Placed);
    // Turns one triangle of the top inside out; the generated geometry must face outward all the
    // same.
    std::swap(mesh.triangles[2].corners[0], mesh.triangles[2].corners[1]);
    Surface surface;
    surface.AllocateTexCoords();
    ASSERT_EQ(mesh.GenerateGeometry(surface, model), 12);
    EXPECT_EQ(surface.Amount(), 36u);
    ASSERT_EQ(surface.texCoords->Amount(), 36u);
    const Point3d centre(50, 5, 20.5);
    for (const Triangle& triangle : surface.triangles) {
        const Point3d a = surface[triangle.points[0]], b = surface[triangle.points[1]], c = surface[triangle.points[2]];
        // The normal must point the same way as the line from the crate's centre to the middle of
        // the triangle.
        EXPECT_GT(DotProduct(CrossProduct(b - a, c - a), (a + b + c) / 3 - centre), 0);
    }
    for (const Surface::TexCoord& uv : *surface.texCoords) {
        EXPECT_LE(std::abs(uv.u), 2.0001);
        EXPECT_LE(std::abs(uv.v), 2.0001);
    }
    // The top is mapped in plan: its corners span the whole crate once.
    float low = 10, high = -10;
    // With three points per triangle, points 6 to 11 belong to triangles 2 and 3, the top.
    for (uint32_t p = 6; p < 12; ++p) {
        low = std::min(low, (*surface.texCoords)[p].u);
        high = std::max(high, (*surface.texCoords)[p].u);
    }
    EXPECT_NEAR(high - low, 2, 1e-5);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(MeshTest, RestsOnItsFulcrumAndTiltsToTheSlope) {
    SCMesh& mesh = AddCrate(model, {0, 0, 0}, MeshFlag::Moving);
    Placement placement;
    placement.position = {50, 5, 30};
    // The placement goes in with a height of 30 and comes back lowered to the ground, with its
    // tilt filled in.
    mesh.InterpolateTilt(placement, model);
    // The crate's foot lies flat at z 0; its first support point comes to the ground, and it leans by the slope.
    EXPECT_TRUE(placement.tilted);
    // A rise of 0.1 is about 5.7 degrees. The sign depends on which way the axis points, so it is
    // left open here and for the axis below.
    EXPECT_NEAR(std::abs(placement.tiltAngle), std::atan(0.1) * 180 / 3.141592653589793, 0.5);
    const Point3d pivot = placement.position + placement.tiltPivot;
    // The pivot is stored relative to the position, and their sum must lie on the ground, where z
    // is x / 10.
    EXPECT_NEAR(pivot.z, pivot.x / 10, 1e-6);
    EXPECT_NEAR(placement.position.z, pivot.z, 1e-6);
    // The ground rises along x, so leaning with it means turning about y.
    EXPECT_NEAR(std::abs(placement.tiltAxis.Normalized().y), 1, 1e-6);

    mesh.SetPlacement(placement, model);
    EXPECT_TRUE(mesh.flags & MeshFlag::Tilted);
    EXPECT_NEAR(mesh.position.z, placement.position.z, 1e-9);
}

} // namespace
} // namespace ZanLib
