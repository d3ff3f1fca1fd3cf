/*
 * Runs the clock, the feeds and the drivers of the lane network. An update lets the feeds spawn,
 * has the owner remove the cars of finished drivers, locates the driven car, and then moves the
 * drivers and places their cars. Cars come and go through the owner, which calls back here to add
 * or remove the driver, so m_drivers can change during such calls. Updates do nothing until Init
 * has read a network.
 */
#include "Sc/Physics/Traffic/Microsimulation.h"

#include "GeomEnts/PolyLine.h"
#include "Platform/File.h"
#include "Sc/Physics/Traffic/Traffic.h"
#include "Sc/Physics/Vectors.h"

namespace ZanLib {
namespace {

/// The share of its top speed with which a driver appears in mid-lane.
constexpr double kFlyingStart = 0.8;

auto Drives(const BCar& car) {
    return [&car](const std::unique_ptr<TrafficDriver>& driver) { return &driver->Car() == &car; };
}

} // namespace

void BTrafficMicrosimulationEngine::Init(std::string_view networkFile) {
    if (networkFile.empty())
        return;
    const std::optional<std::string> document = ReadBinaryFile(networkFile);
    std::unique_ptr<TrafficNetwork> network = document ? ReadTrafficNetwork(*document) : nullptr;
    if (!network) {
        m_surroundings.Log(TrafficLogLevel::Error,
                           "There was an error parsing the XML file, microsimulation will be disabled");
        return;
    }
    // The empty network stays in place until a new one has been read completely, so Lanes and
    // Feeds can be called even when reading fails.
    m_network = std::move(network);
    m_disabled = false;
    m_surroundings.Log(TrafficLogLevel::Information, "Microsimulation initialized succesfully...");
}

void BTrafficMicrosimulationEngine::Update(double seconds) {
    if (m_disabled)
        return;
    m_time += seconds;
    for (TrafficFeed& feed : Feeds())
        RunFeed(feed);

    // RemoveCar comes back through RemoveDriver and erases from m_drivers, which would invalidate
    // iterators, hence the index. A driver that slides into slot i is looked at in the next
    // update.
    for (size_t i = 0; i < m_drivers.size(); ++i) {
        if (m_drivers[i]->IsFinished())
            m_owner.RemoveCar(m_drivers[i]->Car());
    }

    // Comes before the drivers move, so that gaps are measured to where the driven car is now.
    Corridor().Locate(m_drivenCar);
    for (const std::unique_ptr<TrafficDriver>& driver : m_drivers) {
        driver->Update(m_time);
        // A driver that finishes in this update leaves its car where it is; the removal loop deals
        // with it next time.
        if (!driver->IsFinished())
            driver->PlaceCar(seconds);
    }
}

void BTrafficMicrosimulationEngine::RunFeed(TrafficFeed& feed) {
    // Moving the car out empties the slot for the next one. A feed that releases a waiting car
    // spawns no other in the same update.
    if (feed.pendingCar)
        m_owner.AddCarOnLane(std::move(feed.pendingCar), *feed.lane);
    else if (feed.spawnInterval > 0 && m_time - feed.lastSpawnTime > feed.spawnInterval)
        SpawnCar(&feed, Entry::Now);
}

void BTrafficMicrosimulationEngine::SpawnCar(TrafficFeed* feed, Entry entry, std::string_view meshName) {
    constexpr double kShortestInterval = 0.5;
    constexpr double kClearStart = 15;

    if (!feed)
        feed = FindNearestFeed();
    if (!feed || feed->pendingCar || m_time - feed->lastSpawnTime < kShortestInterval)
        return;
    const std::vector<TrafficDriver*>& vehicles = feed->lane->vehicles;
    // The front vehicle is the one nearest to the lane's start. Refusing here leaves lastSpawnTime
    // alone, so a feed that is due tries again at the next update instead of waiting a whole
    // interval.
    if (!vehicles.empty() && vehicles.front()->Place().MetresFromStart() < kClearStart)
        return;

    feed->lastSpawnTime = m_time;
    auto car = std::make_unique<BCar>(feed->ChooseCarType(m_surroundings.random.NextUnit()));
    car->meshName = meshName;
    if (entry == Entry::Now)
        m_owner.AddCarOnLane(std::move(car), *feed->lane);
    else
        feed->pendingCar = std::move(car);
}

TrafficFeed* BTrafficMicrosimulationEngine::FindNearestFeed() {
    if (!m_drivenCar || Feeds().empty())
        return nullptr;
    // min_element needs a feed to point to, hence the check for none. On a tie the earlier feed
    // wins.
    return &*std::ranges::min_element(Feeds(), {}, [this](const TrafficFeed& feed) {
        double distance = INFINITY;
        BuildLaneChain(*feed.lane).FindNearestPoint(ToPoint(m_drivenCar->body.GetLocation()), &distance);
        return distance;
    });
}

void BTrafficMicrosimulationEngine::AddDriver(BCar& car, const LanePlace& place, double maxSpeed, double speed) {
    m_drivers.push_back(std::make_unique<TrafficDriver>(car, m_surroundings, place, maxSpeed, speed));
    ++m_spawnCounter;
}

double BTrafficMicrosimulationEngine::RandomMaxSpeed() {
    return m_surroundings.random.Between(20, 40);
}

void BTrafficMicrosimulationEngine::AddDriverOnLane(BCar& car, TrafficLane& lane) {
    // The car keeps its own top speed but enters no faster than the lane allows: with 40 and a
    // limit of 25 it starts at 25.
    AddDriver(car, {&lane, 0}, car.maxSpeed, std::min(car.maxSpeed, lane.speedLimit));
}

void BTrafficMicrosimulationEngine::AddDriverAtRandom(BCar& car) {
    if (Lanes().empty())
        return;
    // Lane, top speed and position are drawn in this order; changing it changes the traffic that a
    // given seed produces.
    TrafficLane& lane = m_network->lanes[m_surroundings.random.Next() % Lanes().size()];
    const double maxSpeed = RandomMaxSpeed();
    AddDriver(car, {&lane, m_surroundings.random.NextUnit()}, maxSpeed, kFlyingStart * maxSpeed);
}

void BTrafficMicrosimulationEngine::RespawnDriver(BCar& car) {
    constexpr int kTries = 20;
    if (Feeds().empty())
        return;

    const TrafficFeed* feed = nullptr;
    // Passes over feeds that do not spawn by themselves. With three feeds and the counter at 4,
    // feed 1 is tried; if its interval is 0, feed 2 is taken at 5, and AddDriver moves on to 6.
    // After 20 failures the last feed tried is used.
    for (int attempt = 0; attempt < kTries; ++attempt, ++m_spawnCounter) {
        feed = &Feeds()[m_spawnCounter % Feeds().size()];
        if (feed->spawnInterval > 0)
            break;
    }
    const LanePlace place{feed->lane, m_surroundings.random.NextUnit()};
    const double maxSpeed = RandomMaxSpeed();
    AddDriver(car, place, maxSpeed, kFlyingStart * maxSpeed);
}

const TrafficDriver* BTrafficMicrosimulationEngine::DriverOf(const BCar& car) const {
    const auto found = std::ranges::find_if(m_drivers, Drives(car));
    return found != m_drivers.end() ? found->get() : nullptr;
}

void BTrafficMicrosimulationEngine::RemoveDriver(BCar& car) {
    const TrafficDriver* const leaving = DriverOf(car);
    if (!leaving)
        return;
    // The others must drop their references before the erase below deletes the driver.
    for (const std::unique_ptr<TrafficDriver>& driver : m_drivers)
        driver->Forget(*leaving);
    std::erase_if(m_drivers, Drives(car));
}

void BTrafficMicrosimulationEngine::AddObstacleCar(BCar& car) {
    m_surroundings.obstacleCars.push_back(&car);
}

void BTrafficMicrosimulationEngine::RemoveObstacleCar(BCar& car) {
    std::erase(m_surroundings.obstacleCars, &car);
    // Otherwise the next Locate would read a car that may be deleted.
    if (m_drivenCar == &car)
        m_drivenCar = nullptr;
}

} // namespace ZanLib
