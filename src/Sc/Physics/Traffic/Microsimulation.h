#pragma once

#include "Sc/Physics/Traffic/TrafficDriver.h"

#include <map>

namespace ZanLib {

class BTraffic;

/// The lane network with its drivers. Without a network it is disabled, and every operation does nothing.
class BTrafficMicrosimulationEngine {
public:
    /// Cars enter and leave through `owner`.
    explicit BTrafficMicrosimulationEngine(BTraffic& owner) : m_owner(owner) {}

    /// Reads the network; an empty name means none. Once only.
    void Init(std::string_view networkFile);
    void SetLogger(TrafficLogger logger) { m_surroundings.logger = std::move(logger); }
    void SetRandomSeed(uint32_t seed) { m_surroundings.random = Random(seed); }

    /// Spawns what is due, has the owner remove the cars that have left, moves the drivers and places their cars.
    void Update(double seconds);

    /// Makes a car at the feed, or at the one nearest to the driven car for null, unless the feed's lane is occupied or
    /// has just spawned. The car enters at once or at the next update.
    enum class Entry { Now, NextUpdate };
    void SpawnCar(TrafficFeed* feed, Entry entry, std::string_view meshName = {});
    /// The feed whose chain of lanes passes nearest to the driven car; null without feeds or such a car.
    [[nodiscard]] TrafficFeed* FindNearestFeed();

    void AddDriverOnLane(BCar& car, TrafficLane& lane);
    void AddDriverAtRandom(BCar& car);
    /// Somewhere on the first lane of a feed; the feeds take turns.
    void RespawnDriver(BCar& car);
    void RemoveDriver(BCar& car);
    /// Null for a car without one.
    [[nodiscard]] const TrafficDriver* DriverOf(const BCar& car) const;
    [[nodiscard]] const std::vector<std::unique_ptr<TrafficDriver>>& Drivers() const { return m_drivers; }

    /// Drivers stop for an obstacle straight ahead, and for the driven car anywhere on their route.
    void AddObstacleCar(BCar& car);
    void RemoveObstacleCar(BCar& car);
    void SetDrivenCar(BCar* car) { m_drivenCar = car; }
    [[nodiscard]] DrivenCarCorridor& Corridor() { return m_surroundings.corridor; }

    [[nodiscard]] const std::deque<TrafficLane>& Lanes() const { return m_network->lanes; }
    [[nodiscard]] std::deque<TrafficFeed>& Feeds() { return m_network->feeds; }

    // The scenario keeps these here, so that they start afresh with the traffic.
    std::map<std::string, double> scenarioVariables;
    std::map<std::string, double> scenarioComparisons;

private:
    void AddDriver(BCar& car, const LanePlace& place, double maxSpeed, double speed);
    double RandomMaxSpeed();
    void RunFeed(TrafficFeed& feed);

    BTraffic& m_owner;
    bool m_disabled = true;
    std::unique_ptr<TrafficNetwork> m_network = std::make_unique<TrafficNetwork>();
    TrafficSurroundings m_surroundings;
    std::vector<std::unique_ptr<TrafficDriver>> m_drivers;
    BCar* m_drivenCar = nullptr;
    double m_time = 0;
    size_t m_spawnCounter = 0;
};

} // namespace ZanLib
