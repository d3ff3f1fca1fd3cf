/*
 * Folds letter case in two separate ways. `FoldLower`, `FoldUpper` and `FoldedLower` read tables
 * that are built at compile time from a list of letter runs. The comparisons and searches use
 * `AsciiLower` instead, so accented letters of different case stay different there. The tests for
 * a beginning or end cut the text to the part's size and compare; the other searches go through
 * `FindNoCase`.
 */
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <array>

namespace ZanLib {
namespace {

/// Consecutive capitals, and where their small letters begin.
struct LetterRun {
    unsigned firstUpper;
    unsigned lastUpper;
    unsigned firstLower;
};
// The gaps at 0xD0, 0xD7 and 0xDE leave those bytes unfolded. Within a run the distance is
// constant: 0xC4 is 4 past 0xC0 and so becomes 0xE4.
constexpr LetterRun kLetterRuns[] = {{'A', 'Z', 'a'},    {0x8A, 0x8A, 0x9A}, {0x8C, 0x8C, 0x9C}, {0x9F, 0x9F, 0xFF},
                                     {0xC0, 0xCF, 0xE0}, {0xD1, 0xD6, 0xF1}, {0xD8, 0xDD, 0xF8}};

struct FoldingTables {
    std::array<char, 256> lower;
    std::array<char, 256> upper;
};

constexpr FoldingTables MakeFoldingTables() {
    FoldingTables tables{};
    // Every byte first maps to itself, so the runs need to name just the exceptions.
    for (unsigned byte = 0; byte < tables.lower.size(); ++byte)
        tables.lower[byte] = tables.upper[byte] = static_cast<char>(byte);
    for (const LetterRun& run : kLetterRuns) {
        for (unsigned upper = run.firstUpper, lower = run.firstLower; upper <= run.lastUpper; ++upper, ++lower) {
            tables.lower[upper] = static_cast<char>(lower);
            tables.upper[lower] = static_cast<char>(upper);
        }
    }
    return tables;
}

constexpr FoldingTables kFolding = MakeFoldingTables();

} // namespace

// Where `char` is signed, 0xC4 would be a negative index without the cast.
char FoldLower(char character) {
    return kFolding.lower[static_cast<unsigned char>(character)];
}

char FoldUpper(char character) {
    return kFolding.upper[static_cast<unsigned char>(character)];
}

bool EqualsAsciiNoCase(std::string_view first, std::string_view second) {
    return std::ranges::equal(first, second, {}, AsciiLower, AsciiLower);
}

bool StartsWithAsciiNoCase(std::string_view text, std::string_view part) {
    return text.size() >= part.size() && EqualsAsciiNoCase(text.substr(0, part.size()), part);
}

bool EndsWithAsciiNoCase(std::string_view text, std::string_view part) {
    // The size test must come first, or the unsigned subtraction would wrap.
    return text.size() >= part.size() && EqualsAsciiNoCase(text.substr(text.size() - part.size()), part);
}

bool ContainsAsciiNoCase(std::string_view text, std::string_view part) {
    // `FindNoCase` gives null for an empty part in an empty text, so the empty part is answered
    // before it.
    return part.empty() || FindNoCase(text.data(), text.size(), part.data(), part.size()) != nullptr;
}

std::string AsciiLowered(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), AsciiLower);
    return lower;
}

std::string FoldedLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), FoldLower);
    return lower;
}

const char* FindCharNoCase(const char* buffer, char character, std::size_t length) {
    return FindNoCase(buffer, length, &character, 1);
}

const char* FindNoCase(const char* haystack, std::size_t haystackLength, const char* needle, std::size_t needleLength) {
    const char* end = haystack + haystackLength;
    const char* found = std::search(haystack, end, needle, needle + needleLength,
                                    [](char first, char second) { return AsciiLower(first) == AsciiLower(second); });
    return found == end ? nullptr : found;
}

} // namespace ZanLib
