/*
 * Checks the conversions between Windows-1252, UTF-8 and UTF-16, searches that ignore case,
 * bounded copying and the checksum. Most tests work on raw bytes above 0x7F, where a signed
 * `char`, a code page letter and a piece of UTF-8 are easily confused.
 */
#include "Zan/BoundedText.h"
#include "Zan/CaseFolding.h"
#include "Zan/Checksum.h"
#include "Zan/CodePage.h"
#include "Zan/PowersOfTwo.h"

#include <gtest/gtest.h>

#include <numeric>

namespace ZanLib {
namespace {

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string bytes(256, '\0');
    // The count wraps round after the largest `char`, so all 256 values occur, even those to which
    // the code page gives no character.
    std::iota(bytes.begin(), bytes.end(), '\0');
    EXPECT_EQ(Utf16ToWindows1252(Windows1252ToUtf16(bytes)), bytes);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(Windows1252ToUtf8("\x80 \x8A \x9F \xE5"), "€ Š Ÿ å");
}

TEST(CodePage, MarksWhatItCannotConvertAndGoesOn) {
    // Each character that has no place gives one mark, however many bytes it took. The broken byte
    // before z must not swallow the z, and U+0080 is no euro sign, though byte 0x80 is.
    EXPECT_EQ(Utf8ToWindows1252("aж😀b\xE5z\u0080"), "a??b?z?");
    EXPECT_EQ(Utf8ToUtf16("ж😀\xFF"), u"ж😀\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(u"ж😀\xD800x\xDC00"), "ж😀\uFFFDx\uFFFD");
    // Valid UTF-8 is decoded, and a byte that does not fit is read as Windows-1252, so both
    // spellings give the same letter.
    EXPECT_EQ(MixedTextToUtf16("å \xE5"), u"å å");
    // In order: an overlong form, a cut sequence, a surrogate, a value above U+10FFFF and a lone
    // continuation byte.
    for (const char* malformed : {"\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(IsValidUtf8(malformed)) << malformed;
}

TEST(CaseFolding, FoldsTheLettersOfTheCodePageButSix) {
    // Letters at the same index are a pair. Their distance varies: 32 for A, 16 for 0x8A and 96
    // for 0x9F, so adding one constant would not do.
    const std::string_view upper = "AZ\x8A\x8C\x9F\xC0\xCF\xD1\xD6\xD8\xDD";
    const std::string_view lower = "az\x9A\x9C\xFF\xE0\xEF\xF1\xF6\xF8\xFD";
    for (size_t i = 0; i < upper.size(); ++i) {
        EXPECT_EQ(FoldLower(upper[i]), lower[i]);
        EXPECT_EQ(FoldUpper(lower[i]), upper[i]);
    }
    // These include the neighbours of the ASCII letters and the signs for times and divide, which
    // lie 32 apart just as letters do.
    for (const char kept : std::string_view("@[`{\xD0\xDE\xF0\xFE\x8E\x9E\xD7\xF7"))
        EXPECT_TRUE(FoldLower(kept) == kept && FoldUpper(kept) == kept) << int{kept};
}

TEST(CaseFolding, SearchesBytesInEitherCase) {
    const char* text = "xxabcx";
    EXPECT_EQ(FindNoCase(text, 6, "ABC", 3), text + 2);
    // Only "xxab" may be searched, and the match would need the c behind it.
    EXPECT_EQ(FindNoCase(text, 4, "ABC", 3), nullptr);
    EXPECT_EQ(FindCharNoCase(text, 'C', 6), text + 4);
    EXPECT_EQ(FindCharNoCase(text, 'C', 0), nullptr);
    // The result is greater than the argument, never equal to it: 8 gives 16. Zero passes as a
    // power of two.
    static_assert(NextPowerOfTwo(8) == 16 && NextPowerOfTwo(5) == 8 && NextPowerOfTwo(0) == 1);
    static_assert(IsPowerOfTwo(0) && IsPowerOfTwo(64) && !IsPowerOfTwo(96));
}

TEST(CaseFolding, ComparesEndsAndPartsInEitherAsciiCase) {
    EXPECT_TRUE(StartsWithAsciiNoCase("Model.SC", "model") && !StartsWithAsciiNoCase("mo", "model"));
    EXPECT_TRUE(EndsWithAsciiNoCase("Model.SC", ".sc") && !EndsWithAsciiNoCase("sc", ".sc"));
    EXPECT_TRUE(ContainsAsciiNoCase("Sound.INI", "ini") && ContainsAsciiNoCase("", ""));
    EXPECT_FALSE(ContainsAsciiNoCase("Sound", "sounds") || ContainsAsciiNoCase("", "s"));
    // Letters of the code page fold only where asked for.
    EXPECT_FALSE(EqualsAsciiNoCase("\xC4", "\xE4") || EndsWithAsciiNoCase("x\xC4", "\xE4"));
    EXPECT_EQ(AsciiLowered("AbC\xC4"), "abc\xC4");
    EXPECT_EQ(FoldedLower("AbC\xC4"), "abc\xE4");
}

TEST(BoundedText, CutsTerminatesAndTellsHowMuchWasWanted) {
    char buffer[16];
    // The result is the length of the whole source, 6, so a value not below the size tells that
    // the text was cut.
    EXPECT_EQ(strlcpyA(buffer, "abcdef", 4), 6U);
    EXPECT_STREQ(buffer, "abc");
    // The size is that of the whole buffer, not of the room left: of 5 bytes, 3 hold "abc" and 1
    // the end, which leaves room for d.
    EXPECT_EQ(strlcatA(buffer, "def", 5), 6U);
    EXPECT_STREQ(buffer, "abcd");
    // The text is already longer than the size permits, so it stays as it is, and the result still
    // counts all of it: 4 + 2.
    EXPECT_EQ(strlcatA(buffer, "xy", 3), 6U);
    EXPECT_STREQ(buffer, "abcd");

    const struct {
        size_t size;
        int result;
        const char* text;
    } cases[] = {{11, 10, "0123456789"}, {10, 10, "012345678"}, {5, 9, "0123"}};
    for (const auto& [size, result, text] : cases) {
        EXPECT_EQ(SafeSnprintf(buffer, size, "%s", "0123456789"), result);
        EXPECT_STREQ(buffer, text);
    }
}

TEST(Checksum, WeighsUnsignedBytesByPosition) {
    // The weights are 7, 14 and 21: 97 * 7 + 98 * 14 + 99 * 21 = 4130. Byte 0xFF must count as
    // 255, which gives 1785; as a signed -1 it would give -7.
    EXPECT_EQ(SimpleChecksum("abc", 3), 4130U);
    EXPECT_EQ(SimpleChecksum("\xFF", 1), 1785U);
}

} // namespace
} // namespace ZanLib
