/*
 * Checks the reading of tagged text blocks and of quoted words. A block runs from its tag line to
 * its END line; keys are looked up between them from the block's start, and problems are collected
 * in FileIOErrors with line and byte.
 */
#include "General/Text/TaggedBlocks.h"
#include "General/Text/QuotedField.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ZanLib {
namespace {

struct Source {
    explicit Source(const char* text) : stream(text) {}

    std::istringstream stream;
    // Reads from stream, so it has to be declared after it.
    IstreamWithLineNumberCache reader{stream};
    FileIOErrors errors;
};

TEST(TaggedBlocks, KeysAreReadInAnyOrderUpToTheEndOfTheBlock) {
    Source source("sound  a\r\ngain=x=0.5\r\nPITCH = 2\r\nEND SOUND\r\nPITCH=3\r\n");
    auto& [stream, reader, errors] = source;
    String value;
    ASSERT_TRUE(FindTagLine(reader, "SOUND", &value));
    EXPECT_EQ(value.View(), "a");
    EXPECT_TRUE(ReadTagValue(reader, "GAIN", value, true, errors));
    // GAI is only the start of a key and does not match. As an optional key it adds no error and
    // leaves value alone.
    EXPECT_FALSE(ReadTagValue(reader, "GAI", value, false, errors));
    EXPECT_EQ(value.View(), "0.5");
    // Neither "PITCH = 2", with its blank, nor the PITCH=3 behind the END line counts. A missing
    // mandatory key empties value and is reported at the block's start: "sound  a" and its line
    // end make 10 bytes.
    EXPECT_FALSE(ReadTagValue(reader, "PITCH", value, true, errors));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_TRUE(SkipToEndTag(reader, "SOUND", errors, 0));
    EXPECT_EQ(reader.CurrentLineNumber(), 4);

    errors.SetFileName("a.ini");
    errors.Add("Odd");
    EXPECT_EQ(errors.Format("Errors").View(),
              "Errors loading file a.ini:\n\nAt line 1, byte 10: Mandatory PITCH tag is missing.\nOdd.\n");
}

TEST(TaggedBlocks, OnlyAWholeTagWithAValueAndALineEndIsFound) {
    for (const char* text : {"SOUNDS x\n", "SOU\n", "SOUND \n", "SOUND x", "; SOUND x\n", ""}) {
        String value;
        Source source(text);
        EXPECT_FALSE(FindTagLine(source.reader, "SOUND", &value)) << text;
    }
    // Leading blanks are skipped, and the beginning of a tag is enough, in any case.
    EXPECT_TRUE(IsLineOneOf("  ga", {"PITCH", "GAIN"}));
    EXPECT_FALSE(IsLineOneOf("a ; note", {"PITCH", "GAIN"}));
}

TEST(TaggedBlocks, ABlockThatIsNotClosedProperlyIsReported) {
    // The END line must match the tag's case, so "END a" does not close A, while "a x" counts as
    // another start.
    const std::pair<const char*, std::string> cases[] = {
        {"END a\n", "At line 1, byte 6: Unmatching END a"},
        {"a x\n", "At line 1, byte 4: Unmatching start a x"},
        {"x\n", "At line 0, byte 1: End of file"},
    };
    for (const auto& [text, message] : cases) {
        Source source(text);
        EXPECT_FALSE(SkipToEndTag(source.reader, "A", source.errors, 0));
        ASSERT_EQ(source.errors.Count(), 1);
        EXPECT_EQ(source.errors.Errors()[0].Format().View(),
                  message + " found when looking for END tag for A starting at line 0.\n");
    }
}

TEST(QuotedField, RunsToTheClosingQuoteOrTheEndOfTheLine) {
    const Text text(String("a \"New   York\" \"b\" \"open  end"));
    int word = 0;
    // word moves on with each call. Runs of blanks within quotes shrink to one, and past the last
    // word the result is empty.
    for (const char* expected : {"a", "New York", "b", "open end", ""})
        EXPECT_EQ(ReadQuotedField(text, 0, word).View(), expected);
}

} // namespace
} // namespace ZanLib
