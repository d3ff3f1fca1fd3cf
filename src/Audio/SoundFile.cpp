/*
 * Turns a sound file into single-channel PCM held in memory. The whole file is read first, then
 * its extension picks the decoder: mpg123 for MP3, the WAV reader for everything else. A WAV keeps
 * its own rate and sample width and has its stereo averaged here, while mpg123 does the mixing and
 * resampling itself.
 */
#include "Audio/SoundFile.h"

#include "Audio/WaveHelpers.h"

#include "DataStruct/StringBase.h"
#include "Platform/File.h"

#include <mpg123.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <span>

namespace ZanLib {
namespace {

// Averages each left and right pair. The sum is formed as int, so two samples of 32767 give 65534
// and then 32767 without overflow; unsigned 8-bit silence, 128 and 128, stays 128.
template <class Sample>
std::vector<uint8_t> MixDown(std::span<const uint8_t> stereo) {
    const size_t frames = stereo.size() / (2 * sizeof(Sample));
    std::vector<uint8_t> mono(frames * sizeof(Sample));
    const auto* const in = reinterpret_cast<const Sample*>(stereo.data());
    auto* const out = reinterpret_cast<Sample*>(mono.data());
    for (size_t i = 0; i < frames; ++i)
        out[i] = static_cast<Sample>((in[2 * i] + in[2 * i + 1]) / 2);
    return mono;
}

/// The program's own WAV reader takes no sizes from the file on trust: a header that claims gigabytes of samples
/// costs nothing, and a last part-sample is dropped.
std::optional<MonoPcm> DecodeWave(const std::string& file) {
    const std::optional<WaveSamples> wave =
        FindWaveSamples({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
    if (!wave || wave->bytes.empty() || wave->frequency >= 10'000'000)
        return std::nullopt;

    const std::span<const uint8_t> samples = wave->bytes;
    if (wave->channels == 1)
        return MonoPcm{wave->frequency, wave->bitsPerSample, {samples.begin(), samples.end()}};
    // FindWaveSamples lets only 1 or 2 channels and 8 or 16 bits through, so what gets here is
    // stereo, and what is not 8 bits is 16.
    return wave->bitsPerSample == 8 ? MonoPcm{wave->frequency, 8, MixDown<uint8_t>(samples)}
                                    : MonoPcm{wave->frequency, 16, MixDown<int16_t>(samples)};
}

std::optional<MonoPcm> DecodeMp3(const std::string& file) {
    constexpr long kFrequency = 44100;

    const std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, nullptr), mpg123_delete);
    mpg123_handle* const decoder = handle.get();
    // The chain stops at the first failure, so a null decoder is never used. Clearing the formats
    // before adding one leaves a single output format, which has to match the rate and 16 bits
    // that the MonoPcm below states.
    const bool ready = decoder &&
                       mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_MONO_MIX, 0) == MPG123_OK &&
                       mpg123_param(decoder, MPG123_FORCE_RATE, kFrequency, 0) == MPG123_OK &&
                       mpg123_format_none(decoder) == MPG123_OK &&
                       mpg123_format(decoder, kFrequency, MPG123_MONO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
                       mpg123_open_feed(decoder) == MPG123_OK &&
                       mpg123_feed(decoder, reinterpret_cast<const uint8_t*>(file.data()), file.size()) == MPG123_OK;
    if (!ready)
        return std::nullopt;

    MonoPcm sound{kFrequency};
    // MPG123_NEW_FORMAT only announces the format, so reading goes on after it. Once the fed data
    // is used up, or on an error, another status ends the loop; bytes from that last call are
    // still kept.
    for (int status = MPG123_OK; status == MPG123_OK || status == MPG123_NEW_FORMAT;) {
        uint8_t block[16384];
        size_t count = 0;
        status = mpg123_read(decoder, block, sizeof block, &count);
        sound.bytes.insert(sound.bytes.end(), block, block + count);
    }
    return sound.bytes.empty() ? std::nullopt : std::optional(std::move(sound));
}

} // namespace

std::optional<MonoPcm> ConvertToMonoPcm(std::string_view path) {
    const std::optional<std::string> file = ReadBinaryFile(path);
    if (!file || file->size() > INT_MAX)
        return std::nullopt;
    return String(path).EndsWith(".mp3", Case::Ignore) ? DecodeMp3(*file) : DecodeWave(*file);
}

} // namespace ZanLib
