#include "Platform/Fonts/Typeface.h"
#include "Platform/Fonts/GlyphSolid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

namespace ZanLib {
namespace {

TEST(GlyphSolid, HasNoTriangleOfNoArea) {
    /// Twice the area of each triangle, and the area of the front face.
    const auto check = [](const std::vector<GlyphContour>& contours, const std::string& what) {
        double front = 0;
        for (const GlyphTriangle& t : ExtrudeGlyph(contours, 0.2)) {
            const double ux = t[1].x - t[0].x, uy = t[1].y - t[0].y, uz = t[1].z - t[0].z;
            const double vx = t[2].x - t[0].x, vy = t[2].y - t[0].y, vz = t[2].z - t[0].z;
            const double cross = std::hypot(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
            EXPECT_GT(cross, 0) << what << ": " << t[0].x << "," << t[0].y << " " << t[1].x << "," << t[1].y << " "
                                << t[2].x << "," << t[2].y;
            if (t[0].z == 0.2 && t[1].z == 0.2 && t[2].z == 0.2)
                front += cross / 2;
        }
        return front;
    };
    // A square with a repeated corner and a point halfway along one side, and a plain one beside it.
    EXPECT_NEAR(
        check({{{0, 0}, {0.5, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}}, "squares"), 2,
        1e-9);
    // Real outlines run straight through some of their points.
    const auto face = Typeface::Open("DejaVu Sans");
    for (const char character : std::string("HollowBrkdgVaeyR"))
        EXPECT_GT(check(face->Outline(character, 0.004), std::string(1, character)), 0);
}

} // namespace
} // namespace ZanLib
