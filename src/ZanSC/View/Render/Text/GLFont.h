#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class Typeface;

/// What a font's glyph lists draw.
enum class GlyphType : int {
    Bitmap = 1,  ///< Pixels at the raster position, which moves on.
    Outline = 2, ///< Solid letters in the model's space, an em twice as wide as high.
};

/// A font as glyphs, one display list per byte, made on first use. Main thread only; the view's context must be
/// current.
class GLFont {
public:
    /// A `size` of 0 means 11 pixels.
    GLFont(std::string face, double deviation, double extrusion, GlyphType type, int size,
           std::unique_ptr<Typeface> typeface);
    GLFont(const GLFont&) = delete;
    GLFont& operator=(const GLFont&) = delete;
    ~GLFont();

    /// The same face text, letter case counting, and the same numbers.
    [[nodiscard]] bool Matches(std::string_view face, double deviation, double extrusion, GlyphType type,
                               int size) const;

    /// Makes the lists of the bytes of `text` that have none. Does nothing while a list is being recorded, as lists
    /// cannot nest.
    void PrepareGlyphs(std::string_view text);

    /// Draws one line: outline glyphs from the pen at the origin, bitmap glyphs at the raster position. Bytes whose
    /// glyphs are not prepared are left out.
    void DrawString(std::string_view line) const;

    /// The triangles that the outline glyphs of one line draw. Bytes whose glyphs are not prepared count none.
    [[nodiscard]] std::uint32_t TriangleCount(std::string_view line) const;

    /// The pixels by which bitmap glyphs move the raster position on.
    [[nodiscard]] int PixelWidth(std::string_view line) const;
    /// The pixels from one baseline to the next.
    [[nodiscard]] int PixelHeight() const;

    [[nodiscard]] const std::string& Face() const { return m_face; }

private:
    std::string m_face;
    double m_deviation = 0;
    double m_extrusion = 0;
    GlyphType m_type = GlyphType::Outline;
    int m_size = 0;
    std::unique_ptr<Typeface> m_typeface;
    std::array<std::uint32_t, 256> m_lists{};     ///< By unsigned byte; 0 until made.
    std::array<std::uint32_t, 256> m_triangles{}; ///< Of each outline glyph's list.
};

/// The fonts that texts have asked for, kept for as long as the view.
class FontCache {
public:
    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    /// Null only when the system has no font at all. When `face` cannot be had, the user hears of it, at most once in
    /// five seconds, and gets the default face, which is kept under the asked name.
    [[nodiscard]] GLFont* Get(std::string_view face, double deviation, double extrusion, GlyphType type, int size);
    /// Deletes the first font that matches. False when none does.
    bool Remove(std::string_view face, double deviation, double extrusion, GlyphType type, int size);
    void Clear();

private:
    std::vector<std::unique_ptr<GLFont>> m_fonts;
    GLFont* m_last = nullptr;
    std::optional<std::chrono::steady_clock::time_point> m_lastWarning;
};

} // namespace ZanLib
