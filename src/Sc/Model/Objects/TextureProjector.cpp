/*
 * Turns the projection axis upright, so that texture coordinates follow from a point's azimuth and
 * height. Setup derives the rotation and azimuth offset that the other methods read. SetTriangle
 * must come before a projection with the seam rule, which compares each corner with the triangle's
 * azimuth.
 */
#include "Sc/Model/Objects/TextureProjector.h"

#include "GeomEnts/Angles.h"

namespace ZanLib {
namespace {

using std::numbers::pi;

// Runs from 0 to 2 pi: +x gives pi, and the seam lies along -x.
double AzimuthOf(const Point3d& point) {
    return std::atan2(point.y, point.x) + pi;
}

} // namespace

void TextureProjector::Setup() {
    m_axis = axisPoint - origin;
    m_reference = referencePoint - origin;
    m_rotationAxis = mode == Mode::Planar ? Point3d() : Point3d(m_axis.y, -m_axis.x);
    m_rotationAngle = SignedAngle(m_axis, {0, 0, 1});
    if (m_rotationAxis.Length() >= kTolerance)
        Point3d::RotateAroundAxis(m_reference, m_rotationAxis, m_rotationAngle);
    m_azimuthOffset = AzimuthOf(m_reference);
}

Point3d TextureProjector::ToLocal(const Point3d& point) const {
    constexpr double kNoAxis = 1e-10;
    Point3d local = point - origin;
    if (!IsSamePoint(m_rotationAxis, {}, kNoAxis) && std::fabs(m_rotationAngle) >= kTolerance)
        Point3d::RotateAroundAxis(local, m_rotationAxis, m_rotationAngle);
    return local;
}

void TextureProjector::SetTriangle(const Triangle3d& triangle) {
    m_triangleAzimuth = AzimuthOf(ToLocal(triangle.Centroid()));
}

TextureProjector::Coordinates TextureProjector::Cylindrical(const Point3d& local, bool seamRule) const {
    return {UOf(AzimuthOf(local), seamRule), TextureQuotient(local.z, m_axis.Length())};
}

TextureProjector::Coordinates TextureProjector::Spherical(const Point3d& local, bool seamRule) const {
    // On the axis a point has no azimuth of its own, so the triangle's centre supplies it.
    const bool onAxis = seamRule && local.Length2D() < kTolerance;
    return {UOf(onAxis ? m_triangleAzimuth : AzimuthOf(local), seamRule),
            std::atan2(local.z, local.Length2D()) / pi - 0.5};
}

// With an offset of pi, a corner at 0.1 gets u 0.016; if its triangle's centre is at 6.2, it moves
// to 6.38 and gets 1.016, next to the centre's 0.987.
double TextureProjector::UOf(double azimuth, bool seamRule) const {
    if (seamRule && azimuth < pi / 2 && m_triangleAzimuth > pi)
        azimuth += 2 * pi;
    else if (seamRule && azimuth > 1.5 * pi && m_triangleAzimuth < pi)
        azimuth -= 2 * pi;
    return (azimuth + m_azimuthOffset) * 0.5 / pi - 0.5;
}

} // namespace ZanLib
