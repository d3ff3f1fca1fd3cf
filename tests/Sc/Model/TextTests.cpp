#include "GeomStructs/Surface.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Collision/ModelCollision.h"
#include "Sc/Model/Objects/GlyphBridge.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Sc/Model/Seams/TextMeasurer.h"
#include "Sc/Model/SlopeModel.h"

#include <cfloat>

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

/// Each character is one unit wide and a line one unit high; "no font" has none.
class FixedMeasurer final : public TextMeasurer {
public:
    std::optional<TextExtent> GetRelativeExtent(std::string_view font, std::string_view line) override {
        if (font == "no font")
            return std::nullopt;
        return TextExtent{double(line.size()), 1};
    }
};

class TextBoxTest : public testing::Test {
protected:
    TextBoxTest() { TextMeasurer::Install(&measurer); }
    ~TextBoxTest() override { TextMeasurer::Install(nullptr); }

    /// Straight down through the point of the text's own plane, from 10 above to 10 below.
    bool HitFromAbove(SCText& text, double x, double y, uint32_t mode = 0) {
        hit = {DBL_MAX, DBL_MAX, DBL_MAX};
        normal = {};
        material = -1;
        return text.DetectCollision({x, y, 10}, {x, y, -10}, hit, model, mode, &normal, &material);
    }

    FixedMeasurer measurer;
    SCFile model;
    Point3d hit;
    Point3d normal;
    int32_t material = -1;
};

TEST_F(TextBoxTest, BoundsHoldEveryLine) {
    SCText& text = AddText(model);
    text.text = "AB\nC";
    EXPECT_EQ(text.GetBounds(model, true), BoundingBox(49, 51, 4, 6, 1, 4));
    // Lines go down by 1.65 heights; each box is 0.2 thick.
    const BoundingBox box = text.GetBounds(model);
    EXPECT_NEAR(box.minX, 50, 1e-4);
    EXPECT_NEAR(box.maxX, 54, 1e-4);
    EXPECT_NEAR(box.minY, 5 - 4.95, 1e-4);
    EXPECT_NEAR(box.maxY, 8, 1e-4);
    EXPECT_NEAR(box.minZ, 1, 1e-4);
    EXPECT_NEAR(box.maxZ, 1.2, 1e-4);
    EXPECT_EQ(text.LineBoxQuads().size(), 12u);
    // A quick estimate that was made becomes the measured box.
    EXPECT_EQ(text.GetBounds(model, true), box);

    text.Transform(model, {1, 0, 0});
    EXPECT_NEAR(text.GetBounds(model).minX, 51, 1e-4);

    text.attribs = TextFlag::AlignRight | TextFlag::AlignBottom;
    text.DropCaches();
    // A carriage return ends a line for the vertical layout, but only line feeds split the text.
    text.text = "AB\r\nC";
    const BoundingBox aligned = text.GetBounds(model);
    EXPECT_NEAR(aligned.minX, 51 - 3 * 2, 1e-4);
    EXPECT_NEAR(aligned.maxX, 51, 1e-4);
    EXPECT_NEAR(aligned.maxY, 5 + (3 * 1.65 + 1) * 3, 1e-4);

    text.attribs = TextFlag::FacesCamera;
    text.DropCaches();
    const BoundingBox square = text.GetBounds(model);
    EXPECT_NEAR(square.minX, 51 - 6, 1e-4);
    EXPECT_NEAR(square.maxX, 51 + 6, 1e-4);
    EXPECT_NEAR(square.minY, 5 - 6, 1e-4);
    EXPECT_NEAR(square.maxY, 5 + 6, 1e-4);

    // A right-aligned line lies left of its place, and a camera may still turn it to any side.
    text.attribs = TextFlag::FacesCamera | TextFlag::AlignRight;
    text.DropCaches();
    const BoundingBox leftward = text.GetBounds(model);
    EXPECT_NEAR(leftward.minX, 51 - 6, 1e-4);
    EXPECT_NEAR(leftward.maxX, 51 + 6, 1e-4);
    EXPECT_NEAR(leftward.maxY, 5 + 6, 1e-4);
}

TEST_F(TextBoxTest, WithoutAFontTheEstimateStands) {
    SCText& text = AddText(model);
    text.font = "no font";
    EXPECT_FALSE(text.BuildGeometry());
    EXPECT_EQ(text.GetBounds(model), BoundingBox(49, 51, 4, 6, 1, 4));
    EXPECT_FALSE(HitFromAbove(text, 50.5, 5.5));
    text.font = "Arial";
    text.text = "";
    EXPECT_FALSE(text.BuildGeometry());
    EXPECT_TRUE(text.LineBoxPoints().empty());
}

TEST_F(TextBoxTest, IsHitOnItsLineBoxes) {
    SCText& text = AddText(model);
    text.text = "AB\nC";
    text.material = 3;
    ASSERT_TRUE(HitFromAbove(text, 51, 6));
    EXPECT_NEAR(hit.x, 51, 1e-9);
    EXPECT_NEAR(hit.y, 6, 1e-9);
    EXPECT_NEAR(hit.z, 1.2, 1e-9);
    EXPECT_NEAR(normal.z, 1, 1e-9);
    EXPECT_EQ(material, 3);
    // From below, the nearer face and a normal facing down.
    hit = {DBL_MAX, DBL_MAX, DBL_MAX};
    ASSERT_TRUE(text.DetectCollision({51, 6, -10}, {51, 6, 10}, hit, model, 0, &normal, nullptr));
    EXPECT_NEAR(hit.z, 1, 1e-9);
    EXPECT_NEAR(normal.z, -1, 1e-9);

    // Between the lines, beside the short second line, and with texts passed through.
    EXPECT_FALSE(HitFromAbove(text, 51, 4));
    EXPECT_FALSE(HitFromAbove(text, 53, 1.5));
    EXPECT_TRUE(HitFromAbove(text, 51, 1.5));
    EXPECT_FALSE(HitFromAbove(text, 51, 6, CollisionMode::NoTexts));

    // The model's query finds it too.
    SCObject* object = nullptr;
    hit = {};
    ASSERT_TRUE(DetectCollision(model, {51, 6, 10}, {51, 6, -10}, hit, false, 0, &object, nullptr, nullptr));
    EXPECT_EQ(object, &text);
    EXPECT_NEAR(hit.z, 1.2, 1e-6);

    // A hit to beat that lies nearer is kept.
    hit = {51, 6, 5};
    EXPECT_FALSE(text.DetectCollision({51, 6, 10}, {51, 6, -10}, hit, model, 0, nullptr, nullptr));

    // Turned a right angle counter-clockwise, the boxes and the bounds turn with it.
    text.rotation = 90;
    text.DropCaches();
    EXPECT_FALSE(HitFromAbove(text, 51, 6));
    ASSERT_TRUE(HitFromAbove(text, 49, 6));
    EXPECT_NEAR(hit.z, 1.2, 1e-9);

    SceneContext::Current().showBlocks = false;
    EXPECT_FALSE(HitFromAbove(text, 49, 6));
    SceneContext::Current().showBlocks = true;
}

} // namespace
} // namespace ZanLib
