/*
 * Packs many meshes into shared pairs of vertex and index buffers. Reserve gives a slot its range
 * in the newest pool, and must come before Upload, which fills the range, and Bind, which readies
 * it for drawing. Release deletes the pools and raises the generation, so that slots handed out
 * earlier are seen as stale and reserved anew.
 */
#include "ZanSC/View/Render/Model/MeshBuffers.h"

#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"

#include <algorithm>

namespace ZanLib {

MeshBufferPools::~MeshBufferPools() {
    if (theView && theView->windowCreated)
        Release();
}

// `size` is the room for vertices and for indices alike, so it has to cover the larger count. A
// slot that outgrows its range gets a new one, and the old range is not reused before Release.
void MeshBufferPools::Reserve(MeshBufferSlot& slot, std::uint32_t size) {
    if (slot.generation == m_generation && slot.pool >= 0 && size <= slot.size)
        return;
    // Only the last pool is tried, and the sum is made in 64 bits so that it can't wrap. With 900
    // of 1000 used, a size of 100 still fits and 101 opens a new pool.
    if (m_pools.empty() || m_pools.back().used + std::uint64_t(size) > m_pools.back().capacity) {
        Pool& pool = m_pools.emplace_back();
        pool.capacity = std::max(kLeastPoolSize, size);
        glGenBuffers(1, &pool.vertexBuffer);
        glGenBuffers(1, &pool.indexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, pool.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pool.capacity) * GLsizeiptr(sizeof(MeshVertex)), nullptr,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pool.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pool.capacity) * GLsizeiptr(sizeof(std::uint32_t)), nullptr,
                     GL_STATIC_DRAW);
        Unbind();
    }
    Pool& pool = m_pools.back();
    slot.pool = int(m_pools.size() - 1);
    slot.generation = m_generation;
    slot.firstVertex = slot.firstIndex = pool.used;
    slot.size = size;
    pool.used += size;
}

void MeshBufferPools::Upload(const MeshBufferSlot& slot, std::span<const MeshVertex> vertices,
                             std::span<const std::uint32_t> indices) const {
    const Pool& pool = m_pools.at(std::size_t(slot.pool));
    // Data beyond the reserved size is cut off, because it would overwrite the next slot's range.
    const std::size_t vertexCount = std::min<std::size_t>(vertices.size(), slot.size);
    const std::size_t indexCount = std::min<std::size_t>(indices.size(), slot.size);
    glBindBuffer(GL_ARRAY_BUFFER, pool.vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(slot.firstVertex) * GLintptr(sizeof(MeshVertex)),
                    GLsizeiptr(vertexCount * sizeof(MeshVertex)), vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pool.indexBuffer);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(slot.firstIndex) * GLintptr(sizeof(std::uint32_t)),
                    GLsizeiptr(indexCount * sizeof(std::uint32_t)), indices.data());
    Unbind();
}

void MeshBufferPools::Bind(const MeshBufferSlot& slot) const {
    const Pool& pool = m_pools.at(std::size_t(slot.pool));
    glBindBuffer(GL_ARRAY_BUFFER, pool.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pool.indexBuffer);
    // The pointer is a byte offset into the bound vertex buffer. Since it starts at the slot's
    // first vertex, the mesh's indices count from 0.
    EnableInterleavedArrays(reinterpret_cast<const void*>(std::size_t(slot.firstVertex) * sizeof(MeshVertex)));
}

void MeshBufferPools::Unbind() {
    DisableInterleavedArrays();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MeshBufferPools::Release() {
    for (Pool& pool : m_pools)
        for (std::uint32_t* buffer : {&pool.vertexBuffer, &pool.indexBuffer})
            if (*buffer != 0)
                glDeleteBuffers(1, buffer);
    m_pools.clear();
    // Pool numbers start from 0 again, so only the generation tells an old slot from a new one.
    ++m_generation;
}

} // namespace ZanLib
