#pragma once

// What a driver needs to know of the lanes around it.

#include "Sc/Physics/Traffic/TrafficNetwork.h"

namespace ZanLib {

struct LanePlace {
    TrafficLane* lane = nullptr;
    double fraction = 0; ///< 0 at the lane's start, 1 at its end.

    [[nodiscard]] BVector Point() const { return lane->PointAt(fraction); }
    [[nodiscard]] double MetresFromStart() const { return fraction * lane->length; }
    [[nodiscard]] double MetresToEnd() const { return (1 - fraction) * lane->length; }
};

/// A driver that was looked for, and how far away it is.
struct DriverAhead {
    static constexpr double kNobody = 99999;

    TrafficDriver* driver = nullptr;
    double distance = kNobody;

    /// Takes the other driver if it is nearer and still in the network.
    void Consider(TrafficDriver& other, double otherDistance);
};

/// The place nearest to `point`, to about a hundredth of a lane, on the lane that runs beside `lane`.
[[nodiscard]] std::optional<LanePlace> ProjectOntoNeighbour(const TrafficLane& lane, LaneSide side,
                                                            const BVector& point);

inline constexpr double kLaneIsFree = 999999;

/// The signed distance to the rearmost driver between 40 m behind and 150 m ahead of the place, or `kLaneIsFree`.
[[nodiscard]] double FreeSpaceOnLane(const LanePlace& place);

/// The nearest driver that comes towards `junction` on any lane but `ownLane`. Its distance counts from `distance`,
/// and lanes that end beyond `limit` are not looked at.
[[nodiscard]] DriverAhead JunctionConflict(const TrafficNode& junction, const TrafficLane& ownLane, double distance,
                                           double limit);

} // namespace ZanLib
