/*
 * Tests the loading of wave files at two levels: through the exported alut functions, called by
 * name as a plug-in would call them, and through FindWaveSamples, which locates the samples inside
 * a file image. The images come from EncodeWaveFile and are then damaged or altered byte by byte.
 * The offsets used for this assume its 44-byte header: format chunk at 12, data chunk at 36,
 * samples from 44.
 */
#include "Audio/WaveHelpers.h"

#include "Audio/Synthesizer/WaveFile.h"
#include "Support/TempFolder.h"

#include <AL/alut.h>
#include <gmock/gmock.h>

#include <cstring>
#include <dlfcn.h>

namespace ZanLib {
namespace {

using LoadFile = void (*)(ALbyte*, ALenum*, void**, ALsizei*, ALsizei*, ALboolean*);
using Unload = void (*)(ALenum, ALvoid*, ALsizei, ALsizei);

// The span only points into the text, so the string must outlive it and whatever refers to the
// bytes.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// Looks a helper up the way a plug-in does, and checks that the program itself answers, not the sound library.
template <class Function>
Function Helper(const char* name) {
    // RTLD_DEFAULT takes the first match in the search order, where the program comes before its
    // libraries. The program is found only if it exports the symbol; dladdr then tells which
    // binary the address belongs to.
    void* address = dlsym(RTLD_DEFAULT, name);
    Dl_info where{};
    EXPECT_NE(address, nullptr) << name;
    EXPECT_NE(dladdr(address, &where), 0) << name;
    EXPECT_THAT(where.dli_fname, testing::Not(testing::HasSubstr("alut"))) << name;
    return reinterpret_cast<Function>(address);
}

TEST(WaveHelpers, LoadAStereoFileAndItsImageWithoutASoundDevice) {
    const std::vector<int16_t> samples{1, -2, 3, -4, 5, -6};
    const std::string image = EncodeWaveFile(samples, 22050, 2);
    Testing::TempFolder folder;
    std::string path = folder.Write("two.wav", image);

    for (const char* name : {"alutLoadWAVFile", "alutLoadWAVMemory"}) {
        ALenum format = 0;
        void* data = nullptr;
        ALsizei size = 0;
        ALsizei frequency = 0;
        // Starts as true so that the check for AL_FALSE proves that the helper writes it.
        ALboolean loop = AL_TRUE;
        // Both helpers share one signature, but the first argument is a path for one and the image
        // for the other. No length is passed, so the memory variant has only the sizes inside the
        // image to go by.
        char* argument = std::string_view(name).ends_with("File") ? path.data() : const_cast<char*>(image.data());
        Helper<LoadFile>(name)(reinterpret_cast<ALbyte*>(argument), &format, &data, &size, &frequency, &loop);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(format, AL_FORMAT_STEREO16) << name;
        // Three stereo frames of two 16-bit samples: 3 * 2 * 2 = 12 bytes.
        EXPECT_EQ(size, 12) << name;
        EXPECT_EQ(frequency, 22050) << name;
        EXPECT_EQ(loop, AL_FALSE) << name;
        EXPECT_EQ(std::memcmp(data, samples.data(), 12), 0) << name;
        // The caller holds the buffer until it hands it back through the matching helper.
        Helper<Unload>("alutUnloadWAV")(format, data, size, frequency);
    }

    // Begins as a pointer that is not null, so the null checked below must have been written by
    // the failed load. The loop argument is null here, which the helper has to accept.
    void* data = &path;
    ALenum format = 0;
    ALsizei size = 0;
    ALsizei frequency = 0;
    std::string missing = folder / "none.wav";
    Helper<LoadFile>("alutLoadWAVFile")(reinterpret_cast<ALbyte*>(missing.data()), &format, &data, &size, &frequency,
                                        nullptr);
    EXPECT_EQ(data, nullptr) << "a file that is not there";

    // The same bytes read as unsigned 8-bit mono: six frames of one byte.
    std::string eightBits = EncodeWaveFile(std::vector<int16_t>{1, 2, 3}, 11025);
    eightBits[32] = 1;
    eightBits[34] = 8;
    Helper<LoadFile>("alutLoadWAVMemory")(reinterpret_cast<ALbyte*>(eightBits.data()), &format, &data, &size,
                                          &frequency, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(format, AL_FORMAT_MONO8);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(frequency, 11025);
    Helper<Unload>("alutUnloadWAV")(format, data, size, frequency);
}

TEST(WaveHelpers, FindTheSamplesOfPlainPcmOnly) {
    const std::string mono = EncodeWaveFile(std::vector<int16_t>{7, 8, 9}, 8000);
    const std::optional<WaveSamples> plain = FindWaveSamples(Bytes(mono));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->channels, 1);
    EXPECT_EQ(plain->bitsPerSample, 16);
    EXPECT_EQ(plain->frequency, 8000u);
    EXPECT_EQ(plain->bytes.size(), 6u);

    // An odd chunk before the data is padded to an even length.
    std::string listed = mono;
    // The chunk has an 8-byte header, 3 bytes of content and 1 pad byte, 12 in all, and goes in
    // just before the data chunk at 36. The size field at 4 grows by as much, from 42 to 54. A
    // reader that forgot the pad byte would look for the next chunk one byte too early.
    listed.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
    listed[4] = char(listed[4] + 12);
    const std::optional<WaveSamples> afterList = FindWaveSamples(Bytes(listed));
    ASSERT_TRUE(afterList);
    EXPECT_EQ(afterList->bytes.data()[0], 7);

    // A data chunk longer than the file keeps the whole frames that are there.
    std::string cut = mono.substr(0, mono.size() - 1);
    ASSERT_TRUE(FindWaveSamples(Bytes(cut)));
    EXPECT_EQ(FindWaveSamples(Bytes(cut))->bytes.size(), 4u);

    std::string floats = mono;
    // Byte 20 is the format tag, where 1 stands for PCM and 3 for floating point; byte 22 is the
    // channel count.
    floats[20] = 3;
    std::string threeChannels = mono;
    threeChannels[22] = 3;
    std::string noFormat = mono;
    noFormat.replace(12, 4, "junk");
    // The file ends in an odd chunk without its pad byte; what lies after the file in memory is no part of it.
    std::string unpadded = mono.substr(0, 36) + std::string("LIST\x03\0\0\0abc", 11);
    // The size field says that the file ends after 47 bytes, 8 + 39. The bytes added next are a
    // pad byte and a well-formed data chunk, so a reader that trusts the length of the span over
    // that field would wrongly find samples.
    unpadded[4] = char(unpadded.size() - 8);
    unpadded += std::string("\0data\x02\0\0\0\x01\x02", 11);
    for (const auto& [bad, why] :
         std::vector<std::pair<std::string, const char*>>{{"RIFF\x04\0\0\0WAVE", "no chunks"},
                                                          {mono.substr(0, 30), "a format chunk past the end"},
                                                          {floats, "floating-point samples"},
                                                          {threeChannels, "three channels"},
                                                          {noFormat, "data before any format"},
                                                          {"RIFX" + mono.substr(4), "another byte order"},
                                                          {unpadded, "no data chunk inside the file"}})
        EXPECT_FALSE(FindWaveSamples(Bytes(bad))) << why;
}

} // namespace
} // namespace ZanLib
