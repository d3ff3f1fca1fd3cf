#pragma once

#include "GeomEnts/Triangle3d.h"

namespace ZanLib {

/// Projects points onto a cylinder or a sphere round an axis, for texture coordinates. Set the inputs, call `Setup`,
/// and for each triangle `SetTriangle`; then project its corners, each taken through `ToLocal`.
class TextureProjector {
public:
    enum class Mode { Planar = 0, Cylindrical = 1, Spherical = 2 };

    struct Coordinates {
        double u = 0;
        double v = 0;
    };

    Mode mode = Mode::Planar;
    Point3d origin;
    Point3d axisPoint;      ///< A second point of the axis.
    Point3d referencePoint; ///< Its direction sets where u starts.

    void Setup();

    /// `point` relative to the origin, with the axis turned upright.
    [[nodiscard]] Point3d ToLocal(const Point3d& point) const;

    void SetTriangle(const Triangle3d& triangle);

    // With `seamRule`, a corner beyond the seam is mapped on the side where its triangle's centre lies.
    [[nodiscard]] Coordinates Cylindrical(const Point3d& local, bool seamRule) const;
    [[nodiscard]] Coordinates Spherical(const Point3d& local, bool seamRule) const;

private:
    [[nodiscard]] double UOf(double azimuth, bool seamRule) const;

    Point3d m_axis;
    Point3d m_reference;
    Point3d m_rotationAxis;
    double m_rotationAngle = 0;
    double m_azimuthOffset = 0;
    double m_triangleAzimuth = 0;
};

/// A quotient for texture coordinates, in which a zero divisor counts as 1.
[[nodiscard]] constexpr double TextureQuotient(double value, double divisor) {
    return divisor == 0 ? value : value / divisor;
}

} // namespace ZanLib
