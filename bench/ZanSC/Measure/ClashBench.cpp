/*
 * Measures how the cost of clash detection grows with the number of objects, by timing it on two
 * scattered models whose sizes differ by a factor of four. Building the model stays outside the
 * measured time.
 */
#include "General/Progress.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"
#include "ZanSC/Measure/Clash.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace ZanLib::Bench {
namespace {

/// `count` small buildings in each of two groups, scattered at the same density whatever their number.
double Clashes(uint32_t count) {
    SCFile model;
    model.EnsureDefaultGroup();
    const uint16_t groups[2] = {model.GetGroupIdByPath("A"), model.GetGroupIdByPath("B")};
    // A fixed seed gives the same scatter in every round.
    std::mt19937 random(7);
    // The area grows with the count: 2,500 buildings get a side of 1,000 and 10,000 get 2,000,
    // which is 400 square units per building of a group in both cases.
    const double side = 20 * std::sqrt(double(count));
    std::uniform_real_distribution<double> place(0, side);
    for (const uint16_t group : groups) {
        for (uint32_t i = 0; i < count; ++i) {
            SCBuilding& building = model.Add<SCBuilding>();
            const double x = place(random);
            const double y = place(random);
            for (const Point3d corner : {Point3d(0, 0), Point3d(4, 0), Point3d(4, 4), Point3d(0, 4)})
                building.footprint.push_back(model.AddPoint({x + corner.x, y + corner.y, 0}));
            building.height = 6;
            building.flags = 0x40;
            building.groupId = group;
        }
    }
    ProgressSilence silence;
    size_t found = 0;
    const double seconds = CpuSeconds([&] { found = RunClashDetection(model, {"A", {}}, {"B", {}}, 0.005); });
    benchmark::DoNotOptimize(found);
    std::fprintf(stderr, "%zu clashes among %u pairs of buildings\n", found, count);
    return seconds;
}

// Testing every pair would cost 16 times as much, linear work 4 times.
const Ratio kClashes(
    "RunClashDetection, 10,000 against 2,500 scattered objects", 6, [] { return Clashes(10'000); },
    [] { return Clashes(2'500); });

} // namespace
} // namespace ZanLib::Bench
