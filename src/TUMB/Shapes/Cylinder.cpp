/*
 * Keeps a cylinder's bounding radius, rough size and inertia in step with its radius and length,
 * since both setters end in FollowSize.
 */
#include "TUMB/Shapes/Cylinder.h"

TUMB_Cylinder::TUMB_Cylinder() {
    m_nType = TUMB_TYPE_CYLINDER;
    m_dRotationAxisMin = 0.05;
    FollowSize();
}

void TUMB_Cylinder::SetRadius(double radius) {
    m_dRadius = radius;
    FollowSize();
}

void TUMB_Cylinder::SetLength(double length) {
    m_dLength = length;
    FollowSize();
}

void TUMB_Cylinder::FollowSize() {
    // The distance from the centre to the rim: radius 1 and length 2 give sqrt(2), about 1.414.
    SetBoundingRadius(BVector(m_dLength / 2, m_dRadius, 0).Length());
    SetRoughSize(2 * m_dBoundingRadius);
    SetupInertiaTensor(TIM_SHAPE);
}

void TUMB_Cylinder::SetupInertiaTensor(TInertiaTensorMode) {
    // A slightly narrower box turns about as the cylinder does.
    const double width = 2 * m_dRadius * 0.9;
    SetInertiaTensorBody(BoxInertia({width, width, m_dLength}));
}

bool TUMB_Cylinder::PointInsideObject(const BVector& point, double& depth) const {
    return PointWithinRadius(point, m_dRadius, depth);
}
