#include "BenchApplication.h"
#include "GUI/Tools/ViewpointPalette.h"
#include "Sc/Paths/ViewpointFolder.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"

namespace ZanLib::Bench {
namespace {

/// Seconds for a palette to read a folder of `count` viewpoints anew and show them.
double RefreshSeconds(int count) {
    EnsureApplication();
    const Testing::TempFolder folder;
    WriteViewpointFolder(folder, count);
    PlayerHost host;
    PathStatus player(host);
    ViewpointList list(player, host);
    list.Open(folder.Path(), Point3d(100, 200, 10));
    ViewpointPalette palette(list, /*readOnly*/ false);
    list.SortByColumn(4);
    return Seconds([&] {
        list.Refresh(/*force*/ true);
        palette.Fill();
    });
}

const Ratio kRefresh(
    "Refreshing a palette of 2,000 viewpoints / of 500", 6.0, [] { return RefreshSeconds(2000); },
    [] { return RefreshSeconds(500); });

} // namespace
} // namespace ZanLib::Bench
