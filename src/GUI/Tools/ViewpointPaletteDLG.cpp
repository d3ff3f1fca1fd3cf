/*
 * Keeps one process-wide pair of player and host, which `Install` replaces as a whole and
 * `SetViewpoint` reads on each call; with either of them null it returns false before the file is
 * read.
 */
#include "GUI/Tools/ViewpointPaletteDLG.h"

namespace ZanLib {
namespace {

struct Installed {
    PathStatus* player = nullptr;
    PlayerHost* host = nullptr;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

} // namespace

void ViewpointPaletteDLG::Install(PathStatus* player, PlayerHost* host) {
    TheInstalled() = {player, host};
}

bool ViewpointPaletteDLG::SetViewpoint(const String& file, const Point3d& origin, const double& seconds) {
    const Installed& installed = TheInstalled();
    if (!installed.player || !installed.host)
        return false;
    return ZanLib::SetViewpoint(*installed.player, *installed.host, file.View(), origin, seconds);
}

} // namespace ZanLib
