/*
 * Times four operations on triangle surfaces at two sizes, to see that four times the triangles
 * take at most six times as long. Both surfaces are built anew for each measurement, outside the
 * clock, so no run profits from a tree or links that an earlier one left.
 */
#include "../../tests/GeomStructs/Terrain.h"
#include "Support/Ratio.h"

namespace ZanLib::Bench {
namespace {

// With two triangles to a cell, 708 x 708 cells give 1,002,528 triangles; half the side, 354,
// gives 250,632.
constexpr uint32_t kCellsForMillion = 708;

Surface Hills(uint32_t cells) {
    return Terrain(cells, [](double x, double y) { return 5 * std::sin(x / 20) * std::cos(y / 30); });
}

/// `work` on a million triangles, against a quarter of a million.
Ratio Scaling(const char* name, void (*work)(Surface& hills, Surface& water)) {
    const auto measure = [work](uint32_t cells) {
        Surface hills = Hills(cells);
        // The hills swing between -5 and 5, so a flat surface at 1.1 cuts through them and gives
        // `Intersect` real work.
        Surface water = Terrain(cells, [](double, double) { return 1.1; });
        return CpuSeconds([&] { work(hills, water); });
    };
    return {name, 6, [=] { return measure(kCellsForMillion); }, [=] { return measure(kCellsForMillion / 2); }};
}

const Ratio kTree = Scaling("BuildQuadTree, 4 times the triangles", [](Surface& s, Surface&) { s.BuildQuadTree(); });
const Ratio kLinks = Scaling("Neighbourize, 4 times the triangles", [](Surface& s, Surface&) { s.Neighbourize(); });
const Ratio kOutline = Scaling("Outline, 4 times the triangles", [](Surface& s, Surface&) { (void)s.Outline(); });
const Ratio kCut =
    Scaling("Intersect, 4 times the triangles", [](Surface& a, Surface& b) { (void)Surface::Intersect(a, b); });

} // namespace
} // namespace ZanLib::Bench
