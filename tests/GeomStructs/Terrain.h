#pragma once

#include "GeomStructs/Surface.h"

namespace ZanLib {

/// A square of `cells` by `cells` unit cells, two triangles each, whose heights `height` gives from x and y.
Surface Terrain(uint32_t cells, const auto& height) {
    Surface surface;
    for (uint32_t y = 0; y <= cells; ++y)
        for (uint32_t x = 0; x <= cells; ++x)
            surface.Append({double(x), double(y), height(double(x), double(y))});
    for (uint32_t y = 0; y < cells; ++y) {
        for (uint32_t x = 0; x < cells; ++x) {
            const uint32_t corner = y * (cells + 1) + x;
            surface.AddTriangle(corner, corner + 1, corner + cells + 2, 0);
            surface.AddTriangle(corner, corner + cells + 2, corner + cells + 1, 0);
        }
    }
    return surface;
}

} // namespace ZanLib
