/*
 * Measures the processor time of dropping a square grid of spheres onto a floor, once against real
 * time and once against a grid of a quarter the size. Setting up the simulator is part of the
 * measured work.
 */
#include "Support/Ratio.h"

#include "TUMB/Shapes/HalfSpace.h"
#include "TUMB/Shapes/Sphere.h"
#include "TUMB/Simulator.h"

namespace ZanLib::Bench {
namespace {

constexpr double kSimulatedSeconds = 2;

double DropSpheres(int side) {
    constexpr int kFrames = 100;
    constexpr double kSpacing = 3;

    TUMB_HalfSpace floor;
    floor.SetBoundingBox({-1000, -1000, -1000}, {1000, 1000, 0});
    std::vector<TUMB_Sphere> spheres(side * side);
    double time = 0;
    return CpuSeconds([&] {
        TUMB_Simulator simulator;
        // The simulator reads `time` by reference, and the frame loop advances it by 0.02 s after
        // each step.
        simulator.SetClock([&] { return time; });
        simulator.Initialize(side * side + 1, false, 50);
        simulator.AddObject(&floor);
        for (int i = 0; i < side * side; ++i) {
            spheres[i].SetMassCenter(kSpacing * (i % side), kSpacing * (i / side), 5);
            simulator.AddObject(&spheres[i]);
        }
        simulator.PrepareCollisionDetection();
        for (int frame = 0; frame < kFrames; ++frame, time += kSimulatedSeconds / kFrames)
            simulator.SimulateTimeStep(kSimulatedSeconds / kFrames);
    });
}

// The reference is a constant 2 s, so the target allows 0.25 s of processor time.
const Ratio kRealTime(
    "1,024 falling spheres / real time", 1.0 / 8, [] { return DropSpheres(32); }, [] { return kSimulatedSeconds; });
// Four times the spheres would cost 4 times as much if linear and 16 times if quadratic.
const Ratio kScaling(
    "4,096 / 1,024 falling spheres", 6, [] { return DropSpheres(64); }, [] { return DropSpheres(32); });

} // namespace
} // namespace ZanLib::Bench
