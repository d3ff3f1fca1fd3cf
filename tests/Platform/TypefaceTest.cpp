#include "Platform/Fonts/Typeface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZanLib {
namespace {

TEST(Typeface, TagsAndFamiliesChooseTheFont) {
    const FaceSpecification face = FaceSpecification::Parse("<b>Times<I> New Roman<B>");
    EXPECT_EQ(face.family, "Times New Roman");
    EXPECT_TRUE(face.bold && face.italic && !face.underline && !face.strikeOut);
    EXPECT_EQ(FaceSpecification::Parse("arial1.glf<U>").family, "Arial");

    EXPECT_GT(Typeface::Open("Arial<B>")->Width("lift"), Typeface::Open("Arial")->Width("lift"));
    const auto fixed = Typeface::Open("Lucida Console");
    EXPECT_EQ(fixed->Advance('i'), fixed->Advance('W'));
    EXPECT_TRUE(Typeface::Open("No such family"));
}

TEST(Typeface, AnUnderlineRunsBelowTheWholeGlyph) {
    const GlyphBitmap glyph = Typeface::Open("Arial<U>")->Rasterize('\xC4', 12, Typeface::Shading::BlackAndWhite);
    ASSERT_GT(glyph.advance, 0);
    EXPECT_GT(glyph.height, glyph.top);
    EXPECT_EQ(std::count(glyph.coverage.end() - glyph.width, glyph.coverage.end(), 255), glyph.advance);
}

} // namespace
} // namespace ZanLib
