/*
 * Runs a viewpoint list against real files in a temporary folder and compares the rows in memory,
 * the text left on disk, and what reached the host or the message boxes. A test writes its files
 * first and then calls Open, which turns the folder into rows, columns and markers. Changes made
 * to the folder from outside are picked up through Refresh, while the list's own edits rewrite the
 * files and renew the rows. The markers are reached through a free function and outlive a single
 * fixture, so they are emptied before each test.
 */
#include "Sc/Paths/ViewpointList.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// Files hold the local position plus this origin, so the local point (1, 2, 3) is written as 101
// 202 13 and reading takes the origin off again.
const Point3d kModelOrigin(100, 200, 10);

// A host whose flights land at once: FlyTo puts the camera on the target before it returns, so a
// test can compare camera and viewpoint without waiting. Clip planes that are set go into a field
// of their own and leave the text that GetClipPlanes hands out as the test chose it.
struct ViewHost : PlayerHost {
    bool HasView() const override { return true; }
    CameraPose GetCamera() const override { return camera; }
    void SetCamera(const CameraPose& pose) override { camera = pose; }
    String GetClipPlanes() const override { return clipPlanes; }
    void SetClipPlanes(std::string_view text) override { appliedClipPlanes = text; }
    void FlyTo(const CameraPose& target, double seconds) override {
        flights.push_back(target);
        flightSeconds = seconds;
        camera = target;
    }
    void Redraw() override { ++redraws; }

    CameraPose camera{{5, 6, 7}, {0, 1, 0}};
    String clipPlanes;
    String appliedClipPlanes;
    std::vector<CameraPose> flights;
    double flightSeconds = 0;
    int redraws = 0;
};

// Builds a path file with a single point. The first line is the number of points, the second the
// origin followed by a zero and the number of fields, and the point line is position, direction
// and time. With x = 1 the local position is (-99, 0, 0). The field count must match the field
// lines at the start of `fields`, because the text after that many lines is the comment.
std::string Viewpoint(double x, std::string_view fields = {}, int fieldCount = 0) {
    return "1\r\n100 200 10 0 " + std::to_string(fieldCount) + "\r\nabsolute\r\n" + std::to_string(x) +
           " 200 10 1 0 0 0\r\n" + std::string(fields);
}

struct ViewpointListTest : testing::Test {
    // The configuration read last stays for a folder without one, so each test brings its own.
    ViewpointListTest() {
        // Markers left by an earlier test would upset the tests that count them.
        ViewpointMarkers().clear();
        folder.Write("marker_config.txt", "");
    }

    void Open() { list.Open(folder.Path(), kModelOrigin); }

    /// The first column of every row.
    std::vector<std::string> Names() const {
        // The names are copied into strings of their own, so the result stays usable after a later
        // refresh replaces the rows.
        std::vector<std::string> names;
        for (const ViewpointRow& row : list.Rows())
            names.emplace_back(row.name.View());
        return names;
    }

    /// Makes a file look newer than all that the list has seen.
    void Touch(const std::string& name) {
        namespace fs = std::filesystem;
        // Two writes in quick succession may get the same file time, so the time is moved forward
        // by a clear step instead of relying on the clock.
        fs::last_write_time(folder / name, fs::last_write_time(folder / name) + std::chrono::seconds(5));
    }

    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    // Members are built in the order they are declared: the player is made from the host and the
    // list from both, so this order has to stay.
    ViewHost host;
    PathStatus player{host};
    ViewpointList list{player, host};
};

TEST_F(ViewpointListTest, RewritesRelativeMarkersAndAddsConfiguredFields) {
    folder.Write("marker_config.txt", "Owner|\nStatus|open#1,0,0|\n");
    // The marker has no "absolute" after it, so its position is local, while the point above it is
    // already in file coordinates. The header promises one field, which makes the marker line the
    // start of what follows the fields.
    folder.Write("a.pth",
                 "1\r\n0 0 0 0 1\r\nabsolute\r\n101 202 13 1 0 0 0\r\nStatus C:\\\\temp\\sx\r\nmarker: [1,2,3]\r\n");
    Open();
    // Opening alone rewrites the file. The marker becomes 1 + 100, 2 + 200, 3 + 10 with "absolute"
    // added, the origin is filled in, and the configured Owner is put in front with an empty
    // value, which raises the field count from 1 to 2.
    EXPECT_EQ(folder.Read("a.pth"), "1\r\n100 200 10 0 2\r\nabsolute\r\n101 202 13 1 0 0 0\r\nOwner \r\n"
                                    "Status C:\\\\temp\\sx\r\nmarker: [101,202,13] absolute\r\n");
    ASSERT_THAT(Names(), ElementsAre("a"));
    EXPECT_THAT(list.FieldColumns(), ElementsAre("Owner", "Status"));
    // In a file a doubled backslash stands for one and \s for a space, so the stored C:\\temp\sx
    // is shown as C:\temp x. Column 5 is the second field, because the fields start at column 4.
    EXPECT_EQ(list.CellText(0, 5), "C:\\temp x");
    EXPECT_EQ(list.CellText(0, 3), " X");
    ASSERT_THAT(ViewpointMarkers(), SizeIs(1));
    EXPECT_EQ(ViewpointMarkers()[0].name, "a");
    // Only the value "open" has a colour in the configuration, so this Status leaves the marker
    // with the default one.
    EXPECT_EQ(ColourOfMarker(ViewpointMarkers()[0], ReadMarkerConfiguration(folder.Path())), kDefaultMarkerColour);
}

TEST_F(ViewpointListTest, ListsFilesByNameAndRebuildsOnlyWhenTheyChange) {
    folder.Write("B.pth", Viewpoint(1));
    folder.Write("a.pth", Viewpoint(2, "Note two\\slines\r\nmore", 1));
    // Both extensions are taken off for the name, so this file and a.pth give two rows called "a"
    // that only the file path tells apart.
    folder.Write("a.pth.pth", Viewpoint(3));
    // The extension counts in any letter case, and a file whose content can't be read as a path
    // still gets its row.
    folder.Write("c.PTH", "not a path");
    folder.Write("d.txt", Viewpoint(4));
    Open();
    // Unsorted, the last by name comes first.
    EXPECT_THAT(Names(), ElementsAre("c", "B", "a", "a"));
    EXPECT_THAT(list.FieldColumns(), ElementsAre("Note"));
    EXPECT_EQ(list.Rows()[2].file, folder / "a.pth.pth");
    EXPECT_EQ(list.Rows()[3].file, folder / "a.pth");
    // The field count of 1 ends the fields after Note, so the next line is the comment, shown in
    // column 1.
    EXPECT_EQ(list.CellText(3, 1), "more");
    EXPECT_EQ(list.CellText(3, 4), "two lines");

    EXPECT_FALSE(list.Refresh(false));
    Touch("B.pth");
    EXPECT_TRUE(list.Refresh(false));
    // The refresh before this one has taken note of the new time, so the same change isn't
    // reported twice.
    EXPECT_FALSE(list.Refresh(false));
    folder.Write("marker_config.txt", "Owner|\n");
    Touch("marker_config.txt");
    EXPECT_TRUE(list.Refresh(false));
    EXPECT_THAT(list.FieldColumns(), ElementsAre("Owner", "Note")) << "configured fields come first in each file";

    // Renaming leaves the write time of the file as it was, so the list has to notice more than
    // newer files.
    std::filesystem::rename(folder / "B.pth", folder / "e.pth");
    // Row 2 is still a.pth.pth here, since the list hasn't been refreshed. After the refresh "e"
    // is first and B is gone, which leaves that entry at index 2 again.
    list.Select(2);
    ASSERT_EQ(list.CurrentName(), "a");
    EXPECT_TRUE(list.Refresh(false));
    EXPECT_THAT(Names(), ElementsAre("e", "c", "a", "a"));
    EXPECT_EQ(list.CurrentIndex(), 2) << "the current entry stays current";
}

TEST_F(ViewpointListTest, SortsNumbersByValueAndTurnsOnASecondClick) {
    folder.Write("a.pth", Viewpoint(1, "N 10\r\n", 1));
    folder.Write("b.pth", Viewpoint(1, "N 9\r\n", 1));
    folder.Write("c.pth", Viewpoint(1, "N 9.5\r\n", 1));
    folder.Write("d.pth", Viewpoint(1, "N 1,5\r\n", 1));
    Open();
    // Compared as text, "10" would come before "9". By value the order is 1,5, then 9, 9.5 and 10,
    // and the decimal comma doesn't stop the first from being read as a number.
    list.SortByColumn(4);
    EXPECT_THAT(Names(), ElementsAre("d", "b", "c", "a"));
    list.SortByColumn(4);
    EXPECT_THAT(Names(), ElementsAre("a", "c", "b", "d"));
    // A different column starts in ascending order again, although the last click left the sorting
    // descending.
    list.SortByColumn(0);
    EXPECT_THAT(Names(), ElementsAre("a", "b", "c", "d"));
    EXPECT_TRUE(list.SortAscending());

    // A rebuild keeps the order.
    folder.Write("B2.pth", Viewpoint(1));
    EXPECT_TRUE(list.Refresh(false));
    // B2 lands between b and c because letter case is ignored. Compared by character code, the
    // capital would come first.
    EXPECT_THAT(Names(), ElementsAre("a", "b", "B2", "c", "d"));
}

TEST_F(ViewpointListTest, StepsRoundTheListAndFliesToEachViewpoint) {
    // The character code of the first letter is used as x, so the three viewpoints lie at
    // different places: 'a' is 97, which is -3 after the origin is taken off.
    for (const char* name : {"a.pth", "b.pth", "c.pth"})
        folder.Write(name, Viewpoint(name[0]));
    Open();
    // A freshly opened list runs from c to a, so it is sorted to make "next" go from a to c.
    list.SortByColumn(0);

    // With no current entry, stepping forward starts at the first row and, as checked further
    // down, stepping back starts at the last.
    EXPECT_TRUE(list.NextViewpoint());
    EXPECT_EQ(list.CurrentName(), "a");
    ASSERT_THAT(host.flights, SizeIs(1));
    EXPECT_TRUE(IsSamePoint(host.flights[0].location, {'a' - 100.0, 0, 0}));
    EXPECT_EQ(host.flightSeconds, 2);
    std::string text;
    // The status text is given while the camera still stands at the current viewpoint, which works
    // here because the host's flight has already arrived.
    EXPECT_TRUE(list.GetStatusText(text));
    EXPECT_EQ(text, "Viewpoint #1 \"a\"");

    EXPECT_TRUE(list.PreviousViewpoint());
    EXPECT_EQ(list.CurrentName(), "c");
    EXPECT_TRUE(list.NextViewpoint());
    EXPECT_EQ(list.CurrentName(), "a");

    list.Select(-1);
    EXPECT_TRUE(list.PreviousViewpoint());
    EXPECT_EQ(list.CurrentName(), "c");

    // One unit away from the viewpoint is enough for the status text to be withheld.
    host.camera.location.x += 1;
    EXPECT_FALSE(list.GetStatusText(text));
}

TEST_F(ViewpointListTest, SelectsByNameWithinTheFolderOnly) {
    folder.Write("Tower.pth", Viewpoint(1));
    // With this folder present, "sub/x" is refused for its separator and not because the folder
    // can't be found.
    std::filesystem::create_directory(folder / "sub");
    Open();
    EXPECT_TRUE(list.SelectViewpoint("tower", /*selectOnly*/ true));
    EXPECT_EQ(list.CurrentName(), "Tower");
    EXPECT_EQ(list.CurrentIndex(), 0);

    // A name with a slash, a backslash or a step to the parent is turned down quietly: no message
    // box and no flight. That differs from a plain unknown name below, which returns true, clears
    // the current entry and tells the user the file name.
    for (const char* name : {"../Tower", "sub/x", "..\\Tower"})
        EXPECT_FALSE(list.SelectViewpoint(name, false)) << name;
    EXPECT_THAT(prompts.boxes, SizeIs(0));
    EXPECT_THAT(host.flights, SizeIs(0));

    EXPECT_TRUE(list.SelectViewpoint("missing", false));
    EXPECT_EQ(list.CurrentIndex(), -1);
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("missing.pth"));
}

TEST_F(ViewpointListTest, SavesTheCameraAsAViewpointAndRefusesBadNames) {
    folder.Write("A.pth", Viewpoint(1));
    Open();
    for (const char* name : {"", "a/b", "a?", "x|y", "c:d"}) {
        Path path(false);
        EXPECT_FALSE(list.SaveViewpoint(path, name, "", false)) << name;
    }
    // Each refused name shows one message box, and the folder still holds nothing but A.pth.
    EXPECT_THAT(prompts.boxes, SizeIs(5));
    EXPECT_THAT(ListPathFiles(folder.Path()), SizeIs(1));

    // Saved without a question, as a peer saves, a name in other letters leaves the file of the other spelling.
    Path unasked(false);
    // These checks need a file system that keeps a.pth and A.pth apart. The second save overwrites
    // a.pth, so the number of rows stays at two.
    ASSERT_TRUE(list.SaveViewpoint(unasked, "a", "", false));
    EXPECT_TRUE(std::filesystem::exists(folder / "A.pth")) << "a file that nobody named stays";
    EXPECT_THAT(Names(), UnorderedElementsAre("a", "A"));
    ASSERT_TRUE(list.SaveViewpoint(unasked, "a", "", false));
    EXPECT_THAT(Names(), UnorderedElementsAre("a", "A")) << "one row for each file";

    host.clipPlanes = "1 0 0 5";
    Path path(false);
    ASSERT_TRUE(list.SaveViewpoint(path, "a", "first\r\nsecond", true, ViewpointList::OtherSpellings::Replaced));
    EXPECT_THAT(Names(), ElementsAre("a"));
    EXPECT_FALSE(std::filesystem::exists(folder / "A.pth")) << "one file for the name in any case";
    const std::string text = folder.Read("a.pth");
    // The camera at (5, 6, 7) plus the origin gives 105 206 17, followed by its direction and the
    // time 0. The clip planes are stored as an ordinary field whose spaces are written as \s, and
    // the comment comes after the fields.
    EXPECT_THAT(text, HasSubstr("105 206 17 0 1 0 0\r\n__clipplanes 1\\s0\\s0\\s5\r\nfirst\r\nsecond"));

    // The clip planes of a view just saved stay when a column is added.
    ASSERT_TRUE(list.AddColumn(" Owner "));
    EXPECT_THAT(list.FieldColumns(), ElementsAre("Owner", "__clipplanes"));
    EXPECT_THAT(folder.Read("a.pth"), HasSubstr("Owner \r\n__clipplanes 1\\s0\\s0\\s5\r\n"));
    EXPECT_FALSE(list.AddColumn("OWNER"));
    EXPECT_EQ(list.DefaultName("viewpoint"), "viewpoint  1");

    // A viewpoint saved with a marker is the current entry, so its marker is the highlighted one.
    ViewpointMarkers() = {ViewpointMarker()};
    ViewpointMarkers()[0].name = "other";
    ViewpointMarkers()[0].position = {1, 1, 1};
    ViewpointMarkers()[0].highlighted = true;
    Path marked(false);
    marked.marker.position = {7, 8, 9};
    ASSERT_TRUE(list.SaveViewpoint(marked, "marked", "", false));
    ASSERT_THAT(ViewpointMarkers(), SizeIs(2));
    EXPECT_FALSE(ViewpointMarkers()[0].highlighted);
    EXPECT_EQ(ViewpointMarkers()[1].name, "marked");
    EXPECT_TRUE(ViewpointMarkers()[1].highlighted);
    ViewpointMarkers().clear();
}

TEST_F(ViewpointListTest, EditsRenamesAndDeletesTheFileOfTheRow) {
    // The doubled extension catches code that rebuilds the path from the name: "a" would lead to
    // a.pth, while the row belongs to a.pth.pth.
    folder.Write("a.pth.pth", Viewpoint(1, "Status open\r\n", 1));
    folder.Write("b.pth", Viewpoint(2));
    Open();
    list.Select(list.FindRow("a"));
    ASSERT_TRUE(list.SetFieldValue("Status", "closed"));
    EXPECT_THAT(folder.Read("a.pth.pth"), HasSubstr("Status closed"));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.pth"));
    EXPECT_EQ(list.CellText(list.FindRow("a"), 4), "closed");

    // A failed save keeps the name.
    Path path;
    ASSERT_TRUE(path.Load(folder / "a.pth.pth", kModelOrigin));
    // Without write permission on the folder no file can be created or renamed in it. A superuser
    // isn't held back by this, so the outcome is stored and the checks run only if the save was
    // refused.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool refused = !list.SaveEditedViewpoint(path, "a", true);
    // The permissions come back before any check, so that a failure can't leave a folder that the
    // clean-up is unable to empty.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    if (refused) {
        EXPECT_EQ(list.CurrentName(), "a");
        EXPECT_THAT(prompts.boxes.back().text, HasSubstr("Unable to save"));
    }

    // Saving under another name writes the new file and removes the one the row came from, so no
    // second viewpoint remains.
    ASSERT_TRUE(list.SaveEditedViewpoint(path, "Renamed", false));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.pth.pth"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Renamed.pth"));
    EXPECT_EQ(list.CurrentName(), "Renamed");
    EXPECT_EQ(list.FindRow("a"), -1);

    ASSERT_TRUE(list.DeleteCurrent());
    EXPECT_FALSE(std::filesystem::exists(folder / "Renamed.pth"));
    EXPECT_THAT(Names(), ElementsAre("b"));
    EXPECT_EQ(list.CurrentIndex(), -1);
}

TEST_F(ViewpointListTest, ChangesColumnsInEveryFile) {
    folder.Write("marker_config.txt", "Status|open|\n");
    folder.Write("a.pth", Viewpoint(1, "Owner ann\r\nStatus open\r\n", 2));
    // The two files hold the same fields in opposite order. The columns follow a.pth, and the
    // rename below writes b.pth anew in column order.
    folder.Write("b.pth", Viewpoint(2, "Status closed\r\nOwner bob\r\n", 2));
    Open();
    EXPECT_THAT(list.FieldColumns(), ElementsAre("Owner", "Status"));

    ASSERT_TRUE(list.RenameColumn(0, "Responsible"));
    EXPECT_THAT(folder.Read("b.pth"), HasSubstr("Responsible bob\r\nStatus closed\r\n"));
    // A name that another column already has, in any letter case, is refused, and so is a blank
    // one.
    EXPECT_FALSE(list.RenameColumn(0, "status"));
    EXPECT_FALSE(list.RenameColumn(0, " "));

    ASSERT_TRUE(list.ReorderColumns({1, 0}));
    EXPECT_THAT(folder.Read("a.pth"), HasSubstr("Status open\r\nResponsible ann\r\n"));

    ASSERT_TRUE(list.RemoveColumn(0));
    EXPECT_THAT(list.FieldColumns(), ElementsAre("Responsible"));
    EXPECT_THAT(folder.Read("a.pth"), testing::Not(HasSubstr("Status")));
    // The field also leaves the configuration. Otherwise the next reading would add it to each
    // file again.
    EXPECT_EQ(folder.Read("marker_config.txt"), "");

    // Only Phase is added, because "responsible" already exists in other letters. The .txt
    // extension keeps the template itself out of the list.
    folder.Write("template.txt", Viewpoint(0, "responsible x\r\nPhase y\r\n", 2));
    ASSERT_TRUE(list.AddColumnsOfTemplate(folder / "template.txt"));
    EXPECT_THAT(list.FieldColumns(), ElementsAre("Responsible", "Phase"));
}

TEST_F(ViewpointListTest, ExportsValuesUnderTheirColumns) {
    folder.Write("b.pth", Viewpoint(2, "owner bob\r\nStatus closed\r\nsaid \"no\"", 2));
    folder.Write("a.pth", Viewpoint(1, "Status open\r\nOwner ann\r\n", 2));
    folder.Write("empty.pth", "0\r\n0 0 0 0 0\r\nabsolute\r\n");
    Open();
    ASSERT_THAT(list.FieldColumns(), ElementsAre("Status", "Owner"));
    ASSERT_TRUE(list.ExportList(folder / "list.csv"));
    // Positions are local, so x = 1 becomes -99, and quotes inside a text are doubled. The values
    // are matched to columns by name: b.pth stores owner first, yet "bob" stands under Owner. A
    // path without points gets no line.
    EXPECT_EQ(folder.Read("list.csv"), "Name;Comment;x;y;z;\"Status\";\"Owner\"\r\n"
                                       "\"a\";\"\";-99.000000;0.000000;0.000000;\"open\";\"ann\"\r\n"
                                       "\"b\";\"said \"\"no\"\"\";-98.000000;0.000000;0.000000;\"closed\";\"bob\"\r\n");
    EXPECT_EQ(ViewpointList::ExportFileName("/m/Model.SC"), "/m/Model_viewpoints.csv");
}

TEST_F(ViewpointListTest, AFieldIsFoundByItsNameInAnyLetterCaseEverywhere) {
    folder.Write("marker_config.txt", "status|closed#1,0,0|\n");
    folder.Write("b.pth", Viewpoint(2, "status open\r\n", 1));
    folder.Write("a.pth", "1\r\n0 0 0 0 1\r\nabsolute\r\n101 202 13 1 0 0 0\r\nStatus closed\r\nmarker: [1,2,3]\r\n");
    Open();
    ASSERT_THAT(Names(), ElementsAre("b", "a"));
    ASSERT_THAT(list.FieldColumns(), SizeIs(1)) << "one column for the name in any case";
    EXPECT_EQ(list.CellText(0, 4), "open") << "the palette";
    EXPECT_EQ(list.CellText(1, 4), "closed") << "the palette";
    ASSERT_THAT(ViewpointMarkers(), SizeIs(1));
    EXPECT_EQ(FieldValue(ViewpointMarkers()[0].fields, "STATUS").View(), "closed") << "the marker";
    EXPECT_NE(ColourOfMarker(ViewpointMarkers()[0], ReadMarkerConfiguration(folder.Path())), kDefaultMarkerColour);
    ASSERT_TRUE(list.ExportList(folder / "list.csv"));
    EXPECT_THAT(folder.Read("list.csv"), HasSubstr(";\"closed\"\r\n")) << "the exported list";
    // The configured "status" counts as present in a file that says "Status", so opening doesn't
    // add an empty twin that could hide the value.
    EXPECT_THAT(folder.Read("a.pth"), Not(HasSubstr("status \r\n"))) << "no second field of the same name";
}

TEST_F(ViewpointListTest, GoingToAViewpointResumesARecording) {
    folder.Write("one.pth", Viewpoint(1));
    // Two points make this a path to be played, where the one-point files above are only flown to.
    folder.Write("tour.pth", "2\r\n100 200 10 0 0\r\nabsolute\r\n100 200 10 1 0 0 0\r\n110 200 10 1 0 0 1\r\n");
    Open();
    int saved = 0;
    player.Record(true);
    player.SetRecordingFinishedCallback([&] { ++saved; });
    player.RecordPoint({{1, 1, 1}, {1, 0, 0}}, 0);

    // Neither a file that can't be loaded nor a single viewpoint may disturb the recording: it
    // goes on with the one point it had.
    for (const char* file : {"missing.pth", "one.pth"}) {
        SetViewpoint(player, host, folder / file, kModelOrigin, 0);
        EXPECT_EQ(player.GetState(), PathStatus::State::Recording) << file;
        ASSERT_EQ(player.path.Amount(), 1u) << file;
        EXPECT_TRUE(IsSamePoint(player.path[0], {1, 1, 1})) << file;
    }

    list.SelectViewpoint("tour", /*selectOnly*/ true);
    int finished = 0;
    list.onPlaybackFinished = [&] { ++finished; };
    list.GoToCurrent();
    EXPECT_EQ(player.GetState(), PathStatus::State::Playing);
    // Stopping the playback tells the list and then gives the player back its recording, point
    // included.
    player.StopPlaying();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player.GetState(), PathStatus::State::Recording);
    EXPECT_TRUE(IsSamePoint(player.path[0], {1, 1, 1}));
    player.StopRecording();
    EXPECT_EQ(saved, 1) << "the recording's own callback is kept";
}

TEST_F(ViewpointListTest, RecordsANewPathInPlaceOfAPlayingOneWithoutItsFields) {
    // The loaded path brings a field, a marker and a comment, so the checks after PrepareRecording
    // would notice if one of them were carried into the new recording.
    folder.Write("old.pth", Viewpoint(1, "Owner ann\r\nmarker: [1,2,3] absolute\r\nold comment", 1));
    Open();
    ASSERT_TRUE(player.LoadPath(folder / "old.pth", kModelOrigin));
    // A path that plays stops first, and whoever waits for its end hears of it.
    int finished = 0;
    player.Play(/*quiet*/ true);
    player.AddFinishedCallback([&] { ++finished; });
    ASSERT_TRUE(player.IsPlayingOrPaused());
    Path& path = list.PrepareRecording();
    EXPECT_FALSE(player.IsPlayingOrPaused());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(path.fields.IsEmpty());
    EXPECT_TRUE(path.comment.IsEmpty());
    EXPECT_FALSE(path.marker.Exists());

    bool saved = false;
    list.onRecordingSaved = [&](bool ok) { saved = ok; };
    list.RecordPath("walk");
    player.RecordPoint({{0, 0, 0}, {1, 0, 0}}, 0);
    player.RecordPoint({{5, 0, 0}, {1, 0, 0}}, 1);
    // The answer has to be in place before StopRecording, because the file is saved within that
    // call.
    prompts.answer = BoxResult::No;
    player.StopRecording();
    EXPECT_TRUE(saved);
    EXPECT_EQ(folder.Read("walk.pth").substr(0, 3), "2\r\n");
    EXPECT_EQ(list.CurrentName(), "walk");
}

TEST(ViewpointMarkerTest, ShadesAndLabels) {
    const auto [ball, rim] = MarkerShades(0xFF804020, false);
    EXPECT_EQ(ball, 0xFF804020u);
    // The rim has five eighths of each colour channel: 0x80 is 128 and gives 80, which is 0x50.
    // The alpha stays.
    EXPECT_EQ(rim, 0xFF502814u);
    const auto [lit, litRim] = MarkerShades(0x10F0A040, true);
    // Highlighting adds 120 to each channel, caps it at 255 and makes the alpha opaque, so 0x40
    // becomes 184, or 0xB8. The rim is taken from the sum before the cap: 240 + 120 = 360 gives
    // 225, or 0xE1.
    EXPECT_EQ(lit, 0xFFFFFFB8u);
    EXPECT_EQ(litRim, 0xFFE1AF73u);

    ViewpointMarker marker;
    marker.name = "Gate";
    marker.comment = "North";
    marker.fields.Append({"Status", "open"});
    EXPECT_EQ(MarkerLabel(marker), "Gate\n\nNorth\n\nStatus: open\n");

    const MarkerConfiguration configuration = MarkerConfiguration::Parse("Owner|ann#0,1,0|\nStatus|open#1,0,0|\n");
    // Red sits in the lowest byte, so 1,0,0 becomes 0xFF0000FF. The marker has no Owner yet, so
    // the next configured field, Status, decides.
    EXPECT_EQ(ColourOfMarker(marker, configuration), 0xFF0000FFu);
    marker.fields.Append({"Owner", "ann"});
    EXPECT_EQ(ColourOfMarker(marker, configuration), 0xFF00FF00u) << "the first configured field decides";
}

} // namespace
} // namespace ZanLib
