#include "GeomStructs/Surface.h"
#include "ZanSC/Measure/CrossSection.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZanLib {
namespace {

TEST(CrossSection, SquareCutStraightAcross) {
    Surface square;
    for (const Point3d& p : {Point3d(0, 0, 12), Point3d(10, 0, 12), Point3d(10, 10, 12), Point3d(0, 10, 12)})
        square.Append(p);
    square.AddTriangle(0, 1, 2, 0);
    square.AddTriangle(0, 2, 3, 0);

    const CrossSection section = CutSection(square, PolyLine{Point3d(-5, 2, 0), Point3d(15, 2, 0)});
    ASSERT_FALSE(section.pieces.empty());
    double low = 1e9, high = -1e9, covered = 0;
    for (const SectionPiece& piece : section.pieces) {
        low = std::min({low, piece.startDistance, piece.endDistance});
        high = std::max({high, piece.startDistance, piece.endDistance});
        covered += std::abs(piece.endDistance - piece.startDistance);
        EXPECT_NEAR(piece.startHeight, 12, 1e-9);
        EXPECT_NEAR(piece.endHeight, 12, 1e-9);
    }
    EXPECT_NEAR(low, 5, 1e-9);
    EXPECT_NEAR(high, 15, 1e-9);
    EXPECT_NEAR(covered, 10, 1e-9);
    EXPECT_EQ(section.lines.Amount(), section.pieces.size());

    // A second segment goes on from the distance where the first ended.
    const CrossSection bent = CutSection(square, PolyLine{Point3d(-5, 2, 0), Point3d(5, 2, 0), Point3d(5, 12, 0)});
    double last = 0;
    for (const SectionPiece& piece : bent.pieces)
        last = std::max({last, piece.startDistance, piece.endDistance});
    EXPECT_NEAR(last, 18, 1e-9);
}

} // namespace
} // namespace ZanLib
