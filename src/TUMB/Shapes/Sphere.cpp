/*
 * Derives a sphere's bounding radius, rough size and inertia from its radius.
 */
#include "TUMB/Shapes/Sphere.h"

TUMB_Sphere::TUMB_Sphere() {
    m_nType = TUMB_TYPE_SPHERE;
    m_dRotationAxisMin = 0.005;
    // Starts 5 percent wider than the sphere, at 1.05, whereas SetRadius uses the exact radius.
    SetBoundingRadius(1.05 * m_dRadius);
    TUMB_Sphere::SetupInertiaTensor(TIM_SHAPE);
}

void TUMB_Sphere::SetRadius(double radius) {
    m_dRadius = radius;
    SetBoundingRadius(radius);
    SetRoughSize(2 * radius);
    SetupInertiaTensor(TIM_SHAPE);
}

void TUMB_Sphere::SetupInertiaTensor(TInertiaTensorMode) {
    // Mass 1 and radius 1 give 0.4 about each axis.
    const double moment = 2 * m_dMass * m_dRadius * m_dRadius / 5;
    SetInertiaTensorBody(B3x3Matrix::Diagonal(moment, moment, moment));
}

bool TUMB_Sphere::PointInsideObject(const BVector& point, double& depth) const {
    return PointWithinRadius(point, m_dRadius, depth);
}
