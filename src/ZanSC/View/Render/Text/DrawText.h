#pragma once

#include <string_view>

namespace ZanLib {

/// Draws one line of pixel text at the current raster position, which moves on. `size` is the em in pixels; 0 means 11.
/// `face` may carry style tags; the text is Windows-1252.
void DrawTextWithFont(std::string_view face, std::string_view text, int size);

/// The pixels by which `DrawTextWithFont` would move on.
[[nodiscard]] int GetTextWidthWithFont(std::string_view face, std::string_view text, int size);

/// The pixels that a line of `DrawTextWithFont` covers: its advance, and the font's height from line to line.
struct PixelExtent {
    int width = 0;
    int height = 0;
};
[[nodiscard]] PixelExtent GetTextExtentWithFont(std::string_view face, std::string_view text, int size);

} // namespace ZanLib
