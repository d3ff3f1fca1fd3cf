// The sound library's WAV helpers, which plug-ins look up by name in the program. They keep that library's names
// and argument lists, read the file without a sound device and leave the data on the C heap for `alutUnloadWAV`.

#include "Audio/WaveHelpers.h"

#include "Platform/File.h"

#include <AL/alut.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace ZanLib {
namespace {

constexpr int kPcm = 1;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatSize = 16;

uint32_t ReadU32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint16_t ReadU16(const uint8_t* bytes) {
    return uint16_t(bytes[0] | bytes[1] << 8);
}

/// The length of the image that its RIFF header announces, or 0.
size_t AnnouncedLength(const uint8_t* image) {
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
        return 0;
    return size_t(ReadU32(image + 4)) + kChunkHeader;
}

ALenum FormatOf(const WaveSamples& samples) {
    if (samples.channels == 1)
        return samples.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return samples.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

/// Gives the caller a copy of the samples on the C heap, or null data for an image that is no plain PCM WAV.
void HandOutSamples(std::span<const uint8_t> image, ALenum* format, void** data, ALsizei* size, ALsizei* frequency,
                    ALboolean* loop) {
    *data = nullptr;
    if (loop)
        *loop = AL_FALSE;
    const std::optional<WaveSamples> samples = FindWaveSamples(image);
    if (!samples || samples->bytes.empty() || samples->bytes.size() > size_t(INT32_MAX))
        return;
    void* block = std::malloc(samples->bytes.size());
    if (!block)
        return;
    std::memcpy(block, samples->bytes.data(), samples->bytes.size());
    *data = block;
    *format = FormatOf(*samples);
    *size = ALsizei(samples->bytes.size());
    *frequency = ALsizei(samples->frequency);
}

} // namespace

std::optional<WaveSamples> FindWaveSamples(std::span<const uint8_t> image) {
    constexpr size_t kRiffHeader = 12;
    if (image.size() < kRiffHeader || AnnouncedLength(image.data()) == 0)
        return std::nullopt;
    // A RIFF length shorter than the image ends it; a longer one is cut to what is there.
    image = image.first(std::min(image.size(), AnnouncedLength(image.data())));

    std::optional<WaveSamples> format;
    // The pad byte of an odd chunk at the very end may be missing, so `at` can pass the end by one.
    for (size_t at = kRiffHeader; at + kChunkHeader <= image.size();) {
        const uint8_t* chunk = image.data() + at;
        const size_t length = ReadU32(chunk + 4);
        const size_t room = image.size() - at - kChunkHeader;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < kFormatSize || length > room)
                return std::nullopt;
            const uint8_t* fields = chunk + kChunkHeader;
            const int channels = ReadU16(fields + 2);
            const int bits = ReadU16(fields + 14);
            if (ReadU16(fields) != kPcm || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
                ReadU32(fields + 4) == 0)
                return std::nullopt;
            format = WaveSamples{channels, bits, ReadU32(fields + 4), {}};
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format)
                return std::nullopt;
            // Whole sample frames only, and no more than the file holds.
            const size_t frame = size_t(format->channels * format->bitsPerSample / 8);
            const size_t usable = std::min(length, room) / frame * frame;
            format->bytes = image.subspan(at + kChunkHeader, usable);
            return format;
        }
        if (length > room)
            return std::nullopt;
        at += kChunkHeader + length + (length & 1);
    }
    return std::nullopt;
}

} // namespace ZanLib

extern "C" {

void alutLoadWAVFile(ALbyte* fileName, ALenum* format, void** data, ALsizei* size, ALsizei* frequency,
                     ALboolean* loop) {
    const std::optional<std::string> file =
        fileName ? ZanLib::ReadBinaryFile(reinterpret_cast<const char*>(fileName)) : std::nullopt;
    const std::string_view bytes = file ? std::string_view(*file) : std::string_view();
    ZanLib::HandOutSamples({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, format, data, size,
                           frequency, loop);
}

void alutLoadWAVMemory(ALbyte* buffer, ALenum* format, void** data, ALsizei* size, ALsizei* frequency,
                       ALboolean* loop) {
    // The caller gives no length: the image is as long as its header says.
    const auto* image = reinterpret_cast<const uint8_t*>(buffer);
    const size_t length = image ? ZanLib::AnnouncedLength(image) : 0;
    ZanLib::HandOutSamples({image, length}, format, data, size, frequency, loop);
}

void alutUnloadWAV(ALenum /*format*/, ALvoid* data, ALsizei /*size*/, ALsizei /*frequency*/) {
    std::free(data);
}

} // extern "C"
