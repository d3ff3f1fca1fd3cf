#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace ZanLib {

/// The samples of a WAV file with integer PCM data, as they lie in the file.
struct WaveSamples {
    int channels = 0;       ///< 1 or 2.
    int bitsPerSample = 0;  ///< 8 (unsigned) or 16 (signed).
    uint32_t frequency = 0; ///< Samples per second.
    std::span<const uint8_t> bytes;
};

/// Finds the format and the data of a RIFF WAVE image that is `image` or starts it. Nothing for another format,
/// for compressed or unusual samples, and where a chunk runs past the end. The result points into `image`.
[[nodiscard]] std::optional<WaveSamples> FindWaveSamples(std::span<const uint8_t> image);

} // namespace ZanLib
