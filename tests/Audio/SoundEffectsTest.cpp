/*
 * Checks the sound code from the parsing of its configuration to the samples that OpenAL renders.
 * The Sounds fixture points the shared settings at a temporary folder, Start writes a
 * configuration there and initialises the effects, and ListenAt moves the listener and has the
 * sources updated. A test that needs other settings changes them before Start. Tests that need a
 * special OpenAL setup run in child processes and hand their verdict back as an exit code. The
 * parser and the gearbox are tested without the fixture.
 */
#include "Audio/SoundEffects.h"

#include "Audio/SoundConfig.h"
#include "Audio/SoundFile.h"
#include "Audio/Synthesizer/WaveFile.h"
#include "General/Text/FileIOErrors.h"
#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

#include <cstring>
#include <numeric>

namespace ZanLib {
namespace {

using testing::HasSubstr;

// The frame around the keys ends its lines in CR LF while callers separate keys with a bare LF, so
// the parser meets both line endings in one block.
std::string Block(const std::string& name, const std::string& keys) {
    return "SOUND " + name + "\r\n" + keys + "\r\nEND SOUND\r\n";
}

std::string Hum(const std::string& name, int x) {
    return Block(name, "FILENAME=SC_Sound_Traffic.wav\nLOOPING=yes\nPOSITION=" + std::to_string(x) + ",0,0");
}

// Copies the bytes instead of casting the pointer, since a string view gives no alignment for
// 16-bit values. An odd last byte is dropped: 5 bytes give 2 samples.
std::vector<int16_t> SamplesOf(std::string_view bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), 2 * samples.size());
    return samples;
}

class Sounds : public testing::Test {
protected:
    // The temporary folder stands before the program's folder in the path list. The search paths
    // are rebuilt last, once the new value of paths.sounds is in place.
    void SetUp() override {
        Settings().SetValue("paths.sounds", folder.Path() + ";" + Testing::BinFolder());
        Settings().SetValue("control.sound_config_files", "sounds.ini");
        Settings().SetValue("control.max_sound_sources", "15");
        Settings().RebuildSearchPaths();
    }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The engine is
    // stopped so that the lists of playing sounds hold just what a test has started.
    void Start(const std::string& configuration) {
        folder.Write("sounds.ini", configuration);
        ASSERT_TRUE(sounds->Init());
        sounds->StopSound("engine");
    }

    // The listener has to move first, because UpdateSources picks the loops to play by their
    // distance from it.
    void ListenAt(double x) {
        sounds->UpdateListener({x, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0);
        sounds->UpdateSources();
    }

    // Declared before the sounds, so the folder is destroyed after them and outlives whatever they
    // still use in it. The sounds sit in an optional so that LoudnessAt can replace them in the
    // middle of a test.
    Testing::TempFolder folder;
    std::optional<SoundEffects> sounds{std::in_place};
};

TEST(SoundConfig, ReadsBlocksUpToTheFirstBrokenOne) {
    FileIOErrors errors;
    // The third argument is an origin that is subtracted from each position: 10 - 1000 = -990 and
    // 20 - 2000 = -1980. Block b has three faults, yet still yields a definition, a disabled one;
    // block c lacks its END line and yields none.
    const auto definitions =
        ParseSoundConfig(Block("a", "filename=a.wav\nGAIN=0.5\nPOSITION=10,20,5") +
                             Block("b", "ENABLED=maybe\nPOSITION=1,2") + "SOUND c\nFILENAME=c.wav\n",
                         {1000, 2000, 0}, errors);
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_EQ(definitions[0].fileName, "a.wav");
    EXPECT_EQ(definitions[0].sound.gain, 0.5f);
    EXPECT_EQ(definitions[0].sound.position, Point3d(-990, -1980, 5));
    EXPECT_FALSE(definitions[0].sound.looping);
    EXPECT_FALSE(definitions[1].sound.enabled);

    const std::string report(errors.Format("").View());
    for (const char* message :
         {"FILENAME must be present", "ENABLED expects yes or no", "POSITION for SOUND", "no END tag"})
        EXPECT_THAT(report, HasSubstr(message));
}

TEST_F(Sounds, ABadFileLeavesOutOnlyItsOwnSound) {
    folder.Write("deep/down/noise.MP3", "not a sound");
    Start(Block("lost", "FILENAME=lost.wav") + Block("noise", "FILENAME=noise.mp3") + Hum("one", 0) + Hum("two", 0));
    EXPECT_FALSE(sounds->PlaySound("lost"));
    EXPECT_FALSE(sounds->PlaySound("noise"));
    EXPECT_TRUE(sounds->PlaySound("two"));
    // The sounds one and two name the same file, which is loaded once and so adds 1 to the
    // built-in sounds.
    EXPECT_EQ(sounds->GetLoadedSoundFiles().Amount(), 1 + BuiltInSounds().size());
}

TEST_F(Sounds, FilesBecomeMono) {
    Start("");
    // Both channels hold 1000, so the mono result must hold 1000 too; adding the channels without
    // halving would give 2000.
    const auto wave =
        ConvertToMonoPcm(folder.Write("s.wav", EncodeWaveFile(std::vector<int16_t>(2 * 22050, 1000), 22050, 2)));
    ASSERT_TRUE(wave);
    EXPECT_EQ(SamplesOf(std::string(wave->bytes.begin(), wave->bytes.end())), std::vector<int16_t>(22050, 1000));

    // A file that claims 3 GB of samples but holds 3 bytes of them gives its one whole sample, and no more.
    std::string claims = EncodeWaveFile(std::vector<int16_t>{1200, 34}, 8000);
    // Two samples make 4 data bytes, and 3 are left after the cut. The size field of the data
    // chunk is the 4 bytes before them, which begin 7 bytes from the end; 0xC0000000 in
    // little-endian order is 3 GB.
    claims.resize(claims.size() - 1);
    claims.replace(claims.size() - 7, 4, std::string("\0\0\0\xC0", 4));
    const auto cut = ConvertToMonoPcm(folder.Write("cut.wav", claims));
    ASSERT_TRUE(cut);
    EXPECT_EQ(SamplesOf(std::string(cut->bytes.begin(), cut->bytes.end())), std::vector<int16_t>{1200});

    // One second of silent stereo frames, 128 kbit/s at 32000 Hz.
    std::string frames;
    // A frame takes 144 * 128000 / 32000 = 576 bytes, here 3 bytes and 573 zeros, the first of
    // which completes the four-byte header. At 1152 samples a frame, 28 frames last 32256 / 32000
    // = 1.008 seconds.
    for (int i = 0; i < 28; ++i)
        frames += "\xFF\xFB\x98" + std::string(573, '\0');
    const auto mp3 = ConvertToMonoPcm(folder.Write("s.MP3", frames));
    ASSERT_TRUE(mp3);
    EXPECT_EQ(mp3->frequency, 44100u);
    // At 44100 Hz the 1.008 seconds come to about 88900 bytes of 16-bit mono against the 88200
    // expected here, so the tolerance still allows for the loss of one frame, some 3200 bytes.
    EXPECT_NEAR(static_cast<double>(mp3->bytes.size()), 2 * 44100, 4000);
}

TEST_F(Sounds, TheNearestLoopsPlayAndComeBackWithTheListener) {
    Settings().SetValue("control.max_sound_sources", "2");
    Start(Hum("a", 0) + Hum("b", 10) + Hum("c", 30));
    // Names are joined in the order of this list, not by distance, so the expected strings are
    // alphabetical.
    const auto playing = [&] {
        std::string names;
        for (const char* name : {"a", "b", "c", "offroad", "engine"})
            names += sounds->IsPlaying(name) ? name : "";
        return names;
    };
    // With two sources, a listener at 25 is 5 from c, 15 from b and 25 from a, so a has to give
    // way. At 200 even c is 170 away and nothing plays; the return to 0 shows that silenced loops
    // are resumed.
    for (const auto& [x, expected] : {std::pair(0, "ab"), {25, "bc"}, {200, ""}, {0, "ab"}}) {
        ListenAt(x);
        EXPECT_EQ(playing(), expected) << x;
    }

    // Sound switched off and on again: the scene's loops come back, the engine waits to be started.
    sounds->StartEngine();
    sounds->StopAll();
    EXPECT_EQ(playing(), "");
    ListenAt(0);
    EXPECT_EQ(playing(), "ab");
}

TEST_F(Sounds, AQueuePlaysInTurnWithoutFrames) {
    // 4000 samples at 22050 Hz last about 0.18 seconds, which keeps the wait for both sounds
    // short.
    folder.Write("short.wav", EncodeWaveFile(std::vector<int16_t>(4000), 22050));
    Start(Block("first", "FILENAME=short.wav\nQUEUENAME=q") + Block("second", "FILENAME=short.wav\nQUEUENAME=q"));
    sounds->PlaySound("first");
    sounds->PlaySound("second");
    // A sound that waits in its queue counts as playing although it has no source yet.
    EXPECT_TRUE(sounds->IsPlaying("second"));
    EXPECT_EQ(sounds->FindSound("second")->source, 0u);

    // Only events are processed here, without UpdateSources, so the queue must move on by itself.
    // A source other than 0 afterwards proves that the second sound was really started and not
    // just dropped.
    EXPECT_TRUE(Testing::Eventually([&] {
        EventLoop::Current().ProcessEvents();
        return !sounds->IsPlaying("second");
    }));
    EXPECT_NE(sounds->FindSound("second")->source, 0u);
}

TEST_F(Sounds, EachOwnerGetsItsOwnCopy) {
    Start(Block("Traffic", "FILENAME=SC_Sound_Traffic.wav\nGAIN=0.25"));
    for (const char* expected : {"car_S", "car_S_1"}) {
        bool created = false;
        String name = "S";
        // The name goes in as S and comes back as the name of the copy, owner first; a number is
        // added when that name is taken. The gain of 0.25 comes from the configured sound.
        ASSERT_TRUE(sounds->PlaySoundAt({1, 2, 3}, {}, created, name, "car"));
        EXPECT_EQ(name, expected);
        EXPECT_EQ(sounds->FindSound(name)->gain, 0.25f);
    }
    ListenAt(0);
    EXPECT_TRUE(sounds->IsPlaying("car_S_1"));
    EXPECT_FALSE(sounds->IsPlaying("Traffic"));
    EXPECT_TRUE(sounds->RemoveSound("car_S_1"));
    EXPECT_FALSE(sounds->IsPlaying("car_S_1"));
}

// OpenAL reads its configuration once in a process, so these two run in processes of their own.
class SoundsDeathTest : public Sounds {
protected:
    // In this style the child runs the test program afresh instead of going on from a fork, so
    // OpenAL has not yet read its configuration there.
    SoundsDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    /// Exits at once, which leaves the temporary folders to the parent's.
    static void ExitWith(bool success) { std::_Exit(success ? 0 : 1); }

    /// The mean amplitude of what OpenAL renders for a listener `distance` metres from a humming source.
    double LoudnessAt(double distance) {
        constexpr size_t kHeader = 128;
        sounds.emplace();
        Start(Hum("hum", 0));
        ListenAt(distance);
        // Skips what is already in the file, at least the 128 bytes set aside for the header, and
        // rounds down to a multiple of 4 so that 16-bit samples stay whole. Of the next 80'000
        // bytes the first half is passed over and the second half measured.
        const size_t start = std::max(folder.Read("out.wav").size(), kHeader) / 4 * 4;
        Testing::Eventually([&] { return folder.Read("out.wav").size() > start + 80'000; });
        const std::vector<int16_t> samples = SamplesOf(folder.Read("out.wav").substr(start + 40'000, 40'000));
        // Each call adds up the same number of samples, 40'000 / 2 = 20'000, so two sums compare
        // just as two means would.
        return std::accumulate(samples.begin(), samples.end(), 0.0,
                               [](double sum, int value) { return sum + std::abs(value); });
    }

    void CompareNearAndFar() {
        // Both variables must be set before OpenAL is first used, as later changes would go
        // unread. The wave driver renders into a file, so the test needs no sound card.
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", folder.Write("al.conf", "sample-type=int16\n[wave]\nfile=" + folder / "out.wav").c_str(),
               1);
        const double far = LoudnessAt(45);
        // Without far > 0 a silent far source would let any sound at all pass as three times
        // louder.
        ExitWith(far > 0 && LoudnessAt(5) > 3 * far);
    }

    void StartWithoutDevice() {
        // The driver is chosen without naming a file for it, and Init is expected to fail. The
        // horn and the listener are used all the same, since callers may go on after a failed
        // start.
        setenv("ALSOFT_DRIVERS", "wave", 1);
        const bool started = sounds->Init();
        sounds->PlayHorn();
        ListenAt(0);
        ExitWith(!started && !sounds->IsPlaying("carhorn"));
    }
};

TEST_F(SoundsDeathTest, ASourceIsLouderWhenNear) {
    // A failed expectation inside the child does not reach the parent; only the exit code decides.
    EXPECT_EXIT(CompareNearAndFar(), testing::ExitedWithCode(0), "");
}

TEST_F(SoundsDeathTest, WithoutADeviceAllIsSilent) {
    EXPECT_EXIT(StartWithoutDevice(), testing::ExitedWithCode(0), "");
}

TEST(Gearbox, ShiftsUpWithSpeedAndSurvivesOddRatios) {
    Gearbox gearbox;
    // Dividing by 3.6 turns km/h into m/s. The pitch limit holds in every frame, while gear and
    // speed of rotation are read only after 200 of them: 50 km/h over a ratio of 0.012 gives about
    // 4167 rpm.
    for (int frame = 0; frame < 200; ++frame)
        EXPECT_LE(gearbox.EnginePitch({50 / 3.6, true, 60}), 5200.0 / 2400);
    EXPECT_EQ(gearbox.ShownGear(), 2);
    EXPECT_NEAR(gearbox.Rpm(), 50 / 0.012, 2);

    // The settings are shared by the whole process, so the old ratios are kept and put back at the
    // end.
    const String ratios = Settings().GetValue("control.engine_gear_ratios");
    // The gearbox comes from gear 2 into a list of two ratios, one of them zero. The result must
    // rest on the other: 100 / 0.05 = 2000 rpm.
    Settings().SetValue("control.engine_gear_ratios", "0,0.05");
    for (int frame = 0; frame < 200; ++frame)
        gearbox.EnginePitch({100 / 3.6, true, 60});
    EXPECT_EQ(gearbox.ShownGear(), 1);
    EXPECT_NEAR(gearbox.Rpm(), 2000, 2);
    Settings().SetValue("control.engine_gear_ratios", ratios);
}

} // namespace
} // namespace ZanLib
