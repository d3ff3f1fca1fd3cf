/*
 * Compares, searches and matches text without changing it. The comparisons go through
 * `CompareFolded`, while `Find`, `Equals` and `Match` walk views and test characters with
 * `SameCharacter`. `Match` cuts its pattern at the stars: `TakeUpToStar` matches the stretch
 * before the first one, and `SeekUpToStar` looks for a place for each later stretch. Positions are
 * `size_t` inside and become an int, with -1 for none, on the way out.
 */
#include "DataStruct/StringBase.h"

#include <algorithm>
#include <functional>

namespace ZanLib {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

int ToIndex(size_t position) {
    return position == kNowhere ? -1 : static_cast<int>(position);
}

bool SameCharacter(char first, char second, Case letterCase) {
    // This folds with `FoldLower`, whereas `CompareNoCase`, `StartsWith` and `EndsWith` use the
    // ASCII functions, so a change to one kind of folding does not reach the other.
    return first == second || (letterCase == Case::Ignore && FoldLower(first) == FoldLower(second));
}

bool SameAsciiText(std::string_view first, std::string_view second, Case letterCase) {
    return letterCase == Case::Ignore ? EqualsAsciiNoCase(first, second) : first == second;
}

template <class Fold>
int CompareFolded(std::string_view first, std::string_view second, Fold fold) {
    const size_t common = std::min(first.size(), second.size());
    for (size_t i = 0; i < common; ++i) {
        // Bytes are compared as unsigned, so those from 128 on come after ASCII even where `char`
        // is signed.
        const int difference = static_cast<unsigned char>(fold(first[i])) - static_cast<unsigned char>(fold(second[i]));
        if (difference != 0)
            return difference;
        // Both texts have a zero byte here. The rest is ignored and the full lengths decide:
        // "a\0x" comes before "a\0yz" because 3 is less than 4.
        if (first[i] == '\0')
            break;
    }
    return (first.size() > second.size()) - (first.size() < second.size());
}

void PassOver(std::string_view& text, std::string_view skipped) {
    if (!skipped.empty())
        text.remove_prefix(std::min(text.find_first_not_of(skipped), text.size()));
}

/// Whether `needle` lies at the front of `text`, which is no shorter, with no quote after its first character.
bool BeginsUnquoted(std::string_view text, std::string_view needle, Case letterCase, int quote) {
    for (size_t i = 0; i < needle.size(); ++i) {
        // The first character may be a quote, since `Find` has already counted it.
        if (!SameCharacter(text[i], needle[i], letterCase) || (i > 0 && static_cast<unsigned char>(text[i]) == quote))
            return false;
    }
    return true;
}

bool MatchesWildcard(char character, char wildcard, Case letterCase) {
    // '#' and '@' also match themselves, through the last test.
    return wildcard == '?' || (wildcard == '#' && IsAsciiDigit(character)) ||
           (wildcard == '@' && IsAsciiLetter(character)) || SameCharacter(character, wildcard, letterCase);
}

/// Takes from both as long as the pattern matches, up to its next star or its end; false if it does not get there.
bool TakeUpToStar(std::string_view& text, std::string_view& pattern, Case letterCase, std::string_view skipped) {
    // Skipped characters are passed over only after a match, so the caller has to do it for the
    // start. On failure both views may be partly used up.
    while (!pattern.empty() && pattern.front() != '*') {
        if (text.empty() || !MatchesWildcard(text.front(), pattern.front(), letterCase))
            return false;
        text.remove_prefix(1);
        pattern.remove_prefix(1);
        PassOver(text, skipped);
        PassOver(pattern, skipped);
    }
    // At a star any text may remain, but at the end of the pattern none may.
    return !pattern.empty() || text.empty();
}

/// As `TakeUpToStar`, from the first place where that works. No later place could leave more text for the rest of
/// the pattern, so a match never has to return to an earlier star.
bool SeekUpToStar(std::string_view& text, std::string_view& pattern, Case letterCase, std::string_view skipped) {
    for (; !text.empty(); text.remove_prefix(1)) {
        // Each try works on copies, because a failed one leaves its views partly used up.
        std::string_view restOfText = text;
        std::string_view restOfPattern = pattern;
        if (TakeUpToStar(restOfText, restOfPattern, letterCase, skipped)) {
            text = restOfText;
            pattern = restOfPattern;
            return true;
        }
    }
    return false;
}

} // namespace

int String::Compare(std::string_view other) const {
    return CompareFolded(View(), other, std::identity());
}

int String::CompareNoCase(std::string_view other) const {
    return CompareFolded(View(), other, [](char character) { return AsciiLower(character); });
}

int CompareStrings(const String* first, const String* second) {
    // Neither pointer may be null.
    return first->Compare(*second);
}

int CompareStringsNoCase(const String* first, const String* second) {
    return first->CompareNoCase(*second);
}

bool String::Equals(std::string_view other, Case letterCase, std::string_view skipped) const {
    std::string_view text = View();
    // The raw lengths are compared before anything is skipped. With blanks skipped, "a b" equals
    // "ab " but not "ab".
    if (text.size() != other.size())
        return false;
    for (;; text.remove_prefix(1), other.remove_prefix(1)) {
        PassOver(text, skipped);
        PassOver(other, skipped);
        if (text.empty() || other.empty())
            return text.empty() && other.empty();
        if (!SameCharacter(text.front(), other.front(), letterCase))
            return false;
    }
}

bool String::StartsWith(std::string_view prefix, Case letterCase) const {
    // A text shorter than the prefix gives a shorter view, which cannot be equal to it.
    return SameAsciiText(View().substr(0, prefix.size()), prefix, letterCase);
}

bool String::EndsWith(std::string_view suffix, Case letterCase) const {
    // The size test must come first, or the unsigned subtraction would wrap.
    return suffix.size() <= Amount() && SameAsciiText(View().substr(Amount() - suffix.size()), suffix, letterCase);
}

int String::Find(std::string_view needle, int start, Case letterCase, int quote) const {
    const std::string_view text = View();
    // A start of -2 in five characters means index 3, and one before the beginning is raised to 0.
    // A start past the end finds nothing.
    const auto first = static_cast<size_t>(start < 0 ? std::max(start + static_cast<int>(Amount()), 0) : start);
    if (needle.empty())
        return -1;
    if (letterCase == Case::Sensitive && quote == kNoQuote)
        return ToIndex(text.find(needle, first));

    bool quoted = false;
    // Quotes are counted from `first` on, so the start is taken to lie outside a quoted stretch.
    // Adding on the left avoids an unsigned difference that would wrap for a needle longer than
    // the text.
    for (size_t i = first; i + needle.size() <= text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == quote)
            quoted = !quoted;
        if (!quoted && BeginsUnquoted(text.substr(i), needle, letterCase, quote))
            return ToIndex(i);
    }
    return -1;
}

int String::FindLast(char character) const {
    return ToIndex(View().rfind(character));
}

uint32_t String::CountOccurrences(std::string_view needle) const {
    uint32_t count = 0;
    // Going on behind each hit finds "aa" twice in "aaaa", at 0 and 2. An empty needle ends the
    // loop at once, as `Find` gives -1 for it.
    for (int found = Find(needle); found >= 0; found = Find(needle, found + static_cast<int>(needle.size())))
        ++count;
    return count;
}

bool String::Match(std::string_view pattern, Case letterCase, std::string_view skipped) const {
    // Only a pattern that is empty as given matches everything. One that becomes empty through
    // skipping matches just a text with nothing left either.
    if (pattern.empty())
        return true;
    std::string_view text = View();
    PassOver(text, skipped);
    PassOver(pattern, skipped);

    // For "a*b" and "abcb", 'a' is taken here and "bcb" remains. The loop drops the star and tries
    // "b" at each place; the first leaves "cb" over and fails, the last reaches the end.
    bool matches = TakeUpToStar(text, pattern, letterCase, skipped);
    while (matches && !pattern.empty()) {
        PassOver(pattern, "*");
        // A star at the end of the pattern accepts whatever text is left.
        matches = pattern.empty() || SeekUpToStar(text, pattern, letterCase, skipped);
    }
    return matches;
}

} // namespace ZanLib
