/*
 * Converts color bytes to fractions of 255 as text, and back. Reading splits at commas only, so
 * other separators do not read back, and two decimals can shift a byte: 127 is written as 0.50 and
 * read as 128.
 */
#include "Sc/Model/Color.h"

#include <ostream>

namespace ZanLib {
namespace {

double Fraction(uint8_t byte) {
    return byte / 255.0;
}

} // namespace

String ColorToString(const ColorBytes& color, char separator) {
    return String::Formatted("%2.2f%c%2.2f%c%2.2f", Fraction(color[0]), separator, Fraction(color[1]), separator,
                             Fraction(color[2]));
}

String ColorRGBAToString(const ColorBytes& color, char separator) {
    return ColorToString(color, separator) + String::Formatted("%c%2.2f", separator, Fraction(color[3]));
}

ColorBytes ColorFromString(std::string_view text) {
    ColorBytes color = {255, 255, 255, 255};
    const Array<String> parts = String(text).Split(",", EmptyPieces::Keep);
    for (size_t i = 0; i < color.size() && i < parts.Amount(); ++i) {
        const double fraction = parts[i].ToDouble();
        // An empty first piece keeps 255, so empty text gives opaque white. Adding 0.5 rounds to
        // the nearest byte instead of cutting off.
        if (fraction >= 0 && fraction <= 1 && !(i == 0 && parts[i].IsEmpty()))
            color[i] = uint8_t(fraction * 255 + 0.5);
    }
    return color;
}

void WriteColor(const ColorBytes& color, std::ostream& out) {
    out << Fraction(color[0]) << ',' << Fraction(color[1]) << ',' << Fraction(color[2]) << ',' << Fraction(color[3]);
}

} // namespace ZanLib
