#include "ZanSC/View/Render/Materials/BuiltInImages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZanLib {

namespace {

struct Rgba8 {
    std::uint8_t red, green, blue, alpha;
};

constexpr Rgba8 kClear = {0, 0, 0, 0};
constexpr Rgba8 kWhite = {255, 255, 255, 255};
constexpr Rgba8 kNorthRed = {220, 30, 30, 255};
constexpr Rgba8 kShade = {150, 150, 150, 255};
constexpr Rgba8 kMarkerYellow = {255, 214, 40, 255};
constexpr Rgba8 kPanelDark = {20, 28, 40, 170};
constexpr Rgba8 kPanelRim = {200, 200, 200, 200};

/// A canvas with y up, so that its rows reach OpenGL bottom first.
class Canvas {
public:
    Canvas(int width, int height, Rgba8 fill) {
        m_image.width = std::uint32_t(width);
        m_image.height = std::uint32_t(height);
        m_image.bytesPerPixel = 4;
        m_image.pixels.resize(std::size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, fill);
    }

    void Set(int x, int y, Rgba8 color) {
        if (x < 0 || y < 0 || x >= int(m_image.width) || y >= int(m_image.height))
            return;
        std::uint8_t* pixel = &m_image.pixels[(std::size_t(y) * m_image.width + x) * 4];
        pixel[0] = color.red;
        pixel[1] = color.green;
        pixel[2] = color.blue;
        pixel[3] = color.alpha;
    }

    [[nodiscard]] int Width() const { return int(m_image.width); }
    [[nodiscard]] int Height() const { return int(m_image.height); }
    TextureImage Take() { return std::move(m_image); }

private:
    TextureImage m_image;
};

/// A dial of 1 to -1 across and up: a ring with a tick at each quarter, and a needle along the middle column whose
/// upper half, the north, is red. The middle fifth of the width is the ridge of the needle.
TextureImage CompassNeedle() {
    Canvas canvas(256, 256, kClear);
    const double centre = 127.5;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const double u = (x - centre) / centre; // -1 .. 1
            const double v = (y - centre) / centre;
            const double r = std::hypot(u, v);
            const bool ring = r >= 0.86 && r <= 0.94;
            const bool tick = r > 0.7 && r < 0.86 && (std::fabs(u) < 0.025 || std::fabs(v) < 0.025);
            // A long diamond, widest at the centre.
            const bool needle = std::fabs(v) < 0.84 && std::fabs(u) < 0.16 * (1 - std::fabs(v) / 0.84);
            if (needle)
                canvas.Set(x, y, v > 0 ? kNorthRed : (u < 0 ? kWhite : kShade));
            else if (ring || tick)
                canvas.Set(x, y, kWhite);
        }
    return canvas.Take();
}

/// A yellow triangle that points to the centre of the dial, which lies below it.
TextureImage PitchMarker() {
    Canvas canvas(32, 40, kClear);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const double across = std::fabs(x - 15.5) / 16;
            const double up = (y + 0.5) / canvas.Height();
            if (across < up * 0.9 && up > 0.05)
                canvas.Set(x, y, kMarkerYellow);
        }
    return canvas.Take();
}

/// A dark, half-transparent panel with rounded corners.
TextureImage CompassPanel() {
    Canvas canvas(160, 110, kClear);
    constexpr double kRadius = 14;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const double dx = std::max({0.0, kRadius - x, x - (canvas.Width() - 1 - kRadius)});
            const double dy = std::max({0.0, kRadius - y, y - (canvas.Height() - 1 - kRadius)});
            const double outside = std::hypot(dx, dy) - kRadius;
            if (outside <= 0)
                canvas.Set(x, y, outside > -2 ? kPanelRim : kPanelDark);
        }
    return canvas.Take();
}

} // namespace

TextureImage MakeBuiltInImage(BuiltInImage image) {
    switch (image) {
    case BuiltInImage::CompassNeedle: return CompassNeedle();
    case BuiltInImage::PitchMarker: return PitchMarker();
    case BuiltInImage::CompassPanel: return CompassPanel();
    }
    return {};
}

} // namespace ZanLib
