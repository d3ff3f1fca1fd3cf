/*
 * Carries one driver along its lanes in simulated time. `Update` applies the acceleration chosen
 * at the previous update, moves the driver along its lane and onto the lanes of its planned route,
 * and then decides on a new acceleration and perhaps a lane change. Drivers find each other
 * through the `vehicles` lists of the lanes, so a driver must leave the old list before `m_place`
 * is replaced. `PlaceCar` is a separate step that gives the car's body the resulting position and
 * speed.
 */
#include "Sc/Physics/Traffic/TrafficDriver.h"

#include <numbers>

namespace ZanLib {

// The first trail point lies a thousandth of the lane behind the start, so that `TravelDirection`
// has a direction before the driver has moved.
TrafficDriver::TrafficDriver(BCar& car, TrafficSurroundings& surroundings, const LanePlace& place, double maxSpeed,
                             double speed)
    : m_car(car), m_surroundings(surroundings), m_maxSpeed(maxSpeed), m_speed(speed),
      m_stoppingDistance(2 * car.GetBoundingRadius()),
      m_heading(place.lane->Direction()), m_trail{place.Point() - m_heading * 0.001} {
    constexpr double kFirstRoute = 150;
    JoinLane(place);
    PlanRoute(kFirstRoute);
}

// Inserts before the first vehicle that is farther along. This keeps the list sorted from rear to
// front, on which `NextOnLane` relies.
void TrafficDriver::JoinLane(const LanePlace& place) {
    m_place = place;
    std::vector<TrafficDriver*>& vehicles = place.lane->vehicles;
    const auto ahead = std::ranges::find_if(
        vehicles, [&](const TrafficDriver* other) { return other->m_place.fraction > place.fraction; });
    vehicles.insert(ahead, this);
}

void TrafficDriver::LeaveLane() {
    std::erase(m_place.lane->vehicles, this);
}

void TrafficDriver::Finish() {
    m_finished = true;
    LeaveLane();
}

void TrafficDriver::Forget(const TrafficDriver& other) {
    if (m_leader == &other)
        m_leader = nullptr;
}

// Whole lanes are added until they cover the distance: with lanes of 60 m, 150 m takes three.
void TrafficDriver::PlanRoute(double distance) {
    m_route.clear();
    while (distance > 0 && ExtendRoute())
        distance -= m_route.back()->length;
}

/// Picks one more lane, unless the route ends in a dead end.
bool TrafficDriver::ExtendRoute() {
    const std::vector<TrafficLane*>& ways = (m_route.empty() ? m_place.lane : m_route.back())->end->outgoing;
    if (!ways.empty())
        m_route.push_back(ways[m_surroundings.random.Next() % ways.size()]);
    return !ways.empty();
}

bool TrafficDriver::NeedsUpdate(double time) const {
    return !m_finished && (!m_lastUpdateTime || time - *m_lastUpdateTime > 1e-8);
}

void TrafficDriver::Update(double time) {
    if (!NeedsUpdate(time))
        return;
    const double seconds = time - m_lastUpdateTime.value_or(time);
    // Set before any other driver is updated, so that drivers who wait for each other in a ring do
    // not recurse for ever.
    m_lastUpdateTime = time;

    m_speed = std::clamp(m_speed + seconds * m_acceleration, 0.0, m_maxSpeed);
    const double distance = m_speed * seconds;
    ExtendTrail(distance);
    m_place.fraction += distance / m_place.lane->length;
    if (RunsIntoDriverAhead(time))
        return;
    FollowRoute();
    if (m_finished)
        return;

    const double gap = FindGap(time);
    SetAcceleration(gap);
    ConsiderLaneChange(gap);
    if (m_laneChange && (m_laneChange->progress += distance) >= m_laneChange->length)
        m_laneChange.reset();
}

void TrafficDriver::ExtendTrail(double distance) {
    constexpr double kSpacing = 0.25;
    constexpr size_t kLongestTrail = 12;

    if ((m_sinceTrailPoint += distance) <= kSpacing)
        return;
    m_sinceTrailPoint = 0;
    if (m_trail.size() == kLongestTrail)
        m_trail.erase(m_trail.begin());
    m_trail.push_back(GetPosition());
}

TrafficDriver* TrafficDriver::NextOnLane() const {
    const std::vector<TrafficDriver*>& vehicles = m_place.lane->vehicles;
    const auto next = std::ranges::find(vehicles, this) + 1;
    return next != vehicles.end() ? *next : nullptr;
}

/// Nobody passes on one lane: a driver who would is put just behind the other.
bool TrafficDriver::RunsIntoDriverAhead(double time) {
    TrafficDriver* const ahead = NextOnLane();
    if (!ahead)
        return false;
    ahead->Update(time);
    if (ahead->m_finished || ahead->m_place.lane != m_place.lane || ahead->m_place.fraction >= m_place.fraction)
        return false;
    m_place.fraction = ahead->m_place.fraction - 0.001;
    return true;
}

void TrafficDriver::FollowRoute() {
    // One step can cross several lanes: 5 m past the end, a next lane of 4 m gives a fraction of
    // 1.25, and the loop runs again.
    while (m_place.fraction > 1) {
        if (m_route.empty())
            return Finish();
        const double leftover = -m_place.MetresToEnd();
        // Extended while the next lane is still in the route. With an empty route, `ExtendRoute`
        // would continue from the lane that is being left.
        ExtendRoute();
        TrafficLane* const next = m_route.front();
        m_route.erase(m_route.begin());
        LeaveLane();
        JoinLane({next, leftover / next->length});
    }
}

BVector TrafficDriver::GetPosition() const {
    const BVector onLane = m_place.Point();
    if (!m_laneChange)
        return onLane;
    // The share of the offset still to cover: 1 at the start of the change, 0.5 halfway and 0 at
    // the end. The driver glides over although `m_place` is on the new lane from the start.
    const double remaining = std::cos(m_laneChange->progress / m_laneChange->length * std::numbers::pi) * 0.5 + 0.5;
    return onLane - BVector(m_laneChange->offset.x, m_laneChange->offset.y, 0) * remaining;
}

BVector TrafficDriver::TravelDirection() const {
    return (GetPosition() - m_trail.front()).Normalized();
}

BVector TrafficDriver::GetLookAheadPoint(double distance) const {
    constexpr double kBeyondTheRoute = 30;

    BVector from = GetPosition();
    for (const TrafficLane* lane : m_route) {
        const BVector leg = lane->end->position - from;
        if (leg.Length() >= distance)
            return from + leg.Normalized() * distance;
        distance -= leg.Length();
        from = lane->end->position;
    }
    return GetPosition() + TravelDirection() * kBeyondTheRoute;
}

void TrafficDriver::PlaceCar(double seconds) {
    constexpr double kLookAheadInLengths = 4;

    const BVector position = GetPosition();
    const BVector wanted = (GetLookAheadPoint(kLookAheadInLengths * m_car.length) - position).Normalized();
    // A step of 0.02 s covers 2% of the difference. The cap keeps a step of more than a second
    // from overshooting.
    m_heading += (wanted - m_heading) * std::min(seconds, 1.0);

    BOrientation axes{.m_yAxis = m_heading, .m_xAxis = {m_heading.y, -m_heading.x, 0}};
    OrthonormalizeFrame(axes);
    m_car.SetPose({position + BVector(0, 0, m_car.meshHeightOffset), axes});
    m_car.body.SetAngularMomentum({});
    m_car.body.SetLinearMomentum(axes.m_yAxis * (m_speed * m_car.body.GetMass()));
}

} // namespace ZanLib
