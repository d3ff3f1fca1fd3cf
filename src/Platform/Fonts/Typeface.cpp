#include "Platform/Fonts/Typeface.h"

#include "Zan/CaseFolding.h"
#include "Zan/CodePage.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <optional>

namespace ZanLib {
namespace {

template <class T, void (*Destroy)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<void (*)(T*), Destroy>>;

/// Removes every `tag` and gives whether there was one.
bool TakeTag(std::string& text, std::string_view tag) {
    const size_t before = text.size();
    for (size_t at = 0; at < text.size();) {
        if (EqualsAsciiNoCase(std::string_view(text).substr(at, tag.size()), tag))
            text.erase(at, tag.size());
        else
            ++at;
    }
    return text.size() != before;
}

struct FontFile {
    std::string path;
    int index = 0;
};

std::optional<FontFile> FindFont(const FaceSpecification& face) {
    static const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    if (!config)
        return std::nullopt;

    // The system does not know this family for a fixed-width one, and would answer with a proportional font.
    const bool fixedWidth = EqualsAsciiNoCase(face.family, "Lucida Console");
    const std::string family = fixedWidth ? "monospace" : Windows1252ToUtf8(face.family);

    const Owned<FcPattern, FcPatternDestroy> wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, face.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result{};
    const Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch)
        return std::nullopt;
    FontFile file{reinterpret_cast<const char*>(path)};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    return file;
}

/// Turns the lines and Bézier curves of an outline into polygons.
class Flattener {
public:
    Flattener(double emsPerUnit, double deviation) : m_scale(emsPerUnit), m_deviation(deviation) {}

    std::vector<GlyphContour> Flatten(FT_Outline& outline) && {
        using Point = const FT_Vector*;
        static constexpr FT_Outline_Funcs kSteps{
            .move_to = [](Point to, void* self) { return static_cast<Flattener*>(self)->Start(to); },
            .line_to = [](Point to, void* self) { return static_cast<Flattener*>(self)->Curve({to}); },
            .conic_to =
                [](Point a, Point to, void* self) {
                    return static_cast<Flattener*>(self)->Curve({a, to});
                },
            .cubic_to =
                [](Point a, Point b, Point to, void* self) {
                    return static_cast<Flattener*>(self)->Curve({a, b, to});
                },
        };
        FT_Outline_Decompose(&outline, &kSteps, this);

        const bool inkOnTheRight = FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_FILL_RIGHT;
        for (GlyphContour& contour : m_contours) {
            contour.pop_back();
            if (inkOnTheRight)
                std::reverse(contour.begin(), contour.end());
        }
        return std::move(m_contours);
    }

private:
    [[nodiscard]] GlyphPoint Scaled(const FT_Vector* point) const {
        return {static_cast<double>(point->x) * m_scale, static_cast<double>(point->y) * m_scale};
    }

    int Start(const FT_Vector* point) {
        m_contours.push_back({Scaled(point)});
        return 0;
    }

    int Curve(std::initializer_list<const FT_Vector*> rest) {
        GlyphContour controls{m_contours.back().back()};
        for (const FT_Vector* point : rest)
            controls.push_back(Scaled(point));
        const int chords = ChordCount(controls);
        for (int i = 1; i <= chords; ++i)
            m_contours.back().push_back(PointAt(controls, static_cast<double>(i) / chords));
        return 0;
    }

    /// A chord's error is bounded by the curve's second derivative, and falls with the square of the count.
    [[nodiscard]] int ChordCount(const GlyphContour& controls) const {
        constexpr double kMostChords = 32;
        double bend = 0;
        for (size_t i = 2; i < controls.size(); ++i) {
            bend = std::max(bend, std::hypot(controls[i].x - 2 * controls[i - 1].x + controls[i - 2].x,
                                             controls[i].y - 2 * controls[i - 1].y + controls[i - 2].y));
        }
        const auto degree = static_cast<double>(controls.size() - 1);
        const double chords = std::ceil(std::sqrt(degree * (degree - 1) * bend / (8 * m_deviation)));
        return chords > 1 ? static_cast<int>(std::min(chords, kMostChords)) : 1;
    }

    static GlyphPoint PointAt(GlyphContour controls, double t) {
        for (size_t count = controls.size() - 1; count > 0; --count) {
            for (size_t i = 0; i < count; ++i)
                controls[i] = {std::lerp(controls[i].x, controls[i + 1].x, t),
                               std::lerp(controls[i].y, controls[i + 1].y, t)};
        }
        return controls.front();
    }

    double m_scale;
    double m_deviation;
    std::vector<GlyphContour> m_contours;
};

uint8_t CoverageAt(const FT_Bitmap& bitmap, int x, int y) {
    const uint8_t* const row = bitmap.buffer + y * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return row[x / 8] & (0x80 >> x % 8) ? 255 : 0;
    return row[x];
}

} // namespace

FaceSpecification FaceSpecification::Parse(std::string_view text) {
    FaceSpecification face{std::string(text)};
    face.bold = TakeTag(face.family, "<B>");
    face.italic = TakeTag(face.family, "<I>");
    face.underline = TakeTag(face.family, "<U>");
    face.strikeOut = TakeTag(face.family, "<O>");
    if (face.family.empty() || EqualsAsciiNoCase(face.family, "arial1.glf") || EqualsAsciiNoCase(face.family, "arial1"))
        face.family = kDefaultFamily;
    return face;
}

std::unique_ptr<Typeface> Typeface::Open(std::string_view specification) {
    std::unique_ptr<Typeface> typeface(new Typeface(FaceSpecification::Parse(specification)));
    const std::optional<FontFile> file = FindFont(typeface->m_specification);
    const bool opened = file && FT_Init_FreeType(&typeface->m_library) == 0 &&
                        FT_New_Face(typeface->m_library, file->path.c_str(), file->index, &typeface->m_face) == 0;
    return opened && FT_IS_SCALABLE(typeface->m_face) ? std::move(typeface) : nullptr;
}

Typeface::~Typeface() {
    FT_Done_FreeType(m_library);
}

bool Typeface::Load(char character, int32_t flags) const {
    return static_cast<unsigned char>(character) >= ' ' &&
           FT_Load_Char(m_face, Windows1252ToUnicode(character), flags | FT_LOAD_NO_BITMAP) == 0;
}

double Typeface::ToEms(double fontUnits) const {
    return fontUnits / m_face->units_per_EM;
}

double Typeface::Ascent() const {
    return ToEms(m_face->ascender);
}

double Typeface::LineHeight() const {
    return ToEms(m_face->height);
}

double Typeface::Advance(char character) const {
    return Load(character, FT_LOAD_NO_SCALE) ? ToEms(static_cast<double>(m_face->glyph->advance.x)) : 0;
}

double Typeface::Width(std::string_view line) const {
    double width = 0;
    for (const char character : line)
        width += Advance(character);
    return width;
}

std::vector<Typeface::Rule> Typeface::Rules() const {
    constexpr double kStrikeOutHeight = 0.28;
    const double half = ToEms(m_face->underline_thickness) / 2;
    const double underline = ToEms(m_face->underline_position);

    std::vector<Rule> rules;
    if (m_specification.underline)
        rules.push_back({underline - half, underline + half});
    if (m_specification.strikeOut)
        rules.push_back({kStrikeOutHeight - half, kStrikeOutHeight + half});
    return rules;
}

std::vector<GlyphContour> Typeface::Outline(char character, double deviation) const {
    if (!Load(character, FT_LOAD_NO_SCALE))
        return {};
    std::vector<GlyphContour> contours = Flattener(ToEms(1), deviation).Flatten(m_face->glyph->outline);
    const double advance = Advance(character);
    for (const auto [bottom, top] : Rules())
        contours.push_back({{0, bottom}, {advance, bottom}, {advance, top}, {0, top}});
    return contours;
}

GlyphBitmap Typeface::Rasterize(char character, int pixels, Shading shading) const {
    const int32_t target = shading == Shading::Smooth ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
    if (FT_Set_Pixel_Sizes(m_face, 0, std::max(pixels, 1)) != 0 || !Load(character, FT_LOAD_RENDER | target))
        return {};
    const FT_GlyphSlotRec& glyph = *m_face->glyph;
    const int inkWidth = static_cast<int>(glyph.bitmap.width);
    const int inkHeight = static_cast<int>(glyph.bitmap.rows);
    const int advance = static_cast<int>((glyph.advance.x + 32) / 64);

    // The picture holds the ink and the rules, which run from the pen to its next position.
    int left = glyph.bitmap_left, right = left + inkWidth, top = glyph.bitmap_top, bottom = top - inkHeight;
    std::vector<std::pair<int, int>> ruleRows;
    for (const Rule& rule : Rules()) {
        const int ruleBottom = static_cast<int>(std::floor(rule.bottom * pixels));
        const int ruleTop = ruleBottom + std::max(1, static_cast<int>(std::lround((rule.top - rule.bottom) * pixels)));
        ruleRows.emplace_back(ruleBottom, ruleTop);
        left = std::min(left, 0);
        right = std::max(right, advance);
        bottom = std::min(bottom, ruleBottom);
        top = std::max(top, ruleTop);
    }

    GlyphBitmap bitmap{right - left, top - bottom, left, top, advance};
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    const auto pixel = [&](int x, int y) {
        return bitmap.coverage.begin() + (top - 1 - y) * bitmap.width + (x - left);
    };
    for (int row = 0; row < inkHeight; ++row) {
        for (int column = 0; column < inkWidth; ++column)
            *pixel(glyph.bitmap_left + column, glyph.bitmap_top - 1 - row) = CoverageAt(glyph.bitmap, column, row);
    }
    for (const auto& [ruleBottom, ruleTop] : ruleRows) {
        for (int y = ruleBottom; y < ruleTop; ++y)
            std::fill_n(pixel(0, y), advance, 255);
    }
    return bitmap;
}

} // namespace ZanLib
