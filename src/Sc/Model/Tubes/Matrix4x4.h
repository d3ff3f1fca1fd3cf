#pragma once

#include "GeomEnts/Point3d.h"

namespace ZanLib {

/// An affine map in row order, for column vectors. A new one is the identity.
struct Matrix4x4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// From sixteen values in OpenGL's column order.
    [[nodiscard]] static Matrix4x4 FromColumns(const double* values);

    /// The map that applies `first`, then `second`.
    [[nodiscard]] static Matrix4x4 Multiply(const Matrix4x4& first, const Matrix4x4& second);

    void SetIdentity() { *this = {}; }

    /// Makes the upper 3 x 3 block turn about x, then y, then z, by radians.
    void SetRotation(double aboutX, double aboutY, double aboutZ);

    [[nodiscard]] Point3d Transform(const Point3d& point) const {
        const auto row = [&](int i) { return m[i][0] * point.x + m[i][1] * point.y + m[i][2] * point.z + m[i][3]; };
        return {row(0), row(1), row(2)};
    }
};

} // namespace ZanLib
