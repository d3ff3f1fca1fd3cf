#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZanLib::Samples {

/// An image of red, green, blue and alpha bytes, row by row from the bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 255) {}
    void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

/// Writes an uncompressed Targa file, with its alpha channel. False when the file cannot be written.
bool WriteTarga(const Image& image, const std::string& path);

/// The textures of the valley, each a few hundred pixels wide, made from seeded noise so that every build makes the
/// same files.
Image Grass();
Image Asphalt();
Image Facade(uint8_t r, uint8_t g, uint8_t b, int floors);
Image RoofTiles(uint8_t r, uint8_t g, uint8_t b);
Image Tree(bool conifer);
Image Planks();
Image Water();
Image Concrete();
/// The sky on the inside of the dome round the scene: pale haze at the horizon, half-way up, deepening to blue at the
/// top. Below the horizon, where the ground hides it, it keeps the haze.
Image Sky();

/// The dashboard that lies over the view while driving: clear above, an instrument panel below, with a pale display
/// where the speed meter writes (36.6 % across, 69.9 % down).
Image Dashboard();

} // namespace ZanLib::Samples
