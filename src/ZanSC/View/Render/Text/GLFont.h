#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class Typeface;

/// An outline font as solid glyphs, one display list per byte, made on first use. Main thread only; the view's
/// context must be current.
class GLFont {
public:
    GLFont(std::string face, double deviation, double extrusion, int size, std::unique_ptr<Typeface> typeface);
    GLFont(const GLFont&) = delete;
    GLFont& operator=(const GLFont&) = delete;
    ~GLFont();

    /// The same face text, letter case counting, and the same numbers.
    [[nodiscard]] bool Matches(std::string_view face, double deviation, double extrusion, int size) const;

    /// Makes the lists of the bytes of `text` that have none. Never while a list is being recorded.
    void PrepareGlyphs(std::string_view text);

    /// Draws one line from the pen at the origin, an em twice as wide as high. Its glyphs must be prepared.
    void DrawString(std::string_view line) const;

    [[nodiscard]] const std::string& Face() const { return m_face; }

private:
    std::string m_face;
    double m_deviation = 0;
    double m_extrusion = 0;
    int m_size = 0;
    std::unique_ptr<Typeface> m_typeface;
    std::array<std::uint32_t, 256> m_lists{}; ///< By unsigned byte; 0 until made.
};

/// The fonts that texts have asked for, kept for as long as the view.
class FontCache {
public:
    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    /// Null only when the system has no font at all.
    [[nodiscard]] GLFont* Get(std::string_view face, double deviation, double extrusion, int size);
    void Clear();

private:
    std::vector<std::unique_ptr<GLFont>> m_fonts;
    GLFont* m_last = nullptr;
};

} // namespace ZanLib
