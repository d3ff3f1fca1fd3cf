/*
 * Copies triangle lists and moves their indices to a heap block once the inline space is full.
 */
#include "Sc/Model/Objects/TriangleList.h"

#include <algorithm>
#include <bit>

namespace ZanLib {

TriangleList& TriangleList::operator=(const TriangleList& source) {
    if (this == &source)
        return *this;
    Clear();
    for (uint32_t index : source)
        Append(index);
    return *this;
}

void TriangleList::AppendToBlock(uint32_t index) {
    // A block is full when its count is a power of two: the 7th index allocates 8 places, the 9th
    // 16.
    if (m_count == kInlineCount || std::has_single_bit(m_count)) {
        uint32_t* block = new uint32_t[std::bit_ceil(m_count + 1)];
        std::copy(begin(), end(), block);
        if (m_count > kInlineCount)
            delete[] Block();
        std::memcpy(m_words, &block, sizeof block);
    }
    Block()[m_count++] = index;
}

} // namespace ZanLib
