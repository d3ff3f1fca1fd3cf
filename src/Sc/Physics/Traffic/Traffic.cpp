/*
 * Keeps the list of cars and moves them between two regimes: placed by a driver, or active and
 * moved by the physics. A takeover swaps the driver for an entry among the obstacles, and
 * ReturnToTraffic reverses that once the car's removal time has passed. An update settles the
 * active cars first, then runs the microsimulation, then steps the physics, and last gives back
 * the controls it replaced. Init has to come before cars are added, as it provides the engine if
 * none was set.
 */
#include "Sc/Physics/Traffic/Traffic.h"

namespace ZanLib {
namespace {

/// Traffic cars pass through each other; their drivers keep them apart.
constexpr uint32_t kTrafficTribe = 1;

/// A car without brake or throttle is slowed by its motor, and creeps when it is slow.
void ApplyIdleControl(BCar& car) {
    constexpr double kIdleBelow = 0.01;
    constexpr double kCreepingKilometresPerHour = 10;
    constexpr double kCreepingThrottle = 0.1;

    car.controlsOverridden = false;
    // Kept so that Update can put the driver's own input back after the physics step.
    car.savedBrake = car.GetBrake();
    car.savedThrottle = car.GetThrottle();
    if (!car.IsMotorBrakingEnabled())
        return;

    if (car.motorBrakingLimited && car.motorBraking > std::abs(car.savedBrake)) {
        car.SetBrake(car.motorBraking);
    } else if (std::abs(car.savedBrake) < kIdleBelow && std::abs(car.savedThrottle) < kIdleBelow) {
        // Metres per second times 3.6 are km/h, so a car creeps below about 2.8 m/s.
        const bool creeps = car.body.GetVelocity().Length() * 3.6 < kCreepingKilometresPerHour;
        car.SetBrake(creeps ? 0 : car.motorBraking);
        car.SetThrottle(creeps ? kCreepingThrottle : 0);
        car.controlsOverridden = true;
    }
}

} // namespace

BTraffic::~BTraffic() {
    if (!m_physics)
        return;
    if (onCarRemoved) {
        for (BCar* car : m_cars)
            onCarRemoved(*car);
    }
    // The engine may belong to someone else and live on, so it must let go of the cars and of this
    // owner before they are destroyed.
    m_physics->RemoveCars(m_cars);
    m_physics->Init(nullptr);
}

void BTraffic::Init(std::string_view networkFile) {
    m_microsimulation.Init(networkFile);
    if (!m_physics) {
        m_ownPhysics = std::make_unique<BCarPhysicsEngine>();
        m_physics = m_ownPhysics.get();
    }
    m_physics->Init(this);
    m_physics->simulator.Enable(TUMB_FEATURE_TRIBES);
}

void BTraffic::AddBodyAsTraffic(BCar& car) {
    car.body.SetTribe(kTrafficTribe);
    m_physics->AddCar(car, /*withWheels*/ false);
}

void BTraffic::AddCar(BCar& car, Role role) {
    m_cars.push_back(&car);
    if (role == Role::Traffic) {
        AddBodyAsTraffic(car);
        m_microsimulation.AddDriverAtRandom(car);
        return;
    }
    // Active from the start, so the physics moves it and Update applies idle control to it.
    car.active = true;
    m_physics->AddCar(car, /*withWheels*/ true);
    m_microsimulation.AddObstacleCar(car);
    m_microsimulation.SetDrivenCar(&car);
}

void BTraffic::AddCarOnLane(std::unique_ptr<BCar> spawned, TrafficLane& lane) {
    // The car lives on the heap, so its address holds when m_spawned grows; m_cars and the driver
    // refer to it by that address.
    BCar& car = *m_spawned.emplace_back(std::move(spawned));
    m_cars.push_back(&car);
    AddBodyAsTraffic(car);
    m_microsimulation.AddDriverOnLane(car, lane);
}

void BTraffic::RemoveCar(BCar& car) {
    if (onCarRemoved)
        onCarRemoved(car);
    m_physics->RemoveCar(car);
    m_microsimulation.RemoveObstacleCar(car);
    m_microsimulation.RemoveDriver(car);
    std::erase(m_cars, &car);
    // Has to be last, since it deletes a spawned car and `car` then refers to nothing. A car of
    // the caller's is not found here and survives.
    std::erase_if(m_spawned, [&car](const std::unique_ptr<BCar>& spawned) { return spawned.get() == &car; });
}

void BTraffic::OnTakeover(BCar& car) {
    m_microsimulation.RemoveDriver(car);
    m_microsimulation.AddObstacleCar(car);
}

void BTraffic::ReturnToTraffic(BCar& wreck) {
    // Taken out and added again because a wreck and a traffic car are registered differently with
    // the engine.
    m_physics->RemoveCar(wreck);
    wreck.active = false;
    m_microsimulation.RemoveObstacleCar(wreck);
    AddBodyAsTraffic(wreck);
    m_microsimulation.RespawnDriver(wreck);
}

void BTraffic::Update(double seconds, bool stepPhysics) {
    m_time += seconds;
    // Neither branch changes m_cars, but the microsimulation can add and remove cars, so it waits
    // until this loop is done.
    for (BCar* car : m_cars) {
        if (car->active && m_time > car->removalTime)
            ReturnToTraffic(*car);
        else if (car->active)
            ApplyIdleControl(*car);
    }

    m_microsimulation.Update(seconds);
    if (stepPhysics)
        m_physics->Step(seconds);

    // The replaced values act during the step alone; the next update reads the real input again.
    for (BCar* car : m_cars) {
        if (car->active && car->controlsOverridden) {
            car->SetBrake(car->savedBrake);
            car->SetThrottle(car->savedThrottle);
        }
    }
}

void BTraffic::Presimulate(double seconds) {
    // A part of a second counts as a whole one: 2.5 gives three steps here and, with the last,
    // four seconds in all.
    for (double done = 0; done < seconds; ++done)
        Update(1, /*stepPhysics*/ false);
    Update(1, /*stepPhysics*/ true);
}

} // namespace ZanLib
