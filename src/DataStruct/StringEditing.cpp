/*
 * Cuts, trims, replaces, splits and joins text. The editing methods build their result from views
 * of the old text and store it only at the end. The trims narrow a view and pass it to `Keep`,
 * `Replace` gathers a new string from what `Find` reports, and both split methods run one
 * `Splitter` scan over the text. `Mid`, `Left` and `Right` turn their counts into index pairs for
 * `SubString`, so its rules for negative and wrapping indexes apply to them too.
 */
#include "DataStruct/StringBase.h"

#include <algorithm>
#include <bitset>
#include <span>
#include <vector>

namespace ZanLib {
namespace {

constexpr std::string_view kWhitespace = " \t\r\n";
constexpr std::string_view kDefaultSeparators[] = {" ", "\t"};

std::string_view WithoutLeading(std::string_view text, std::string_view characters) {
    // A text made up only of `characters` gives npos, on which `substr` would throw; the minimum
    // turns that into the empty view at the end.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view WithoutTrailing(std::string_view text, std::string_view characters) {
    // If nothing is left, npos + 1 wraps to 0 and the view becomes empty.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

int ClampedIndex(int64_t index) {
    return static_cast<int>(std::clamp<int64_t>(index, INT32_MIN, INT32_MAX));
}

String Folded(const String& text, char (*fold)(char)) {
    String result;
    result += text;
    std::transform(result.begin(), result.end(), result.begin(), fold);
    return result;
}

/// Cuts a text into pieces in a single scan.
class Splitter {
public:
    // Only the span is stored, so the separators must outlive the splitter. A quote has to be
    // given as 0 to 255, because it is compared with unsigned bytes.
    Splitter(std::span<const std::string_view> separators, EmptyPieces emptyPieces, int quote)
        : m_separators(separators), m_emptyPieces(emptyPieces), m_quote(quote) {
        for (const std::string_view separator : separators) {
            if (!separator.empty())
                m_firstBytes.set(static_cast<unsigned char>(separator.front()));
        }
    }

    [[nodiscard]] Array<String> Split(std::string_view text) const {
        Array<String> pieces(kUsualPieceCount);
        size_t pieceStart = 0;
        bool quoted = false;
        // With "," the text "a,,b" yields "a", an empty piece at index 2 and "b"; `AddPiece`
        // decides whether the empty one stays.
        for (size_t i = 0; i < text.size();) {
            // The quote is counted before the separator test, so a separator may begin at a
            // closing quote but not at an opening one. An unclosed quote hides the rest of the
            // text.
            if (IsQuote(text[i]))
                quoted = !quoted;
            const size_t length = quoted ? 0 : SeparatorLength(text.substr(i));
            if (length > 0) {
                AddPiece(pieces, text.substr(pieceStart, i - pieceStart));
                pieceStart = i + length;
            }
            i += std::max<size_t>(length, 1);
        }
        // What follows the last separator is a piece as well, so under `Keep` an empty text gives
        // one empty piece.
        AddPiece(pieces, text.substr(pieceStart));
        return pieces;
    }

private:
    static constexpr uint32_t kUsualPieceCount = 5;

    [[nodiscard]] bool IsQuote(char character) const { return static_cast<unsigned char>(character) == m_quote; }

    /// The length of the separator that `text` begins with, or 0.
    [[nodiscard]] size_t SeparatorLength(std::string_view text) const {
        // Most positions begin no separator, and this lookup spares them the loop. `front` needs a
        // text that is not empty, which the scan ensures.
        if (!m_firstBytes[static_cast<unsigned char>(text.front())])
            return 0;
        // List order decides, not length: a separator that is a prefix of a later one hides it.
        for (const std::string_view separator : m_separators) {
            if (!separator.empty() && text.starts_with(separator) &&
                std::ranges::none_of(separator.substr(1), [this](char each) { return IsQuote(each); }))
                return separator.size();
        }
        return 0;
    }

    void AddPiece(Array<String>& pieces, std::string_view text) const {
        // This test comes before the quotes are removed, so a piece that consists of two quote
        // characters survives `Drop` as an empty string.
        if (text.empty() && m_emptyPieces == EmptyPieces::Drop)
            return;
        String piece = text;
        if (m_quote != kNoQuote) {
            const auto quote = static_cast<char>(m_quote);
            piece.Replace({&quote, 1}, "");
        }
        pieces.Append(std::move(piece));
    }

    std::span<const std::string_view> m_separators;
    std::bitset<256> m_firstBytes;
    EmptyPieces m_emptyPieces;
    int m_quote;
};

} // namespace

uint32_t String::Replace(std::string_view oldText, std::string_view newText, Case letterCase, Occurrences occurrences) {
    // The old text stays untouched until the end, since `Find` and both arguments may still read
    // from it. `copied` is the end of the source already dealt with: replacing "X" in "aXbXc", it
    // goes from 0 to 2 to 4, and the final "c" is added after the loop.
    String result;
    uint32_t count = 0;
    size_t copied = 0;
    do {
        const int found = Find(oldText, static_cast<int>(copied), letterCase);
        if (found < 0)
            break;
        result += View().substr(copied, static_cast<size_t>(found) - copied);
        result += newText;
        copied = static_cast<size_t>(found) + oldText.size();
        ++count;
    } while (occurrences == Occurrences::All);

    if (count > 0)
        *this = std::move(result += View().substr(copied));
    return count;
}

void String::TrimLeft(char character) {
    Keep(WithoutLeading(View(), {&character, 1}));
}

void String::TrimRight(char character) {
    Keep(WithoutTrailing(View(), {&character, 1}));
}

void String::TrimLeftWhitespace() {
    Keep(WithoutLeading(View(), kWhitespace));
}

void String::TrimRightWhitespace() {
    Keep(WithoutTrailing(View(), kWhitespace));
}

void String::TrimWhitespace() {
    TrimRightWhitespace();
    TrimLeftWhitespace();
}

String String::Upper() const {
    return Folded(*this, FoldUpper);
}

String String::Lower() const {
    return Folded(*this, FoldLower);
}

String String::SubString(int first, int last) const {
    // In 64 bits the sums below cannot overflow, whatever indexes are given.
    const int64_t length = Amount();
    const int64_t from = first < 0 ? first + length : first;
    const int64_t to = last < 0 ? last + length : last;
    if (from >= 0 && from <= to && to < length)
        return View().substr(static_cast<size_t>(from), static_cast<size_t>(to - from + 1));
    // Not even one turn round the text gets from the one to the other.
    if (to + length < from)
        return {};
    return String(GetRange(first, last));
}

String String::Mid(int start, int count) const {
    // A negative start is resolved first, because the last index is counted from it: in "abcde",
    // start -2 and count 2 become 3 and 4, "de". A count of 0 must not get through, since from
    // index 0 it would make the last index -1, the end of the text.
    const int first = start < 0 ? start + static_cast<int>(Amount()) : start;
    return count == 0 ? String() : SubString(first, ClampedIndex(int64_t{first} + count - 1));
}

String String::Left(int count) const {
    // A negative count becomes an index from the end: for "abcde", -2 gives -3, which is index 2,
    // hence "abc". A count beyond the length is cut to it.
    return count == 0 ? String() : SubString(0, ClampedIndex(std::min<int64_t>(count, Amount()) - 1));
}

String String::Right(int count) const {
    const int64_t length = Amount();
    // A negative count puts `first` past the end and relies on the wrapping: for "abcde", -2 gives
    // 7, one turn beyond index 2, hence "cde". A count of 0 would wrap to the whole text and is
    // therefore handled apart.
    const int first = ClampedIndex(length - std::min<int64_t>(count, length));
    return count == 0 ? String() : SubString(first, static_cast<int>(length - 1));
}

Array<String> String::Split(std::string_view separator, EmptyPieces emptyPieces, int quote) const {
    return Splitter({&separator, 1}, emptyPieces, quote).Split(View());
}

Array<String> String::SplitByStrings(const Array<String>* separators, EmptyPieces emptyPieces, int quote) const {
    if (!separators)
        return Splitter(kDefaultSeparators, emptyPieces, quote).Split(View());
    // The views refer to the caller's strings, and the vector must live until the splitter has
    // finished.
    const std::vector<std::string_view> views(separators->begin(), separators->end());
    return Splitter(views, emptyPieces, quote).Split(View());
}

void String::Join(const Array<String>& pieces, std::string_view separator) {
    Join(pieces, separator, 0, -1);
}

void String::Join(const Array<String>& pieces, std::string_view separator, int first, int last) {
    const auto count = static_cast<int>(pieces.Amount());
    // Out-of-range ends are cut here, not wrapped as in `SubString`. Of four pieces, (1, -2) joins
    // those at 1 and 2; with no pieces `last` is -1 and the loop does not run.
    first = std::max(first < 0 ? first + count : first, 0);
    last = std::min(last < 0 ? last + count : last, count - 1);

    // The result is built apart from the old text, which `separator` may point into.
    String joined;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            joined += separator;
        joined += pieces[i];
    }
    Clear();
    *this = std::move(joined);
}

} // namespace ZanLib
