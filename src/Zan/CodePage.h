#pragma once

#include <string>
#include <string_view>

/// The one converter between the program's encodings: Windows-1252 for narrow text, UTF-16 for wide
/// text, and UTF-8 at the edge to the desktop. No conversion fails or depends on the locale.
namespace ZanLib {

/// The five bytes that the code page leaves unassigned stand for the control characters of the same
/// number, so every narrow text survives a round trip.
[[nodiscard]] char16_t Windows1252ToUnicode(char character);

/// Gives '?' for a character that the code page lacks.
[[nodiscard]] char UnicodeToWindows1252(char32_t character);

/// One unit for each byte.
[[nodiscard]] std::u16string Windows1252ToUtf16(std::string_view text);

/// One byte for each unit, '?' where the code page has none.
[[nodiscard]] std::string Utf16ToWindows1252(std::u16string_view text);

[[nodiscard]] std::string Windows1252ToUtf8(std::string_view text);

/// One byte for each character, '?' where the code page has none and for each malformed byte.
[[nodiscard]] std::string Utf8ToWindows1252(std::string_view text);

/// Each malformed byte becomes U+FFFD.
[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);

/// A surrogate without its partner becomes U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

/// False also for overlong forms, surrogates and numbers beyond U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

/// For text of unknown origin, such as a path, or a message that quotes one: reads what is
/// well-formed UTF-8 as UTF-8 and every other byte as Windows-1252.
[[nodiscard]] std::u16string MixedTextToUtf16(std::string_view text);

} // namespace ZanLib
