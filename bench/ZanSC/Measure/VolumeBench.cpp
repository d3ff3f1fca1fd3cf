#include "../../../tests/GeomStructs/Terrain.h"
#include "General/Progress.h"
#include "Support/Ratio.h"
#include "ZanSC/Measure/SurfaceVolume.h"

#include <cmath>

namespace ZanLib::Bench {
namespace {

/// Cut and fill between hills and a tilted plane on a grid shifted by a fraction of a cell, so that the grids of the
/// two surfaces cross everywhere; `cells` squared times two triangles each.
double Volume(uint32_t cells) {
    Surface hills = Terrain(cells, [](double x, double y) { return 5 * std::sin(x / 20) * std::cos(y / 30); });
    Surface plane = Terrain(cells, [](double x, double y) { return 0.01 * x - 0.005 * y; });
    plane.Translate(Point3d(0.37, 0.61, 0));
    ProgressSilence silence;
    return CpuSeconds([&] {
        ResultTable table;
        VolumeBetween(hills, table, plane, nullptr);
    });
}

const Ratio kVolume(
    "VolumeBetween, 200,000 against 50,000 triangles each", 6, [] { return Volume(316); }, [] { return Volume(158); });

} // namespace
} // namespace ZanLib::Bench
