#pragma once

#include <cstddef>
#include <cstdint>

namespace ZanLib {

/// The first of `length` bytes that is `character` in either ASCII case, or null.
[[nodiscard]] const char* FindCharNoCase(const char* buffer, char character, std::size_t length);

/// The first place of `needle` in `haystack`, ignoring ASCII case, or null.
[[nodiscard]] const char* FindNoCase(const char* haystack, std::size_t haystackLength, const char* needle,
                                     std::size_t needleLength);

/// The same direction within [0, 2 pi).
[[nodiscard]] double NormalizeAngle(double radians);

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
