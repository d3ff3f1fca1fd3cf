#pragma once

#include <array>

namespace ZanLib {

/// A corner as the card reads it from the model's buffers: 32 bytes of position, normal and texture coordinate.
struct InterleavedVertex {
    std::array<float, 3> position;
    std::array<float, 3> normal;
    std::array<float, 2> texCoord;
};
static_assert(sizeof(InterleavedVertex) == 32);

/// Switches on the vertex, normal and texture-coordinate arrays of unit 0, reading `InterleavedVertex`es from `first`:
/// an offset into the bound array buffer, or an address in memory. Within the view's context.
void EnableInterleavedArrays(const void* first);
/// Switches the three arrays off again.
void DisableInterleavedArrays();

} // namespace ZanLib
