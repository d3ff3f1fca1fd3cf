/*
 * Checks how a path is written to and read from its text file, how it gives a pose for a moment in
 * time, and how the marker configuration beside the files is parsed and written. File tests pass a
 * model origin, which is added to coordinates on writing and taken off on reading. The
 * configuration read last is kept between calls, so the file fixture writes an empty one into its
 * own folder, and loading from there does not pick up fields from an earlier test.
 */
#include "Sc/Paths/MarkerConfiguration.h"
#include "Sc/Paths/Path.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const Point3d kModelOrigin(100, 200, 10);

// Coordinates have the origin added and taken off again, so they are compared with a tolerance.
MATCHER_P3(IsAt, x, y, z, "") {
    return std::abs(arg.x - x) < 1e-9 && std::abs(arg.y - y) < 1e-9 && std::abs(arg.z - z) < 1e-9;
}

// Passing nullopt as the origin reads the text as if there were no model.
bool ReadText(Path& path, const std::string& text, std::optional<Point3d> origin = kModelOrigin) {
    std::istringstream in(text);
    return path.Read(in, origin);
}

struct PathFileTest : testing::Test {
    // The configuration read last stays for a folder without one.
    PathFileTest() { folder.Write("marker_config.txt", ""); }

    std::string WriteAndRead(Path& path) {
        EXPECT_TRUE(path.Write(folder / "p.pth", kModelOrigin));
        return folder.Read("p.pth");
    }

    Testing::TempFolder folder;
};

TEST_F(PathFileTest, WritesWorldCoordinatesWithCrLf) {
    Path absolute(false);
    absolute.AddPoint({1, 2, 3}, {1, 0, 0}, 0);
    // The second line holds the origin, then the number of groups and the number of fields. The
    // point is shifted by the origin: 1 + 100, 2 + 200, 3 + 10. Its direction and its time follow.
    EXPECT_EQ(WriteAndRead(absolute), "1\r\n100 200 10 0 0\r\nabsolute\r\n101 202 13 1 0 0 0\r\n");
    // Writing also stores the given origin in the path.
    EXPECT_THAT(absolute.origin, IsAt(100, 200, 10));

    // A height above the surface is the same in the model and in the world.
    Path relative(true);
    relative.AddPoint({1, 2, 3}, {1, 0, 0}, 0);
    EXPECT_THAT(WriteAndRead(relative), HasSubstr("relative\r\n101 202 3 1 0 0 0\r\n"));
}

TEST_F(PathFileTest, ReadsTheHeaderAndPointsAndStopsAtTheStreamsEnd) {
    // The header claims two thousand million groups; the read ends with the stream.
    const std::string text = "1\n0 0 0 2000000000 0\nabsolute\n101 202 13 1 0 0 0\n";
    Path path;
    ASSERT_TRUE(ReadText(path, text));
    ASSERT_EQ(path.Amount(), 1u);
    EXPECT_FALSE(path.relative);
    EXPECT_THAT(path[0], IsAt(1, 2, 3));
    EXPECT_TRUE(path.groupStates.IsEmpty());

    EXPECT_FALSE(ReadText(path, text.substr(0, text.size() - 1))) << "the last point line has no line end";

    // Only the exact word makes a path absolute, and the height of a relative one is not shifted.
    for (const char* word : {"Absolute", "relative", ""}) {
        // The same path is read into again, so the earlier points must be replaced. The height
        // stays 13, where an absolute path would give 13 - 10 = 3.
        ASSERT_TRUE(ReadText(path, "1\n0 0 0 0 0\n" + std::string(word) + "\n101 202 13 1 0 0 0\n")) << word;
        EXPECT_TRUE(path.relative) << word;
        EXPECT_THAT(path[0], IsAt(1, 2, 13)) << word;
    }
}

TEST_F(PathFileTest, RefusesBrokenPointLists) {
    const struct {
        const char* text;
        const char* why;
    } broken[] = {
        {"2\n0 0 0 0 0\nabsolute\n0 0 0 1 0 0 5\n0 0 0 1 0 0 4\n", "times go back"},
        {"2\n0 0 0 0 0\nabsolute\n0 0 0 1 0 0 5\n", "a point is missing"},
        {"1\n0 0 0 0 0\nabsolute\n0 0 x 1 0 0 5\n", "a number is unreadable"},
        {"1\n0 0\n", "the origin is incomplete"},
    };
    for (const auto& [text, why] : broken) {
        Path path;
        EXPECT_FALSE(ReadText(path, text)) << why;
    }
}

TEST_F(PathFileTest, KeepsGroupsFieldsMarkerAndCommentThroughAFile) {
    Path path(false);
    path.AddPoint({1, 2, 3}, {0, 1, 0}, 7.25);
    // The flags are visible and highlighted. The file puts them before the name as 0 and 1, and
    // the name, which may contain spaces, takes the rest of the line.
    path.groupStates.Append({"Roads/Main street", false, true});
    path.fields.Append({"Note", "a b\\c"});
    path.fields.Append({"Path", "C:\\temp\tx\n"});
    // This is a world position already, so it is written without a shift and with the word
    // "absolute".
    path.marker.position = {101, 202, 13};
    path.comment = "first\nsecond";

    const std::string text = WriteAndRead(path);
    // Spaces, tabs, line feeds and backslashes in a value are escaped, because an unescaped space
    // would end the value on reading.
    EXPECT_THAT(text, HasSubstr("\r\n0 1 Roads/Main street\r\nNote a\\sb\\\\c\r\nPath C:\\\\temp\\tx\\n\r\n"
                                "marker: [101,202,13] absolute\r\nfirst\r\nsecond"));
    EXPECT_FALSE(text.ends_with("\n"));

    Path back;
    ASSERT_TRUE(back.Load(folder / "p.pth", kModelOrigin));
    EXPECT_THAT(back[0], IsAt(1, 2, 3));
    EXPECT_EQ(back.TimeOf(0), 7.25);
    ASSERT_EQ(back.groupStates.Amount(), 1u);
    EXPECT_EQ(back.groupStates[0].name, "Roads/Main street");
    EXPECT_FALSE(back.groupStates[0].visible);
    EXPECT_TRUE(back.groupStates[0].highlighted);
    EXPECT_THAT(back.fields, ElementsAre(MarkerField{"Note", "a b\\c"}, MarkerField{"Path", "C:\\temp\tx\n"}));
    EXPECT_THAT(back.marker.position, IsAt(101, 202, 13));
    EXPECT_FALSE(back.marker.relativeToModel);
    // The comment's line feed was written as CR LF and comes back as a plain line feed.
    EXPECT_EQ(back.comment, "first\nsecond");
    EXPECT_EQ(back.fileName, "p");
}

TEST_F(PathFileTest, UnescapesInOnePass) {
    // In the last row four backslashes and an n give two backslashes and an n: each pair is used
    // up once, and what it leaves behind does not start another escape.
    const struct {
        const char* written;
        const char* value;
    } cases[] = {
        {"C:\\\\temp\\sx", "C:\\temp x"}, // the backslash before "t" stays a backslash
        {"a\\sb\\\\c", "a b\\c"},
        {"\\q\\", "\\q\\"}, // an unknown pair and a lone backslash stay as they are
        {"\\\\\\\\n", "\\\\n"},
    };
    for (const auto& [written, value] : cases) {
        Path path;
        ASSERT_TRUE(ReadText(path, "0\n0 0 0 0 1\nabsolute\nName " + std::string(written) + "\n"));
        EXPECT_THAT(path.fields, ElementsAre(MarkerField{"Name", value})) << written;
    }
}

TEST_F(PathFileTest, ReadsShortFieldLinesAndMarkers) {
    Path path;
    ASSERT_TRUE(ReadText(path, "0\n0 0 0 0 3\nabsolute\nA\nB  x\nC y z\nmarker: [1,2,3]\ntail"));
    // A value runs from the first space to the next one. "B  x" has nothing between its two
    // spaces, and "C y z" keeps only the y.
    EXPECT_THAT(path.fields, ElementsAre(MarkerField{"A", ""}, MarkerField{"B", ""}, MarkerField{"C", "y"}));
    // With no "absolute" after the brackets the marker counts from the model origin: 1 + 100, 2 +
    // 200, 3 + 10.
    EXPECT_THAT(path.marker.position, IsAt(101, 202, 13));
    EXPECT_TRUE(path.marker.relativeToModel);
    EXPECT_EQ(path.comment, "tail");

    // Without a model the marker is where the file says.
    ASSERT_TRUE(ReadText(path, "0\n0 0 0 0 0\nabsolute\nmarker: [1,2,3]\n", std::nullopt));
    EXPECT_THAT(path.marker.position, IsAt(1, 2, 3));
    EXPECT_FALSE(path.marker.relativeToModel);

    // A marker this close to the world's origin is no marker.
    path.marker.position = {0, 0, 0.00005};
    EXPECT_THAT(WriteAndRead(path), testing::Not(HasSubstr("marker")));
}

TEST_F(PathFileTest, PutsConfiguredFieldsFirst) {
    folder.Write("marker_config.txt", "Owner|\nStatus|open#1,0,0|\n");
    folder.Write("a.pth", "0\r\n0 0 0 0 1\r\nabsolute\r\nStatus C:\\\\temp\\sx\r\nmarker: [1,2,3]\r\n");
    Path path;
    ASSERT_TRUE(path.Load(folder / "a.pth", kModelOrigin));
    // Owner is configured but not in the file, so it is added with an empty value, ahead of Status
    // as in the configuration.
    EXPECT_THAT(path.fields, ElementsAre(MarkerField{"Owner", ""}, MarkerField{"Status", "C:\\temp x"}));
    EXPECT_THAT(path.marker.position, IsAt(101, 202, 13));

    EXPECT_FALSE(path.Load(folder / "missing.pth", kModelOrigin));
}

TEST(PathTest, ClearKeepsWhatAViewpointCarries) {
    Path path(false);
    path.AddPoint({1, 2, 3}, {1, 0, 0}, 0);
    path.origin = {5, 5, 5};
    path.marker.position = {1, 1, 1};
    path.comment = "c";
    path.fields.Append({"F", "v"});
    path.groupStates.Append({"G", false, false});
    path.Clear();
    EXPECT_TRUE(path.IsEmpty());
    // Relative is the state of a cleared path, though this one was made absolute.
    EXPECT_TRUE(path.relative);
    EXPECT_THAT(path.origin, IsAt(0, 0, 0));
    EXPECT_EQ(path.comment, "c");
    EXPECT_EQ(path.fields.Amount(), 1u);
    EXPECT_EQ(path.groupStates.Amount(), 1u);
    EXPECT_TRUE(path.marker.Exists());
}

TEST(PathTest, GivesThePoseAtAFraction) {
    Path path;
    path.AddPoint({0, 0, 0}, {1, 0, 0}, 10);
    path.AddPoint({10, 0, 0}, {0, 1, 0}, 10); // a segment of no time is skipped
    path.AddPoint({20, 0, 0}, {0, 0, 1}, 14);
    // Times run from 10 to 14, so 0.25 is 1 s into the 4 s from x = 10 to x = 20, which gives
    // 12.5. Fraction 0 already lies past the segment of no time, at 10, and only a negative one
    // gives the first point.
    const struct {
        double fraction;
        double x;
    } cases[] = {{-1, 0}, {0, 10}, {0.25, 12.5}, {0.5, 15}, {1, 20}, {1.5, 20}};
    for (const auto& [fraction, x] : cases)
        EXPECT_THAT(path.GetPoseAt(fraction).location, IsAt(x, 0, 0)) << fraction;
    // The direction is the plain mean of the two and is not scaled to length 1.
    EXPECT_THAT(path.GetPoseAt(0.5).direction, IsAt(0, 0.5, 0.5));
    EXPECT_EQ(path.GetDuration(), 4);

    Path still;
    for (double x : {1, 2, 3})
        still.AddPoint({x, 0, 0}, {1, 0, 0}, 5);
    // With no time between the points there is nothing to divide by, and these fractions give the
    // last point.
    for (double fraction : {0.0, 0.5, 1.0})
        EXPECT_THAT(still.GetPoseAt(fraction).location, IsAt(3, 0, 0)) << fraction;
}

TEST(PathTest, StoresClipPlanesOnlyWhenThereAreSome) {
    Path path;
    path.StoreClipPlanes("plane 1");
    // An empty text leaves the stored planes as they are; a new text replaces them in the same
    // field.
    path.StoreClipPlanes("");
    EXPECT_EQ(path.GetClipPlanes(), "plane 1");
    path.StoreClipPlanes("plane 2");
    EXPECT_THAT(path.fields, ElementsAre(MarkerField{"__clipplanes", "plane 2"}));
}

TEST(MarkerConfigurationTest, ReadsFieldsValuesAndColours) {
    // The line without a field name and the empty value between two bars are dropped. Three
    // numbers are red, green and blue; with four, alpha comes first; two give no colour.
    const MarkerConfiguration configuration =
        MarkerConfiguration::Parse("Owner|\n|ignored|\nStatus|open#1,0,0||closed|grey#0.5,0.5,0.5|faint#0.5,1,0,0|"
                                   "odd#1,2|bright#2,0,0|\n");
    ASSERT_EQ(configuration.fields.size(), 2u);
    EXPECT_EQ(configuration.fields[0], (MarkerConfiguration::Field{"Owner", {}}));
    using Value = MarkerConfiguration::Value;
    // Alpha is in the top byte and red in the lowest. 0.5 * 255 = 127.5 is rounded to 0x80, and a
    // component of 2 is held at 0xFF.
    EXPECT_THAT(configuration.fields[1].values,
                ElementsAre(Value{"open", 0xFF0000FF}, Value{"closed", 0}, Value{"grey", 0xFF808080},
                            Value{"faint", 0x800000FF}, Value{"odd", 0}, Value{"bright", 0xFF0000FF}));

    EXPECT_EQ(ColourToText(0xFF0000FF), "1,0,0");
    // Full alpha is left out of the text, any other is written first.
    EXPECT_EQ(ColourToText(0x800000FF), String::Formatted("%.20g,1,0,0", 128 / 255.0));
    EXPECT_EQ(MarkerConfiguration::Parse(configuration.ToText()).fields, configuration.fields);
}

TEST(MarkerConfigurationTest, RefusesTextsThatWouldBreakTheFile) {
    EXPECT_TRUE(IsValidMarkerText("Status", /*isValue*/ false));
    EXPECT_TRUE(IsValidMarkerText("Owner name", /*isValue*/ true));
    EXPECT_TRUE(IsValidMarkerText("#1", /*isValue*/ false));
    for (const char* bad : {"a|b", "a\nb", "a\rb", ""})
        EXPECT_FALSE(IsValidMarkerText(bad, /*isValue*/ false)) << bad;
    // In a value the # starts the colour, while a field name may contain it.
    EXPECT_FALSE(IsValidMarkerText("open#1", /*isValue*/ true));
}

TEST(MarkerConfigurationTest, KeepsTheLastConfigurationWhenAFolderHasNone) {
    Testing::TempFolder with, without, other;
    const MarkerConfiguration written{{{"Status", {{"open", 0xFF0000FF}}}}};
    // Replacing also makes this the last configuration: the next read is of a folder without one,
    // and nothing has read the first folder in between.
    ASSERT_TRUE(ReplaceMarkerConfiguration(with.Path(), written));
    EXPECT_EQ(with.Read("marker_config.txt"), "Status|open#1,0,0|\r\n");
    EXPECT_EQ(ReadMarkerConfiguration(without.Path()).fields, written.fields);

    other.Write("marker_config.txt", "Owner|\n");
    EXPECT_EQ(ReadMarkerConfiguration(other.Path()).fields[0].name, "Owner");
}

} // namespace
} // namespace ZanLib
