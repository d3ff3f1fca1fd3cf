/*
 * Builds a tiling cloud picture from five octaves of wrapping value noise. The octaves are summed
 * into one field of floats. A rank search on a copy of that field then finds the threshold that
 * leaves the wanted share of pixels cloudy. Each pixel's height above the threshold gives its
 * luminance and alpha.
 */
#include "ZanSC/View/Sky/CloudImage.h"

#include "Zan/Random.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

namespace {

/// Value noise on a lattice that wraps, so the picture tiles.
class LatticeNoise {
public:
    LatticeNoise(int cells, std::uint32_t seed) : m_cells(cells), m_values(std::size_t(cells) * cells) {
        Random random(seed);
        for (float& value : m_values)
            value = float(random.NextUnit());
    }

    /// x and y in cells.
    [[nodiscard]] float At(double x, double y) const {
        const int x0 = int(std::floor(x));
        const int y0 = int(std::floor(y));
        const float fx = Fade(float(x - x0));
        const float fy = Fade(float(y - y0));
        const float top = Mix(Value(x0, y0), Value(x0 + 1, y0), fx);
        const float bottom = Mix(Value(x0, y0 + 1), Value(x0 + 1, y0 + 1), fx);
        return Mix(top, bottom, fy);
    }

private:
    // The slope is zero at 0 and 1, so neighbouring cells meet without a visible crease.
    static float Fade(float t) { return t * t * (3 - 2 * t); }
    static float Mix(float a, float b, float t) { return a + (b - a) * t; }
    [[nodiscard]] float Value(int x, int y) const {
        // The remainder of a negative number is negative in C++, so the cell count is added before
        // a second remainder: with 4 cells, -1 becomes 3.
        const int wrappedX = ((x % m_cells) + m_cells) % m_cells;
        const int wrappedY = ((y % m_cells) + m_cells) % m_cells;
        return m_values[std::size_t(wrappedY) * m_cells + wrappedX];
    }

    int m_cells;
    std::vector<float> m_values;
};

constexpr int kOctaves = 5;

} // namespace

std::vector<std::uint8_t> MakeCloudImage(int size, std::uint32_t seed, double coverage, double stretch) {
    std::vector<LatticeNoise> octaves;
    // The lattices have 4, 8, 16, 32 and 64 cells a side, each with its own seed so that their
    // patterns differ.
    for (int octave = 0; octave < kOctaves; ++octave)
        octaves.emplace_back(4 << octave, seed + std::uint32_t(octave) * 7919u);

    std::vector<float> field(std::size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            float weight = 0.5f;
            for (int octave = 0; octave < kOctaves; ++octave) {
                const double cells = 4 << octave;
                // Streaks: the lattice is sampled more slowly along x, and wraps in whole cells so it still tiles.
                const double across = std::max(1.0, std::round(cells / stretch));
                // With a stretch of 4, the 64-cell lattice is crossed in 16 cells along x and 64
                // along y, which makes its shapes four times as long as they are high.
                sum += weight * octaves[std::size_t(octave)].At(double(x) / size * across, double(y) / size * cells);
                weight *= 0.5f;
            }
            // The weights 0.5, 0.25 and so on add up to 1 - 0.5^5 = 0.96875; dividing by that
            // brings the sum back to 0 to 1.
            field[std::size_t(y) * size + x] = sum / (1 - std::pow(0.5f, float(kOctaves)));
        }

    // The threshold that leaves `coverage` of the picture cloudy.
    std::vector<float> sorted = field;
    // For 100 pixels and a coverage of 0.4 the rank is 59, which leaves 40 places above it.
    const std::size_t rank = std::size_t(std::clamp(1 - coverage, 0.0, 1.0) * double(sorted.size() - 1));
    // This reorders the values, so it must work on the copy: `field` has to keep its pixel order
    // for the loop below.
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(rank), sorted.end());
    const float threshold = sorted[rank];
    constexpr float kSoftness = 0.12f;

    std::vector<std::uint8_t> image(field.size() * 2);
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Alpha starts from 0 at the threshold and is full 0.12 above it, so the covered share
        // includes the thin edges.
        const float density = std::clamp((field[i] - threshold) / kSoftness, 0.0f, 1.0f);
        // Seen from below, thick cloud is grey and its thin edges are bright.
        const float luminance = 1 - 0.35f * std::clamp((field[i] - threshold) / (3 * kSoftness), 0.0f, 1.0f);
        image[2 * i] = std::uint8_t(std::lround(luminance * 255));
        image[2 * i + 1] = std::uint8_t(std::lround(density * density * (3 - 2 * density) * 255));
    }
    return image;
}

} // namespace ZanLib
