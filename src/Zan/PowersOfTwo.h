#pragma once

#include <cstdint>

namespace ZanLib {

/// 0 counts as one.
[[nodiscard]] constexpr bool IsPowerOfTwo(std::uint32_t value) {
    return (value & (value - 1)) == 0;
}

/// The smallest power of two above `value`: 8 gives 16.
[[nodiscard]] constexpr std::uint32_t NextPowerOfTwo(std::int32_t value) {
    for (int shift = 1; shift <= 16; shift *= 2)
        value |= value >> shift;
    return static_cast<std::uint32_t>(value) + 1;
}

} // namespace ZanLib
