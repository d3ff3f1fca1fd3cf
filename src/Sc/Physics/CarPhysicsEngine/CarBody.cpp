/*
 * Moves the body of an inactive traffic car by a cheap straight slide, and leaves every other case
 * to the full group step.
 */
#include "Sc/Physics/CarPhysicsEngine/CarBody.h"

#include "Sc/Physics/CarPhysicsEngine/Car.h"

namespace ZanLib {
namespace {

bool IsZero(const BVector& vector) {
    return vector.x == 0 && vector.y == 0 && vector.z == 0;
}

} // namespace

void BCarBody::SimulateTimeStep(double h) {
    const BCar* const car = BCar::Of(*this);
    if (!car || car->active || HasStopped() || !IsDynamic() || !IsZero(m_vAngularMomentum) ||
        !IsZero(GetRotationAxis())) {
        TUMB_GroupObject::SimulateTimeStep(h);
        return;
    }

    // The gathered force is added without `h`, as an impulse, and cleared so that it acts once.
    m_vLinearMomentum += m_vForce;
    m_vForce = {};
    m_vVelocity = m_dMass == 0 ? BVector() : m_vLinearMomentum / m_dMass;
    m_vMassCenter += m_vVelocity * h;
    // Needs the new mass centre. Orientations stay, as nothing turned.
    for (int index = 0; index < m_SubObjects.GetSize(); ++index) {
        const TUMB_SubObject& part = m_SubObjects[index];
        part.m_pObject->SetMassCenter(ToWorldCoordinates(part.m_vPosition));
    }
}

} // namespace ZanLib
