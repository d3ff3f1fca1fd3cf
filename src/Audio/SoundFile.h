#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ZanLib {

/// One channel of samples: only such a sound can be placed in space.
struct MonoPcm {
    uint32_t frequency = 0;
    int bitsPerSample = 16; ///< 8 (unsigned) or 16 (signed).
    std::vector<uint8_t> bytes;
};

/// Decodes a WAV file, or an MP3 file (known by its extension) to 16 bits at 44100 Hz, and mixes its channels.
/// Nothing if the file cannot be read or holds no sound.
[[nodiscard]] std::optional<MonoPcm> ConvertToMonoPcm(std::string_view path);

} // namespace ZanLib
