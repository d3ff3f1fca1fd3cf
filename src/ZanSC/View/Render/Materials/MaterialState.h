#pragma once

#include <array>
#include <string_view>

namespace ZanLib {

class SCMaterial;

/// What the last material left in OpenGL. One per view, main thread only.
struct MaterialState {
    /// Null when the material was reset; a pointer only to compare with, never to follow.
    const SCMaterial* lastApplied = nullptr;
    /// The world size of one repeat of the current texture; 1 without a texture.
    double repeatWidth = 1;
    double repeatHeight = 1;
    /// Of `ApplyTextureFiltering`: -1 before the first call, 0 nearest, 1 linear.
    int filterMode = -1;
};

/// Sets the filters of every material's texture: 0 nearest, 1 linear. `force` sets them also when the mode is as
/// before, for textures loaded since. Textures without mipmaps get plain linear filtering, which is all they can draw
/// with.
void ApplyTextureFiltering(class View& view, int mode, bool force = false);

/// The colour with its mean of red, green and blue brought to `intensity`, and alpha 1. Black counts as white.
[[nodiscard]] std::array<float, 4> ScaleColorToIntensity(double intensity, const std::array<float, 4>& color);

/// A colour setting of up to four numbers, missing ones 0; `clamp` keeps each within -1 to 1.
[[nodiscard]] std::array<float, 4> ReadColorSetting(std::string_view key, bool clamp);

/// The GL component of a colour byte, which is b / 256.
[[nodiscard]] constexpr float ColorByte(unsigned char byte) {
    return byte / 256.0f;
}

} // namespace ZanLib
