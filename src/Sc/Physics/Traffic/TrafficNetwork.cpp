/*
 * Connects lanes into a network that drivers can follow. Lanes are joined end to end through their
 * nodes, and side by side through their group and lane number. `LinkNeighbourLanes` needs all
 * lanes in place, since it sorts them by group and number before it matches each with those one
 * number lower and higher. The feed's methods turn a daily count into an interval and a chance
 * into a kind of vehicle.
 */
#include "Sc/Physics/Traffic/TrafficNetwork.h"

#include "GeomEnts/PolyLine.h"
#include "Sc/Physics/Vectors.h"

#include <cstdio>
#include <map>

namespace ZanLib {
namespace {

TrafficLane* FindLane(const std::vector<TrafficLane*>& lanes, int group, int laneNumber) {
    const auto found = std::ranges::find_if(
        lanes, [=](const TrafficLane* lane) { return lane->group == group && lane->laneNumber == laneNumber; });
    return found != lanes.end() ? *found : nullptr;
}

double SquaredDistance(const TrafficNode* a, const TrafficNode* b) {
    return (a->position - b->position).Length2();
}

/// The candidate whose ends lie nearest to the lane's, stretched along its own chain for as long as that comes nearer.
TrafficLane::Neighbour FindNeighbour(const TrafficLane& lane, const std::vector<TrafficLane*>& candidates) {
    if (candidates.empty())
        return {};
    const TrafficLane& nearest = *std::ranges::min(candidates, {}, [&](const TrafficLane* other) {
        return SquaredDistance(lane.start, other->start) + SquaredDistance(lane.end, other->end);
    });

    TrafficLane::Neighbour neighbour{nearest.start, nearest.end};
    // Each step must come strictly nearer, so the walk ends even where the chain closes into a
    // ring.
    while (const TrafficLane* before = neighbour.start->Incoming(nearest.group, nearest.laneNumber)) {
        if (SquaredDistance(lane.start, before->start) >= SquaredDistance(lane.start, neighbour.start))
            break;
        neighbour.start = before->start;
    }
    while (const TrafficLane* after = neighbour.end->Outgoing(nearest.group, nearest.laneNumber)) {
        if (SquaredDistance(lane.end, after->end) >= SquaredDistance(lane.end, neighbour.end))
            break;
        neighbour.end = after->end;
    }
    return neighbour;
}

} // namespace

TrafficLane* TrafficNode::Incoming(int group, int laneNumber) const {
    return FindLane(incoming, group, laneNumber);
}

TrafficLane* TrafficNode::Outgoing(int group, int laneNumber) const {
    return FindLane(outgoing, group, laneNumber);
}

void TrafficFeed::SetFeedRate(int vehiclesPerDay) {
    constexpr double kSecondsPerDay = 86400;
    // 8640 vehicles a day give one every 10 s. A count below 1 gives 0, so nothing is divided by
    // zero.
    spawnInterval = vehiclesPerDay >= 1 ? kSecondsPerDay / vehiclesPerDay : 0;
}

BodyVariant TrafficFeed::ChooseCarType(double chance) const {
    // With thresholds of 0.25, 0.25, 0.25, 1 and 1, a chance of 0.1 picks the truck and 0.5 the
    // sedan. A kind without a share repeats the sum before it and is passed over.
    const auto reached = std::ranges::find_if(thresholds, [chance](double threshold) { return threshold >= chance; });
    return reached != thresholds.end() ? kVariants[reached - thresholds.begin()] : BodyVariant::Sedan;
}

void TrafficNetwork::LinkNeighbourLanes() {
    std::map<std::pair<int, int>, std::vector<TrafficLane*>> byGroupAndNumber;
    for (TrafficLane& lane : lanes)
        byGroupAndNumber[{lane.group, lane.laneNumber}].push_back(&lane);

    for (TrafficLane& lane : lanes) {
        if (lane.group == TrafficLane::kNone)
            continue;
        if (lane.laneNumber != 0)
            lane.lower = FindNeighbour(lane, byGroupAndNumber[{lane.group, lane.laneNumber - 1}]);
        lane.higher = FindNeighbour(lane, byGroupAndNumber[{lane.group, lane.laneNumber + 1}]);
        if (lane.lower.start && lane.lower.start == lane.lower.end)
            std::puts("ERROR");
    }
}

PolyLine BuildLaneChain(const TrafficLane& lane) {
    constexpr double kLongestChain = 2000;

    PolyLine chain;
    const TrafficNode* node = lane.start;
    // The limit also ends a chain that runs in a ring. A node 2000 m or more along is left out:
    // lanes of 900 m give the nodes at 0, 900 and 1800 m.
    for (double distance = 0; distance < kLongestChain; node = node->outgoing.front()->end) {
        chain.Append(ToPoint(node->position));
        if (node->outgoing.empty())
            break;
        distance += node->outgoing.front()->length;
    }
    return chain;
}

} // namespace ZanLib
