/*
 * Carries the active cars over the ground around every sub-step of the simulator. Before the
 * sub-step the impulse sums and contact counts start afresh; after it, queued cars are activated,
 * and each active car has its ground probed, its wheels and corners answer the contacts, and the
 * summed impulses go into the body's momentum. `m_probes` hands the contacts from `ProbeGround` to
 * `MeetGround`, so the two must run in that order for the same car. A hard collision queues a
 * takeover, which waits for the end of a sub-step.
 */
#include "Sc/Physics/CarPhysicsEngine/CarSimulator.h"

#include "Sc/Physics/CarPhysicsEngine/Car.h"
#include "Sc/Physics/CarPhysicsEngine/CarPhysicsEngine.h"

#include <utility>

namespace ZanLib {

BCarSimulator::BCarSimulator(BCarPhysicsEngine& engine) : m_engine(engine) {
    m_dTimeStep = kSubStep;
    m_nFeatures |= TUMB_FEATURE_SUBSTEP_CALLBACKS | TUMB_FEATURE_COLLISION_CALLBACK;
}

void BCarSimulator::ApplyGravity(double h, TUMB_Object* object) {
    constexpr double kGravity = 9.81;
    constexpr int kWheelsToStandOn = 3;

    const BCar* const car = BCar::Of(*object);
    if (car && !car->active)
        return;
    // Pulling against the ground's normal leaves no part of gravity along the slope. Count and
    // normal come from the previous sub-step, as this one's contacts are not known yet. The factor
    // `h` makes it an impulse: 1000 kg over 0.01 s gives 98.1 N s.
    if (car && car->previousContactCount >= kWheelsToStandOn)
        object->ApplyForce(car->previousGroundUp * (-kGravity * h * object->GetMass()));
    else
        TUMB_Simulator::ApplyGravity(h, object);
}

void BCarSimulator::cbBeforeSimulationSubStep(double) {
    for (BCar* car : m_engine.cars) {
        if (!car->active)
            continue;
        car->linearImpulseSum = car->angularImpulseSum = {};
        car->previousContactCount = std::exchange(car->contactCount, 0);
        car->previousGroundUp = std::exchange(car->groundUp, {}).Normalized();
        for (BWheel& wheel : car->wheels)
            wheel.Extend();
    }
}

void BCarSimulator::cbAfterSimulationSubStep(double) {
    // The queue is emptied before the loop, so a car queued meanwhile waits for the next sub-step.
    for (BCar* car : std::exchange(m_engine.pendingCars, {}))
        TakeOver(*car);

    for (BCar* car : m_engine.cars) {
        if (!car->active)
            continue;
        ProbeGround(*car);
        MeetGround(*car);

        TUMB_GroupObject& body = car->body;
        body.SetLinearMomentum(body.GetLinearMomentum() + car->linearImpulseSum);
        body.SetAngularMomentum(body.GetAngularMomentum() + car->angularImpulseSum);
        body.UpdateVelocities();
    }
}

void BCarSimulator::TakeOver(BCar& car) {
    constexpr double kWreckBrake = 0.1;

    car.active = true;
    // The hook before the sub-step passed this car by while it was inactive, so old sums would
    // still be added to its momentum.
    car.linearImpulseSum = car.angularImpulseSum = {};
    for (BWheel& wheel : car.wheels) {
        // The ground is probed at once, so the wheels must not lie where they were when the car was last active.
        wheel.Extend();
        AddObject(&wheel);
    }
    car.SetThrottle(0);
    car.SetBrake(kWreckBrake);
    car.body.SetTribe(0);
    if (BCarPhysicsOwner* owner = m_engine.owner) {
        // The removal time is absolute: a linger time of 20 s at time 100 gives 120.
        car.SetRemovalTime(owner->GetWreckLingerTime() + owner->GetTime());
        owner->OnTakeover(car);
    }
}

void BCarSimulator::ProbeGround(BCar& car) {
    const auto add = [&](const BVector& point, BWheel* wheel) {
        m_probes.push_back({point, wheel, car.body.PointVelocityOnBody(point).Length()});
    };
    m_probes.clear();
    for (BWheel& wheel : car.wheels)
        add(wheel.GetMassCenter(), &wheel);
    for (const BVector& corner : car.corners)
        add(car.body.ToWorldCoordinates(corner), nullptr);
    m_engine.GetContacts(car, m_probes);
}

void BCarSimulator::MeetGround(BCar& car) {
    BVector lifted;
    for (CarContact& probe : m_probes) {
        if (!probe.inContact)
            continue;
        probe.normal.Normalize();
        if (probe.IsWheel()) {
            // The probe is the wheel's centre, so a centre 0.05 m below the ground with a radius
            // of 0.3 m is raised by 0.35 m.
            probe.wheel->Move(probe.normal * (probe.wheel->GetRadius() + probe.depth));
            probe.wheel->OnGroundContact(probe.point, probe.normal, probe.grip);
            continue;
        }

        // What earlier corners have lifted the body by is not made up for twice.
        if (const double remaining = Dot(probe.normal * probe.depth - lifted, probe.normal); remaining > 0) {
            // With two corners 0.10 m and 0.12 m deep under the same normal, the first moves the
            // body by 0.10 m and the second by the missing 0.02 m.
            car.body.Move(probe.normal * remaining);
            lifted += probe.normal * remaining;
        }
        StrikeCorner(car, probe);
    }
}

void BCarSimulator::StrikeCorner(BCar& car, const CarContact& corner) {
    // Friction falls with the corner's speed: a grip of 0.8 at 8 m/s gives 0.8 / 2 = 0.4. The
    // fixed value up to 1 m/s also keeps the divisor away from 0.
    m_ground.SetFriction(corner.probeSpeed > 1 ? corner.grip / (corner.probeSpeed * 0.25) : 1);
    m_ground.SetRestitution(corner.surfaceFriction);
    BVector groundStays;
    ApplyCollision(&m_ground, &car.body, nullptr, &car.body, corner.point, corner.normal, groundStays, m_vScratch);
}

void BCarSimulator::cbCollision(TUMB_Object* a, TUMB_Object* b, BVector point, BVector impulse) {
    BCar* const first = BCar::Of(*a);
    BCar* const second = BCar::Of(*b);
    const BCarPhysicsOwner* const owner = m_engine.owner;
    if (!first || !second || !owner || owner->GetTakeoverMode() != BCarPhysicsOwner::kTakeOverOnImpact ||
        !(impulse.Length() > owner->GetTakeoverImpulse()))
        return;

    // Only a pair of one active and one inactive car leads to a takeover; the callback below hears
    // of the other pairs too.
    if (first->active != second->active)
        m_engine.QueueCar(first->active ? *second : *first);
    if (m_engine.collisionCallback)
        m_engine.collisionCallback(*first, *second, impulse, point);
}

} // namespace ZanLib
