#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace ZanLib {

/// A font as models and settings name it: a family with the tags <B>, <I>, <U> and <O> anywhere in it.
struct FaceSpecification {
    static constexpr std::string_view kDefaultFamily = "Arial";

    std::string family;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    /// Tags are found without regard to case. No family, or a legacy name of the default one, gives the default.
    [[nodiscard]] static FaceSpecification Parse(std::string_view text);
};

/// In ems, from the pen's position on the baseline, with y up.
struct GlyphPoint {
    double x = 0;
    double y = 0;
};

/// A closed polygon whose first point is not repeated. Ink lies to its left.
using GlyphContour = std::vector<GlyphPoint>;

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                  ///< Pixels from the pen to the left edge.
    int top = 0;                   ///< Pixels from the baseline up to the top edge.
    int advance = 0;               ///< Pixels that the pen moves on.
    std::vector<uint8_t> coverage; ///< 0 to 255 for each pixel, the top row first, without padding.
};

/// A scalable font of the system. Characters are Windows-1252; control characters are blank and have no width.
/// Lengths are in ems unless they are said to be pixels. One thread at a time.
class Typeface {
public:
    /// The installed font that comes closest, so an unknown family is no failure. Null if there is no font at all.
    [[nodiscard]] static std::unique_ptr<Typeface> Open(std::string_view specification);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    /// From the top of a line down to its baseline.
    [[nodiscard]] double Ascent() const;
    /// From one baseline to the next.
    [[nodiscard]] double LineHeight() const;
    [[nodiscard]] double Advance(char character) const;
    [[nodiscard]] double Width(std::string_view line) const;

    /// With underline and strike-out; contours may overlap. No chord strays farther than `deviation` from its curve.
    [[nodiscard]] std::vector<GlyphContour> Outline(char character, double deviation) const;

    enum class Shading { Smooth, BlackAndWhite };
    /// The hinted glyph for an em of `pixels`, with underline and strike-out.
    [[nodiscard]] GlyphBitmap Rasterize(char character, int pixels, Shading shading) const;

private:
    /// A horizontal line through every glyph.
    struct Rule {
        double bottom;
        double top;
    };

    explicit Typeface(FaceSpecification specification) : m_specification(std::move(specification)) {}

    /// Makes the character the face's current glyph.
    bool Load(char character, int32_t flags) const;
    [[nodiscard]] double ToEms(double fontUnits) const;
    [[nodiscard]] std::vector<Rule> Rules() const;

    FaceSpecification m_specification;
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
};

} // namespace ZanLib
