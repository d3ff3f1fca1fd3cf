#pragma once

#include <string_view>

/// Letter case and character classes of narrow text, the same in every locale.
namespace ZanLib {

/// Whether a comparison or search tells upper from lower case.
enum class Case { Sensitive, Ignore };

[[nodiscard]] constexpr bool IsAsciiDigit(char character) {
    return character >= '0' && character <= '9';
}

[[nodiscard]] constexpr char AsciiLower(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

[[nodiscard]] constexpr char AsciiUpper(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

[[nodiscard]] constexpr bool IsAsciiLetter(char character) {
    return AsciiLower(character) != AsciiUpper(character);
}

/// Fold the ASCII letters and those of Windows-1252, but for eth, thorn and z with caron.
[[nodiscard]] char FoldLower(char character);
[[nodiscard]] char FoldUpper(char character);

/// Whether two texts are equal when the case of ASCII letters is ignored.
[[nodiscard]] bool EqualsAsciiNoCase(std::string_view first, std::string_view second);

} // namespace ZanLib
