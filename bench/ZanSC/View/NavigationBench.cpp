/*
 * Measures the processor time of one walking step on a small and a large terrain of the same
 * shape, to show how the cost grows with the model. Each measurement replaces the default model,
 * builds a view on it and takes the view down again. A clock moved by hand drives the navigator,
 * so the simulated walk does not depend on the machine's speed.
 */
#include "Config/Settings.h"
#include "Platform/Clock.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/Ratio.h"
#include "ZanSC/View/Navigation/Keys.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/View.h"

#include <cmath>

namespace ZanLib::Bench {
namespace {

constexpr uint32_t kSmallCells = 187; ///< 70,000 triangles.
constexpr uint32_t kLargeCells = 742; ///< 1.1 million.
constexpr double kCellSize = 2;
constexpr double kFrameSeconds = 1.0 / 60;

// Needs a model without points, as the triangles number them from 0. The waves depend on the cell
// number, so a larger grid extends the ground and leaves its detail alone.
void MakeHills(SCFile& model, uint32_t cells) {
    for (uint32_t y = 0; y <= cells; ++y)
        for (uint32_t x = 0; x <= cells; ++x)
            model.AddPoint({x * kCellSize, y * kCellSize, 10 * std::sin(x / 30.0) * std::cos(y / 40.0)});
    for (uint32_t y = 0; y < cells; ++y) {
        for (uint32_t x = 0; x < cells; ++x) {
            const uint32_t corner = y * (cells + 1) + x;
            model.Add<SCTriangle>(corner, corner + 1, corner + cells + 2, 0);
            model.Add<SCTriangle>(corner, corner + cells + 2, corner + cells + 1, 0);
        }
    }
    model.boundsValid = false;
}

/// The microseconds of one step of a walk with ground following and collision, as the view's timer runs it.
double WalkStepTime(uint32_t cells) {
    constexpr int kSteps = 2000;
    SCFile::DestroyDefault();
    SCFile::Default().EnsureDefaultGroup();
    MakeHills(SCFile::Default(), cells);
    View& view = *new View(false, 1, nullptr);
    // Lives until the function returns, so it outlasts the view, which is destroyed further down.
    ManualClock clock;
    view.navigator->SetClock(clock);
    view.position = {cells * kCellSize / 2, cells * kCellSize / 4, 20};
    view.direction = {0.3, 1, 0};
    view.DirectionToAngles();
    view.SetNavigationMode(NavigationMode::Walk);
    view.detectCollisions = true;
    view.map->InterpolateZ(view.position); // Builds the trees.
    // The key is pressed and not released, so the walk goes on through all steps.
    view.navigator->OnKey(SpecialKey::Up, true, false);

    const double seconds = CpuSeconds([&] {
        for (int i = 0; i < kSteps; ++i) {
            // Without this no time would pass between steps. The 2000 steps cover about 33
            // simulated seconds.
            clock.Advance(kFrameSeconds);
            view.navigator->Step();
        }
    });
    DestroyView();
    const double microseconds = 1e6 * seconds / kSteps;
    std::printf("walk step on %u triangles: %.2f us, %.4f %% of a 60 Hz frame\n", 2 * cells * cells, microseconds,
                100 * microseconds / (1e6 * kFrameSeconds));
    return microseconds;
}

// The triangles grow almost 16-fold, and so would a step that visited all of them.
const Ratio kWalkStep(
    "Walking step on 1.1 million triangles / on 70,000", 3.0, [] { return WalkStepTime(kLargeCells); },
    [] { return WalkStepTime(kSmallCells); }, 1);

} // namespace
} // namespace ZanLib::Bench
