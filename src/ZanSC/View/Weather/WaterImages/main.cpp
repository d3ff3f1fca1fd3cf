// Writes the images of water on the windscreen into the folder that it is given: a round drop with a bright rim and a
// clear middle, and a strand of running water that fades to its sides and ends. Both are uncompressed RGBA Targa files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Image {
    int width;
    int height;
    std::vector<std::uint8_t> bgra; ///< Row by row from the bottom.

    Image(int w, int h) : width(w), height(h), bgra(std::size_t(w) * std::size_t(h) * 4, 0) {}

    void Set(int x, int y, double r, double g, double b, double a) {
        std::uint8_t* p = &bgra[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        const auto byte = [](double v) { return std::uint8_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
        p[0] = byte(b);
        p[1] = byte(g);
        p[2] = byte(r);
        p[3] = byte(a);
    }
};

bool Write(const Image& image, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::uint8_t header[18] = {};
    header[2] = 2; // true colour, uncompressed
    header[12] = std::uint8_t(image.width & 0xff);
    header[13] = std::uint8_t(image.width >> 8);
    header[14] = std::uint8_t(image.height & 0xff);
    header[15] = std::uint8_t(image.height >> 8);
    header[16] = 32;
    header[17] = 8; // eight bits of alpha, rows from the bottom
    const bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                         std::fwrite(image.bgra.data(), 1, image.bgra.size(), file) == image.bgra.size();
    return std::fclose(file) == 0 && written;
}

// Water refracts the bright sky into its lower rim and shows a small highlight near the top.
Image Drop() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double u = (x + 0.5) / kSize * 2 - 1;
            const double v = (y + 0.5) / kSize * 2 - 1;
            const double r = std::sqrt(u * u + v * v);
            if (r >= 1)
                continue;
            const double rim = std::pow(r, 3);
            const double lower = std::max(0.0, -v) * rim;
            const double spot = std::exp(-((u + 0.3) * (u + 0.3) + (v - 0.4) * (v - 0.4)) / 0.02);
            const double edge = std::clamp((1 - r) * 12, 0.0, 1.0);
            const double light = 0.55 + 0.35 * lower + 0.45 * spot;
            const double alpha = (0.35 + 0.65 * rim + spot) * edge;
            image.Set(x, y, light * 0.92, light * 0.96, light, alpha);
        }
    return image;
}

// A thin strand down the middle of a clear image, thickest at its centre, with ends that fade so that it has no hard
// cut.
Image Trickle() {
    constexpr int kWidth = 64;
    constexpr int kHeight = 128;
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double u = (x + 0.5) / kWidth * 2 - 1;
            const double v = (y + 0.5) / kHeight;
            const double across = std::max(0.0, 1 - u * u / 0.06);
            const double ends = std::clamp(std::min(v, 1 - v) * 8, 0.0, 1.0);
            const double light = 0.6 + 0.4 * std::exp(-(u + 0.08) * (u + 0.08) / 0.004);
            image.Set(x, y, light * 0.92, light * 0.96, light, std::sqrt(across) * ends);
        }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const auto& [name, image] : {std::pair{"Windscreen_Drop.tga", Drop()}, {"Windscreen_Trickle.tga", Trickle()}})
        if (!Write(image, folder + "/" + name)) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
            return 1;
        }
    return 0;
}
