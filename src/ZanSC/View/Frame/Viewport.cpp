/*
 * Turns a viewport's fractions of the window into pixels, and tells whether its size differs from
 * the window's.
 */
#include "ZanSC/View/Frame/Viewport.h"

namespace ZanLib {

bool Viewport::IsPartial() const {
    return std::fabs(width - 1) >= kTolerance || std::fabs(height - 1) >= kTolerance;
}

PixelRect Viewport::InPixels(int windowWidth, int windowHeight) const {
    const auto pixels = [](float fraction, int whole) {
        // Cuts off the fraction: 0.5 of 801 pixels gives 400.
        return static_cast<int>(fraction * static_cast<float>(whole));
    };
    return {pixels(left, windowWidth), pixels(bottom, windowHeight), std::max(pixels(width, windowWidth), 0),
            std::max(pixels(height, windowHeight), 0)};
}

} // namespace ZanLib
