#include "Sc/Paths/ViewpointList.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"

#include <string>

namespace ZanLib::Bench {
namespace {

/// Seconds for a forced refresh of a folder of `count` viewpoints with three fields and a marker each.
double RefreshSeconds(int count) {
    const Testing::TempFolder folder;
    folder.Write("marker_config.txt", "Status|open#1,0,0|closed|\nOwner|\n");
    for (int i = 0; i < count; ++i) {
        folder.Write("view " + std::to_string(i) + ".pth",
                     "1\r\n100 200 10 0 3\r\nabsolute\r\n" + std::to_string(100 + i) +
                         " 200 12 1 0 0 0\r\nStatus open\r\nOwner someone\r\nPhase " + std::to_string(i % 7) +
                         "\r\nmarker: [" + std::to_string(100 + i) + ",200,10] absolute\r\nA comment");
    }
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
