#pragma once

#include "DataStruct/Array.h"
#include "Zan/CaseFolding.h"

#include <compare>
#include <concepts>
#include <cstdarg>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ZanLib {

/// A text as an array of characters. It exists for `char` and for `char16_t`.
template <class T>
class StringBase;
template <>
class StringBase<char>;
template <>
class StringBase<char16_t>;

/// The program's string: Windows-1252 text, or the bytes of a path.
using String = StringBase<char>;
/// UTF-16 text, for the interfaces that speak it.
using WString = StringBase<char16_t>;

/// Whether splitting keeps the empty pieces before, between and after separators.
enum class EmptyPieces { Drop, Keep };
enum class Occurrences { First, All };
enum class SaveMode { Overwrite, Append };

/// A quote character hides the stretch up to the next one from searches and splitters. This is none.
inline constexpr int kNoQuote = -1;

/// A `String`, a `std::string`, a view or a C text.
template <class T>
concept NarrowText = std::is_convertible_v<const T&, std::string_view>;

/// The characters of any narrow text. A null C text counts as empty.
template <NarrowText T>
[[nodiscard]] constexpr std::string_view ViewOf(const T& text) {
    if constexpr (std::is_pointer_v<T>)
        return text ? std::string_view(text) : std::string_view();
    else
        return text;
}

/// The length bounds the text, which may hold zero bytes. An empty string needs no storage. An argument may
/// point into the string that is being changed.
///
/// The operations declared here leave a terminator behind the text, so several threads may read one string.
/// Those inherited from the array may not, and the next `CStr` then writes it.
template <>
class StringBase<char> : public Array<char> {
public:
    StringBase();
    /// Null is the empty text. A `maxLength` of 1 or more cuts the text.
    StringBase(const char* text, int maxLength = -1);
    StringBase(std::string_view text);
    StringBase(const std::string& text) : StringBase(std::string_view(text)) {}
    /// An `end` before `begin` takes the whole terminated text.
    template <std::convertible_to<const char*> End>
    StringBase(const char* begin, End end) : StringBase(RangeView(begin, end)) {}
    explicit StringBase(const Array<char>& characters);
    explicit StringBase(char character);
    /// With six decimals.
    explicit StringBase(double number);
    explicit StringBase(int32_t number) : StringBase(int64_t{number}) {}
    explicit StringBase(int64_t number);
    /// An *empty* string with room for `step` characters, not the text of a number.
    explicit StringBase(uint32_t step);
    explicit StringBase(const WString& text);
    explicit StringBase(const char16_t* text, int minCapacity = -1);

    StringBase(const StringBase& other);
    StringBase(StringBase&& other) noexcept;
    StringBase& operator=(const StringBase& other);
    StringBase& operator=(StringBase&& other) noexcept;
    ~StringBase() override;

    /// A new string from a printf format.
    [[nodiscard, gnu::format(printf, 1, 2)]] static String Formatted(const char* format, ...);

    [[nodiscard]] String Copy() const { return *this; }
    /// Takes the text of `source` and leaves that without storage.
    void MoveFrom(String& source);

    // Access and conversion

    [[nodiscard]] std::string_view View() const { return {data, logicalLength}; }
    operator std::string_view() const { return View(); }

    /// The terminated text, never null, valid until the string changes.
    [[nodiscard]] const char* CStr() const;
    explicit operator const char*() const { return CStr(); }
    /// As `CStr`. The text of an empty string is shared and must not be written to.
    char* GetData() override;
    [[nodiscard]] const char* GetData() const { return CStr(); }

    [[nodiscard]] WString ToWide() const;
    /// The number that the text begins with, or 0.
    [[nodiscard]] double ToDouble() const;
    /// The decimal number that the text begins with, held within 32 bits, or 0.
    [[nodiscard]] int32_t ToInt() const;
    /// The `SimpleChecksum` of the text.
    [[nodiscard]] uint32_t Hash() const;

    // Formatting and concatenation

    /// Replaces the text and gives its length.
    [[gnu::format(printf, 2, 3)]] int Format(const char* format, ...);
    /// Both give the new length.
    [[gnu::format(printf, 2, 3)]] uint32_t AppendFormat(const char* format, ...);
    [[gnu::format(printf, 2, 0)]] uint32_t AppendFormatV(const char* format, va_list arguments);

    /// Fills `value` into a template, wherever `tag` is followed by `terminator` or by a printf format up to
    /// `terminator`: "#AREA#" or "#AREA%.1f#". A format without exactly one conversion that suits the value
    /// counts as "%8.8f" for a number and "%s" for a text. A value is cut at 998 characters. Gives the number of
    /// tags filled.
    int ReplaceTag(std::string_view tag, char terminator, double value);
    int ReplaceTag(std::string_view tag, char terminator, int32_t value);
    int ReplaceTag(std::string_view tag, char terminator, std::string_view value);

    template <NarrowText T>
    String& operator+=(const T& text) {
        return AppendText(ViewOf(text));
    }
    template <std::same_as<char> T>
    String& operator+=(T character) {
        return AppendText({&character, 1});
    }

    template <class T>
    requires NarrowText<T> || std::same_as<T, char>
    [[nodiscard]] friend String operator+(String left, const T& right) {
        left += right;
        return left;
    }
    template <NarrowText T>
    requires(!std::is_base_of_v<Array<char>, T>) [[nodiscard]] friend String operator+(const T& left,
                                                                                       const String& right) {
        return String(ViewOf(left)) + right;
    }

    // Comparison and search

    template <NarrowText T>
    [[nodiscard]] bool operator==(const T& other) const {
        return View() == ViewOf(other);
    }
    /// The order of the unsigned bytes.
    [[nodiscard]] friend std::strong_ordering operator<=>(const String& left, const String& right) {
        return left.View() <=> right.View();
    }

    /// Negative, 0 or positive. From a zero byte on, only the lengths count.
    [[nodiscard]] int Compare(std::string_view other) const;
    /// As `Compare`, folding ASCII letters only. This is how an `Array<String>` compares by default.
    [[nodiscard]] int CompareNoCase(std::string_view other) const;

    /// Texts of different lengths are never equal, although the characters of `skipped` are passed over in both.
    [[nodiscard]] bool Equals(std::string_view other, Case letterCase = Case::Sensitive,
                              std::string_view skipped = {}) const;

    /// These three fold ASCII letters only.
    [[nodiscard]] bool StartsWith(std::string_view prefix, Case letterCase = Case::Sensitive) const;
    [[nodiscard]] bool StartsWithNoCase(std::string_view prefix) const { return StartsWith(prefix, Case::Ignore); }
    [[nodiscard]] bool EndsWith(std::string_view suffix, Case letterCase = Case::Sensitive) const;

    using Array<char>::Find;
    /// The index of the first occurrence from `start` on (negative: from the end) that is not quoted, or -1.
    /// An empty needle is never found.
    [[nodiscard]] int Find(std::string_view needle, int start = 0, Case letterCase = Case::Sensitive,
                           int quote = kNoQuote) const;
    /// The last index of a character, or -1.
    [[nodiscard]] int FindLast(char character) const;
    /// Counts occurrences that do not overlap.
    [[nodiscard]] uint32_t CountOccurrences(std::string_view needle) const;

    /// Matches the whole text: '*' is any run, '?' any character, '#' a digit and '@' an ASCII letter. The empty
    /// pattern matches everything. The characters of `skipped` are passed over in text and pattern.
    [[nodiscard]] bool Match(std::string_view pattern, Case letterCase = Case::Ignore,
                             std::string_view skipped = {}) const;

    // Editing

    /// Gives the number of replacements. Inserted text is not searched again.
    uint32_t Replace(std::string_view oldText, std::string_view newText, Case letterCase = Case::Sensitive,
                     Occurrences occurrences = Occurrences::All);

    void TrimLeft(char character);
    void TrimRight(char character);
    /// Whitespace is the blank, tab, CR and LF.
    void TrimLeftWhitespace();
    void TrimRightWhitespace();
    void TrimWhitespace();

    [[nodiscard]] String Upper() const;
    [[nodiscard]] String Lower() const;

    /// The characters from `first` to `last`, both included; negative indexes count from the end.
    /// **Ranges wrap round** instead of being cut: of "abcde", (3, 1) is "deab" and (5, -1) is "abcde".
    /// For a range that stops at the end, use `View().substr`.
    [[nodiscard]] String SubString(int first, int last) const;
    /// `count` characters from `start`. Wraps as `SubString` does.
    [[nodiscard]] String Mid(int start, int count) const;
    /// At most `count` characters. A negative count leaves out that many at the other end.
    [[nodiscard]] String Left(int count) const;
    [[nodiscard]] String Right(int count) const;

    /// Cuts at each `separator`, which is one text and not a set of characters. Quoted separators do not count,
    /// and the quote characters are taken out of the pieces.
    [[nodiscard]] Array<String> Split(std::string_view separator = " ", EmptyPieces emptyPieces = EmptyPieces::Drop,
                                      int quote = kNoQuote) const;
    /// As `Split`, at any of `separators` (null: blank and tab). Of two that begin at one place, the first wins.
    [[nodiscard]] Array<String> SplitByStrings(const Array<String>* separators = nullptr,
                                               EmptyPieces emptyPieces = EmptyPieces::Drop, int quote = kNoQuote) const;

    /// Replaces the text by the pieces with `separator` between them.
    void Join(const Array<String>& pieces, std::string_view separator);
    /// Joins the pieces from `first` to `last`, both included, as far as there are any. Negative indexes count
    /// from the end.
    void Join(const Array<String>& pieces, std::string_view separator, int first, int last);

    // Files and streams

    /// Writes in text mode. False on any failure; a file that was to be overwritten then stays as it was.
    bool SaveToFile(std::string_view fileName, SaveMode mode = SaveMode::Overwrite) const;
    /// Replaces the text by a file's, read in text mode. False on any failure; the text then stays as it was.
    bool ReadFile(std::string_view fileName);
    /// Replaces the text by the next line, without any CR. A final line end is followed by one more, empty, line.
    /// False after that and on a read error.
    bool ReadLine(std::istream& stream);

private:
    static std::string_view RangeView(const char* begin, const char* end);
    String& AppendText(std::string_view text);
    /// Cuts the text down to a part of itself.
    void Keep(std::string_view part);
};

/// Its terminator is handled as that of the narrow string is.
template <>
class StringBase<char16_t> : public Array<char16_t> {
public:
    StringBase();
    /// Null is the empty text. A `maxLength` of 1 or more cuts the text.
    StringBase(const char16_t* text, int maxLength = -1);
    StringBase(std::u16string_view text);
    explicit StringBase(const String& text);
    explicit StringBase(const char* text, int minCapacity = -1);

    StringBase(const StringBase& other);
    StringBase(StringBase&& other) noexcept;
    StringBase& operator=(const StringBase& other);
    StringBase& operator=(StringBase&& other) noexcept;
    ~StringBase() override;

    [[nodiscard]] WString Copy() const { return *this; }
    /// Take the text of `source` and leave that without storage.
    void MoveFrom(WString& source);
    void MoveFrom(String& source);

    [[nodiscard]] std::u16string_view View() const { return {data, logicalLength}; }
    operator std::u16string_view() const { return View(); }

    /// The terminated text, never null, valid until the string changes.
    [[nodiscard]] const char16_t* CStr() const;
    explicit operator const char16_t*() const { return CStr(); }
    /// As `CStr`. The text of an empty string is shared and must not be written to.
    char16_t* GetData() override;
    [[nodiscard]] const char16_t* GetData() const { return CStr(); }

    /// One byte for each unit, '?' where Windows-1252 has none.
    [[nodiscard]] String ToNarrow() const;

    [[nodiscard]] bool operator==(const WString& other) const { return View() == other.View(); }
};

/// `Compare` and `CompareNoCase` as compare functions for an array of strings.
[[nodiscard]] int CompareStrings(const String* first, const String* second);
[[nodiscard]] int CompareStringsNoCase(const String* first, const String* second);

/// Writes the text up to its first zero byte.
std::ostream& operator<<(std::ostream& stream, const String& text);
/// Reads one word of at most 9999 characters. Without one the stream fails and `text` becomes empty.
std::istream& operator>>(std::istream& stream, String& text);

} // namespace ZanLib
