#pragma once

#include "TUMB/Base3D/Vector.h"

#include <array>

namespace TUMB_Base3D {

/// A rotation or an inertia tensor, stored column by column. All zeros by default.
class B3x3Matrix {
public:
    constexpr B3x3Matrix() = default;

    /// Takes the values row by row.
    constexpr B3x3Matrix(double a11, double a12, double a13, double a21, double a22, double a23, double a31, double a32,
                         double a33)
        : m_values{a11, a21, a31, a12, a22, a32, a13, a23, a33} {}

    static constexpr B3x3Matrix FromColumns(const BVector& a, const BVector& b, const BVector& c) {
        return {a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z};
    }
    static constexpr B3x3Matrix Diagonal(double x, double y, double z) { return {x, 0, 0, 0, y, 0, 0, 0, z}; }
    static constexpr B3x3Matrix Identity() { return Diagonal(1, 1, 1); }

    /// Rows and columns count from 0.
    constexpr double operator()(int row, int column) const { return m_values[3 * column + row]; }
    [[nodiscard]] constexpr BVector Row(int i) const { return {m_values[i], m_values[3 + i], m_values[6 + i]}; }
    [[nodiscard]] constexpr BVector Column(int j) const {
        return {m_values[3 * j], m_values[3 * j + 1], m_values[3 * j + 2]};
    }

    constexpr BVector operator*(const BVector& v) const { return {Dot(Row(0), v), Dot(Row(1), v), Dot(Row(2), v)}; }
    constexpr B3x3Matrix operator*(const B3x3Matrix& other) const {
        return FromColumns(*this * other.Column(0), *this * other.Column(1), *this * other.Column(2));
    }

    [[nodiscard]] constexpr B3x3Matrix Transpose() const { return FromColumns(Row(0), Row(1), Row(2)); }

    [[nodiscard]] constexpr double Determinant() const {
        const auto& [a11, a21, a31, a12, a22, a32, a13, a23, a33] = m_values;
        return a11 * a22 * a33 + a21 * a32 * a13 + a12 * a23 * a31 - a13 * a22 * a31 - a12 * a21 * a33 -
               a23 * a32 * a11;
    }

    /// Not finite for a singular matrix.
    [[nodiscard]] constexpr B3x3Matrix Inverse() const {
        const double determinant = Determinant();
        return FromColumns(Cross(Row(1), Row(2)) / determinant, Cross(Row(2), Row(0)) / determinant,
                           Cross(Row(0), Row(1)) / determinant);
    }

private:
    std::array<double, 9> m_values{};
};

/// How a shape gets its inertia tensor. Each shape has one formula, which serves for all modes but `TIM_KEEP`.
enum TInertiaTensorMode { TIM_SPHERE, TIM_BOX, TIM_SHAPE, TIM_KEEP };

} // namespace TUMB_Base3D
