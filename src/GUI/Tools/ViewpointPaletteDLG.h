#pragma once

#include "Sc/Paths/ViewpointList.h"

namespace ZanLib {

/// What other programs reach of the viewpoints: the program exports `SetViewpoint` by this name.
class ViewpointPaletteDLG {
public:
    /// The view's player and host, which must outlive their use; the application installs them.
    static void Install(PathStatus* player, PlayerHost* host);

    /// Flies to the viewpoint of a file, or plays its path, in `seconds`. It needs no palette. False, having said
    /// why, when the file cannot be read or nothing is installed.
    [[gnu::visibility("default")]] static bool SetViewpoint(const String& file, const Point3d& origin,
                                                            const double& seconds);
};

} // namespace ZanLib
