/*
 * Converts text between Windows-1252, UTF-8 and UTF-16 by way of single Unicode character numbers.
 * The `Take` functions remove one character from the front of a view, and the `Append` functions
 * encode one onto a result; the public conversions loop over these or map unit by unit. `TakeUtf8`
 * reports malformed input as an empty optional, so that its caller picks the substitute.
 */
#include "Zan/CodePage.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ZanLib {
namespace {

/// Windows-1252 differs from the first 256 characters of Unicode only in the bytes 0x80 to 0x9F.
constexpr unsigned kFirstSpecialByte = 0x80;
// The index is the byte less 0x80: byte 0x99 is entry 25, U+2122.
constexpr std::array<char16_t, 32> kSpecialCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstPairedCharacter = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

/// A UTF-8 sequence; the index in `kUtf8Forms` is the number of bytes that follow its first.
struct Utf8Form {
    // Selects the bits that mark the length; the remaining bits of the first byte belong to the
    // character.
    unsigned leadMask;
    unsigned leadBits;
    // The smallest number this form may hold. It exposes overlong sequences when reading and picks
    // the length when writing.
    char32_t firstCharacter;
};
// The order must stay ascending, because `AppendUtf8` walks down from the longest form until the
// character fits.
constexpr std::array<Utf8Form, 4> kUtf8Forms = {
    {{0x80, 0x00, 0}, {0xE0, 0xC0, 0x80}, {0xF0, 0xE0, 0x800}, {0xF8, 0xF0, kFirstPairedCharacter}}};

bool IsSpecialByte(char32_t code) {
    return code >= kFirstSpecialByte && code < kFirstSpecialByte + kSpecialCharacters.size();
}

bool IsSurrogate(char32_t code) {
    return code >= kFirstHighSurrogate && code <= kLastSurrogate;
}

/// Takes one character off the front of a text that is not empty, or one byte if it is malformed.
std::optional<char32_t> TakeUtf8(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The first byte goes before any check can fail, so every call shortens the text and the
    // callers' loops end.
    text.remove_prefix(1);

    const auto form = std::ranges::find_if(
        kUtf8Forms, [lead](const Utf8Form& each) { return (lead & each.leadMask) == each.leadBits; });
    const auto following = static_cast<size_t>(form - kUtf8Forms.begin());
    // A stray continuation byte or one from 0xF8 up matches no form. That test stands first, so
    // `form` is not dereferenced at the end position.
    if (form == kUtf8Forms.end() || following > text.size())
        return std::nullopt;

    // For E2 82 AC the first byte leaves 0x02, the second makes it 0x82 and the third 0x20AC.
    char32_t code = lead & ~form->leadMask;
    for (const char byte : text.substr(0, following)) {
        // The bytes after the first are still in the text here, so reading resumes right behind
        // the rejected byte.
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | static_cast<char32_t>(byte & 0x3F);
    }
    // C0 80, for instance, decodes to 0, which is below 0x80 and therefore overlong.
    if (code < form->firstCharacter || code > kLastCharacter || IsSurrogate(code))
        return std::nullopt;
    text.remove_prefix(following);
    return code;
}

/// Takes one character off the front of a text that is not empty.
char32_t TakeUtf16(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!IsSurrogate(first))
        return first;

    // At the end of the text, 0 stands in for the partner and fails the range test below. A unit
    // that is no partner stays in the text and is read by the next call.
    const char32_t second = text.empty() ? 0 : text.front();
    if (first >= kFirstLowSurrogate || second < kFirstLowSurrogate || second > kLastSurrogate)
        return kReplacementCharacter;
    text.remove_prefix(1);
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return kFirstPairedCharacter + ((first - kFirstHighSurrogate) << 10) + (second - kFirstLowSurrogate);
}

// The character must not exceed U+10FFFF. U+20AC is below 0x10000 but not below 0x800, so two
// bytes follow the first: E2, then 82 and AC.
void AppendUtf8(std::string& text, char32_t code) {
    size_t following = kUtf8Forms.size() - 1;
    while (code < kUtf8Forms[following].firstCharacter)
        --following;
    text += static_cast<char>(kUtf8Forms[following].leadBits | code >> (6 * following));
    while (following-- > 0)
        text += static_cast<char>(0x80 | (code >> (6 * following) & 0x3F));
}

void AppendUtf16(std::u16string& text, char32_t code) {
    if (code < kFirstPairedCharacter) {
        text += static_cast<char16_t>(code);
        return;
    }
    // Leaves 20 bits, ten for each surrogate: 0x1F600 becomes 0xF600, which splits into 0x3D and
    // 0x200.
    code -= kFirstPairedCharacter;
    text += static_cast<char16_t>(kFirstHighSurrogate + (code >> 10));
    text += static_cast<char16_t>(kFirstLowSurrogate + (code & 0x3FF));
}

} // namespace

char16_t Windows1252ToUnicode(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return IsSpecialByte(byte) ? kSpecialCharacters[byte - kFirstSpecialByte] : char16_t{byte};
}

char UnicodeToWindows1252(char32_t character) {
    // Numbers from 0x80 to 0x9F must go through the table, since those bytes mostly mean other
    // characters. U+0081 is found there, but U+0080 is not and gives '?'.
    if (character <= 0xFF && !IsSpecialByte(character))
        return static_cast<char>(character);
    const auto found = std::ranges::find(kSpecialCharacters, character);
    if (found == kSpecialCharacters.end())
        return '?';
    return static_cast<char>(kFirstSpecialByte + (found - kSpecialCharacters.begin()));
}

std::u16string Windows1252ToUtf16(std::string_view text) {
    std::u16string result(text.size(), u'\0');
    std::ranges::transform(text, result.begin(), Windows1252ToUnicode);
    return result;
}

// Units are converted singly, so a surrogate pair becomes two question marks.
std::string Utf16ToWindows1252(std::u16string_view text) {
    std::string result(text.size(), '\0');
    std::ranges::transform(text, result.begin(), UnicodeToWindows1252);
    return result;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char character : text)
        AppendUtf8(result, Windows1252ToUnicode(character));
    return result;
}

std::string Utf8ToWindows1252(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    // U+FFFD is not in the code page, so a malformed byte ends up as '?'.
    while (!text.empty())
        result += UnicodeToWindows1252(TakeUtf8(text).value_or(kReplacementCharacter));
    return result;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    while (!text.empty())
        AppendUtf16(result, TakeUtf8(text).value_or(kReplacementCharacter));
    return result;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        AppendUtf8(result, TakeUtf16(text));
    return result;
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        if (!TakeUtf8(text))
            return false;
    }
    return true;
}

std::u16string MixedTextToUtf16(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    while (!text.empty()) {
        // Must be read before `TakeUtf8` removes the byte. A lone E9 becomes U+00E9 this way, and
        // so does the well-formed pair C3 A9.
        const char32_t asCodePage = Windows1252ToUnicode(text.front());
        AppendUtf16(result, TakeUtf8(text).value_or(asCodePage));
    }
    return result;
}

} // namespace ZanLib
