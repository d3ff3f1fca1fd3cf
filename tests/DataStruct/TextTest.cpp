/*
 * Checks a text that can be read as lines and words. Its lines are worked out once and then kept,
 * apart from the characters, which explains why loading fills the lines while the string stays
 * empty.
 */
#include "DataStruct/TextBase.h"
#include "Support/TempFolder.h"
#include "Zan/Exceptions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ZanLib {
namespace {

TEST(Text, HasLinesAndWords) {
    const Text text(String("a  b\tc\r\nd\n"));
    EXPECT_EQ(text.LineCount(), 3U);
    EXPECT_EQ(text.GetLine(1), "d");
    EXPECT_EQ(text.GetLine(5), "");
    // The double space counts as an empty word here, but GetWord skips it.
    EXPECT_EQ(text.GetLine(0).WordCount(), 4U);
    EXPECT_EQ(text.GetWord(3), "d");
    EXPECT_EQ(text.GetWord(0, 1), "b");
    EXPECT_EQ(text.GetWord(1, 1), "");

    std::istringstream stream("p\n");
    // The empty line after the final line end gets a line end of its own.
    EXPECT_EQ(Text(stream), "p\n\n");
}

TEST(Text, KeepsItsOwnLinesUntilCleared) {
    Text text(String("a;b"));
    text.lineSeparators = {";"};
    EXPECT_EQ(text.LineCount(), 2U);
    // Lines were already counted, so the appended ";c" adds none, and the copy inherits the two
    // kept lines. Clear drops them together with the custom separator.
    text += ";c";
    const Text copy = text;

    text.Clear();
    text += "x;y";
    EXPECT_EQ(text.LineCount(), 1U);
    EXPECT_EQ(copy.LineCount(), 2U);
}

TEST(Text, LoadsAndSavesLines) {
    const Testing::TempFolder folder;
    Text text(folder.Write("lines.txt", "x\r\ny").c_str());
    EXPECT_EQ(text, "");
    EXPECT_TRUE(text.Save(folder / "lines.txt"));
    EXPECT_TRUE(text.Save(folder / "lines.txt", SaveMode::Append));
    EXPECT_EQ(folder.Read("lines.txt"), "x\r\ny\r\nx\r\ny\r\n");

    EXPECT_FALSE(text.Load("/proc/self/mem"));
    // A failed load leaves no old lines behind.
    EXPECT_EQ(text.GetLine(0), "");
    try {
        Text missing("no such file");
        FAIL();
    } catch (const ZanExpBase& exception) {
        EXPECT_STREQ(exception.what(), "Bad filename no such file");
    }
}

} // namespace
} // namespace ZanLib
