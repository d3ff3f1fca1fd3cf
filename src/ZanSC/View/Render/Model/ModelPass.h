#pragma once

#include "ZanSC/View/Render/Model/MeshBuffers.h"
#include "ZanSC/View/Render/Model/RestState.h"

#include <cstdint>
#include <vector>

namespace ZanLib {

/// What the model pass keeps from one pass to the next. One per view, main thread only.
struct ModelPass {
    /// One of the four passes over a class of objects.
    struct ClassPass {
        bool firstDraw = true;
        std::uint32_t rebuildCount = 0; ///< Of the last compiling sub-pass.
        std::uint32_t drawCount = 0;    ///< Of the last drawing sub-pass.
    };
    /// The list that gathers the meshes, or the pipes, of a frame.
    struct CombinedList {
        std::uint32_t list = 0; ///< 0 until first recorded.
        std::uint32_t cadence = 0;
        std::uint32_t recordedCount = 0;
    };

    ModelPass() = default;
    ModelPass(const ModelPass&) = delete;
    ModelPass& operator=(const ModelPass&) = delete;
    ~ModelPass();

    /// What the objects' lists draw, all of them, as last compiled.
    [[nodiscard]] std::uint32_t GeneratedPolygons() const {
        return buildings.rebuildCount + fences.rebuildCount + meshes.rebuildCount + pipes.rebuildCount + textTriangles;
    }

    ClassPass buildings;
    ClassPass fences;
    ClassPass meshes;
    ClassPass pipes;
    std::uint32_t textTriangles = 0; ///< Of the shown texts.
    CombinedList meshList;
    CombinedList pipeList;
    /// Of the ground's group lists.
    RestRecording groundAtRest;
    std::uint32_t skyList = 0;
    std::uint32_t groundPlaneList = 0;
    /// The meshes' corners.
    MeshBufferPools meshBuffers;

    // Of `View::CanShareObjectLists`.
    bool shareComputed = false;
    bool canShare = true;
    std::uint32_t shareSignature = 0;
    std::uint64_t shareSettingsCount = 0;
};

} // namespace ZanLib
