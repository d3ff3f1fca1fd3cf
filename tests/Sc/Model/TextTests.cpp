#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/GlyphBridge.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/SlopeModel.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

SCText& AddText(SCFile& model) {
    SCText& text = model.Add<SCText>();
    text.text = "O";
    text.font = "Arial";
    text.width = 2;
    text.height = 3;
    text.depth = 0.5;
    text.position = {50, 5, 1};
    return text;
}

// Run first in a process of its own, as ctest does: the library is not beside the test program.
TEST(Text, HasNoTrianglesWithoutTheGlyphLibrary) {
    if (GlyphBridge::Get())
        GTEST_SKIP() << "the library is loaded already";
    SCFile model;
    SCText& text = AddText(model);
    Surface surface;
    EXPECT_EQ(text.GenerateGeometry(surface, model), 0);
    EXPECT_EQ(surface.Amount(), 0u);
    EXPECT_TRUE(text.GetBounds(model).IsSet());
}

TEST(Text, IsLetteringInPlace) {
    ASSERT_TRUE(GlyphBridge::Load(SC_GLYPH_LIBRARY));
    SCFile model;
    AddSlopeGround(model);
    SCText& text = AddText(model);
    text.rotation = 90;
    EXPECT_EQ(text.InterpolateToGround(model), 1);
    EXPECT_NEAR(text.position.z, 6, 1e-9);
    text.InterpolateToGround(model);
    EXPECT_NEAR(text.position.z, 6, 1e-9);
    EXPECT_NEAR(text.GetBounds(model).minZ, 6, 1e-9);

    Surface surface;
    surface.AllocateTexCoords();
    const int count = text.GenerateGeometry(surface, model);
    ASSERT_GT(count, 10);
    EXPECT_EQ(surface.triangles.Amount(), uint32_t(count));
    EXPECT_EQ(surface.texCoords->Amount(), surface.Amount());
    // The lettering lies in its x-y plane, from y 0 up to the line's height, with its depth along z. Turned by a
    // right angle, its x runs along the model's y and its y along -x.
    const BoundingBox box = surface.GetBoundingBox();
    EXPECT_NEAR(box.minZ, 6, 1e-4);
    EXPECT_NEAR(box.SizeZ(), 0.5, 1e-4);
    EXPECT_LE(box.maxX, 50 + 1e-4);
    EXPECT_GE(box.minX, 50 - 3 * 1.44 - 1e-4);
    EXPECT_GT(box.SizeX(), 1);
    EXPECT_GT(box.minY, 5 - 1e-4);
}

} // namespace
} // namespace ZanLib
