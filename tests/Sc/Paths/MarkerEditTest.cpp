/*
 * Checks that edits to the marker configuration are carried into the path files of a folder. The
 * fixture writes a configuration and two files that use it, and builds the edit from the
 * configuration as read. Tests change names or set removal flags in that edit, apply it to the
 * folder and read the files back. A callback decides what happens when a file fails.
 */
#include "Sc/Paths/MarkerEdit.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

namespace ZanLib {
namespace {

using testing::HasSubstr;
using testing::Not;

// The fifth number of the second line is the count of field lines, so count must match the lines
// in fields.
std::string Viewpoint(std::string_view fields, int count) {
    return "1\r\n0 0 0 0 " + std::to_string(count) + "\r\nabsolute\r\n0 0 0 1 0 0 0\r\n" + std::string(fields);
}

struct MarkerEditTest : testing::Test {
    MarkerEditTest() {
        folder.Write("marker_config.txt", "Status|open#1,0,0|closed|\nOwner|ann|bob|\n");
        folder.Write("a.pth", Viewpoint("Status open\r\nOwner ann\r\n", 2));
        folder.Write("b.pth", Viewpoint("Status closed\r\nOwner bob\r\n", 2));
        edit = MarkerEdit::From(ReadMarkerConfiguration(folder.Path()));
    }

    bool Apply() {
        return ApplyMarkerEdit(folder.Path(), edit, [this](const String&, bool) { return answer; });
    }

    Testing::TempFolder folder;
    MarkerEdit edit;
    FileFailure answer = FileFailure::Skip;
};

TEST_F(MarkerEditTest, CarriesRenamesAndRemovalsIntoTheFiles) {
    edit.fields[0].values[0].name = "opened";  // open → opened
    edit.fields[0].values[1].removed = true;   // closed is gone
    edit.fields[1].entry.name = "Responsible"; // Owner → Responsible
    edit.fields.push_back({{.added = true, .name = "Phase"}, {{.added = true, .name = "one"}}});
    // The two renames and the removal count; the added field and its value do not.
    ASSERT_EQ(edit.CountChanges(), 3);
    ASSERT_TRUE(Apply());

    EXPECT_THAT(folder.Read("a.pth"), HasSubstr("Status opened\r\nResponsible ann\r\n"));
    // Removing a value empties it in the files, while the field itself stays.
    EXPECT_THAT(folder.Read("b.pth"), HasSubstr("Status \r\nResponsible bob\r\n"));
    EXPECT_EQ(folder.Read("marker_config.txt"), "Status|opened#1,0,0|\r\nResponsible|ann|bob|\r\nPhase|one|\r\n");
}

TEST_F(MarkerEditTest, RemovesAFieldFromEveryFile) {
    edit.fields[1].entry.removed = true;
    ASSERT_TRUE(Apply());
    EXPECT_THAT(folder.Read("a.pth"), Not(HasSubstr("Owner")));
    EXPECT_THAT(folder.Read("b.pth"), Not(HasSubstr("Owner")));

    // Added and removed again changes nothing in the files.
    const std::string before = folder.Read("a.pth");
    // The first edit has been applied, so a new one is built from the configuration it left.
    edit = MarkerEdit::From(ReadMarkerConfiguration(folder.Path()));
    edit.fields.push_back({{.added = true, .removed = true, .name = "Temporary"}, {}});
    ASSERT_TRUE(Apply());
    EXPECT_EQ(folder.Read("a.pth"), before);
}

TEST_F(MarkerEditTest, AsksAboutAFileThatFailsAndStopsBeforeTheConfiguration) {
    folder.Write("bad.pth", "1\r\n0 0");
    edit.fields[0].entry.name = "State";
    std::vector<std::string> asked;
    const auto stopAt = [&](FileFailure answer) {
        return ApplyMarkerEdit(folder.Path(), edit, [&](const String& file, bool saving) {
            asked.push_back(std::string(file.View()) + (saving ? " saving" : " loading"));
            // Asks for one retry, then gives the answer under test, so a file that keeps failing
            // is listed twice.
            return asked.size() < 2 ? FileFailure::Retry : answer;
        });
    };
    EXPECT_FALSE(stopAt(FileFailure::Stop));
    EXPECT_THAT(asked, testing::ElementsAre(folder / "bad.pth loading", folder / "bad.pth loading"));
    // The configuration still has the old names, so the same edit can be applied again below.
    EXPECT_EQ(folder.Read("marker_config.txt"), "Status|open#1,0,0|closed|\nOwner|ann|bob|\n");

    asked.clear();
    EXPECT_TRUE(stopAt(FileFailure::Skip));
    EXPECT_THAT(folder.Read("b.pth"), HasSubstr("State closed"));
    EXPECT_THAT(folder.Read("marker_config.txt"), HasSubstr("State|"));
}

TEST_F(MarkerEditTest, FindsTextsThatTheFileCannotHold) {
    EXPECT_FALSE(edit.FindInvalidText());
    edit.fields[0].values[0].name = "open#now";
    EXPECT_EQ(edit.FindInvalidText().value_or(""), "open#now");
    // A removed value is not checked, so the next find is the field name.
    edit.fields[0].values[0].removed = true;
    edit.fields[1].entry.name = "Owner|x";
    EXPECT_EQ(edit.FindInvalidText().value_or(""), "Owner|x");
}

} // namespace
} // namespace ZanLib
