/*
 * Simulates traffic on small lane networks written as text and checks where the cars go. A test
 * builds features with LaneFeature, Open loads them, and then either Run steps the traffic with
 * physics or Update and Presimulate are called directly. Cars enter through a feed at the start of
 * a lane or are placed there by Spawn. Each stretch between two points of a feature becomes a lane
 * of its own, so indices into Lanes count stretches and not features. The last test uses the
 * device manager without any traffic.
 */
#include "Sc/Physics/Traffic/Traffic.h"

#include "LaneFiles.h"
#include "Sc/Physics/Traffic/TrafficDevices.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <cstdio>

namespace ZanLib {
namespace {

using Testing::LaneDocument;
using Testing::LaneFeature;

class Traffic : public Testing::PromptsTest {
protected:
    // The network goes through a real file, so loading and its error messages are covered as well.
    void Open(const std::string& features) { traffic.Init(folder.Write("lanes.gml", LaneDocument(features))); }

    /// Runs with physics, and calls `watch` after every step.
    void Run(
        double seconds, const std::function<void()>& watch = [] {}) {
        // Twenty steps make a second, so Run(1.9) is 38 steps.
        for (int step = 0; step < seconds * 20; ++step) {
            traffic.Update(0.05, true);
            watch();
        }
    }

    // Puts a car at the start of the feed's lane without waiting for the feed's rate. The new
    // driver is the last in the list, which is why back() finds it.
    const TrafficDriver& Spawn(size_t feed) {
        traffic.AddCarOnLane(std::make_unique<BCar>(), *simulation.Feeds().at(feed).lane);
        return *simulation.Drivers().back();
    }

    /// Parks the driven car across the x axis.
    void ParkAt(double x) {
        driven.SetPose({{x, 0, driven.meshHeightOffset}});
        driven.SetBrake(1);
        traffic.AddCar(driven, BTraffic::Role::Driven);
    }

    Testing::TempFolder folder;
    // Declared before the traffic, which is given this car by reference and is therefore destroyed
    // first.
    BCar driven;
    BTraffic traffic;
    BTrafficMicrosimulationEngine& simulation = traffic.GetMicrosimulation();
};

// Two lanes of one group, 3.5 apart. The first gives stretches 0 to 3 and the second, with an
// extra point at x = 100, stretches 4 to 8, so neighbours don't line up one to one.
const std::string kTwoLanes =
    LaneFeature("0 0 0 200 0 0 400 0 0 600 0 0 800 0 0", {{"Lane_id", "slow"}, {"Group", "g"}, {"Lane_no", "1"}}) +
    LaneFeature("0 3.5 0 100 3.5 0 200 3.5 0 400 3.5 0 600 3.5 0 800 3.5 0", {{"Group", "g"}, {"Lane_no", "2"}});

TEST_F(Traffic, AFeedSpawnsAtItsRateAndLeaversAreDeleted) {
    // The literal is split because a hex escape takes in the digits that follow it, so the 1 would
    // become part of the character. The two UTF-8 bytes are read into the single byte C4.
    Open(LaneFeature("0 0 0\n100 0 0", {{"Lane_id", "\xC3\x84"
                                                    "1"},
                                        {"Speed", ""},
                                        {"Traffic_feed", "1440"},
                                        {"Car_types", "Sedan:3, Limo:1"}}));
    ASSERT_EQ(simulation.Lanes().size(), 1u);
    EXPECT_EQ(simulation.Lanes()[0].id, "\xC4"
                                        "1");
    // An empty speed falls back to 100 km/h, which is 27.78 m/s.
    EXPECT_NEAR(simulation.Lanes()[0].speedLimit, 27.78, 0.01);
    // The weights 3 and 1 become running shares of their sum: a quarter is reached at the first
    // entry and the whole at the fourth.
    EXPECT_EQ(simulation.Feeds()[0].thresholds, (TrafficFeed::Weights{0.25, 0.25, 0.25, 1, 1}));

    int removed = 0;
    traffic.onCarRemoved = [&](BCar&) { ++removed; };
    std::vector<int> arrivals;
    // 1440 cars a day are one in 60 seconds. The wait has to be longer than that, so with steps of
    // one second a car comes at call 61 and, counted anew, at call 122. By then the first has left
    // the 100 units of road and been deleted.
    for (int call = 1; call <= 122; ++call) {
        const bool wasEmpty = traffic.Cars().empty();
        traffic.Update(1, false);
        if (wasEmpty && !traffic.Cars().empty())
            arrivals.push_back(call);
    }
    EXPECT_EQ(arrivals, std::vector({61, 122}));
    EXPECT_EQ(removed, 1);
    // The callback refers to a local variable, while the traffic lives on until the fixture is
    // destroyed.
    traffic.onCarRemoved = nullptr;
}

TEST_F(Traffic, TextOutsideAFeatureIsNoPartOfItsValues) {
    const std::string feature = LaneFeature("0 0 0 100 0 0", {{"Lane_id", "A1"}, {"Unprivileged", "true"}}) +
                                LaneFeature("100 0 0 200 0 0", {{"Lane_id", "B1"}});
    // The search starts at position 1 to skip the first feature and find the second, so one piece
    // of stray text stands before both features and another between them.
    traffic.Init(folder.Write("lanes.gml", "<doc>A note\n<gml:FeatureCollection>stray" +
                                               feature.substr(0, feature.find("  <gml:featureMember>", 1)) + "stray" +
                                               feature.substr(feature.find("  <gml:featureMember>", 1)) +
                                               "</gml:FeatureCollection></doc>\n"));
    ASSERT_EQ(simulation.Lanes().size(), 2u);
    EXPECT_EQ(simulation.Lanes()[0].id, "A1");
    EXPECT_EQ(simulation.Lanes()[1].id, "B1");
    EXPECT_TRUE(simulation.Lanes()[0].yield);
}

TEST_F(Traffic, AMalformedNetworkGivesItsLineAndNoTraffic) {
    Open(LaneFeature("0,0,0 50,0,0", {{"Traffic_feed", "9999"}}) + "</oops>");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "mismatched tag at line 6\n");
    // At this feed rate a car would be due after about nine seconds, so 100 seconds would show one
    // if the network had been kept.
    traffic.Presimulate(100);
    EXPECT_TRUE(traffic.Cars().empty());
}

TEST_F(Traffic, NeighbouringLanesAreFoundAndMeasured) {
    // A lane without a lower neighbour is no fault of the network.
    testing::internal::CaptureStdout();
    Open(kTwoLanes);
    // Output still in the buffer would escape the capture and let the check pass wrongly.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const auto beside = ProjectOntoNeighbour(simulation.Lanes()[0], LaneSide::Higher, {130, 0, 0});
    ASSERT_TRUE(beside);
    // Stretch 5 runs from x = 100 to 200 on the second lane, so x = 130 lies at 0.3 of it.
    EXPECT_EQ(beside->lane, &simulation.Lanes()[5]);
    EXPECT_NEAR(beside->fraction, 0.3, 0.01);
    EXPECT_FALSE(ProjectOntoNeighbour(simulation.Lanes()[0], LaneSide::Lower, {130, 0, 0}));

    TrafficLane* const first = simulation.Feeds()[0].lane;
    TrafficLane* const second = first->end->outgoing[0];
    TrafficSurroundings surroundings;
    const TrafficDriver driver(driven, surroundings, {first, 0.9}, 30, 0);
    // The driver is at 0.9 of 200, which is 180. From 170 that leaves 10, and from 210, on the
    // next stretch, it is -30. Positions farther away count as free.
    EXPECT_NEAR(FreeSpaceOnLane({first, 0.85}), 10, 1e-9);
    EXPECT_NEAR(FreeSpaceOnLane({second, 0.05}), -30, 1e-9);
    EXPECT_EQ(FreeSpaceOnLane({second, 0.15}), kLaneIsFree);
    EXPECT_EQ(FreeSpaceOnLane({first, 0.1}), kLaneIsFree);
}

TEST_F(Traffic, AQueueFormsBehindTheDrivenCarWithoutTouching) {
    Open(LaneFeature("0 0 0 100 0 0 200 0 0 300 0 0 400 0 0", {{"Speed", "50"}, {"Traffic_feed", "14400"}}));
    ParkAt(250);
    Run(60);
    const auto& queue = simulation.Drivers();
    ASSERT_GE(queue.size(), 5u);
    double ahead = 250;
    // Drivers are listed in the order they came, so the first is nearest to the parked car and
    // each is measured against the one before it.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_LT(queue[i]->Speed(), 0.5);
        EXPECT_NEAR(ahead - queue[i]->GetPosition().x, 10, 5);
        ahead = queue[i]->GetPosition().x;
    }
}

TEST_F(Traffic, AHeldUpDriverOvertakesAndComesBack) {
    Open(kTwoLanes);
    auto tractor = std::make_unique<BCar>();
    // The limit is set before the car is handed over. At 3 units a second the tractor covers at
    // most 450 in the 150 seconds of this test, so it is still on the road when it is compared.
    tractor->maxSpeed = 3;
    traffic.AddCarOnLane(std::move(tractor), *simulation.Feeds()[0].lane);
    const TrafficDriver& slow = *simulation.Drivers()[0];
    Run(50);

    const TrafficDriver& fast = Spawn(0);
    double sidewaysWhenPassing = 0;
    for (int step = 0; step < 2000 && fast.GetPosition().x < 590; ++step) {
        traffic.Update(0.05, true);
        // The y position is noted while both cars are side by side, and a value near 3.5 means the
        // faster one is on the other lane.
        if (std::abs(fast.GetPosition().x - slow.GetPosition().x) < 2)
            sidewaysWhenPassing = fast.GetPosition().y;
    }
    EXPECT_GT(sidewaysWhenPassing, 3);
    EXPECT_GE(fast.GetPosition().x, 590);
    EXPECT_EQ(fast.GetPosition().y, 0);
}

TEST_F(Traffic, AnUnprivilegedDriverLetsTheOtherPassFirst) {
    // The side road is 90 long and the main road 100 up to the junction, so at equal speed the
    // side driver would get there first unless it gave way.
    Open(LaneFeature("-100 0 0 0 0 0 500 0 0", {{"Lane_id", "main"}, {"Speed", "40"}}) +
         LaneFeature("0 -90 0 0 -15 0 0 0 0", {{"Lane_id", "side"}, {"Speed", "40"}, {"Unprivileged", "true"}}));
    const TrafficDriver& privileged = Spawn(0);
    const TrafficDriver& yielding = Spawn(1);
    Run(25);
    EXPECT_GT(yielding.GetPosition().x, 0);
    EXPECT_GT(privileged.GetPosition().x, yielding.GetPosition().x + 5);
}

TEST_F(Traffic, AWreckLingersAndThenDrivesAgain) {
    Open(LaneFeature("0 0 0 1000 0 0", {{"Lane_id", "a"}}));
    traffic.SetWreckLingerTime(2);
    Run(1);
    // With NextUpdate the car is only noted down, so the list stays empty until the traffic is
    // stepped again.
    simulation.SpawnCar(&simulation.Feeds()[0], BTrafficMicrosimulationEngine::Entry::NextUpdate, "taxi");
    EXPECT_TRUE(traffic.Cars().empty());
    Run(1);
    BCar& car = *traffic.Cars().at(0);
    EXPECT_EQ(car.meshName, "taxi");

    traffic.GetPhysicsEngine()->QueueCar(car);
    // After 1.9 of the 2 seconds the car is still a wreck without a driver. The next 0.3 take it
    // past the limit, and a driver has it again.
    Run(1.9);
    EXPECT_TRUE(car.active && !simulation.DriverOf(car));
    EXPECT_NEAR(car.GetPose().position.z, car.meshHeightOffset, 0.1);
    Run(0.3);
    EXPECT_TRUE(!car.active && simulation.DriverOf(car));
}

TEST_F(Traffic, TheSameSeedGivesTheSameRun) {
    const std::string file = folder.Write(
        "fork.gml", LaneDocument(LaneFeature("0 0 0 50 0 0 300 50 0",
                                             {{"Traffic_feed", "30000"}, {"Car_types", "Bus:1 Van:1 SW:1"}}) +
                                 LaneFeature("50 0 0 300 -50 0")));
    const auto run = [&](uint32_t seed) {
        BTraffic other;
        // The seed has to be set before the run whose choices it decides.
        other.GetMicrosimulation().SetRandomSeed(seed);
        other.Init(file);
        other.Presimulate(60);
        std::vector<double> places;
        for (const BCar* car : other.Cars())
            places.push_back(car->body.GetLocation().y + car->length);
        return places;
    };
    EXPECT_EQ(run(1), run(1));
    EXPECT_NE(run(1), run(2));
}

TEST_F(Traffic, DevicesLoadUpToTheFirstFaultAndStopTheirLane) {
    TrafficDeviceManager devices;
    devices.LoadDocument(LaneDocument(
        LaneFeature("", {{"DeviceId", "a"}, {"X1_Y1_Z1", "10.5,20"}, {"TargetLanes", "1,2|3"}}) +
        LaneFeature("", {{"DeviceId", "b"}, {"X1_Y1_Z1", "3|4|9"}}) + LaneFeature("", {{"DeviceId", "c"}})));
    ASSERT_EQ(devices.Devices().size(), 2u);
    EXPECT_EQ(boxes.at(0).text, "Incorrect device file. Missing X1_Y1_Z1 values.");
    EXPECT_EQ(devices.Devices()[0].position, BVector(10.5, 20, 0));
    // A bar parts the entries, and of "1,2" only the number before the comma is used.
    EXPECT_EQ(devices.Devices()[0].targetLanes, std::vector({1, 3}));

    const TrafficLane lane{.devices = {1, 0}};
    devices.SetDeviceState("nobody", 0, TrafficDevice::kStop, 0);
    EXPECT_EQ(devices.StopDistance(lane, {}, 50), 50);
    devices.SetDeviceState("b", 0, TrafficDevice::kStop, 0);
    // The device at (3, 4, 9) is 5 away from the origin because the height is left out. The 50
    // passed in is the answer when nothing stops the lane.
    EXPECT_EQ(devices.StopDistance(lane, {}, 50), 5);
    EXPECT_FALSE(devices.LaneOpen(lane));

    // A table sets several devices at once; a short line or an unknown id changes nothing.
    devices.SetDeviceStates("b\t0\t1\t7\r\na\t1\t0\na\t1\nnobody\t2\t0\t0\n");
    EXPECT_EQ(devices.Devices()[1].state, 1);
    EXPECT_EQ(devices.Devices()[1].value, 7);
    EXPECT_EQ(devices.Devices()[0].state, 1);
    EXPECT_EQ(devices.StopDistance(lane, {}, 50), 50);
    // The columns are parted by tabs, with the state third and the value fourth. The line counts
    // even without a line end.
    devices.SetDeviceStates("a\t1\t0\t3");
    EXPECT_EQ(devices.Devices()[0].state, TrafficDevice::kStop);
    EXPECT_EQ(devices.Devices()[0].value, 3);
}

} // namespace
} // namespace ZanLib
