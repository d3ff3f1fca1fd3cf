#pragma once

#include "Sc/Physics/CarPhysicsEngine/Car.h"

#include <deque>
#include <memory>

namespace ZanLib {

class PolyLine;
class TrafficDriver;
struct TrafficLane;

/// A junction, or a bend in a lane.
struct TrafficNode {
    BVector position; ///< In the world.
    std::vector<TrafficLane*> incoming;
    std::vector<TrafficLane*> outgoing;

    /// The first lane into or out of the node that has this number in this group, or null.
    [[nodiscard]] TrafficLane* Incoming(int group, int laneNumber) const;
    [[nodiscard]] TrafficLane* Outgoing(int group, int laneNumber) const;
};

/// The sides on which a parallel lane can lie, as the difference of its number.
enum class LaneSide { Lower = -1, Higher = 1 };

/// A straight piece of a one-way lane, at least a metre long.
struct TrafficLane {
    static constexpr int kNone = -1;

    /// The stretch of a parallel lane beside this one. Both nodes are null if there is none.
    struct Neighbour {
        TrafficNode* start = nullptr;
        TrafficNode* end = nullptr;
    };

    TrafficNode* start = nullptr;
    TrafficNode* end = nullptr;
    std::string id;
    uint32_t featureNumber = 0;
    int group = kNone;      ///< Parallel lanes share a group.
    int laneNumber = kNone; ///< In the group, from 0. Overtaking goes to the next higher one.
    double length = 0;
    double speedLimit = 0; ///< Metres per second.
    bool yield = false;    ///< Vehicles give way at the end.
    Neighbour lower;
    Neighbour higher;
    std::vector<int> devices;
    std::vector<TrafficDriver*> vehicles; ///< The rearmost first.

    [[nodiscard]] BVector Direction() const { return end->position - start->position; }
    [[nodiscard]] BVector PointAt(double fraction) const {
        return start->position * (1 - fraction) + end->position * fraction;
    }
    [[nodiscard]] const Neighbour& On(LaneSide side) const { return side == LaneSide::Lower ? lower : higher; }
};

/// A source of vehicles at the start of a lane.
struct TrafficFeed {
    /// The kinds of vehicle, in the order of the thresholds.
    static constexpr std::array kVariants{BodyVariant::Truck, BodyVariant::Bus, BodyVariant::Van, BodyVariant::Sedan,
                                          BodyVariant::StationWagon};
    using Weights = std::array<double, kVariants.size()>;

    TrafficLane* lane = nullptr;
    Weights thresholds{};     ///< The running sums of the kinds' shares.
    double spawnInterval = 0; ///< Seconds; 0 for a feed that spawns only when told to.
    double lastSpawnTime = 0;
    std::unique_ptr<BCar> pendingCar; ///< Enters at the next update.

    void SetFeedRate(int vehiclesPerDay);
    /// `chance` is 0 to 1.
    [[nodiscard]] BodyVariant ChooseCarType(double chance) const;
};

/// The lanes that traffic follows. Its elements point to each other and keep their addresses when it is moved.
struct TrafficNetwork {
    std::deque<TrafficNode> nodes;
    std::deque<TrafficLane> lanes;
    std::deque<TrafficFeed> feeds;

    /// Finds each lane's neighbours within its group.
    void LinkNeighbourLanes();
};

/// The nodes from the start of `lane` on, taking the first way at each, for at most 2000 m.
[[nodiscard]] PolyLine BuildLaneChain(const TrafficLane& lane);

/// Reads a GML document of lanes. If it is not well-formed, says so in a box and gives null.
[[nodiscard]] std::unique_ptr<TrafficNetwork> ReadTrafficNetwork(std::string_view document);

} // namespace ZanLib
