#pragma once

#include "GeomEnts/BoundingBox.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ZanLib {

/// The display switches that hide a transparent triangle, as bits.
namespace TransparentLayer {
enum : std::uint32_t { Always = 0, Blocks = 1, TexBoards = 2 };
}

/// As it lies in the vertex buffer.
struct TransparentVertex {
    std::array<float, 3> position;
    std::array<float, 3> normal;
    std::array<float, 2> texCoord;

    [[nodiscard]] Point3d Position() const { return {position[0], position[1], position[2]}; }
};

/// Plain data.
struct TransparentTriangle {
    std::uint32_t firstVertex = 0; ///< The other two follow it.
    std::uint32_t material = 0;
    std::uint16_t group = 0;
    std::uint32_t layers = TransparentLayer::Always;
    BoundingBox box;
};

/// The triangles that were collected for sorting.
struct TransparentScene {
    std::vector<TransparentVertex> vertices;
    std::vector<TransparentTriangle> triangles;
};

} // namespace ZanLib
