/*
 * Checks a texture board's quad, its placing on sloped ground and its ray hits. The fixture builds
 * the slope in the model and installs a fake texture uploader, which supplies the alpha that the
 * hit test depends on. Boards are added to the model first, then asked for geometry, bounds or
 * hits against that same model.
 */
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCTexBoard.h"
#include "Sc/Model/Seams/TextureUploader.h"
#include "Sc/Model/SlopeModel.h"

#include <gmock/gmock.h>

#include <cfloat>

namespace ZanLib {
namespace {

/// Texture 5 is clear where u is below 0.5: for the boards here, at y above 0.
struct HalfClear : TextureUploader {
    AlphaMap ReadAlphaMap(uint32_t name) override {
        if (name != 5)
            return {};
        // One row of four texels, the last two with alpha 0. The quad has u 0.9999 at its y = 1
        // edge, so y = 0.5 lies at about u 0.75, in the clear half.
        AlphaMap map{4, 1, {255, 255, 0, 0}};
        return map;
    }
};

struct TexBoardTest : testing::Test {
    TexBoardTest() {
        AddSlopeGround(model);
        TextureUploader::Install(&uploader);
    }
    // The installed pointer refers to a member, so it is withdrawn before the members are
    // destroyed.
    ~TexBoardTest() override { TextureUploader::Install(nullptr); }

    SCTexBoard& AddBoard(Point3d position, uint32_t flags = 0) {
        SCTexBoard& board = model.Add<SCTexBoard>();
        board.position = position;
        board.flags = flags;
        board.width = 2;
        board.height = 3;
        board.material = 0;
        board.backMaterial = 1;
        return board;
    }

    HalfClear uploader;
    SCFile model;
};

TEST_F(TexBoardTest, MakesItsQuad) {
    SCTexBoard& board = AddBoard({10, 0, 0});
    // A height of 0 still gives a quad, with its top at z = 10.
    board.height = 0;
    Surface surface;
    surface.AllocateTexCoords();
    EXPECT_EQ(board.GenerateGeometry(surface, model), 2);
    ASSERT_EQ(surface.Amount(), 4u);
    EXPECT_TRUE(IsSamePoint(surface[0], Point3d(10, 1, 0)));
    EXPECT_TRUE(IsSamePoint(surface[2], Point3d(10, -1, 10)));
    EXPECT_FLOAT_EQ((*surface.texCoords)[0].u, 0.9999f);

    EXPECT_EQ(board.AddCrossedGeometry(surface, true), 2);
    board.flags = BoardFlag::Crossed;
    EXPECT_EQ(board.AddCrossedGeometry(surface, true), 4);
    EXPECT_EQ(surface.texCoords->Amount(), surface.Amount());
}

TEST_F(TexBoardTest, StandsOnTheGroundOnce) {
    SCTexBoard& board = AddBoard({50, 0, 1});
    EXPECT_FALSE(board.GetBounds(model).OverlapsZ({0, 0, 0, 0, -1000, 1000}));
    EXPECT_EQ(board.InterpolateToGround(model), 1);
    // The ground at x = 50 is 5 high and the board's z of 1 is added to it; the second call must
    // not add it again.
    EXPECT_NEAR(board.position.z, 6, 1e-9);
    board.InterpolateToGround(model);
    EXPECT_NEAR(board.position.z, 6, 1e-9);
    EXPECT_NEAR(board.GetBounds(model).maxZ, 9, 1e-9);

    SCTexBoard& sloped = AddBoard({50, 0, 0}, BoardFlag::FollowSlope);
    sloped.InterpolateToGround(model);
    EXPECT_TRUE(sloped.flags & BoardFlag::Pitched);
    // The ground rises 1 in 10, so the expected pitch is about 84.3 - 90 = -5.7 degrees.
    EXPECT_NEAR(sloped.pitch, std::atan2(10, 1) * 180 / 3.141592653589793 - 90, 1e-9);
}

TEST_F(TexBoardTest, IsHitWhereItsTextureIsOpaque) {
    model.Add<SCMaterial>().texture.name = 5;
    model.Add<SCMaterial>();
    SCTexBoard& board = AddBoard({10, 0, 0}, BoardFlag::Placed | BoardFlag::TwoSided);
    const auto hitAt = [&](double y, double fromX, int32_t* material) {
        Point3d hit(DBL_MAX, DBL_MAX, DBL_MAX);
        return board.DetectCollision({fromX, y, 1}, {20 - fromX, y, 1}, hit, model, 0, nullptr, material);
    };
    // The back is on the right of the bottom edge, which runs from y = 1 to y = -1.
    int32_t material = -1;
    EXPECT_TRUE(hitAt(-0.5, 0, &material));
    EXPECT_EQ(material, 1);
    // This ray meets the back too, whose material was given no texture, so the front material's
    // alpha decides here.
    EXPECT_FALSE(hitAt(0.5, 0, nullptr));
    EXPECT_TRUE(hitAt(-0.5, 20, &material));
    EXPECT_EQ(material, 0);
    EXPECT_FALSE(hitAt(1.5, 0, nullptr));
}

} // namespace
} // namespace ZanLib
