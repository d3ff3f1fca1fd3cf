// Reads a sound file as the viewer plays it, once as WAV and once as MP3 (the extension chooses the decoder), and
// reads it as a plug-in's WAV file. Whatever is decoded must be whole samples of a sound.

#include "Audio/SoundFile.h"
#include "Audio/WaveHelpers.h"

#include <AL/alut.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string FilePath(const char* extension) {
    const char* const folder = std::getenv("TEMP");
    return std::string(folder ? folder : "/tmp") + "/sound-fuzz-" + std::to_string(getpid()) + extension;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

void CheckWhole(const std::optional<ZanLib::MonoPcm>& sound) {
    if (sound && (sound->frequency == 0 || sound->bytes.size() % (sound->bitsPerSample / 8) != 0))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto samples = ZanLib::FindWaveSamples({data, size})) {
        const auto* const begin = samples->bytes.data();
        if (begin < data || begin + samples->bytes.size() > data + size)
            std::abort();
    }

    // Removed again when the process ends.
    static const struct Files {
        std::string wave = FilePath(".wav");
        std::string mp3 = FilePath(".mp3");
        ~Files() {
            std::remove(wave.c_str());
            std::remove(mp3.c_str());
        }
    } files;
    const std::string& wave = files.wave;
    const std::string& mp3 = files.mp3;
    Write(wave, data, size);
    Write(mp3, data, size);
    CheckWhole(ZanLib::ConvertToMonoPcm(wave));
    CheckWhole(ZanLib::ConvertToMonoPcm(mp3));

    ALenum format = 0;
    void* samples = nullptr;
    ALsizei length = 0;
    ALsizei frequency = 0;
    ALboolean loop = AL_FALSE;
    std::string name = wave;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    alutLoadWAVFile(reinterpret_cast<ALbyte*>(name.data()), &format, &samples, &length, &frequency, &loop);
    if (samples && length <= 0)
        std::abort();
    alutUnloadWAV(format, samples, length, frequency);
#pragma GCC diagnostic pop
    return 0;
}
