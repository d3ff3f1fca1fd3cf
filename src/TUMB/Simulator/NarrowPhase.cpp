/*
 * Decides which overlapping pairs to collide and picks the routine for the types involved.
 * CollideObjectsAdvanced refreshes the sweep lists, filters pairs with NeedsTest and sends the
 * rest through Route. Route takes groups apart, and Dispatch looks up the routine for two types in
 * a matrix; the Pass argument selects between colliding and testing along the same path. The
 * result of a collision stays in m_bCollided, which UpdateStackMasses uses to work out the load on
 * a body.
 */
#include "TUMB/Shapes/GroupObject.h"
#include "TUMB/Simulator.h"

namespace {

bool ShareTribe(const TUMB_Object& a, const TUMB_Object& b) {
    return (a.GetTribe() & b.GetTribe()) != 0;
}

/// Takes away what gravity has piled up on a body that is not integrated.
void HoldStill(TUMB_Object& object) {
    object.SetVelocity({});
    object.SetForce({});
}

TUMB_GroupObject* AsGroup(TUMB_Object* object) {
    return object->IsAGroup() ? static_cast<TUMB_GroupObject*>(object) : nullptr;
}

} // namespace

void TUMB_Simulator::InstallPairRoutines() {
    using S = TUMB_Simulator;
    constexpr struct {
        TUMB_ObjectType first, second;
        PairRoutine collide, test;
    } kRoutines[] = {
        {TUMB_TYPE_SPHERE, TUMB_TYPE_SPHERE, &S::CollideSphereWithSphere, &S::TestSphereWithSphere},
        {TUMB_TYPE_SPHERE, TUMB_TYPE_HALF_SPACE, &S::CollideSphereWithHalfSpace, &S::TestSphereWithHalfSpace},
        {TUMB_TYPE_CYLINDER, TUMB_TYPE_CYLINDER, &S::CollideCylinderWithCylinder, &S::TestCylinderWithCylinder},
        {TUMB_TYPE_CYLINDER, TUMB_TYPE_HALF_SPACE, &S::CollideCylinderWithHalfSpace, &S::TestCylinderWithHalfSpace},
        {TUMB_TYPE_CONVEX, TUMB_TYPE_CONVEX, &S::CollideConvexWithConvex, &S::TestConvexWithConvex},
        {TUMB_TYPE_CONVEX, TUMB_TYPE_SPHERE, &S::CollideConvexWithSphere, &S::TestConvexWithSphere},
        {TUMB_TYPE_CONVEX, TUMB_TYPE_HALF_SPACE, &S::CollideConvexWithHalfSpace, &S::TestConvexWithHalfSpace},
    };
    for (const auto& [first, second, collide, test] : kRoutines) {
        // The routines expect their arguments in the order of the table, so the mirrored entry
        // asks Dispatch to swap. It is written first: for two equal types both assignments hit one
        // cell, and the unswapped entry wins.
        m_CollideMatrix[second][first] = {collide, true};
        m_CollideMatrix[first][second] = {collide, false};
        m_TestMatrix[second][first] = {test, true};
        m_TestMatrix[first][second] = {test, false};
    }
}

// The new type becomes the routine's first argument whichever way round a pair arrives. Types
// outside 1 to TUMB_TYPE_LIMIT - 1 are ignored.
void TUMB_Simulator::RegisterUserDefinedObjectType(int type, PairRoutine routine) {
    if (type < 1 || type >= TUMB_TYPE_LIMIT)
        return;
    for (int known = 1; known < m_nObjectTypes; ++known) {
        m_CollideMatrix[type][known] = {routine, false};
        m_CollideMatrix[known][type] = {routine, true};
    }
    m_nObjectTypes = std::max(m_nObjectTypes, type + 1);
}

int TUMB_Simulator::CollideObjectsAdvanced(double, int& tested, char*) {
    UpdateSweepValues();
    for (SweepList* list : SweepLists())
        InsertionSort2(*list);

    tested = 0;
    int collisions = 0;
    for (int item = 0; item < m_SweepZ.GetSize() - 1; ++item) {
        if (!m_SweepZ[item].m_bBegin)
            continue;
        TUMB_Object* const a = m_Objects[m_SweepZ[item].m_nObject];
        for (int i = 0; i < a->m_Overlaps.GetSize(); ++i) {
            TUMB_Object* const b = a->m_Overlaps[i].m_pOther;
            // A skipped pair keeps its old m_bCollided, so bodies at rest on each other still
            // count as stacked in UpdateStackMasses.
            if (!NeedsTest(*a, *b))
                continue;
            const bool collided = Route(Pass::Collide, a, b);
            a->m_Overlaps[i].m_bCollided = collided;
            collisions += collided;
            ++tested;
        }
    }

    if (IsEnabled(TUMB_FEATURE_STACK_MASS))
        UpdateStackMasses();
    return collisions;
}

bool TUMB_Simulator::NeedsTest(TUMB_Object& a, TUMB_Object& b) const {
    if (IsEnabled(TUMB_FEATURE_TRIBES) && ShareTribe(a, b))
        return false;

    // Kept on the object because MoveObjectsToContact reads it: a resting body leaves the
    // separation to its partner.
    a.m_bResting = a.HasStopped();
    const bool bothAtRest = a.m_bResting ? b.HasStopped() || b.IsStatic() : b.HasStopped() && a.IsStatic();
    if (bothAtRest) {
        // RunSubStep applies gravity to stopped dynamic bodies as well, and without a collision to
        // answer it their speed would build up while they rest.
        if (a.m_bResting)
            HoldStill(a);
        HoldStill(b);
    }
    return !bothAtRest;
}

bool TUMB_Simulator::Route(Pass pass, TUMB_Object* a, TUMB_Object* b) {
    TUMB_GroupObject* const groupA = AsGroup(a);
    TUMB_GroupObject* const groupB = AsGroup(b);
    if (groupA && groupB)
        return pass == Pass::Collide ? CollideGroups(groupA, groupB) : TestGroups(groupA, groupB);
    if (groupA)
        return RouteGroup(pass, groupA, b, nullptr);
    if (groupB)
        return RouteGroup(pass, groupB, a, nullptr);
    return Dispatch(pass, a, b, nullptr, nullptr);
}

bool TUMB_Simulator::RouteGroup(Pass pass, TUMB_GroupObject* group, TUMB_Object* other, TUMB_Object* groupOfOther) {
    return pass == Pass::Collide ? CollideGroupWithObject(group, other, groupOfOther)
                                 : TestGroupWithObject(group, other, groupOfOther);
}

// Looks the routine up by both types. If the entry asks for a swap, the groups change places along
// with their parts: a half space meeting a sphere calls CollideSphereWithHalfSpace with the sphere
// and its group first.
bool TUMB_Simulator::Dispatch(Pass pass, TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB) {
    const auto [routine, swap] = (pass == Pass::Collide ? m_CollideMatrix : m_TestMatrix)[a->GetType()][b->GetType()];
    return swap ? (this->*routine)(b, a, groupB, groupA) : (this->*routine)(a, b, groupA, groupB);
}

// Takes b apart and sets each part against the whole of a, whose parts DispatchParts then goes
// through. The loop does not stop at the first touch, so later parts are handled as well.
bool TUMB_Simulator::DispatchGroups(Pass pass, TUMB_GroupObject* a, TUMB_GroupObject* b) {
    bool touched = false;
    for (int i = 0; i < b->GetNSubObjects(); ++i)
        touched |= RouteGroup(pass, a, b->GetSubObject(i).m_pObject, b);
    return touched;
}

bool TUMB_Simulator::DispatchParts(Pass pass, TUMB_GroupObject* group, TUMB_Object* other, TUMB_Object* groupOfOther) {
    bool touched = false;
    for (int i = 0; i < group->GetNSubObjects(); ++i) {
        TUMB_Object* const part = group->GetSubObject(i).m_pObject;
        // Tribes are compared here part by part, in addition to the check of whole objects in
        // NeedsTest and without regard to TUMB_FEATURE_TRIBES.
        if (ShareTribe(*part, *other) || !Dispatch(pass, part, other, group, groupOfOther))
            continue;
        touched = true;

        // A step of no length brings the remaining parts to where the collision has moved their compound.
        group->SimulateTimeStep(0);
        if (groupOfOther)
            groupOfOther->SimulateTimeStep(0);
    }
    return touched;
}

bool TUMB_Simulator::CollideGroups(TUMB_GroupObject* a, TUMB_GroupObject* b) {
    return DispatchGroups(Pass::Collide, a, b);
}

bool TUMB_Simulator::CollideGroupWithObject(TUMB_GroupObject* group, TUMB_Object* other, TUMB_Object* groupOfOther) {
    return DispatchParts(Pass::Collide, group, other, groupOfOther);
}

bool TUMB_Simulator::TestGroups(TUMB_GroupObject* a, TUMB_GroupObject* b) {
    return DispatchGroups(Pass::Test, a, b);
}

bool TUMB_Simulator::TestGroupWithObject(TUMB_GroupObject* group, TUMB_Object* other, TUMB_Object* groupOfOther) {
    return DispatchParts(Pass::Test, group, other, groupOfOther);
}

// Starts again from each body's own mass, so loads do not add up from one sub-step to the next.
// ApplyCollisionForce reads the result in the following sub-step.
void TUMB_Simulator::UpdateStackMasses() {
    for (TUMB_Object* object : m_Objects)
        object->m_dStackMass = object->GetMass();

    // Loads the body with the lower mass centre with the stack of the higher one; at equal height
    // a takes the load. If b is moving, nothing is handed on.
    const auto stack = [](TUMB_Object& a, TUMB_Object& b) {
        if (!b.HasStopped())
            return;
        if (a.GetMassCenter().z > b.GetMassCenter().z)
            b.m_dStackMass += a.m_dStackMass;
        else
            a.m_dStackMass += b.m_dStackMass;
    };

    // From the top down, so that a body's load is known before it is handed on.
    for (int item = m_SweepZ.GetSize() - 1; item >= 0; --item) {
        TUMB_Object& object = *m_Objects[m_SweepZ[item].m_nObject];
        if (!m_SweepZ[item].m_bBegin || !object.HasStopped())
            continue;
        for (const auto& [other, collided] : object.m_Overlaps) {
            if (collided)
                stack(object, *other);
        }
        for (TUMB_Object* other : object.m_OverlappedBy)
            stack(object, *other);
    }
}
