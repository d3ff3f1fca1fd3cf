/*
 * Sets up a static, practically endless body that has an empty inertia tensor and reports its
 * stored box corners instead of computing them.
 */
#include "TUMB/Shapes/HalfSpace.h"

TUMB_HalfSpace::TUMB_HalfSpace() {
    constexpr double kEndlessRadius = 99999999999.9;
    m_nType = TUMB_TYPE_HALF_SPACE;
    SetKineticType(TUMB_STATIC);
    SetBoundingRadius(kEndlessRadius);
}

void TUMB_HalfSpace::SetupInertiaTensor(TInertiaTensorMode) {
    SetInertiaTensorBody({});
}

void TUMB_HalfSpace::GetBoundingBox(BVector& min, BVector& max) const {
    min = m_vBoxMin;
    max = m_vBoxMax;
}
