#pragma once

#include <cmath>

namespace TUMB_Base3D {

/// A point or a direction. Two vectors are equal when their differences add up to less than `kTolerance`.
struct BVector {
    static constexpr double kTolerance = 1e-9;

    double x = 0;
    double y = 0;
    double z = 0;

    constexpr BVector() = default;
    constexpr BVector(double x, double y, double z) : x(x), y(y), z(z) {}

    /// The component on axis 0, 1 or 2.
    constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr BVector operator+(const BVector& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr BVector operator-(const BVector& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr BVector operator-() const { return {-x, -y, -z}; }
    constexpr BVector operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr BVector operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr BVector& operator+=(const BVector& other) { return *this = *this + other; }
    constexpr BVector& operator-=(const BVector& other) { return *this = *this - other; }

    bool operator==(const BVector& other) const {
        return std::abs(x - other.x) + std::abs(y - other.y) + std::abs(z - other.z) < kTolerance;
    }

    [[nodiscard]] constexpr double Length2() const { return x * x + y * y + z * z; }
    [[nodiscard]] double Length() const { return std::sqrt(Length2()); }

    /// The unit vector of this direction; (1, 0, 0) for a vector too short to have one.
    [[nodiscard]] BVector Normalized() const {
        const double length = Length();
        return length > kTolerance ? *this / length : BVector(1, 0, 0);
    }
    void Normalize() { *this = Normalized(); }
};

constexpr double Dot(const BVector& a, const BVector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr BVector Cross(const BVector& a, const BVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// A body's axes in the world.
struct BOrientation {
    BVector m_yAxis{0, 1, 0};
    BVector m_xAxis{1, 0, 0};
    BVector m_zAxis{0, 0, 1};

    bool operator==(const BOrientation&) const = default;
};

} // namespace TUMB_Base3D
