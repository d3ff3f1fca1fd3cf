#pragma once

#include "TUMB/Base3D/Matrix.h"

namespace TUMB_Base3D {

/// A rotation, when its norm is 1. All zeros by default; the identity is (0, 0, 0, 1).
struct BQuaternion {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;

    constexpr BQuaternion() = default;
    constexpr BQuaternion(const BVector& vector, double scalar) : x(vector.x), y(vector.y), z(vector.z), w(scalar) {}

    [[nodiscard]] static BQuaternion FromMatrix(const B3x3Matrix& rotation);

    [[nodiscard]] constexpr BVector Vector() const { return {x, y, z}; }

    /// The Hamilton product.
    constexpr BQuaternion operator*(const BQuaternion& other) const {
        return {other.Vector() * w + Vector() * other.w + Cross(Vector(), other.Vector()),
                w * other.w - Dot(Vector(), other.Vector())};
    }
    constexpr BQuaternion operator*(double factor) const { return {Vector() * factor, w * factor}; }
    constexpr BQuaternion& operator+=(const BQuaternion& other) {
        return *this = {Vector() + other.Vector(), w + other.w};
    }
    constexpr BQuaternion& operator-=(const BQuaternion& other) {
        return *this = {Vector() - other.Vector(), w - other.w};
    }

    [[nodiscard]] constexpr double Norm2() const { return Vector().Length2() + w * w; }
    [[nodiscard]] double Norm() const { return std::sqrt(Norm2()); }

    /// The norm must not be 0.
    void Normalize() {
        const double norm = Norm();
        *this = {Vector() / norm, w / norm};
    }

    [[nodiscard]] constexpr B3x3Matrix ToMatrix() const {
        // clang-format off
        return {1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * w * z,     2 * x * z + 2 * w * y,
                2 * x * y + 2 * w * z,     1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * w * x,
                2 * x * z - 2 * w * y,     2 * y * z + 2 * w * x,     1 - 2 * x * x - 2 * y * y};
        // clang-format on
    }
};

/// The rotation of `FromMatrix` in the order w, x, y, z. It is negated when the matrix's trace is not negative.
[[nodiscard]] std::array<double, 4> FromMatrixScalarFirst(const B3x3Matrix& rotation);

} // namespace TUMB_Base3D
