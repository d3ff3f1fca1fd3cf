#include "Sc/Physics/CarPhysicsEngine/CarPhysicsEngine.h"

#include "Sc/Physics/CarPhysicsEngine/Car.h"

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
    // Only the last removal rebuilds the broad phase.
    if (car.active) {
        for (BWheel& wheel : car.wheels)
            simulator.RemoveObject_NEVER_USE_THIS(&wheel);
    }
    simulator.RemoveObject(&car.body);
    std::erase(cars, &car);
    std::erase(pendingCars, &car);
}

void BCarPhysicsEngine::QueueCar(BCar& car) {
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
    m_time += seconds;
    simulator.SimulateTimeStep(seconds);
}

void BCarPhysicsEngine::GetContacts(BCar&, std::span<CarContact> probes) {
    for (CarContact& probe : probes) {
        probe.inContact = probe.point.z < 0;
        probe.normal = {0, 0, 1};
        probe.depth = -probe.point.z;
        probe.grip = CarContact::kFullGrip;
        probe.surfaceFriction = 0.3;
    }
}

} // namespace ZanLib
