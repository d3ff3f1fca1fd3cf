#pragma once

#include "Sc/Physics/Traffic/Corridor.h"
#include "Zan/Random.h"

#include <functional>

namespace ZanLib {

enum class TrafficLogLevel { Information = 0, Error = 3 };
using TrafficLogger = std::function<void(TrafficLogLevel level, const char* text)>;

/// What all drivers of one simulation share.
struct TrafficSurroundings {
    Random random;
    std::vector<BCar*> obstacleCars; ///< The driven car and the wrecks.
    DrivenCarCorridor corridor;
    TrafficLogger logger;

    void Log(TrafficLogLevel level, const char* text) const {
        if (logger)
            logger(level, text);
    }
};

/// Moves one vehicle along the lanes: it keeps its distance, gives way, and overtakes on a parallel lane.
/// Metres, metres per second and seconds of simulation time.
class TrafficDriver {
public:
    /// Joins the lane. The car, the surroundings and the network must outlive the driver.
    TrafficDriver(BCar& car, TrafficSurroundings& surroundings, const LanePlace& place, double maxSpeed, double speed);
    ~TrafficDriver() { Finish(); }
    TrafficDriver(const TrafficDriver&) = delete;
    TrafficDriver& operator=(const TrafficDriver&) = delete;

    /// Drives on until `time`, after the drivers ahead. A second call for the same time does nothing.
    void Update(double time);

    /// Puts the car where the driver is, with its speed, and turns it a little towards the way ahead.
    void PlaceCar(double seconds);

    /// Must be called on every driver before `other` is destroyed.
    void Forget(const TrafficDriver& other);

    [[nodiscard]] BCar& Car() const { return m_car; }
    /// It has left the network.
    [[nodiscard]] bool IsFinished() const { return m_finished; }
    [[nodiscard]] const LanePlace& Place() const { return m_place; }
    [[nodiscard]] double Speed() const { return m_speed; }
    /// In the world; between two lanes during a change.
    [[nodiscard]] BVector GetPosition() const;

private:
    struct LaneChange {
        LaneSide side;
        BVector offset; ///< From the old lane to the new one.
        double length;
        double progress = 0;
    };

    // Moving.
    [[nodiscard]] bool NeedsUpdate(double time) const;
    void JoinLane(const LanePlace& place);
    void LeaveLane();
    void Finish();
    void PlanRoute(double distance);
    bool ExtendRoute();
    void ExtendTrail(double distance);
    bool RunsIntoDriverAhead(double time);
    void FollowRoute();
    [[nodiscard]] TrafficDriver* NextOnLane() const;
    [[nodiscard]] BVector TravelDirection() const;
    [[nodiscard]] BVector GetLookAheadPoint(double distance) const;

    // Deciding.
    double FindGap(double time);
    DriverAhead LeaderSearch(double time);
    [[nodiscard]] double GapBeside() const;
    double GapToObstacles(double gap);
    void SetAcceleration(double gap);
    void ConsiderLaneChange(double gap);
    void ChangeLane(const LanePlace& target, LaneSide side);

    BCar& m_car;
    TrafficSurroundings& m_surroundings;
    LanePlace m_place;
    std::vector<TrafficLane*> m_route; ///< The lanes to take after this one.
    bool m_finished = false;

    double m_maxSpeed;
    double m_speed;
    double m_acceleration = 0;
    double m_stoppingDistance;
    std::optional<double> m_lastUpdateTime;

    const TrafficDriver* m_leader = nullptr;
    bool m_blockedByObstacle = false;
    std::optional<LaneChange> m_laneChange;

    BVector m_heading;
    std::vector<BVector> m_trail; ///< Recent positions, the oldest first.
    double m_sinceTrailPoint = 0;
};

} // namespace ZanLib
