/*
 * Times the same 20,000 position tests on a grid of 10,000 areas and on one of 100; a hundred
 * times the areas may take only three times as long. The grid goes through an area file named in
 * the settings, which `Reload` needs in place.
 */
#include "../../../tests/Sc/Areas/AreaRecords.h"
#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "Platform/Clock.h"
#include "Sc/Areas/AreaManager.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"

#include <cmath>

namespace ZanLib::Bench {
namespace {

constexpr int kTests = 20000;

/// The time of position tests that wander over a grid of `count` square areas of 10 m.
double Tests(int count) {
    // The grid has 100 areas to a side for 10,000, and 10 for 100.
    const int side = int(std::lround(std::sqrt(double(count))));
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        const double x = (i % side) * 10.0;
        const double y = (i / side) * 10.0;
        // Each square is 9 m wide on a pitch of 10 m, so strips of 1 m between them belong to no
        // area.
        bytes += Testing::AreaRecord{"cell " + std::to_string(i), {}, Testing::AreaRecord::Square(x, y, x + 9, y + 9)}
                     .Bytes();
    }
    Testing::TempFolder folder;
    Settings().SetValue("control.area_definition_files", folder.Write("grid.are", bytes));
    Settings().SetValue("dashboard.default_merivo_actions", "");
    SCFile model;
    ManualClock clock;
    AreaManager manager(&clock);
    manager.SetModel(&model);
    manager.Reload();
    int hits = 0;
    manager.Register(
        "*", [&](const std::string&, const Point3d&, AreaManager::Event) { return bool(++hits); },
        AreaManager::Event::EnterArea);
    const double seconds = CpuSeconds([&] {
        for (int i = 0; i < kTests; ++i) {
            // The remainder brings the walk back to the near edge: on a side of 100 m, step 28
            // lies at 103.6 and becomes 3.6. Both grids get steps of the same length.
            const double x = std::fmod(i * 3.7, side * 10.0);
            const double y = std::fmod(i * 1.3, side * 10.0);
            manager.SetPosition({x, y, 0});
        }
    });
    benchmark::DoNotOptimize(hits);
    // The settings outlive this call, so the path must not stay behind in them once the folder
    // object is gone.
    Settings().SetValue("control.area_definition_files", "");
    return seconds;
}

const Ratio kAreas(
    "Position test, 10000 areas / 100 areas", 3, [] { return Tests(10000); }, [] { return Tests(100); });

} // namespace
} // namespace ZanLib::Bench
