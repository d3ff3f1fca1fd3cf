#pragma once

#include <cstddef>
#include <string>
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

/// Whether `text` begins, or ends, with `part` when the case of ASCII letters is ignored.
[[nodiscard]] bool StartsWithAsciiNoCase(std::string_view text, std::string_view part);
[[nodiscard]] bool EndsWithAsciiNoCase(std::string_view text, std::string_view part);

/// Whether `part` occurs in `text` when the case of ASCII letters is ignored; an empty part is in every text.
[[nodiscard]] bool ContainsAsciiNoCase(std::string_view text, std::string_view part);

/// The text with its ASCII capitals made small, and with every letter folded by `FoldLower`.
[[nodiscard]] std::string AsciiLowered(std::string_view text);
[[nodiscard]] std::string FoldedLower(std::string_view text);

/// The first of `length` bytes that is `character` in either ASCII case, or null.
[[nodiscard]] const char* FindCharNoCase(const char* buffer, char character, std::size_t length);

/// The first place of `needle` in `haystack`, ignoring ASCII case, or null.
[[nodiscard]] const char* FindNoCase(const char* haystack, std::size_t haystackLength, const char* needle,
                                     std::size_t needleLength);

/// The blanks of the "C" locale.
inline constexpr std::string_view kAsciiBlanks = " \t\n\v\f\r";

/// The text without the given characters at either end.
[[nodiscard]] constexpr std::string_view Trimmed(std::string_view text, std::string_view blanks = kAsciiBlanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace ZanLib
