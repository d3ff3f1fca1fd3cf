/*
 * Builds a complete WAV image in memory: the format and data chunks are made first and then
 * wrapped in the RIFF chunk, whose length thus covers both.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ZanLib {

/// The bytes of a 16-bit WAV file. The samples of the channels alternate.
inline std::string EncodeWaveFile(std::span<const int16_t> samples, uint32_t frequency, uint32_t channels = 1) {
    // Writes the low byte first: 22050 in four bytes becomes 22 56 00 00 in hexadecimal.
    const auto number = [](size_t value, int byteCount) {
        std::string bytes;
        for (int i = 0; i < byteCount; ++i)
            bytes += static_cast<char>(value >> 8 * i);
        return bytes;
    };
    const auto chunk = [&](const char* name, const std::string& body) { return name + number(body.size(), 4) + body; };

    constexpr int kPcm = 1;
    const size_t frameSize = channels * sizeof(int16_t);
    const std::string format = number(kPcm, 2) + number(channels, 2) + number(frequency, 4) +
                               number(frequency * frameSize, 4) + number(frameSize, 2) + number(16, 2);
    // Two bytes per sample make the length even, so the chunk needs no pad byte.
    const std::string data(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

} // namespace ZanLib
