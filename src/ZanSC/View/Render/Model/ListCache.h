#pragma once

#include "GeomEnts/BoundingBox.h"
#include "Sc/Model/Objects/SCShape.h"
#include "ZanSC/View/Render/Model/MeshBuffers.h"
#include "ZanSC/View/Render/Model/MeshSmoothing.h"

#include <cstdint>

namespace ZanLib {

/// What the view keeps with a shape: its compiled list, deleted with the shape while the window lives, and the box
/// of what the list draws.
struct ListCache final : DrawCache {
    ListCache() = default;
    ListCache(const ListCache&) = delete;
    ListCache& operator=(const ListCache&) = delete;
    ~ListCache() override;

    /// The shape's cache, made if it has none.
    [[nodiscard]] static ListCache& Of(SCShape& shape);
    /// Null if it has none.
    [[nodiscard]] static const ListCache* Find(const SCShape& shape);

    std::uint32_t list = 0;
    BoundingBox box;             ///< Unset until the list is first compiled.
    MeshSmoothing smoothing;     ///< Meshes only.
    MeshBufferSlot bufferSlot;   ///< Meshes only, where buffer objects are used.
    std::uint32_t triangles = 0; ///< Texts only: what the list draws.
};

} // namespace ZanLib
