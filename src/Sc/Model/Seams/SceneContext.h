#pragma once

#include "GeomEnts/Point3d.h"

#include <cstdint>
#include <vector>

namespace ZanLib {

/// What objects and collision tests need to know of the view, which keeps it up to date. The defaults are those of a
/// run without a view. Main thread only.
struct SceneContext {
    [[nodiscard]] static SceneContext& Current();

    bool hasView = false; ///< Without a view every group is shown, whatever its flags say.
    bool windowCreated = false;

    /// Whether the current viewport shows each group; one past the end is shown. Null for all. Not owned.
    const std::vector<bool>* enabledGroups = nullptr;

    bool showBlocks = true; ///< Buildings, fences, pipes, meshes and texts.
    bool showTexBoards = true;
    uint8_t globalTransparency = 0; ///< Laid over every material; 0 for none.

    Point3d position; ///< Of the camera.
    Point3d direction = {0, 1, 0};

    float groundHeight = -1;    ///< Of the plane beneath the model.
    int32_t groundTexture = -1; ///< That plane's material.
};

} // namespace ZanLib
