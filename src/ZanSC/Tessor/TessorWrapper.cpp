/*
 * Turns a text into extruded triangles behind a C interface. The exported function opens the
 * typeface and hands it to a `Tessor`, which walks the text line by line, extrudes a character's
 * outline when it first meets it, and appends a moved and mirrored copy for every occurrence. The
 * coordinates gather in one vector and are copied at the end into an array that the caller must
 * give back through `FreeGlyphTriangles`.
 */
#include "ZanSC/Tessor/TessorWrapper.h"

#include "Platform/Fonts/GlyphSolid.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ZanLib {
namespace {

constexpr int32_t kCentred = 1;
constexpr int32_t kRightAligned = 2;
constexpr size_t kFloatsPerTriangle = 9;

/// How far a chord may stray from its curve, in ems.
constexpr double kDeviation = 0.004;

/// Sets the lines of one text.
class Tessor {
public:
    Tessor(const Typeface& typeface, double size, double depth) : m_typeface(typeface), m_size(size), m_depth(depth) {}

    // Moves the coordinates out of the object, hence the `&&`: one `Tessor` sets one text.
    std::vector<float> Set(std::string_view text, int32_t alignment) && {
        const double shareLeftOfOrigin = alignment & kCentred ? 0.5 : alignment & kRightAligned ? 1 : 0;
        for (double baseline = m_typeface.Ascent(); !text.empty(); baseline += m_typeface.LineHeight()) {
            const std::string_view line = text.substr(0, text.find('\n'));
            // The line feed goes with its line; the minimum covers a last line without one.
            // "ab\ncd" loses 3 characters, then 2.
            text.remove_prefix(std::min(line.size() + 1, text.size()));

            double pen = -shareLeftOfOrigin * m_typeface.Width(line);
            for (const char character : line) {
                Place(SolidOf(character), pen, baseline);
                pen += m_typeface.Advance(character);
            }
        }
        return std::move(m_coordinates);
    }

private:
    const std::vector<GlyphTriangle>& SolidOf(char character) {
        const auto [entry, isNew] = m_solids.try_emplace(character);
        if (isNew)
            entry->second = ExtrudeGlyph(m_typeface.Outline(character, kDeviation), m_depth);
        return entry->second;
    }

    void Place(const std::vector<GlyphTriangle>& solid, double pen, double baseline) {
        // Mirroring y turns a triangle inside out, so its corners go in reverse.
        for (const auto& [first, second, third] : solid) {
            for (const GlyphVertex& corner : {third, second, first}) {
                // Pen, baseline and outline are in ems and are scaled here. z is not, because the
                // solid was already extruded to the caller's depth.
                for (const double value : {(pen + corner.x) * m_size, (baseline - corner.y) * m_size, corner.z})
                    m_coordinates.push_back(static_cast<float>(value));
            }
        }
    }

    const Typeface& m_typeface;
    double m_size;
    double m_depth;
    std::map<char, std::vector<GlyphTriangle>> m_solids;
    std::vector<float> m_coordinates;
};

std::vector<float> GenerateTrianglesFromGlyphInternal(std::string_view font, std::string_view text, float size,
                                                      float depth, int32_t alignment) {
    if (!std::isfinite(size) || size <= 0 || !std::isfinite(depth))
        return {};
    const std::unique_ptr<Typeface> typeface = Typeface::Open(font);
    return typeface ? Tessor(*typeface, size, depth).Set(text, alignment) : std::vector<float>();
}

} // namespace
} // namespace ZanLib

int32_t GenerateTrianglesFromGlyph(const char* font, const char* text, float fontSize, float depth, int32_t alignment,
                                   float** triangles) {
    if (!triangles)
        return 0;
    *triangles = nullptr;
    // An exception must not cross the C interface. `*triangles` is already null here, so a failed
    // allocation also gives 0 and null.
    try {
        const std::vector<float> coordinates =
            ZanLib::GenerateTrianglesFromGlyphInternal(font ? font : "", text ? text : "", fontSize, depth, alignment);
        if (coordinates.empty())
            return 0;
        *triangles = new float[coordinates.size()];
        std::copy(coordinates.begin(), coordinates.end(), *triangles);
        return static_cast<int32_t>(coordinates.size() / ZanLib::kFloatsPerTriangle);
    } catch (const std::exception&) {
        return 0;
    }
}

void FreeGlyphTriangles(float* triangles) {
    delete[] triangles;
}
