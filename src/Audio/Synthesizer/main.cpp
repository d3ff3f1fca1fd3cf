// Writes the built-in sounds into the folder that it is given.

#include "Audio/Synthesizer/WaveFile.h"
#include "Zan/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr uint32_t kFrequency = 22050;

/// Gives the sample for each moment in turn, at any loudness.
using Voice = std::function<double(double seconds)>;

double Sine(double hertz, double seconds) {
    return std::sin(2 * std::numbers::pi * hertz * seconds);
}

/// A tone whose overtones each have `decay` times the strength of the one before.
double Harmonics(double hertz, double seconds, int count, double decay) {
    double sum = 0;
    for (int overtone = count; overtone >= 1; --overtone)
        sum = sum * decay + Sine(hertz * overtone, seconds);
    return sum;
}

/// Noise from which all above `hertz` is filtered. Each call gives the next sample, of about unit strength.
class Rumble {
public:
    explicit Rumble(double hertz) : m_follow(1 - std::exp(-2 * std::numbers::pi * hertz / kFrequency)) {}
    double operator()() { return (m_value += m_follow * (m_random.Between(-1, 1) - m_value)) / std::sqrt(m_follow); }

private:
    ZanLib::Random m_random;
    double m_follow;
    double m_value = 0;
};

enum class Ending { Loop, FadeOut };

struct Recipe {
    const char* name;
    double seconds;
    Ending ending;
    Voice voice;
};

std::vector<Recipe> Recipes() {
    return {
        // Four cylinders at 2400 rpm, the speed of pitch 1, fire 80 times a second.
        {"Engine", 1, Ending::Loop,
         [air = Rumble(500)](double t) mutable {
             return Harmonics(80, t, 10, 0.7) + 0.5 * Harmonics(20, t, 7, 0.9) + 0.4 * air() * (1 + Sine(80, t));
         }},
        {"Horn", 0.7, Ending::FadeOut,
         [](double t) { return Harmonics(415, t, 7, 0.75) + Harmonics(498, t, 7, 0.75); }},
        {"Skidding", 1.2, Ending::FadeOut,
         [wobble = Rumble(15), hiss = Rumble(3000)](double t) mutable {
             return Harmonics(950, t + 0.0004 * wobble(), 3, 0.5) + 0.5 * hiss();
         }},
        {"Crash", 1.3, Ending::FadeOut,
         [thud = Rumble(150), glass = Rumble(6000)](double t) mutable {
             const double metal = Sine(317, t) + Sine(742, t) + Sine(1231, t);
             return 3 * thud() * std::exp(-9 * t) + 1.5 * glass() * std::exp(-5 * t) + 0.3 * metal * std::exp(-6 * t);
         }},
        {"Brake", 0.9, Ending::FadeOut,
         [pads = Rumble(1200)](double t) mutable {
             return (0.4 * Sine(2300 - 150 * t, t) + pads()) * std::exp(-2 * t);
         }},
        {"Offroad", 2, Ending::Loop,
         [ground = Rumble(120), gravel = Rumble(2500), bumps = Rumble(12)](double t) mutable {
             return ground() * (1.5 + 0.5 * Sine(7, t)) + 0.6 * gravel() * std::abs(bumps());
         }},
        {"Traffic", 2, Ending::Loop,
         [tyres = Rumble(700)](double t) mutable { return 0.5 * Harmonics(62, t, 6, 0.6) + tyres(); }},
    };
}

std::vector<int16_t> Render(const Recipe& recipe) {
    constexpr size_t kFade = kFrequency / 20;
    constexpr double kPeak = 0.8 * INT16_MAX;

    const auto count = static_cast<size_t>(recipe.seconds * kFrequency);
    std::vector<double> wave(count + kFade);
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = recipe.voice(static_cast<double>(i) / kFrequency);

    // A loop blends what would follow its end into its start, so that the seam does not click.
    for (size_t i = 0; i < kFade; ++i) {
        const double share = static_cast<double>(i) / kFade;
        if (recipe.ending == Ending::Loop)
            wave[i] = std::lerp(wave[count + i], wave[i], share);
        else
            wave[count - 1 - i] *= share;
    }
    wave.resize(count);

    const auto [lowest, highest] = std::minmax_element(wave.begin(), wave.end());
    const double scale = kPeak / std::max(-*lowest, *highest);
    std::vector<int16_t> samples;
    for (const double value : wave)
        samples.push_back(static_cast<int16_t>(value * scale));
    return samples;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 1;
    }
    for (const Recipe& recipe : Recipes()) {
        const std::string path = std::string(argv[1]) + "/SC_Sound_" + recipe.name + ".wav";
        std::ofstream file(path, std::ios::binary);
        if (!(file << ZanLib::EncodeWaveFile(Render(recipe), kFrequency) << std::flush)) {
            std::perror(path.c_str());
            return 1;
        }
    }
}
