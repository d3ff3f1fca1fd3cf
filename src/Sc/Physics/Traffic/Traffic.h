#pragma once

#include "Sc/Physics/CarPhysicsEngine/CarPhysicsEngine.h"
#include "Sc/Physics/Traffic/Microsimulation.h"

namespace ZanLib {

/// Joins the microsimulation and the car physics. A traffic car is placed by its driver until a hard collision makes it
/// a wreck, which the physics moves; after a while it rejoins the traffic at a feed.
class BTraffic final : public BCarPhysicsOwner {
public:
    BTraffic() = default;
    /// Takes all its cars out of the physics engine.
    ~BTraffic();
    BTraffic(const BTraffic&) = delete;
    BTraffic& operator=(const BTraffic&) = delete;

    /// Before `Init`. The engine must outlive the traffic. Without one the ground is the plane z = 0.
    void SetPhysicsEngine(BCarPhysicsEngine& engine) { m_physics = &engine; }
    [[nodiscard]] BCarPhysicsEngine* GetPhysicsEngine() const { return m_physics; }
    [[nodiscard]] BTrafficMicrosimulationEngine& GetMicrosimulation() { return m_microsimulation; }
    void SetLogger(TrafficLogger logger) { m_microsimulation.SetLogger(std::move(logger)); }

    /// Once, before all that follows. Without a readable network there is no traffic, but the physics still runs.
    void Init(std::string_view networkFile);

    enum class Role { Traffic, Driven };
    /// The car stays the caller's, and must outlive the traffic or be removed. As traffic it starts anywhere.
    void AddCar(BCar& car, Role role);
    void AddCarOnLane(std::unique_ptr<BCar> car, TrafficLane& lane);
    /// A car that the traffic spawned is deleted.
    void RemoveCar(BCar& car);
    [[nodiscard]] const std::vector<BCar*>& Cars() const { return m_cars; }
    [[nodiscard]] static bool IsPhysical(const BCar& car) { return car.active; }

    void Update(double seconds, bool stepPhysics);
    /// Lets traffic fill the network, in steps of a second, of which only one more at the end has physics.
    void Presimulate(double seconds);

    void SetTakeoverMode(int mode) { m_takeoverMode = mode; }
    [[nodiscard]] int GetTakeoverMode() const override { return m_takeoverMode; }
    void SetTakeoverImpulse(double impulse) { m_takeoverImpulse = impulse; }
    [[nodiscard]] double GetTakeoverImpulse() const override { return m_takeoverImpulse; }
    void SetWreckLingerTime(double seconds) { m_wreckLingerTime = seconds; }
    [[nodiscard]] double GetWreckLingerTime() const override { return m_wreckLingerTime; }
    [[nodiscard]] double GetTime() const override { return m_time; }
    void OnTakeover(BCar& car) override;

    /// Hears of each car that leaves, just before it may be deleted.
    std::function<void(BCar& car)> onCarRemoved;

private:
    void AddBodyAsTraffic(BCar& car);
    void ReturnToTraffic(BCar& wreck);

    std::unique_ptr<BCarPhysicsEngine> m_ownPhysics;
    BCarPhysicsEngine* m_physics = nullptr;
    std::vector<std::unique_ptr<BCar>> m_spawned;
    std::vector<BCar*> m_cars;
    BTrafficMicrosimulationEngine m_microsimulation{*this};

    double m_time = 0;
    int m_takeoverMode = kTakeOverOnImpact;
    double m_takeoverImpulse = 2000;
    double m_wreckLingerTime = 20;
};

} // namespace ZanLib
