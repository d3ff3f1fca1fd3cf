#pragma once

#include "Sc/Physics/CarPhysicsEngine/CarSimulator.h"

#include <span>

namespace ZanLib {

/// What the physics needs of the traffic engine that drives it.
class BCarPhysicsOwner {
public:
    /// The only takeover mode in which collisions between cars have consequences.
    static constexpr int kTakeOverOnImpact = 1;

    [[nodiscard]] virtual int GetTakeoverMode() const = 0;
    /// The impulse that a collision must exceed.
    [[nodiscard]] virtual double GetTakeoverImpulse() const = 0;
    /// The seconds for which a wreck stays.
    [[nodiscard]] virtual double GetWreckLingerTime() const = 0;
    [[nodiscard]] virtual double GetTime() const = 0;

    /// A traffic car has become a wreck: it loses its driver and is an obstacle from now on.
    virtual void OnTakeover(BCar& car) = 0;

protected:
    ~BCarPhysicsOwner() = default;
};

/// Simulates cars, which it does not own, on the plane z = 0. A derived class gives them other ground.
class BCarPhysicsEngine {
public:
    BCarPhysicsEngine();
    virtual ~BCarPhysicsEngine() = default;
    BCarPhysicsEngine(const BCarPhysicsEngine&) = delete;
    BCarPhysicsEngine& operator=(const BCarPhysicsEngine&) = delete;

    virtual void Init(BCarPhysicsOwner* newOwner) { owner = newOwner; }

    /// Add the wheels of a car that is, or is about to be made, active.
    virtual void AddCar(BCar& car, bool withWheels);
    /// Call it before the car is made inactive, and not during `Step`.
    virtual void RemoveCar(BCar& car);
    void RemoveCars(std::span<BCar* const> leaving);
    /// Has a traffic car become a wreck at the end of the sub-step.
    virtual void QueueCar(BCar& car);

    virtual void Step(double seconds);

    /// Fills in the ground's answer for each of the car's probes. It must not add or remove cars.
    virtual void GetContacts(BCar& car, std::span<CarContact> probes);

    BCarPhysicsOwner* owner = nullptr;
    BCarSimulator simulator;
    BVector gravityDirection;
    std::vector<BCar*> cars;
    std::vector<BCar*> pendingCars;

    /// Hears of the collisions between cars that are hard enough for a takeover.
    std::function<void(BCar& first, BCar& second, const BVector& impulse, const BVector& point)> collisionCallback;

private:
    bool m_sweepListsStale = false; ///< Cars have left. However many, the broad phase is rebuilt once.
    double m_time = 0;              ///< The simulator's clock, so that a run repeats exactly.
};

} // namespace ZanLib
