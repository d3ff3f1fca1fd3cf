#pragma once

#include <cstddef>

namespace ZanLib {

/// Where all array storage comes from. It works in bytes, holds no state and may be called from any thread.
class ArrayAllocator {
public:
    /// Null when there is no memory.
    [[nodiscard]] static void* Allocate(size_t bytes);

    /// `block` may be null. Gives null when there is no memory; `block` is then still the caller's.
    [[nodiscard]] static void* ReAllocate(void* block, size_t bytes, size_t oldBytes);

    /// `block` may be null.
    static void Free(void* block);
};

} // namespace ZanLib
