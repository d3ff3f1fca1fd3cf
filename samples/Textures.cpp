/*
 * Draws textures by formula and writes them as Targa files. Each drawing function works out its
 * pixels row by row, with row 0 at the bottom, and stores them through Image::Set; WriteTarga
 * turns the finished image into a file. Grain comes from a local generator whose seed depends only
 * on the function and its arguments. It is drawn from in pixel order, so adding, dropping or
 * moving a draw changes the pixels after it.
 */
#include "Textures.h"

#include "Platform/SafeFileWriter.h"

#include <algorithm>
#include <cmath>

namespace ZanLib::Samples {
namespace {

/// Seeded, so that every build writes the same bytes.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    int Next(int range) {
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on.
        state = state * 1103515245u + 12345u;
        // The upper bits are used because the low ones repeat quickly. The result runs from 0 to
        // range - 1, so range must be positive. Seed 11 first gives 21381, which is 21 for a range
        // of 40.
        return int((state >> 16) & 0x7FFF) % range;
    }
};

// Without the limits a sum such as 260 would wrap to 4 and leave a dark speck.
uint8_t Clamp(int value) {
    return uint8_t(std::clamp(value, 0, 255));
}

} // namespace

// Coordinates are not checked, so x and y must lie inside the image. At width 256, pixel (3, 2)
// starts at byte (2 * 256 + 3) * 4 = 2060.
void Image::Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* pixel = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    pixel[0] = r, pixel[1] = g, pixel[2] = b, pixel[3] = a;
}

bool WriteTarga(const Image& image, const std::string& path) {
    SafeFileWriter file(path);
    uint8_t header[18] = {};
    header[2] = 2; // uncompressed true colour
    // Sizes are stored low byte first in 16 bits: a width of 1024 becomes 0, 4. A side must not
    // exceed 65535.
    header[12] = uint8_t(image.width), header[13] = uint8_t(image.width >> 8);
    header[14] = uint8_t(image.height), header[15] = uint8_t(image.height >> 8);
    header[16] = 32;
    header[17] = 8; // eight bits of alpha, rows from the bottom
    file.Write(header, sizeof header);
    std::vector<uint8_t> bgra(image.rgba.size());
    // Targa stores blue first, so red and blue change places.
    for (size_t i = 0; i < bgra.size(); i += 4) {
        bgra[i] = image.rgba[i + 2], bgra[i + 1] = image.rgba[i + 1];
        bgra[i + 2] = image.rgba[i], bgra[i + 3] = image.rgba[i + 3];
    }
    file.Write(bgra.data(), bgra.size());
    return file.Commit();
}

Image Grass() {
    Image image(256, 256);
    Noise noise(11);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int n = noise.Next(40) - 20;
            // Slow waves add broad light and dark patches under the fine grain. Both are 0 at the
            // corner, where the noise is 1 and the pixel becomes 84, 125, 52.
            const int patch = int(12 * std::sin(x / 19.0) * std::cos(y / 23.0));
            image.Set(x, y, Clamp(84 + n / 2 + patch), Clamp(124 + n + patch), Clamp(52 + n / 3));
        }
    return image;
}

Image Asphalt() {
    Image image(256, 256);
    Noise noise(12);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // One value shifts all three channels, so the grain changes brightness and not hue.
            const int n = noise.Next(36) - 18;
            image.Set(x, y, Clamp(78 + n), Clamp(78 + n), Clamp(82 + n));
        }
    return image;
}

// The number of floors must be from 1 to 256, since it divides the height and the floor height is
// a divisor in turn.
Image Facade(uint8_t r, uint8_t g, uint8_t b, int floors) {
    Image image(256, 256);
    Noise noise(13 + r);
    const int floorHeight = image.height / floors;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Drawn for window pixels too, so the wall's grain stays put when the window bounds
            // change.
            const int n = noise.Next(16) - 8;
            const int fx = x % 128;
            const int fy = y % floorHeight;
            // Two bays of 128 columns, one window per floor in each. With 4 floors of 64 rows the
            // glass covers columns 35 to 93 and rows 22 to 52 of its cell.
            const bool window = fx > 34 && fx < 94 && fy > floorHeight / 3 && fy < floorHeight * 5 / 6;
            const bool frame =
                !window && fx > 30 && fx < 98 && fy > floorHeight / 3 - 4 && fy < floorHeight * 5 / 6 + 4;
            if (window) {
                const bool bar = fx == 64 || fy == floorHeight * 7 / 12;
                image.Set(x, y, bar ? 230 : Clamp(60 + fy / 3), bar ? 230 : Clamp(80 + fy / 3), bar ? 230 : 110);
            } else if (frame) {
                image.Set(x, y, 235, 232, 225);
            } else {
                image.Set(x, y, Clamp(r + n), Clamp(g + n), Clamp(b + n));
            }
        }
    return image;
}

Image RoofTiles(uint8_t r, uint8_t g, uint8_t b) {
    Image image(128, 128);
    Noise noise(17 + g);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int row = y / 16;
            // Each course brightens upwards by 3 per row, then drops back where the next begins.
            // The dark joints shift by 8 pixels per course: at 0, 16 and so on, then at 8, 24.
            const int shade = (y % 16) * 3 - ((x + row * 8) % 16 == 0 ? 40 : 0) + noise.Next(12);
            image.Set(x, y, Clamp(r - 20 + shade), Clamp(g - 10 + shade / 2), Clamp(b + shade / 3));
        }
    return image;
}

Image Tree(bool conifer) {
    Image image(128, 256);
    Noise noise(conifer ? 19 : 23);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const double dx = (x - 64) / 64.0;
            const double up = y / 256.0;
            bool crown = false;
            // A conifer narrows evenly to its tip, about 29 pixels either side at half height. The
            // other crown is an ellipse centred at 0.6 of the height; sine terms roughen both
            // outlines.
            if (conifer)
                crown = up > 0.12 && std::abs(dx) < (1 - up) * 0.9 + 0.04 * std::sin(y / 3.0);
            else
                crown = (dx * dx) / 0.8 + ((up - 0.6) * (up - 0.6)) / 0.16 < 1 + 0.15 * std::sin(x * 0.7 + y * 0.4);
            const bool trunk = std::abs(dx) < 0.07 && up < 0.45;
            const int n = noise.Next(50) - 25;
            // About one crown pixel in nine falls through to trunk or transparency, which leaves
            // gaps in the foliage. The second draw happens only inside the crown.
            if (crown && noise.Next(9) > 0)
                image.Set(x, y, Clamp((conifer ? 30 : 60) + n), Clamp((conifer ? 80 : 110) + n), Clamp(35 + n / 2));
            else if (trunk)
                image.Set(x, y, Clamp(90 + n / 2), Clamp(62 + n / 2), 40);
            else
                image.Set(x, y, 0, 0, 0, 0);
        }
    return image;
}

Image Planks() {
    Image image(128, 128);
    Noise noise(29);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Four planks of 32 columns, each starting with a dark gap two pixels wide.
            const bool gap = x % 32 < 2;
            const int grain = int(10 * std::sin(y / 5.0 + x / 3.0)) + noise.Next(14);
            image.Set(x, y, gap ? 40 : Clamp(140 + grain), gap ? 30 : Clamp(100 + grain),
                      gap ? 20 : Clamp(60 + grain / 2));
        }
    return image;
}

Image Water() {
    Image image(128, 128);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The inner sine shifts the crests sideways by up to 2 * 7 = 14 pixels, so they wind
            // instead of running straight.
            const int wave = int(14 * std::sin(x / 7.0 + std::sin(y / 11.0) * 2));
            image.Set(x, y, Clamp(40 + wave), Clamp(90 + wave), Clamp(140 + wave), 170);
        }
    return image;
}

Image Sky() {
    Image image(8, 128);
    for (int y = 0; y < image.height; ++y) {
        // The lower half stays at 0, the horizon colour; the climb to blue starts at row 64.
        const double up = std::max(0.0, (y + 0.5) / image.height * 2 - 1);
        // The root makes the blue deepen fastest near the horizon: a quarter of the way up, half
        // the change is done, giving 153, 182, 226.
        const double blue = std::sqrt(up);
        for (int x = 0; x < image.width; ++x)
            image.Set(x, y, Clamp(int(214 - 122 * blue)), Clamp(int(222 - 80 * blue)), Clamp(int(238 - 24 * blue)));
    }
    return image;
}

Image Concrete() {
    Image image(128, 128);
    Noise noise(31);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int n = noise.Next(24) - 12;
            image.Set(x, y, Clamp(170 + n), Clamp(168 + n), Clamp(160 + n));
        }
    return image;
}

Image Dashboard() {
    constexpr int kWidth = 1024;
    constexpr int kHeight = 512;
    Image image(kWidth, kHeight);
    // Rows count from the bottom; shares of the height count from the top, as the speed meter's do.
    const auto fromTop = [](int y) { return 1.0 - (y + 0.5) / kHeight; };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double across = (x + 0.5) / kWidth;
            const double down = fromTop(y);
            // The panel's upper edge rises towards the middle, over the instruments.
            const double edge = 0.6 - 0.06 * std::exp(-std::pow((across - 0.5) / 0.3, 2));
            // Above the edge, which lies at 0.54 in the middle and near 0.6 at the sides, the
            // picture stays transparent. Below it, later steps paint over earlier ones, so their
            // order matters.
            if (down < edge) {
                image.Set(x, y, 0, 0, 0, 0);
                continue;
            }
            const int shade = int(18 + 22 * (down - edge) / (1 - edge));
            uint8_t r = Clamp(shade + 4), g = Clamp(shade + 4), b = Clamp(shade + 8);
            if (down < edge + 0.012)
                r = g = b = 70; // the rim
            // A lighter console in the middle, under the head-up display.
            if (std::fabs(across - 0.5) < 0.15 && down > 0.72)
                r = g = b = Clamp(shade + 14);
            // Two round air vents with slats, either side of the console. The speed is a number, not a needle, so the
            // panel has no dials.
            for (const double centre : {0.22, 0.78}) {
                // Distances are in pixels, not shares, because the image is twice as wide as high
                // and the vents would otherwise be oval.
                const double dx = (across - centre) * kWidth;
                const double dy = (down - 0.77) * kHeight;
                const double radius = std::hypot(dx, dy);
                if (radius < 64) {
                    // Adding the radius of 64 keeps the argument positive, as fmod of a negative
                    // number is negative and would always count as a slat. Five rows in twelve are
                    // light.
                    r = g = b = std::fmod(dy + 64, 12) < 5 ? 58 : 10;
                    if (radius > 57)
                        r = g = b = 96;
                }
            }
            // The display in which the speed is written, in a bezel.
            const bool display = across > 0.355 && across < 0.47 && down > 0.655 && down < 0.712;
            if (!display && across > 0.347 && across < 0.478 && down > 0.64 && down < 0.727)
                r = g = b = 88;
            if (display) {
                r = 176;
                g = 196;
                b = 160;
            }
            image.Set(x, y, r, g, b, 255);
        }
    return image;
}

} // namespace ZanLib::Samples
