/*
 * Turns a detected contact into movement and momentum. The bodies are pushed apart, then
 * ApplyCollision gathers friction, restitution and sliding direction, and ApplyCollisionForce
 * computes one impulse and gives it to both sides with opposite signs. For a part of a group,
 * friction comes from the part, while motion belongs to what BodyOf returns. Settling and the
 * collision callback come last, once the velocities are up to date.
 */
#include "TUMB/Contacts/Impulse.h"
#include "TUMB/Simulator.h"
#include "TUMB/Simulator/Bodies.h"

using namespace TUMB_Detail;

namespace {

/// An immovable body keeps nothing of a blow, whatever its tensors would make of it.
void HoldIfStatic(TUMB_Object& body) {
    if (!body.IsStatic())
        return;
    body.SetLinearMomentum({});
    body.SetAngularMomentum({});
    body.SetVelocity({});
    body.SetRotationAxis({});
}

} // namespace

// The qualified call goes to TUMB_RigidBody's version even where a derived class overrides it.
BVector TUMB_Simulator::PointVelocityOnBody(const TUMB_Object* object, const BVector& point) {
    return object->TUMB_RigidBody::PointVelocityOnBody(point);
}

void TUMB_Simulator::MoveObjectsToContact(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB,
                                          BVector normal, double depth, BVector& moveA, BVector& moveB) {
    // The lighter body gives way more: with masses 1 and 3 and a depth of 0.4, a moves 0.3 and b
    // 0.1. A static or resting body leaves the whole move to the other; a is asked first, so b
    // moves if both are. Two massless bodies share evenly, which avoids dividing by zero.
    const auto shares = [&]() -> std::pair<double, double> {
        if (a->IsStatic() || a->m_bResting)
            return {0, 1};
        if (b->IsStatic() || b->m_bResting)
            return {1, 0};
        const double massA = BodyOf(a, groupA)->GetMass();
        const double massB = BodyOf(b, groupB)->GetMass();
        const double total = massA + massB;
        return total == 0 ? std::pair(0.5, 0.5) : std::pair(massB / total, massA / total);
    };
    const auto [shareA, shareB] = shares();
    moveA = normal * (depth * shareA);
    moveB = normal * (-depth * shareB);
    BodyOf(a, groupA)->Move(moveA);
    BodyOf(b, groupB)->Move(moveB);
}

void TUMB_Simulator::ApplyCustomCollision(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB,
                                          BVector point, BVector normal, double depth) {
    BVector moveA, moveB;
    UpdateSupportStatus(a, b, groupA, groupB);
    MoveObjectsToContact(a, b, groupA, groupB, normal, depth, moveA, moveB);
    // For the separation the normal points from b towards a; ApplyCollision gets it the other way
    // round.
    ApplyCollision(a, b, groupA, groupB, point, -normal, moveA, moveB);
    PinStaticSide(a, b);
}

void TUMB_Simulator::ApplyCollision(TUMB_Object* a, TUMB_Object* b, TUMB_Object* groupA, TUMB_Object* groupB,
                                    BVector point, BVector normal, BVector& moveA, BVector& moveB) {
    // Friction belongs to the surfaces that touch, all else to the bodies.
    const double friction = CombinedFriction(a->GetFriction(), b->GetFriction());
    TUMB_Object* const bodyA = BodyOf(a, groupA);
    TUMB_Object* const bodyB = BodyOf(b, groupB);

    const auto [tangent, slides] =
        FindSliding(PointVelocityOnBody(bodyA, point) - PointVelocityOnBody(bodyB, point), normal);
    const double restitution = bodyA->GetRestitution() * bodyB->GetRestitution();
    ApplyCollisionForce(bodyA, bodyB, groupA, groupB, point, normal, tangent, restitution, friction, slides, moveA,
                        moveB);
}

void TUMB_Simulator::ApplyCollisionForce(TUMB_Object* a, TUMB_Object* b, TUMB_Object*, TUMB_Object*,
                                         const BVector& point, const BVector& normal, const BVector& tangent,
                                         double restitution, double friction, bool hasTangent, BVector& moveA,
                                         BVector& moveB) {
    const BVector relative = PointVelocityOnBody(a, point) - PointVelocityOnBody(b, point);
    // Above a relative speed of 1 friction weakens: 0.6 at speed 3 counts as 0.2.
    friction /= std::max(relative.Length(), 1.0);

    const BVector armA = point - a->GetMassCenter();
    const BVector armB = point - b->GetMassCenter();
    const auto compliance = [&](const BVector& direction) {
        return a->GetInvMass() + b->GetInvMass() + a->AngularCompliance(armA, direction) +
               b->AngularCompliance(armB, direction);
    };
    BVector impulse = ImpulseAlong(normal, relative, 1 + restitution, compliance(normal));
    if (hasTangent)
        impulse += ImpulseAlong(tangent, relative, friction, compliance(tangent));

    // A body under load takes only part of the impulse: mass 2 with a stack mass of 8 takes a
    // quarter. A stack mass of 0 would divide by zero and counts as no load.
    const auto share = [this](const TUMB_Object* body) {
        return IsEnabled(TUMB_FEATURE_STACK_MASS) && body->m_dStackMass != 0 ? body->GetMass() / body->m_dStackMass : 1;
    };
    a->ApplyCollisionForceToObject(impulse * share(a), point, normal, tangent, armA, restitution, friction, hasTangent,
                                   moveA);
    b->ApplyCollisionForceToObject(impulse * -share(b), point, normal, tangent, armB, restitution, friction, hasTangent,
                                   moveB);
    a->UpdateVelocities();
    b->UpdateVelocities();
    // This has to follow UpdateVelocities, so that no velocity set there stays on a static body.
    HoldIfStatic(*a);
    HoldIfStatic(*b);

    StopSlowlyMovingObjects(a, b);
    // The callback gets the full impulse, without the stack shares.
    if (IsEnabled(TUMB_FEATURE_COLLISION_CALLBACK))
        cbCollision(a, b, point, impulse);
}
