#include "Sc/Paths/ViewpointFolder.h"
#include "Sc/Paths/ViewpointList.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"

namespace ZanLib::Bench {
namespace {

/// Seconds for a forced refresh of a folder of `count` viewpoints with three fields and a marker each.
double RefreshSeconds(int count) {
    const Testing::TempFolder folder;
    WriteViewpointFolder(folder, count);
    PlayerHost host;
    PathStatus player(host);
    ViewpointList list(player, host);
    list.Open(folder.Path(), Point3d(100, 200, 10));
    list.SortByColumn(4);
    return Seconds([&] { list.Refresh(/*force*/ true); });
}

const Ratio kRefresh(
    "Refreshing 2,000 viewpoints / 500", 6.0, [] { return RefreshSeconds(2000); }, [] { return RefreshSeconds(500); });

} // namespace
} // namespace ZanLib::Bench
