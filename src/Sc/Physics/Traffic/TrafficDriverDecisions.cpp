/*
 * Chooses how a driver reacts to what lies ahead. `FindGap` reduces other drivers, signals and
 * obstacles to one free distance. `SetAcceleration` turns that into the acceleration for the next
 * update, and `ConsiderLaneChange` uses it to judge whether the driver is held up. `FindGap` has
 * to come first, because it also sets `m_blockedByObstacle`, which the lane change reads.
 */
#include "Sc/Physics/Traffic/TrafficDriver.h"

#include "Sc/Physics/Traffic/TrafficDevices.h"

namespace ZanLib {

/// The distance that is free ahead, less what the driver keeps clear.
double TrafficDriver::FindGap(double time) {
    double gap = 0;
    if (const TrafficDriver* ahead = NextOnLane()) {
        gap = ahead->m_place.MetresFromStart() - m_place.MetresFromStart();
    } else {
        const DriverAhead leader = LeaderSearch(time);
        m_leader = leader.driver;
        gap = leader.distance;
    }
    gap = m_surroundings.corridor.CorridorGap(m_place, m_route, gap);
    gap = TrafficDeviceManager::Get().StopDistance(*m_place.lane, GetPosition(), gap);

    // On a lane that gives way, extra room is held back until the end is near: with a stopping
    // distance of 5 m, 12.5 m are taken off for as long as more than 12.5 m remain.
    if (const double caution = 2.5 * m_stoppingDistance; m_place.lane->yield && caution < m_place.MetresToEnd())
        gap -= caution;
    // With a stopping distance of 5 m for each driver, a gap of 40 m shrinks to 35 m, and to 30 m
    // if there is a leader.
    gap -= m_stoppingDistance;
    if (m_leader && !m_leader->m_finished)
        gap -= m_leader->m_stoppingDistance;
    return GapToObstacles(std::min(std::max(gap, 0.0), GapBeside()));
}

/// The nearest driver beyond this lane: on the route, on a way that forks from it, or with the right of way.
DriverAhead TrafficDriver::LeaderSearch(double time) {
    constexpr double kJunctionRange = 100;

    DriverAhead leader;
    // Metres from the driver to the start of the lane being looked at. It grows by the length of
    // each lane passed.
    double distance = m_place.MetresToEnd();
    const auto considerJunction = [&](const TrafficLane& lane) {
        if (const DriverAhead other = JunctionConflict(*lane.end, *m_place.lane, distance, kJunctionRange);
            other.driver)
            leader.Consider(*other.driver, other.distance);
    };
    const auto considerRearmost = [&](const TrafficLane& lane) {
        if (lane.vehicles.empty())
            return;
        TrafficDriver& rearmost = *lane.vehicles.front();
        rearmost.Update(time);
        leader.Consider(rearmost, lane.length * rearmost.m_place.fraction + distance);
    };

    if (m_place.lane->yield)
        considerJunction(*m_place.lane);
    if (leader.driver)
        return leader;

    for (const TrafficLane* lane : m_route) {
        if (lane == m_place.lane)
            continue;
        considerRearmost(*lane);
        if (lane->yield && distance + lane->length < kJunctionRange)
            considerJunction(*lane);
        distance += lane->length;
        // A leader found before the end of this lane makes the lanes beyond it irrelevant.
        if (leader.distance < distance)
            break;
        if (lane->end->outgoing.size() > 1) {
            for (const TrafficLane* fork : lane->end->outgoing)
                considerRearmost(*fork);
        }
    }
    return leader;
}

/// During a lane change, the free space on the next lane in the same direction.
double TrafficDriver::GapBeside() const {
    if (!m_laneChange)
        return kLaneIsFree;
    // A driver going back to lane 0 has no lower lane beside it there, so the higher one is
    // watched instead.
    const bool lower = m_laneChange->side == LaneSide::Lower && m_place.lane->lower.start;
    const auto beside = ProjectOntoNeighbour(*m_place.lane, lower ? LaneSide::Lower : LaneSide::Higher, GetPosition());
    return beside ? FreeSpaceOnLane(*beside) : kLaneIsFree;
}

// An obstacle counts only if it is nearer than the gap so far and almost straight ahead: the
// cosine must exceed 0.995 at 0 m and 0.9975 at 50 m.
double TrafficDriver::GapToObstacles(double gap) {
    constexpr double kBlockingMargin = 40;

    m_blockedByObstacle = false;
    for (const BCar* obstacle : m_surroundings.obstacleCars) {
        const BVector offset = obstacle->body.GetLocation() - GetPosition();
        const double clearance = std::max(offset.Length() - m_stoppingDistance - obstacle->GetBoundingRadius(), 0.0);

        // The cone of sight narrows with distance, and closes at 100 m.
        if (clearance < gap && Dot(TravelDirection(), offset.Normalized()) > 0.995 + clearance * 0.005 / 100) {
            gap = clearance;
            m_blockedByObstacle |= clearance < m_speed + kBlockingMargin;
        }
    }
    return gap;
}

void TrafficDriver::SetAcceleration(double gap) {
    constexpr double kSpeedingUp = 7;
    constexpr double kSlowingDown = 12;

    const TrafficLane& lane = *m_place.lane;
    // At 20 m/s the way is clear beyond 161.5 m. If it is not, the target is 20 * 0.7 - 3 = 11
    // m/s. Below about 4.3 m/s the target becomes 0, so the driver comes to a stop.
    const bool clear = gap > m_speed * m_speed * 0.4 + 1.5;
    const bool givesWay = lane.yield && gap < 20 && m_place.fraction < 0.8;
    double target = clear ? std::min(m_maxSpeed, lane.speedLimit) : std::min(lane.speedLimit, m_speed) * 0.7 - 3;
    if (givesWay || target <= 0.0001)
        target = 0;

    // The arctangent keeps the urge within about 1.57 either way. At 20 m/s with a target of 11 it
    // is about -0.73, which gives -8.8 m/s².
    const double urge = std::atan((target - m_speed) * 0.1);
    m_acceleration = urge * (urge > 0 ? kSpeedingUp : kSlowingDown);
}

/// A driver that is held up on the first lane overtakes, and one on any other lane goes back when there is room.
void TrafficDriver::ConsiderLaneChange(double gap) {
    const TrafficLane& lane = *m_place.lane;
    if (m_route.empty() || lane.group == TrafficLane::kNone || m_laneChange)
        return;

    const TrafficDeviceManager& devices = TrafficDeviceManager::Get();
    const bool demanded = devices.LaneChangeDemanded(lane);
    const bool returning = lane.laneNumber >= 1;
    const bool heldUp = m_speed < 0.3 * std::min(m_maxSpeed, lane.speedLimit) && gap < m_speed + 20;
    if (!returning && !heldUp && !demanded)
        return;

    const LaneSide side = returning ? LaneSide::Lower : LaneSide::Higher;
    const std::optional<LanePlace> target = ProjectOntoNeighbour(lane, side, GetPosition());
    if (!target || !m_route.front()->On(side).start)
        return;
    if (!(returning ? target->lane->higher : target->lane->lower).start)
        m_surroundings.Log(TrafficLogLevel::Error, "Logic error in road network (a faulty XML grouping?)");

    const double space = FreeSpaceOnLane(*target);
    // At 10 m/s, overtaking needs more than 60 m of free space and going back more than 80 m. A
    // demanded change skips this test, but the lane must still be open.
    const bool hasRoom = returning ? m_speed + 70 < space && !m_blockedByObstacle : m_speed + 50 < space;
    if ((hasRoom || demanded) && devices.LaneOpen(*target->lane))
        ChangeLane(*target, side);
}

void TrafficDriver::ChangeLane(const LanePlace& target, LaneSide side) {
    constexpr double kNewRoute = 100;
    constexpr double kLongestChange = 250;

    // Must be taken before `JoinLane` replaces `m_place`.
    const BVector offset = target.Point() - m_place.Point();
    LeaveLane();
    JoinLane(target);
    // The old route starts from the end of the lane that was left, so it cannot be kept.
    PlanRoute(kNewRoute);

    const double seconds = side == LaneSide::Higher ? 2.5 : 2.6;
    // An offset of 3.5 m at 20 m/s towards a higher lane gives 9.1 + 65 + 6.5 = 80.6 m.
    const double length = offset.Length() * 2 * 1.3 + m_speed * seconds * 1.3 + 6.5;
    if (length > kLongestChange)
        m_surroundings.Log(TrafficLogLevel::Information, "The overtaking distance was calculated too far");
    m_laneChange = {side, offset, std::min(length, kLongestChange)};
}

} // namespace ZanLib
