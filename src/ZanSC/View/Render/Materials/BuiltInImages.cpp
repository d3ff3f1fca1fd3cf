#include "ZanSC/View/Render/Materials/BuiltInImages.h"

#include "Platform/Fonts/Typeface.h"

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
constexpr Rgba8 kPanelGrey = {128, 128, 128, 210};
constexpr Rgba8 kCameraDark = {40, 40, 40, 255};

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

/// A ring, and a star of four points whose northern half is red.
TextureImage CompassRose() {
    Canvas canvas(512, 512, kClear);
    const double centre = 255.5;
    const double outer = 250;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double r = std::hypot(dx, dy);
            const double angle = std::atan2(dy, dx);
            // Points at the four quarters, narrowing towards them.
            const double reach = outer * (0.18 + 0.82 * std::pow(std::fabs(std::cos(2 * angle)), 12));
            if (r >= outer * 0.9 && r <= outer)
                canvas.Set(x, y, kWhite);
            else if (r <= reach * 0.88)
                canvas.Set(x, y, dy > std::fabs(dx) ? kNorthRed : (dx * dy >= 0 ? kWhite : kShade));
        }
    return canvas.Take();
}

/// A white N on clear ground, in the default face.
TextureImage North() {
    Canvas canvas(40, 40, kClear);
    const std::unique_ptr<Typeface> face = Typeface::Open("<b>Arial");
    if (!face)
        return canvas.Take();
    const GlyphBitmap glyph = face->Rasterize('N', 40, Typeface::Shading::Smooth);
    const int left = (canvas.Width() - glyph.width) / 2;
    const int bottom = (canvas.Height() - glyph.height) / 2;
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column) {
            const std::uint8_t coverage = glyph.coverage[std::size_t(row) * glyph.width + column];
            if (coverage != 0)
                canvas.Set(left + column, bottom + glyph.height - 1 - row, {255, 255, 255, coverage});
        }
    return canvas.Take();
}

/// A grey panel with a camera: a body, a lens and a finder on top.
TextureImage CameraPanel() {
    Canvas canvas(199, 75, kPanelGrey);
    const double cx = 99;
    const double cy = 34;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const bool body = std::fabs(x - cx) <= 34 && std::fabs(y - cy) <= 20;
            const bool finder = std::fabs(x - (cx - 14)) <= 10 && y > cy + 20 && y <= cy + 28;
            const double lens = std::hypot(x - cx, y - cy);
            if (body && lens <= 13 && lens >= 9)
                canvas.Set(x, y, kWhite);
            else if (body || finder)
                canvas.Set(x, y, kCameraDark);
        }
    return canvas.Take();
}

} // namespace

TextureImage MakeBuiltInImage(BuiltInImage image) {
    switch (image) {
    case BuiltInImage::CompassRose: return CompassRose();
    case BuiltInImage::North: return North();
    case BuiltInImage::CameraPanel: return CameraPanel();
    }
    return {};
}

} // namespace ZanLib
