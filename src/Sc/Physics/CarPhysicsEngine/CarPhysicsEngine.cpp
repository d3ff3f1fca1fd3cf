/*
 * Keeps the list of simulated cars in line with the simulator and advances both by a time step.
 * Adding registers a car's body and perhaps its wheels; removal undoes this and marks the sweep
 * lists, which the next `Step` rebuilds before it simulates. The default ground is a flat plane.
 */
#include "Sc/Physics/CarPhysicsEngine/CarPhysicsEngine.h"

#include "Sc/Physics/CarPhysicsEngine/Car.h"

#include <utility>

namespace ZanLib {

BCarPhysicsEngine::BCarPhysicsEngine()
    : simulator(*this), gravityDirection(simulator.GetGravitationDirectionAndForce().Normalized()) {
    simulator.SetClock([this] { return m_time; });
}

void BCarPhysicsEngine::AddCar(BCar& car, bool withWheels) {
    car.engine = this;
    cars.push_back(&car);
    simulator.AddObject(&car.body);
    if (withWheels) {
        for (BWheel& wheel : car.wheels)
            simulator.AddObject(&wheel);
    }
}

void BCarPhysicsEngine::RemoveCar(BCar& car) {
    RemoveCars(std::array{&car});
}

void BCarPhysicsEngine::RemoveCars(std::span<BCar* const> leaving) {
    for (BCar* car : leaving) {
        // `active` stands for "its wheels were added", so it must still hold the value that
        // matched `AddCar`.
        if (car->active) {
            for (BWheel& wheel : car->wheels)
                simulator.RemoveObject_NEVER_USE_THIS(&wheel);
        }
        simulator.RemoveObject_NEVER_USE_THIS(&car->body);
        std::erase(cars, car);
        std::erase(pendingCars, car);
    }
    m_sweepListsStale = true;
}

void BCarPhysicsEngine::QueueCar(BCar& car) {
    // A car hit several times is queued once.
    if (std::ranges::find(pendingCars, &car) == pendingCars.end())
        pendingCars.push_back(&car);
}

void BCarPhysicsEngine::Step(double seconds) {
    for (BCar* car : cars) {
        if (car->active) {
            for (BWheel& wheel : car->wheels)
                wheel.skid = 0;
        }
    }
    if (std::exchange(m_sweepListsStale, false))
        simulator.ReconstructSweepLists();
    // Advanced first, so during the simulation the clock already shows the end of the step.
    m_time += seconds;
    simulator.SimulateTimeStep(seconds);
}

void BCarPhysicsEngine::GetContacts(BCar&, std::span<CarContact> probes) {
    for (CarContact& probe : probes) {
        // A point at z = -0.02 is in contact at depth 0.02; above the plane the depth is negative.
        probe.inContact = probe.point.z < 0;
        probe.normal = {0, 0, 1};
        probe.depth = -probe.point.z;
        probe.grip = CarContact::kFullGrip;
        probe.surfaceFriction = 0.3;
    }
}

} // namespace ZanLib
