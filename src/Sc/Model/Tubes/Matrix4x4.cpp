/*
 * Builds and combines the matrices of recorded geometry. Points are columns, so in a product the
 * map that applies first stands on the right.
 */
#include "Sc/Model/Tubes/Matrix4x4.h"

#include <algorithm>

namespace ZanLib {

Matrix4x4 Matrix4x4::FromColumns(const double* values) {
    Matrix4x4 result;
    // Rows and columns change places: values[12] to values[14], OpenGL's translation, land in
    // m[0][3] to m[2][3].
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            result.m[i][j] = values[j * 4 + i];
    return result;
}

Matrix4x4 Matrix4x4::Multiply(const Matrix4x4& first, const Matrix4x4& second) {
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            result.m[i][j] = 0;
            for (int k = 0; k < 4; ++k)
                result.m[i][j] += second.m[i][k] * first.m[k][j];
        }
    return result;
}

void Matrix4x4::SetRotation(double aboutX, double aboutY, double aboutZ) {
    const double s1 = std::sin(aboutX), c1 = std::cos(aboutX);
    const double s2 = std::sin(aboutY), c2 = std::cos(aboutY);
    const double s3 = std::sin(aboutZ), c3 = std::cos(aboutZ);
    // The product Rz * Ry * Rx written out. With aboutZ alone at 90 degrees, (1, 0, 0) goes to (0,
    // 1, 0).
    const double rows[3][3] = {{c3 * c2, s2 * s1 * c3 - s3 * c1, s2 * c1 * c3 + s3 * s1},
                               {s3 * c2, s2 * s1 * s3 + c3 * c1, s2 * c1 * s3 - c3 * s1},
                               {-s2, c2 * s1, c2 * c1}};
    for (int i = 0; i < 3; ++i)
        std::ranges::copy(rows[i], m[i]);
}

} // namespace ZanLib
