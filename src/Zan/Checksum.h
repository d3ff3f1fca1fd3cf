#pragma once

#include <cstddef>
#include <cstdint>

namespace ZanLib {

/// Seven times the sum of the unsigned bytes, each weighted with its position counted from 1.
/// Good for telling names apart, not for detecting damage.
[[nodiscard]] inline uint32_t SimpleChecksum(const void* bytes, size_t count) {
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += static_cast<const unsigned char*>(bytes)[i] * static_cast<uint32_t>(i + 1) * 7U;
    return sum;
}

} // namespace ZanLib
