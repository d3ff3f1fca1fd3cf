#include "Sc/Model/Seams/TextMeasurer.h"

#include "Platform/Fonts/Typeface.h"

#include <map>

namespace ZanLib {
namespace {

/// A 3D text is drawn with an em twice its width, and its lines are measured with an em of its height.
constexpr double kEmWidth = 2;

TextMeasurer* g_measurer = nullptr;

/// Null when no font is installed.
const Typeface* TypefaceFor(std::string_view font) {
    constexpr size_t kMaxOpenFaces = 64;
    static std::map<std::string, std::unique_ptr<Typeface>, std::less<>> faces;
    if (const auto found = faces.find(font); found != faces.end())
        return found->second.get();
    if (faces.size() == kMaxOpenFaces)
        faces.clear();
    return faces.emplace(font, Typeface::Open(font)).first->second.get();
}

} // namespace

TextMeasurer& TextMeasurer::Current() {
    static TextMeasurer byInstalledFonts;
    return g_measurer ? *g_measurer : byInstalledFonts;
}

void TextMeasurer::Install(TextMeasurer* measurer) {
    g_measurer = measurer;
}

std::optional<TextExtent> TextMeasurer::GetRelativeExtent(std::string_view font, std::string_view line) {
    const Typeface* face = TypefaceFor(font);
    if (!face)
        return std::nullopt;
    return TextExtent{face->Width(line) * kEmWidth, face->LineHeight()};
}

} // namespace ZanLib
