#pragma once

#include "ZanSC/View/Render/InterleavedVertex.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ZanLib {

/// A corner of a compiled mesh.
using MeshVertex = InterleavedVertex;

/// Where a mesh keeps its corners in the pools: `size` vertices from `firstVertex`, and as many indices from
/// `firstIndex`, which count from the mesh's first vertex.
struct MeshBufferSlot {
    int pool = -1;                ///< None yet.
    std::uint32_t generation = 0; ///< Of the pools when the room was given.
    std::uint32_t firstVertex = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t size = 0;
};

/// Large buffer objects shared by the meshes, so that a model of many small meshes needs few of them. A mesh takes
/// room at the end of the last pool while it fits, and a new pool is opened for it otherwise. Room is never given
/// back: a rebuilt mesh that still fits writes over its own. Main thread, with the view's context current.
class MeshBufferPools {
public:
    /// Vertices of a pool at the least.
    static constexpr std::uint32_t kLeastPoolSize = 300000;

    MeshBufferPools() = default;
    MeshBufferPools(const MeshBufferPools&) = delete;
    MeshBufferPools& operator=(const MeshBufferPools&) = delete;
    ~MeshBufferPools();

    /// Keeps `slot` if it has room for `size` vertices, else finds it room.
    void Reserve(MeshBufferSlot& slot, std::uint32_t size);
    /// Writes a mesh's corners and its indices into its room; no more than it has.
    void Upload(const MeshBufferSlot& slot, std::span<const MeshVertex> vertices,
                std::span<const std::uint32_t> indices) const;
    /// Binds the slot's pool, with the arrays pointing at its first vertex. `Unbind` undoes it.
    void Bind(const MeshBufferSlot& slot) const;
    static void Unbind();

    /// Deletes every pool's buffers. Slots handed out before are of no use after.
    void Release();

    struct Pool {
        std::uint32_t vertexBuffer = 0;
        std::uint32_t indexBuffer = 0;
        std::uint32_t capacity = 0; ///< In vertices, and as many indices.
        std::uint32_t used = 0;
    };
    [[nodiscard]] const std::vector<Pool>& Pools() const { return m_pools; }

private:
    std::vector<Pool> m_pools;
    /// Counts the releases, so that a slot from before one is known for stale.
    std::uint32_t m_generation = 1;
};

} // namespace ZanLib
