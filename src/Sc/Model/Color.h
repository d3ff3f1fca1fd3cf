#pragma once

#include "DataStruct/StringBase.h"

#include <array>
#include <cstdint>

namespace ZanLib {

/// Red, green, blue and alpha.
using ColorBytes = std::array<uint8_t, 4>;

/// Red, green and blue as fractions with two decimals.
[[nodiscard]] String ColorToString(const ColorBytes& color, char separator);
/// The same with alpha.
[[nodiscard]] String ColorRGBAToString(const ColorBytes& color, char separator);

/// Reads up to four fractions between commas. One that is missing or not from 0 to 1 gives 255.
[[nodiscard]] ColorBytes ColorFromString(std::string_view text);

/// Writes four fractions between commas, exactly enough to be read back.
void WriteColor(const ColorBytes& color, std::ostream& out);

[[nodiscard]] constexpr ColorBytes UIntToBytes(uint32_t value, bool mostSignificantFirst) {
    ColorBytes bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[mostSignificantFirst ? 3 - i : i] = uint8_t(value >> 8 * i);
    return bytes;
}

/// The first byte is the least significant.
[[nodiscard]] constexpr uint32_t BytesToUInt(const ColorBytes& bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace ZanLib
