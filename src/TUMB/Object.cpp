/*
 * Supplies defaults for shapes to override: a unit inertia tensor, bounds round the mass centre
 * and a point test that finds nothing. `Prepare` reaches the tensor through the virtual
 * `SetupInertiaTensor`, so a shape's own version is used. Waking a body also clears its resting
 * mark.
 */
#include "TUMB/Object.h"

void TUMB_Object::ReAnimate() {
    if (IsDynamic()) {
        TUMB_RigidBody::ReAnimate();
        m_bResting = false;
    }
}

void TUMB_Object::SetupInertiaTensor(TInertiaTensorMode) {
    SetInertiaTensorBody(B3x3Matrix::Identity());
}

void TUMB_Object::Prepare(TInertiaTensorMode mode) {
    if (mode != TIM_KEEP)
        SetupInertiaTensor(mode);
}

void TUMB_Object::GetBoundingSphere(BVector& center, double& radius) const {
    center = m_vMassCenter;
    radius = m_dBoundingRadius;
}

void TUMB_Object::SetBoundingBox(const BVector& min, const BVector& max) {
    m_vBoxMin = min;
    m_vBoxMax = max;
    m_bHasBoundingBox = true;
}

void TUMB_Object::GetBoundingBox(BVector& min, BVector& max) const {
    const BVector reach(m_dBoundingRadius, m_dBoundingRadius, m_dBoundingRadius);
    min = m_vMassCenter + (m_bHasBoundingBox ? m_vBoxMin : -reach);
    max = m_vMassCenter + (m_bHasBoundingBox ? m_vBoxMax : reach);
}

bool TUMB_Object::PointInsideObject(const BVector&, double&) const {
    return false;
}

bool TUMB_Object::PointWithinRadius(const BVector& point, double radius, double& depth) const {
    // Written even on failure, when it is 0 or negative: radius 2 at distance 3 gives -1.
    depth = radius - (point - GetLocation()).Length();
    return depth > 0;
}
