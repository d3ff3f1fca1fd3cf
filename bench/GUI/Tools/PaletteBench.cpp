#include "GUI/Tools/ViewpointPalette.h"
#include "Sc/Paths/ViewpointFolder.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"

#include <QApplication>

#include <cstdlib>

namespace ZanLib::Bench {
namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "ToolsBench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Left to the end of the process, as Qt cleans up after the folders have gone.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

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
