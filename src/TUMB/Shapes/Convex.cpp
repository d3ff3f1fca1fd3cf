/*
 * Builds a convex body from its vertices. CreateBox fills in corners, extent, mass and inertia and
 * ends in Prepare, which measures the bounding radius from the vertices, so vertices added later
 * count only after another Prepare.
 */
#include "TUMB/Shapes/Convex.h"

TUMB_Convex::TUMB_Convex() {
    m_nType = TUMB_TYPE_CONVEX;
    m_dRotationAxisMin = 0.5;
    m_dVelocityMin = 0.5;
}

void TUMB_Convex::CreateBox(double sizeX, double sizeY, double sizeZ, double density) {
    constexpr double kWaterDensity = 1000;

    SetExtent(sizeX / 2, sizeY / 2, sizeZ / 2);
    // Corners join whatever the list already holds; call Clear first to replace a shape.
    for (const double z : {m_vExtent.z, -m_vExtent.z}) {
        for (const double y : {m_vExtent.y, -m_vExtent.y}) {
            for (const double x : {m_vExtent.x, -m_vExtent.x})
                AddVertex({x, y, z});
        }
    }

    const double longest = std::max({sizeX, sizeY, sizeZ});
    // A longest edge of 4 gives sqrt(64) = 8.
    SetRoughSize(std::sqrt(longest * longest * longest));
    SetMass(density * kWaterDensity * sizeX * sizeY * sizeZ);
    SetInertiaTensorBody(BoxInertia({sizeX, sizeY, sizeZ}));
    Prepare(TIM_KEEP);
}

void TUMB_Convex::Prepare(TInertiaTensorMode mode) {
    TUMB_Object::Prepare(mode);
    SetInertiaTensorBody(m_mInertiaTensorBody);

    // Stays 0 when there are no vertices.
    double radius = 0;
    for (const BVector& vertex : m_Vertices)
        radius = std::max(radius, (m_vLocationOffset + vertex).Length());
    SetBoundingRadius(radius);
}

bool TUMB_Convex::PointInsideObject(const BVector&, double& depth) const {
    depth = 0;
    return true;
}
