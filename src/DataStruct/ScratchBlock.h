#pragma once

#include "DataStruct/ArrayAllocator.h"
#include "DataStruct/Slots.h"

namespace ZanLib {

/// Raw slots for the length of a scope; a few of them lie on the stack. Throws as `Slots::Allocate` does.
class ScratchBlock {
public:
    ScratchBlock(size_t slotSize, size_t count)
        : m_block(slotSize * count <= sizeof m_small ? m_small : Slots::Allocate(slotSize, count, 0)) {}
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;
    ~ScratchBlock() {
        if (m_block != m_small)
            ArrayAllocator::Free(m_block);
    }

    [[nodiscard]] void* Get() const { return m_block; }

private:
    alignas(std::max_align_t) std::byte m_small[512];
    void* m_block;
};

} // namespace ZanLib
