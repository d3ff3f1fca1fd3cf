/*
 * Answers distance questions on the graph of lanes and nodes: where a point falls on the
 * neighbouring lane, how far off the rearmost driver of a lane chain is, and who comes towards a
 * junction. Nothing is kept between calls. The searches rely on a lane's vehicles being sorted
 * from its start to its end, so that the front one is rearmost and the back one is next to leave.
 */
#include "Sc/Physics/Traffic/LaneGeometry.h"

#include "Sc/Physics/Traffic/TrafficDriver.h"

#include <map>

namespace ZanLib {
namespace {

constexpr double kLookBehind = 40;
constexpr double kLookAhead = 150;

/// The rearmost driver in the range looked at, on a lane that starts `start` metres ahead.
std::optional<double> RearmostInRange(const TrafficLane& lane, double start) {
    // The first hit is the rearmost, thanks to the order of the vehicles. A driver 20 m along a
    // lane that starts at -30 is at -10.
    for (const TrafficDriver* driver : lane.vehicles) {
        if (const double distance = start + driver->Place().MetresFromStart();
            distance >= -kLookBehind && distance <= kLookAhead)
            return distance;
    }
    return std::nullopt;
}

/// Walks against the traffic from a junction.
struct ConflictSearch {
    void From(const TrafficNode& node, double distance) {
        if (distance > limit)
            return;
        const auto [shortest, isNew] = reached.try_emplace(&node, distance);
        // A node is walked again only when reached by a shorter way, which also ends the recursion
        // on ring roads.
        if (!isNew && shortest->second <= distance)
            return;
        shortest->second = distance;

        for (const TrafficLane* lane : node.incoming) {
            if (lane == &ownLane)
                continue;
            if (!lane->vehicles.empty())
                nearest.Consider(*lane->vehicles.back(), lane->vehicles.back()->Place().MetresToEnd() + distance);
            // Anything further up this lane is at least this far away, so it cannot beat the
            // nearest driver found.
            if (distance + lane->length < nearest.distance)
                From(*lane->start, distance + lane->length);
        }
    }

    const TrafficLane& ownLane;
    double limit;
    DriverAhead nearest;
    std::map<const TrafficNode*, double> reached;
};

} // namespace

void DriverAhead::Consider(TrafficDriver& other, double otherDistance) {
    if (!other.IsFinished() && otherDistance < distance)
        *this = {&other, otherDistance};
}

std::optional<LanePlace> ProjectOntoNeighbour(const TrafficLane& lane, LaneSide side, const BVector& point) {
    constexpr int kWhole = 100;
    const auto [start, end] = lane.On(side);
    const int number = lane.laneNumber + static_cast<int>(side);
    TrafficLane* current = start ? start->Outgoing(lane.group, number) : nullptr;
    if (!current)
        return std::nullopt;

    // Strides along the neighbour while that leads nearer, and shortens the stride each time that it does not.
    LanePlace best{current, 0};
    // Counts hundredths of the current lane. From 98 a stride of 5 makes 103, which is 3 on the
    // next lane.
    int along = 0;
    for (int stride = 5; stride > 0 && current->start != end;) {
        const bool pastEnd = along + stride > kWhole;
        TrafficLane* const next = pastEnd ? current->end->Outgoing(lane.group, number) : current;
        if (!next)
            break;
        const int nextAlong = along + stride - (pastEnd ? kWhole : 0);
        const LanePlace candidate{next, static_cast<double>(nextAlong) / kWhole};
        // Being strictly nearer each time keeps the walk from circling. Failures shrink the stride
        // from 5 to 0, which ends it.
        if ((candidate.Point() - point).Length2() < (best.Point() - point).Length2()) {
            best = candidate;
            current = next;
            along = nextAlong;
        } else {
            --stride;
        }
    }
    return best;
}

double FreeSpaceOnLane(const LanePlace& place) {
    const int group = place.lane->group;
    const int number = place.lane->laneNumber;

    std::optional<double> rearmost;
    double start = -place.MetresFromStart();
    // Goes back lane by lane until a start lies 40 m or more behind. A hit further back replaces
    // the earlier one. From 10 m along, a 50 m lane behind starts at -60, and its driver at 45 m
    // is at -15.
    for (const TrafficLane* lane = place.lane; start > -kLookBehind && (lane = lane->start->Incoming(group, number));) {
        start -= lane->length;
        if (const std::optional<double> found = RearmostInRange(*lane, start))
            rearmost = found;
    }

    start = -place.MetresFromStart();
    // The place's own lane is searched here, and just when nobody was found on the lanes behind
    // it.
    for (const TrafficLane* lane = place.lane; lane && !rearmost && start < kLookAhead;
         lane = lane->end->Outgoing(group, number)) {
        rearmost = RearmostInRange(*lane, start);
        start += lane->length;
    }
    return rearmost.value_or(kLaneIsFree);
}

DriverAhead JunctionConflict(const TrafficNode& junction, const TrafficLane& ownLane, double distance, double limit) {
    ConflictSearch search{ownLane, limit};
    search.From(junction, distance);
    return search.nearest;
}

} // namespace ZanLib
