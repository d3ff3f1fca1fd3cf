/*
 * Tests two small helpers for export: a 4 by 4 matrix that is multiplied and written out as text,
 * and a function that ends a folder name in a separator. Multiply stores the product in its first
 * argument and also returns it, so a result can be checked in the same expression.
 */
#include "Config/PackageFolder.h"
#include "Config/TransformMatrix.h"

#include <gtest/gtest.h>

namespace ZanLib {
namespace {

TEST(TransformMatrix, IdentityLeavesAMatrixAsItIsOnEitherSide) {
    const TransformMatrix m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    TransformMatrix result;
    EXPECT_EQ(TransformMatrix::Identity().Multiply(result, m).values, m.values);
    EXPECT_EQ(m.Multiply(result, TransformMatrix::Identity()).values, m.values);
}

TEST(TransformMatrix, MultipliesRowsByColumnsAndMayWriteIntoAnOperand) {
    const TransformMatrix translation(1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1);
    TransformMatrix rotation(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // The rotation is both operand and result, so no element may be overwritten while it is still
    // needed. Values are given row by row: the last one of the first row becomes 1 * 0 + 10 * 1 =
    // 10.
    translation.Multiply(rotation, rotation);
    EXPECT_EQ(rotation.values, (TransformMatrix(0, -1, 0, 10, 1, 0, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1).values));
}

TEST(TransformMatrix, FormatsSixteenValuesWithSixDecimals) {
    EXPECT_EQ(TransformMatrix::Identity().Format().View(),
              "1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
              "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000");
    // The 30 characters compared end right after the 25, so only the start of the large number is
    // checked.
    EXPECT_EQ(
        TransformMatrix(-0.5, 0, 0, 25496000.125, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0).Format().View().substr(0, 30),
        "-0.500000 0.000000 0.000000 25");
}

TEST(PackageFolder, EndsInOneSeparator) {
    EXPECT_EQ(GetFolderWithSlash("/pkg").View(), "/pkg/");
    EXPECT_EQ(GetFolderWithSlash("/pkg/").View(), "/pkg/");
    // A backslash already counts as a separator, so no slash is added after it.
    EXPECT_EQ(GetFolderWithSlash("C:\\pkg\\").View(), "C:\\pkg\\");
    EXPECT_EQ(GetFolderWithSlash("").View(), "/");
}

} // namespace
} // namespace ZanLib
