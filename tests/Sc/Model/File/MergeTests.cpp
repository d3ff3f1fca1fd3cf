/*
 * Checks that objects stay connected when they enter a model that already has content, either as a
 * whole second model through MergeModel or one at a time through SetObject. Merged objects are
 * appended, so their indices of points, textures and groups must be renumbered, and their
 * coordinates shifted by the difference of the origins. Both tests finish with the spatial search,
 * which has to know the new objects as well.
 */
#include "Sc/Model/File/ModelFileFixture.h"

#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/Objects/SCTexture.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using Testing::SmallModelFile;

TEST(Merge, ACopyAtAnotherOriginLiesBesideTheModelAndIsFoundThere) {
    SCFile model;
    ASSERT_TRUE(model.ReadBytes(SmallModelFile{}.Bytes()));
    std::string copyBytes = SmallModelFile{}.Bytes();
    const double x = 200;
    // The origin follows three 4-byte numbers in the header, so its x is at byte 12. With 200 in
    // place of 100 the copy lies 100 further along x.
    std::memcpy(copyBytes.data() + 12, &x, 8);
    auto copy = std::make_unique<SCFile>();
    ASSERT_TRUE(copy->ReadBytes(copyBytes));
    copy->AddMaterialUseCount(1, 7);
    copy->Add<SCGroup>("Terrain", uint16_t(1));
    copy->At<SCTriangle>(0).groupId = 1;
    SCBuilding& house = copy->Add<SCBuilding>();
    house.roofPoints = {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
    // The counts taken before the merge tell where the copied objects begin afterwards.
    const uint32_t points = model.Count<SCPoint>();
    // A material's texture index counts textures, not materials: give the model more of the one than of the other.
    for (int i = 0; i < 3; ++i)
        model.Add<SCTexture>();
    const uint32_t textures = model.Count<SCTexture>();
    const uint32_t materials = model.Count<SCMaterial>();
    ASSERT_NE(textures, materials);
    copy->Add<SCTexture>();
    copy->Add<SCMaterial>().textureIndex = 0;
    copy->Add<SCMaterial>().textureIndex = -1;
    const uint32_t copiedMaterials = copy->Count<SCMaterial>();

    model.MergeModel(*copy, nullptr);
    EXPECT_EQ(copy->Count<SCPoint>(), 0u);
    // With the copy destroyed, the checks below can succeed only on objects that the model itself
    // owns.
    copy.reset();

    EXPECT_EQ(model.At<SCPoint>(points).Position(), Point3d(100, 0, 0));
    const SCTriangle& second = model.At<SCTriangle>(1);
    EXPECT_EQ(second.Indices(), (std::array<uint32_t, 3>{points, points + 1, points + 2}));
    EXPECT_EQ(second.material, kNoMaterial);
    EXPECT_EQ(second.infoIndex, 0u);
    EXPECT_EQ(model.GetGroupName(second.groupId).View(), "Terrain");
    // A roof relative to its building moves in plan only.
    EXPECT_EQ(model.At<SCBuilding>(0).roofPoints[0], Point3d(100, 0, 5));
    // Adding 0 reads the count without changing it.
    EXPECT_EQ(model.AddMaterialUseCount(1, 0), 7u);
    // The two materials added last to the copy are the last two here as well. Texture 0 of the
    // copy now has the number of textures that the model had before, and -1 for no texture is
    // kept.
    EXPECT_EQ(model.At<SCMaterial>(materials + copiedMaterials - 2).textureIndex, int32_t(textures));
    EXPECT_EQ(model.At<SCMaterial>(materials + copiedMaterials - 1).textureIndex, -1);

    SCObject* found = nullptr;
    // The model's own triangle ends at x = 1000. The copied one starts at x = 100, so this point
    // is at (950, 10) in it, and 950 + 10 is below 1000, hence inside.
    model.InterpolateZ({1050, 10, 0}, nullptr, nullptr, false, nullptr, &found);
    EXPECT_EQ(found, &second);
}

TEST(Merge, SetObjectReplacesAHiddenObjectInTheTreeAndDefersARebuild) {
    SCFile model;
    ASSERT_TRUE(model.ReadBytes(SmallModelFile{}.Bytes()));
    model.At<SCTriangle>(0).hidden = true;
    model.SetObject(TypeId::Triangle, std::make_unique<SCTriangle>(0, 2, 1), 0);
    model.SetLookupClient(&model);
    const BoundingBox all({-10, -10, -10}, {2000, 2000, 10});
    // The search must not return the replaced triangle, which no longer exists.
    for (SCTriangle* triangle : model.LookupTriangles(all))
        EXPECT_EQ(triangle, &model.At<SCTriangle>(0));

    const uint32_t far = model.AddPoint({5000, 5000, 0});
    model.AddPoint({5001, 5000, 0});
    model.AddPoint({5000, 5001, 0});
    // The counter lets the caller add many objects and rebuild the tree once at the end.
    uint32_t deferral = 0;
    model.SetObject(TypeId::Triangle, std::make_unique<SCTriangle>(far, far + 1, far + 2), -1, &deferral);
    EXPECT_EQ(deferral, 1u) << "a triangle beyond the tree waits for its rebuild";
}

} // namespace
} // namespace ZanLib
