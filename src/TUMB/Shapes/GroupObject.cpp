/*
 * Moves several objects as one body. Prepare shifts the stored part positions round their common
 * mass centre, places the parts in the world and then measures them. After that each time step
 * moves the compound first and carries the parts along.
 */
#include "TUMB/Shapes/GroupObject.h"

TUMB_GroupObject::TUMB_GroupObject() {
    m_nType = TUMB_TYPE_GROUP;
    m_bIsGroup = true;
}

void TUMB_GroupObject::AddSubObject(TUMB_Object* part, const BVector& position, const BOrientation& orientation) {
    // Whole records are compared, so one part can be listed twice with different poses;
    // RemoveSubObject then takes out only the first.
    m_SubObjects.AddUnique({part, position, orientation});
}

void TUMB_GroupObject::RemoveSubObject(TUMB_Object* part) {
    const auto found = std::find_if(m_SubObjects.begin(), m_SubObjects.end(),
                                    [part](const TUMB_SubObject& record) { return record.m_pObject == part; });
    m_SubObjects.RemoveAt(static_cast<int>(found - m_SubObjects.begin()));
}

void TUMB_GroupObject::SetupMassCenter() {
    double mass = 0;
    BVector moment;
    for (const TUMB_SubObject& part : m_SubObjects) {
        mass += part.m_pObject->GetMass();
        moment += part.m_vPosition * part.m_pObject->GetMass();
    }
    // Masses 1 and 3 at x = 0 and 4 give 12 / 4 = 3, and the parts end up at -3 and 1. Without
    // mass the centre is zero, which avoids the division and leaves the positions alone.
    const BVector center = mass == 0 ? BVector() : moment / mass;

    SetMass(mass);
    for (TUMB_SubObject& part : m_SubObjects)
        part.m_vPosition -= center;

    // The way back goes through `Move`, so that a derived class can shift what else it carries along with the parts.
    m_vMassCenter += center;
    Move(-center);
}

void TUMB_GroupObject::PositionSubObjects() {
    for (const auto& [part, position, orientation] : m_SubObjects) {
        part->SetMassCenter(ToWorldCoordinates(position));
        part->SetOrientation(ToWorldOrientation(orientation.m_yAxis), ToWorldOrientation(orientation.m_xAxis));
    }
}

void TUMB_GroupObject::SimulateTimeStep(double h) {
    TUMB_Object::SimulateTimeStep(h);
    // Must follow the body's own step, or the parts would lag one step behind.
    PositionSubObjects();
}

void TUMB_GroupObject::SetupInertiaTensor(TInertiaTensorMode) {
    // The boxes are read in world space, so the parts must have been placed before this runs.
    SetInertiaTensorBody(BoxInertia(EncloseParts()));
}

void TUMB_GroupObject::Prepare(TInertiaTensorMode mode) {
    PositionSubObjects();
    SetupMassCenter();
    // SetupMassCenter has changed the stored positions, so the parts are placed again before
    // anything measures them.
    PositionSubObjects();
    TUMB_Object::Prepare(mode);
    // Called for the bounding radius that it sets; the returned size is dropped.
    EncloseParts();
    for (const TUMB_SubObject& part : m_SubObjects)
        part.m_pObject->SetKineticType(m_nKineticType);
}

bool TUMB_GroupObject::PointInsideObject(const BVector& point, double& depth) const {
    // Stops at the first part that holds the point, so `depth` is that part's and not necessarily
    // the deepest.
    return std::any_of(m_SubObjects.begin(), m_SubObjects.end(),
                       [&](const TUMB_SubObject& part) { return part.m_pObject->PointInsideObject(point, depth); });
}

BVector TUMB_GroupObject::EncloseParts() {
    BVector min = m_vMassCenter;
    BVector max = m_vMassCenter;
    for (int i = 0; i < m_SubObjects.GetSize(); ++i) {
        BVector partMin, partMax;
        m_SubObjects[i].m_pObject->GetBoundingBox(partMin, partMax);
        for (int axis = 0; axis < 3; ++axis) {
            // The first part's box replaces the starting values. With no parts both corners stay
            // at the mass centre, giving size and radius 0.
            min[axis] = i == 0 ? partMin[axis] : std::min(min[axis], partMin[axis]);
            max[axis] = i == 0 ? partMax[axis] : std::max(max[axis], partMax[axis]);
        }
    }
    SetBoundingRadius(std::max((min - m_vMassCenter).Length(), (max - m_vMassCenter).Length()));
    return max - min;
}
