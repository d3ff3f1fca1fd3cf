/*
 * Checks the traffic simulation in three ways: how its cost grows with the number of cars, how it
 * compares with real time, and whether its heap grows over an hour. Each measurement builds its
 * own `Roads`, which loads the lanes, simulates ahead to fill them and adds a driven car; only
 * then does `Run` step it frame by frame.
 */
#include "Support/Ratio.h"

#include "Sc/Physics/LaneFiles.h"
#include "Sc/Physics/Traffic/Traffic.h"
#include "Support/TempFolder.h"

#include <malloc.h>

namespace ZanLib::Bench {
namespace {

constexpr double kMinute = 60;
constexpr double kFrame = 0.02;
constexpr int kCarsPerRoad = 25;

/// Roads that fan out from the origin, each of which holds about `kCarsPerRoad` cars once it has filled.
struct Roads {
    explicit Roads(int cars) {
        std::string features;
        for (int road = 0; road < cars / kCarsPerRoad; ++road) {
            // Spreads the roads evenly, starting half a step off the x axis. For 1,000 cars there
            // are 40 roads, 9 degrees apart, the first at 4.5 degrees.
            const double angle = 2 * M_PI * (road + 0.5) * kCarsPerRoad / cars;
            std::string points;
            for (int radius = 200; radius <= 3000; radius += 40)
                points +=
                    std::to_string(radius * std::cos(angle)) + ' ' + std::to_string(radius * std::sin(angle)) + " 0 ";
            features += Testing::LaneFeature(points, {{"Speed", "50"}, {"Traffic_feed", "10900"}});
        }
        const Testing::TempFolder folder;
        traffic.Init(folder.Write("roads.gml", Testing::LaneDocument(features)));
        traffic.Presimulate(300);
        driven.SetPose({{0, 0, 0.3}});
        traffic.AddCar(driven, BTraffic::Role::Driven);
    }

    void Run(double seconds) {
        // A minute is 3,000 updates of 0.02 s, and an hour 180,000.
        for (int frame = 0; frame < seconds / kFrame; ++frame)
            traffic.Update(kFrame, true);
    }

    // Declared before `traffic` and so destroyed after it, because `AddCar` has been handed this
    // car.
    BCar driven;
    BTraffic traffic;
};

double MinuteWith(int cars) {
    Roads roads(cars);
    return CpuSeconds([&] { roads.Run(kMinute); });
}

double HeapAfter(double seconds) {
    Roads roads(100);
    roads.Run(seconds);
    // Counts the bytes in use in the heap while `roads` is still alive, so whatever the simulation
    // has piled up shows.
    return static_cast<double>(mallinfo2().uordblks);
}

const Ratio kScaling(
    "A minute of traffic, 1,000 / 250 cars", 6, [] { return MinuteWith(1000); }, [] { return MinuteWith(250); }, 1);
// The second side is not a measurement but the 60 s themselves, so the limit of 1/20 allows 3 s of
// processor time for the minute.
const Ratio kRealTime(
    "A minute of 1,000 cars / real time", 1.0 / 20, [] { return MinuteWith(1000); }, [] { return kMinute; }, 1);
const Ratio kMemory(
    "Heap after an hour / a minute of traffic", 1.1, [] { return HeapAfter(60 * kMinute); },
    [] { return HeapAfter(kMinute); }, 1);

} // namespace
} // namespace ZanLib::Bench
