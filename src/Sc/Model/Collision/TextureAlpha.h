#pragma once

#include <cstdint>

namespace ZanLib {

/// Whether the texture of that name is clear at (u, v), where u runs from its right edge. A texture without alpha, and
/// the name 0, are opaque. The alpha comes from the installed `TextureUploader`. Main thread only.
[[nodiscard]] bool IsTextureTransparentAt(uint32_t name, double u, double v);

} // namespace ZanLib
