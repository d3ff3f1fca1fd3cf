#include "GUI/Tools/ViewpointPalette.h"
#include "Support/Ratio.h"
#include "Support/TempFolder.h"

#include <QApplication>

#include <cstdlib>
#include <string>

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
    folder.Write("marker_config.txt", "Status|open#1,0,0|closed|\nOwner|\n");
    for (int i = 0; i < count; ++i)
        folder.Write("view " + std::to_string(i) + ".pth",
                     "1\r\n100 200 10 0 3\r\nabsolute\r\n" + std::to_string(100 + i) +
                         " 200 12 1 0 0 0\r\nStatus open\r\nOwner someone\r\nPhase " + std::to_string(i % 7) +
                         "\r\nmarker: [" + std::to_string(100 + i) + ",200,10] absolute\r\nA comment");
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
