/*
 * Times height queries at random places on a small and a large terrain. About sixteen times the
 * triangles may make a query only three times as slow, which rules out a search through all of
 * them.
 */
#include "Sc/Model/Objects/SCTriangle.h"
#include "Support/Ratio.h"

#include <random>

namespace ZanLib::Bench {
namespace {

// Two triangles to a cell: 2 x 187 x 187 is 69,938, and 2 x 742 x 742 is 1,101,128.
constexpr uint32_t kSmallCells = 187; ///< 70,000 triangles.
constexpr uint32_t kLargeCells = 742; ///< 1.1 million.
constexpr double kCellSize = 2;

std::unique_ptr<SCFile> MakeHills(uint32_t cells) {
    auto model = std::make_unique<SCFile>();
    for (uint32_t y = 0; y <= cells; ++y)
        for (uint32_t x = 0; x <= cells; ++x)
            model->AddPoint({x * kCellSize, y * kCellSize, 10 * std::sin(x / 30.0) * std::cos(y / 40.0)});
    for (uint32_t y = 0; y < cells; ++y) {
        for (uint32_t x = 0; x < cells; ++x) {
            // Relies on points numbered from 0, row by row, with `cells + 1` to a row. With 187
            // cells, cell (1, 1) starts at 189; its other corners are 190, 378 and 377.
            const uint32_t corner = y * (cells + 1) + x;
            model->Add<SCTriangle>(corner, corner + 1, corner + cells + 2, 0);
            model->Add<SCTriangle>(corner, corner + cells + 2, corner + cells + 1, 0);
        }
    }
    return model;
}

/// The microseconds that one query at a random place takes.
double HeightQueryTime(uint32_t cells) {
    constexpr int kQueries = 300000;
    const std::unique_ptr<SCFile> model = MakeHills(cells);
    // One query ahead of the clock keeps whatever the first one has to set up out of the figure.
    model->InterpolateZ({});
    std::mt19937 random;
    std::uniform_real_distribution<double> coordinate(0, cells * kCellSize);
    // Turns the total into microseconds per query: 0.3 s for 300,000 queries is 1. Drawing the
    // random coordinates is counted too, equally for both sizes.
    return 1e6 / kQueries * CpuSeconds([&] {
               for (int i = 0; i < kQueries; ++i)
                   benchmark::DoNotOptimize(model->InterpolateZ({coordinate(random), coordinate(random)}));
           });
}

const Ratio kHeightQuery(
    "InterpolateZ on 1.1 million triangles / on 70,000", 3.0, [] { return HeightQueryTime(kLargeCells); },
    [] { return HeightQueryTime(kSmallCells); });

} // namespace
} // namespace ZanLib::Bench
