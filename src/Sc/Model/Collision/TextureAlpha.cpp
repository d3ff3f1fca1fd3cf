/*
 * Reads one texel of a texture's alpha map and calls it clear when its alpha is below 8.
 */
#include "Sc/Model/Collision/TextureAlpha.h"

#include "Sc/Model/Seams/TextureUploader.h"

#include <algorithm>
#include <cmath>

namespace ZanLib {

bool IsTextureTransparentAt(uint32_t name, double u, double v) {
    constexpr uint8_t kClear = 8;
    if (name == 0)
        return false;
    const AlphaMap& map = TextureUploader::Current().GetAlphaMap(name);
    if (map.width <= 0 || map.height <= 0 || map.alpha.size() < size_t(map.width) * size_t(map.height))
        return false;
    const float width = float(map.width);
    const float height = float(map.height);
    // With width 4, u = 0.25 gives column 3, while u = 0 gives 4, which the clamp brings back to
    // 3.
    const int x = std::clamp(int(std::trunc(width - width * float(u))), 0, map.width - 1);
    const int y = std::clamp(int(std::trunc(height * float(v))), 0, map.height - 1);
    return map.alpha[size_t(y) * size_t(map.width) + size_t(x)] < kClear;
}

} // namespace ZanLib
