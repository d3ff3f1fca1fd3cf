#pragma once

#include "DataStruct/StringBase.h"

#include <array>

namespace ZanLib {

/// A 4 x 4 matrix of doubles, row after row: element 4 * row + column. Plain data.
struct TransformMatrix {
    std::array<double, 16> values{};

    TransformMatrix() = default;
    /// The values in row order, the first row first.
    TransformMatrix(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
                    double m20, double m21, double m22, double m23, double m30, double m31, double m32, double m33)
        : values{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33} {}

    [[nodiscard]] static TransformMatrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

    [[nodiscard]] double At(int row, int column) const { return values[4 * row + column]; }

    /// Writes this matrix times `other` (on the right) into `result` and gives it. `result` may be either operand.
    TransformMatrix& Multiply(TransformMatrix& result, const TransformMatrix& other) const;

    /// The sixteen values in storage order, each with six decimals, separated by single blanks.
    [[nodiscard]] String Format() const;
};

} // namespace ZanLib
