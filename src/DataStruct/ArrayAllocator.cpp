/*
 * Serves array storage from the C heap; empty requests still get one byte, so null means failure.
 */
#include "DataStruct/ArrayAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ZanLib {

void* ArrayAllocator::Allocate(size_t bytes) {
    return std::malloc(std::max<size_t>(bytes, 1));
}

void* ArrayAllocator::ReAllocate(void* block, size_t bytes, size_t oldBytes) {
    if (!block)
        return Allocate(bytes);
    if (void* resized = std::realloc(block, std::max<size_t>(bytes, 1)))
        return resized;
    // A failed `realloc` leaves the block intact, so it is freed only after its bytes are copied.
    void* fresh = Allocate(bytes);
    if (fresh) {
        std::memcpy(fresh, block, std::min(bytes, oldBytes));
        Free(block);
    }
    return fresh;
}

void ArrayAllocator::Free(void* block) {
    std::free(block);
}

} // namespace ZanLib
