/*
 * Fixes the behaviour of the string class case by case: construction, conversion, formatting,
 * comparison, search, ranges, splitting and file access. Many expectations concern edges, such as
 * null pointers, negative positions, empty arguments, and arguments that point into the string
 * being changed. Bytes above 0x7F appear throughout, because some operations fold their case and
 * others leave them alone.
 */
#include "DataStruct/StringBase.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ZanLib {
namespace {

using namespace std::literals;

/// Each piece in brackets.
std::string Listed(const Array<String>& pieces) {
    // The brackets tell a list with one empty piece, "[]", from an empty list, "".
    std::string list;
    for (const String& piece : pieces)
        list.append("[").append(piece).append("]");
    return list;
}

TEST(String, IsMadeFromTextsRangesAndNumbers) {
    const char* text = "abc";
    const char* none = nullptr;
    EXPECT_EQ(String(text, 2), "ab");
    // A length beyond the terminator is cut there, and a length of 0 means the whole text.
    EXPECT_EQ(String(text, 9), "abc");
    EXPECT_EQ(String(text, 0), "abc");
    EXPECT_EQ(String(text + 1, text + 2), "b");
    // An end before the beginning is ignored, and the text runs to its terminator.
    EXPECT_EQ(String(text + 1, text), "bc");
    EXPECT_EQ(String(none), none);
    EXPECT_EQ(String(1.5), "1.500000");
    EXPECT_EQ(String(-7), "-7");
    // An unsigned number is not turned into digits, unlike a signed one.
    EXPECT_EQ(String(3U), "");
    EXPECT_EQ("<" + String('x') + none + "y"s + "z"sv + String("a\0b"sv) + '>', "<xyza\0b>"sv);
}

TEST(String, IsTerminatedAfterArrayOperationsAndMoves) {
    String text = "abc";
    text.Append('d');
    EXPECT_STREQ(text.CStr(), "abcd");
    text.SetLogicalLength(2);
    EXPECT_STREQ(text.GetData(), "ab");

    String taker;
    taker.MoveFrom(text);
    EXPECT_STREQ(taker.CStr(), "ab");
    // After the move there is no storage at all, yet GetData must still give a terminated text.
    EXPECT_STREQ(text.GetData(), "");
    EXPECT_EQ(text.data, nullptr);
}

TEST(String, TakesArgumentsThatPointIntoItself) {
    String text = "ab";
    for (int i = 0; i < 10; ++i)
        text += text;
    EXPECT_EQ(text.CountOccurrences("ab"), 1024U);
    // Ten doublings make 2048 characters, and the brackets make 2050. AppendFormat returns the
    // whole new length: 2050 + 2050 + 1.
    EXPECT_EQ(text.Format("<%s>", text.CStr()), 2050);
    EXPECT_EQ(text.AppendFormat("%s%d", text.CStr(), 7), 4101U);
    EXPECT_TRUE(text.StartsWith("<abab") && text.EndsWith("abab>7"));
    text = text.View().substr(0, 3);
    // Both arguments point into the text: the "a" of "<ab" is replaced by "<ab" itself.
    text.Replace(text.View().substr(1, 1), text);
    EXPECT_EQ(text, "<<abb");
}

TEST(String, ConvertsEveryCharacterAndSaturatesIntegers) {
    EXPECT_EQ(String("\x80\xE5").ToWide(), u"€å");
    // The literal is split before "b" because a hex escape would otherwise take that letter as
    // another digit.
    EXPECT_EQ(WString(u"aж€b").ToNarrow(), "a?\x80"s + "b");
    EXPECT_EQ(String("12abc").ToInt(), 12);
    EXPECT_EQ(String("5000000000").ToInt(), INT32_MAX);
    EXPECT_EQ(String("-5000000000").ToInt(), INT32_MIN);
    EXPECT_EQ(String("1.5e2m").ToDouble(), 150);
    EXPECT_EQ(String().ToDouble(), 0);
}

TEST(String, FillsTagsWithoutTrustingTheirFormats) {
    const std::pair<const char*, const char*> cases[] = {
        {"#A# #A%.1f# #A%s# #A", "12.50000000 12.5 12.50000000 #A"},
        {"#A%+7.2Lf %%# #AB#", " +12.50 % #AB#"},
        {"#A%n# #A%*f# #A%f%f#", "12.50000000 12.50000000 12.50000000"},
        {"#A%1$f# #A%%# #A%#", "12.50000000 12.50000000 12.50000000"},
        {"#A%.999999999f# #A%.1f", "12.50000000 12.50000000%.1f"},
    };
    // A format that does not suit a single number, such as %s, %n, %*f or two conversions, gives
    // way to eight decimals. A tag that runs on into another letter, like #AB#, stays as it is,
    // and so does a format without its closing '#'.
    for (const auto& [source, filled] : cases) {
        String text = source;
        text.ReplaceTag("#A", '#', 12.5);
        EXPECT_EQ(text, filled);
    }

    String text = "#A# #A%5ls# #A%f# #N%03d# #N%.1f#";
    // The inserted "#A#" is not searched again, or the count would not stop at 3.
    EXPECT_EQ(text.ReplaceTag("#A", '#', "#A#"), 3);
    EXPECT_EQ(text.ReplaceTag("#N", '#', 7), 2);
    EXPECT_EQ(text, "#A#   #A# #A# 007 7.0");
}

TEST(String, ComparesWithTheFoldingThatEachOperationPromises) {
    EXPECT_LT(String("ab").Compare("abc"), 0);
    // Bytes compare as unsigned; as a signed char 0xE5 would come before "z".
    EXPECT_GT(String("\xE5").Compare("z"), 0);
    // Folding goes to lower case: '_' is 95, between 'A' at 65 and 'a' at 97.
    EXPECT_LT(String("_").CompareNoCase("A"), 0);
    // CompareNoCase folds ASCII letters only, while Equals with Case::Ignore also folds 0xC5 to
    // 0xE5.
    EXPECT_NE(String("\xC5").CompareNoCase("\xE5"), 0);
    EXPECT_TRUE(String("\xC5 b").Equals("\xE5"s + "b ", Case::Ignore, " "));
    EXPECT_FALSE(String("A b").Equals("ab ", Case::Sensitive, " "));
    EXPECT_FALSE(String("[a]").Equals("a", Case::Ignore, "[]"));
    EXPECT_FALSE(String("ab").StartsWith("abc"));
    EXPECT_FALSE(String("\xC5").StartsWithNoCase("\xE5"));
    EXPECT_TRUE(String("abcdef").EndsWith("DEF", Case::Ignore));
    EXPECT_FALSE(String("abcdef").EndsWith("DEF"));
    EXPECT_EQ(String("a\xE5\xF0").Upper(), "A\xC5\xF0");

    Array<String> names = {"b", "ABC"};
    // Searching an array of strings ignores case.
    EXPECT_EQ(names.Find("abc"), 1);
}

TEST(String, FindsOutsideQuotes) {
    const String text = "abcb";
    EXPECT_EQ(text.Find("b", 2), 3);
    // A negative start counts back from the end, and one that reaches too far back starts at 0.
    EXPECT_EQ(text.Find("b", -1), 3);
    EXPECT_EQ(text.Find("b", -9), 1);
    EXPECT_EQ(text.Find("b", 4), -1);
    EXPECT_EQ(text.Find(""), -1);
    EXPECT_EQ(text.Find('c'), 2);
    EXPECT_EQ(text.FindLast('b'), 3);
    EXPECT_EQ(String("'x' x").Find("x", 0, Case::Sensitive, '\''), 4);
    EXPECT_EQ(String("a\xEFx").Find("\xCFX", 0, Case::Ignore), 1);
    // Occurrences do not overlap, otherwise there would be three.
    EXPECT_EQ(String("aaaa").CountOccurrences("aa"), 2U);
}

TEST(String, MatchesWildcards) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a.TXT", "*.txt", true}, {"a.txt.bak", "*.txt", false}, {"a.txt.txt", "*.txt", true}, {"", "*", true},
        {"abc", "a?c", true},     {"ac", "a?c", false},          {"12-x", "##-@", true},       {"1a-x", "##-@", false},
        {"xa", "*ab", false},     {"anything", "", true},        {"aabxab", "a**ab*b", true},  {"ab", "a", false},
    };
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(String(text).Match(pattern), matches) << text << " against " << pattern;
    EXPECT_FALSE(String("a").Match("A", Case::Sensitive));
    EXPECT_TRUE(String("ab ").Match("a b", Case::Ignore, " "));
    // Trying every way to share 5000 letters among the stars would practically never end, so the
    // matcher must avoid that.
    EXPECT_FALSE(String(std::string(5000, 'a')).Match("*a*a*a*a*a*a*a*a*a*a*b"));
}

TEST(String, ReplacesAndTrims) {
    String text = "aba";
    // Inserted text is not searched again: "aba" becomes "aabaa" with two replacements.
    EXPECT_EQ(text.Replace("a", "aa"), 2U);
    EXPECT_EQ(text.Replace("AA", "  ", Case::Ignore, Occurrences::First), 1U);
    EXPECT_EQ(text.Replace("", "x"), 0U);
    EXPECT_EQ(text, "  baa");
    text.TrimLeftWhitespace();
    text.TrimRight('a');
    EXPECT_STREQ(text.CStr(), "b");
    text = " \t\r\n";
    text.TrimRightWhitespace();
    EXPECT_EQ(text, "");
}

TEST(String, RangesWrapAndAreNeverRefused) {
    const String text = "abcde";
    // SubString takes two inclusive positions and wraps round, so 2 to 1 gives "cdeab". Mid takes
    // a start and a length. A negative argument to Left or Right says how many characters to leave
    // out at the other end.
    const std::pair<String, const char*> cases[] = {
        {text.SubString(1, 3), "bcd"},
        {text.SubString(2, 1), "cdeab"},
        {text.SubString(5, -1), "abcde"},
        {text.Mid(3, 4), "deab"},
        {text.Mid(-2, 2), "de"},
        {text.Mid(1, 0), ""},
        {text.Left(9), "abcde"},
        {text.Left(-2), "abc"},
        {text.Right(2), "de"},
        {text.Right(-2), "cde"},
        {text.Right(-7), ""},
        {String().SubString(3, 0), ""},
    };
    for (const auto& [range, expected] : cases)
        EXPECT_EQ(range, expected);
}

TEST(String, SplitsAndJoins) {
    EXPECT_EQ(Listed(String("\"a b\"  c").Split(" ", EmptyPieces::Drop, '"')), "[a b][c]");
    // A quoted empty piece survives even when empty pieces are dropped.
    EXPECT_EQ(Listed(String("'',a").Split(",", EmptyPieces::Drop, '\'')), "[][a]");
    EXPECT_EQ(Listed(String("k==2=").Split("=", EmptyPieces::Keep)), "[k][][2][]");
    // The separator is the whole text ", ", so the lone comma does not split.
    EXPECT_EQ(Listed(String("\xFF, x,y").Split(", ")), "[\xFF][x,y]");
    EXPECT_EQ(Listed(String().Split(" ", EmptyPieces::Keep)), "[]");
    EXPECT_EQ(Listed(String().Split()), "");
    const Array<String> separators = {"", "-", "--"};
    // The empty separator is ignored, and "-" splits twice although "--" is also listed.
    EXPECT_EQ(Listed(String("a--b").SplitByStrings(&separators, EmptyPieces::Keep)), "[a][][b]");

    const Array<String> pieces = String("a\tb c").SplitByStrings();
    String joined = "old";
    joined.Join(pieces, ", ");
    EXPECT_EQ(joined, "a, b, c");
    // The range starts at piece 1 and is cut at the end of the array.
    joined.Join(pieces, "/", 1, 7);
    EXPECT_EQ(joined, "b/c");
}

TEST(String, ReadsAndWritesFilesInTextMode) {
    const Testing::TempFolder folder;
    String text;
    // Reading turns "\r\n" into "\n" and stops at the byte 0x1A, leaving "a\nb".
    EXPECT_TRUE(text.ReadFile(folder.Write("in.txt", "a\r\nb\x1A"s + "c")));
    // A failed read leaves the text unchanged, as the files saved below show.
    for (const std::string& unreadable : {folder / "none", folder.Path(), "/proc/self/mem"s})
        EXPECT_FALSE(text.ReadFile(unreadable)) << unreadable;

    EXPECT_TRUE(text.SaveToFile(folder / "out.txt"));
    EXPECT_TRUE(text.SaveToFile(folder / "out.txt", SaveMode::Append));
    EXPECT_EQ(folder.Read("out.txt"), "a\r\nba\r\nb");
    // This device opens normally but refuses the data, so the error must be noticed when writing.
    EXPECT_FALSE(text.SaveToFile("/dev/full", SaveMode::Append));
}

TEST(String, ReadsLinesAndWordsFromStreams) {
    std::istringstream lines("a\rb\r\ny\n");
    Array<String> read;
    for (String line; line.ReadLine(lines);)
        read.Append(line);
    // A final line end is followed by one more, empty line.
    EXPECT_EQ(Listed(read), "[ab][y][]");

    std::istringstream words(" " + std::string(10'001, 'w'));
    String word;
    // One extraction takes at most 9999 characters; the next gets the remaining 2, and the last
    // empties the word.
    for (const uint32_t length : {9999U, 2U, 0U}) {
        words >> word;
        EXPECT_EQ(word.Amount(), length);
    }
}

} // namespace
} // namespace ZanLib
