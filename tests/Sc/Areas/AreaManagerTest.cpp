/*
 * Drives the area manager from raw bytes to events: area files are written to a temporary folder,
 * named in the settings and read by Reload, and then SetPosition moves a point through the areas.
 * Handlers registered by the fixture append one line per call to a shared list, so a test can
 * compare the exact order of events. The files hold world coordinates, while loaded points and
 * positions are relative to the model origin. File lists and default actions must be in the
 * settings before Reload runs.
 */
#include "Sc/Areas/AreaManager.h"

#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "General/Locations.h"
#include "General/RunMode.h"
#include "Platform/Clock.h"
#include "Sc/Areas/AreaRecords.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <utility>

namespace ZanLib {
namespace {

using Testing::AreaRecord;
using Event = AreaManager::Event;

/// Names the open model for as long as it lives.
struct RunModelGuard {
    // The exchange installs the new path and keeps the old one in a single step; the destructor
    // puts the old one back even when an ASSERT leaves the test early.
    explicit RunModelGuard(std::string path) : before(std::exchange(RunMode::Current().modelPath, std::move(path))) {}
    ~RunModelGuard() { RunMode::Current().modelPath = before; }
    std::string before;
};

class Areas : public ::testing::Test {
protected:
    Areas() {
        // A nonzero origin on all three axes makes a missing or swapped shift visible: world (110,
        // 210, 0) becomes (10, 10, -10).
        model.header.origin = {100, 200, 10};
        manager.SetModel(&model);
        // Settings are shared by the whole process, so each test starts from known values instead
        // of what an earlier one left.
        Settings().SetValue("control.area_definition_files", "");
        Settings().SetValue("dashboard.default_merivo_actions", "");
        Settings().SetValue("control.area_definition_disable_cache", "no");
    }
    ~Areas() override {
        Settings().SetValue("control.area_definition_files", "");
        Settings().SetValue("dashboard.default_merivo_actions", "");
    }

    /// Registers a handler that records every call under `key`.
    void Record(std::string_view key, Event event, bool answer = true) {
        manager.Register(
            key,
            [this, event, answer, key = std::string(key)](const std::string& name, const Point3d&, Event e) {
                EXPECT_EQ(e, event);
                // Indexed by the enum value, so the texts must stay in the order of the Event
                // enumerators.
                static const char* kNames[] = {"enter", "leave", "inside", "tested"};
                calls.push_back(std::string(kNames[int(e)]) + " " + name + (key == "*" || key.empty() ? "" : " (own)"));
                return answer;
            },
            event);
    }

    // Takes a comma-separated list of files. Reload replaces the areas of an earlier call, so a
    // test may load several times.
    void LoadFiles(const std::string& files) {
        Settings().SetValue("control.area_definition_files", files);
        manager.Reload();
    }

    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    ManualClock clock;
    SCFile model;
    // The manager is given pointers to the clock and the model; being declared after both, it is
    // destroyed before them.
    AreaManager manager{&clock};
    std::vector<std::string> calls;
};

TEST_F(Areas, ReadsRecordsInModelCoordinatesAndStopsAtADamagedOne) {
    const AreaRecord a{"A", {{"Action_logstr", "in"}, {"Empty", ""}}, AreaRecord::Square(110, 210, 120, 220)};
    const AreaRecord b{"B", {{"Action_text", "0 hello"}}, AreaRecord::Square(130, 210, 140, 220)};
    std::string bytes = a.Bytes() + b.Bytes();

    LoadFiles(folder.Write("good.are", bytes));
    ASSERT_EQ(manager.Areas().size(), 2u);
    const Area& first = *manager.FindArea("A");
    EXPECT_EQ(first.GetAttribute("Action_logstr"), "in");
    EXPECT_TRUE(first.HasAttribute("Empty"));
    EXPECT_EQ(first.GetAttribute("Missing"), "");
    // A square has five points because the first corner is repeated to close it.
    EXPECT_EQ(first.Amount(), 5u);
    EXPECT_DOUBLE_EQ(first[0].x, 10);
    EXPECT_DOUBLE_EQ(first[0].y, 10);
    EXPECT_DOUBLE_EQ(first[0].z, -10);
    EXPECT_TRUE(prompts.boxes.empty());

    // Points cut short, a point count beyond the file, an attribute cut short.
    std::string huge = b.Bytes();
    // Offset of B's point count: 2 for the name length, 2 for "B", 2 for the attribute count, 24
    // for the 11-character key and 16 for the 7-character value, 46 in all. A change to B's name
    // or attributes must be carried over here.
    const std::size_t countAt = 2 + 2 + 2 + (2 + 11 * 2) + (2 + 7 * 2);
    // The count is little-endian, so its fourth byte is the highest: 5 points become 0x7f000005,
    // far more than the file can hold.
    huge[countAt + 3] = '\x7f';
    // The first text loses the last z value, the second has the huge count, and the third ends six
    // characters into B's attribute key. Each time A must survive and exactly one message must
    // name B.
    for (const std::string& broken :
         {bytes.substr(0, bytes.size() - 8), a.Bytes() + huge, a.Bytes() + b.Bytes().substr(0, 20)}) {
        prompts.boxes.clear();
        LoadFiles(folder.Write("broken.are", broken));
        EXPECT_EQ(manager.Areas().size(), 1u);
        ASSERT_EQ(prompts.boxes.size(), 1u);
        EXPECT_NE(prompts.boxes[0].text.find("reading area \"B\" from file"), std::string::npos)
            << prompts.boxes[0].text;
    }

    prompts.boxes.clear();
    LoadFiles(folder.Write("cut.are", a.Bytes().substr(0, a.Bytes().size() - 8)));
    EXPECT_TRUE(manager.Areas().empty());
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_NE(prompts.boxes[0].text.find("Error unexpected end of file reading area \"A\""), std::string::npos);

    prompts.boxes.clear();
    // An empty file, empty list entries and a file that does not exist are all passed over without
    // a message.
    LoadFiles(folder.Write("empty.are", "") + ",," + folder / "missing.are");
    EXPECT_TRUE(manager.Areas().empty());
    EXPECT_TRUE(prompts.boxes.empty());
}

TEST_F(Areas, ARelativeFileNameIsFoundBesideTheModel) {
    const AreaRecord a{"A", {{"Action_logstr", "in"}}, AreaRecord::Square(110, 210, 120, 220)};
    folder.Write("site/road.are", a.Bytes());
    // This local hides the fixture's `model`; the manager still works with the fixture's one, and
    // only the path of the open model changes.
    RunModelGuard model(folder.Path() + "/site/road.sc");
    LoadFiles("road.are");
    EXPECT_NE(manager.FindArea("A"), nullptr);
    EXPECT_TRUE(prompts.boxes.empty());
    // A name that lies in no folder of the model stays as written.
    EXPECT_EQ(FindBesideModel("missing.are"), "missing.are");
    EXPECT_EQ(FindBesideModel("road.are"), folder.Path() + "/site/road.are");
}

TEST_F(Areas, SendsTheEventsInTheirOrder) {
    const AreaRecord a{"A", {}, AreaRecord::Square(100, 200, 110, 210)};
    // In model coordinates A spans x 0 to 10 and B spans 10 to 20, so a move from x = 5 to x = 15
    // leaves one and enters the other in a single step.
    const AreaRecord b{"B", {}, AreaRecord::Square(110, 200, 120, 210)};
    LoadFiles(folder.Write("ab.are", a.Bytes() + b.Bytes()));
    for (Event e : {Event::EnterArea, Event::LeaveArea, Event::InsideArea, Event::PositionTested})
        Record("*", e);
    // Registered after the "*" handler but expected before it: an area's own handler goes first.
    Record("A", Event::InsideArea);

    manager.SetPosition({5, 5, 0});
    // The closing "tested" call belongs to no area, so its name is empty.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter A", "inside A (own)", "inside A", "tested "}));
    EXPECT_TRUE(manager.FindArea("A")->inside);
    EXPECT_NE(manager.FindArea("A")->enterTime, 0u);
    EXPECT_EQ(manager.FindArea("A")->lastActionTime, 0u);

    calls.clear();
    manager.SetPosition({15, 5, 0});
    // On the move, A's own handler gets one last inside call, but the "*" handler does not. B is
    // entered before A is left, and B's inside call follows both.
    EXPECT_EQ(calls, (std::vector<std::string>{"inside A (own)", "enter B", "leave A", "inside B", "tested "}));
    EXPECT_FALSE(manager.FindArea("A")->inside);
    EXPECT_EQ(manager.FindArea("A")->enterTime, 0u);

    calls.clear();
    manager.SetPosition({50, 50, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"leave B", "tested "}));
    EXPECT_TRUE(manager.InsideAreas().empty());
}

TEST_F(Areas, ARefusedLeaveKeepsTheAreaInsideAndIsAskedAgain) {
    LoadFiles(folder.Write("a.are", AreaRecord{"A", {}, AreaRecord::Square(100, 200, 110, 210)}.Bytes()));
    // The refusal also keeps the leave from the "*" handler, so `calls` holds just A's own entry,
    // once for each of the two moves outside.
    Record("A", Event::LeaveArea, false);
    Record("*", Event::LeaveArea);
    manager.SetPosition({5, 5, 0});
    manager.SetPosition({50, 5, 0});
    manager.SetPosition({60, 5, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"leave A (own)", "leave A (own)"}));
    ASSERT_EQ(manager.InsideAreas().size(), 1u);
}

TEST_F(Areas, DefaultActionsCoverTheWholeModel) {
    // A double semicolon separates areas and a single one separates attributes. The first space
    // ends the key, so "Action_text Hello world" gives the value "Hello world". The areas are
    // named by their index, starting at 0.
    Settings().SetValue("dashboard.default_merivo_actions", "|Action_text Hello world;Leave no;;|Action_text A");
    manager.Reload();
    ASSERT_EQ(manager.Areas().size(), 2u);
    const Area& area = *manager.FindArea("internal area default 0");
    EXPECT_EQ(area.GetAttribute("Action_text"), "Hello world");
    EXPECT_EQ(area.GetAttribute("Leave"), "no");
    EXPECT_EQ(manager.FindArea("internal area default 1")->GetAttribute("Action_text"), "A");
    // The box lies far from the origin and no points were given, which shows that a default area
    // is not tied to the model's size.
    EXPECT_TRUE(area.IntersectsBox2D(BoundingBox(Point3d{-99000, 99000, 0}, Point3d{-98999, 99001, 0})));

    Record("*", Event::EnterArea);
    manager.SetPosition({-99000, 99000, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"enter internal area default 0", "enter internal area default 1"}));
}

TEST_F(Areas, TwoAreasOfOneNameBothFire) {
    const AreaRecord first{"Same", {{"Order", "1"}}, AreaRecord::Square(100, 200, 110, 210)};
    const AreaRecord second{"Same", {{"Order", "2"}}, AreaRecord::Square(100, 200, 110, 210)};
    LoadFiles(folder.Write("same.are", first.Bytes() + second.Bytes()));
    // Lookup by name yields the later record, yet both stay in the list and both take part in
    // events.
    EXPECT_EQ(manager.FindArea("Same")->GetAttribute("Order"), "2");
    Record("*", Event::EnterArea);
    manager.SetPosition({5, 5, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Same", "enter Same"}));
}

TEST_F(Areas, ClearEmptiesTheDashboardStacksAndAnAreaStartsWithNoClearTime) {
    LoadFiles(folder.Write("a.are", AreaRecord{"A", {}, AreaRecord::Square(100, 200, 110, 210)}.Bytes()));
    Area* area = manager.FindArea("A");
    EXPECT_EQ(area->clearTime, 0u);
    // The stacks hold pointers to areas, so Clear has to empty them along with the areas;
    // otherwise they would refer to areas that the manager has dropped.
    manager.dashboard.imageStacks[3].push_back(area);
    manager.dashboard.textStacks[0].push_back(area);
    manager.Clear();
    EXPECT_TRUE(manager.dashboard.imageStacks[3].empty());
    EXPECT_TRUE(manager.dashboard.textStacks[0].empty());
    EXPECT_EQ(manager.FindArea("A"), nullptr);
    manager.SetPosition({5, 5, 0}); // no tree: nothing happens
}

TEST_F(Areas, PreloadsTheImagesThatTheCacheSettingLeaves) {
    const AreaRecord a{
        "A",
        {{"Action_image", "Dash.PNG"}, {"Action_subimage", "1 Needle.png -"}, {"Action_sign", "s1 Red Green"}},
        AreaRecord::Square(100, 200, 110, 210)};
    LoadFiles(folder.Write("a.are", a.Bytes()));
    // File names come back in lower case and sign colours as written. The list is in byte order,
    // which puts capitals first.
    EXPECT_EQ(manager.DashboardImageNames(), (std::vector<std::string>{"Green", "Red", "dash.png", "needle.png"}));
    // The entries match whole action names: "image" drops dash.png but leaves needle.png, which
    // comes from Action_subimage.
    Settings().SetValue("control.area_definition_disable_cache", "sign,image");
    EXPECT_EQ(manager.DashboardImageNames(), (std::vector<std::string>{"needle.png"}));
    Settings().SetValue("control.area_definition_disable_cache", "all");
    EXPECT_TRUE(manager.DashboardImageNames().empty());
    // Caching has to be on again before the Reload below, or the loader would get no names.
    Settings().SetValue("control.area_definition_disable_cache", "no");

    std::vector<std::string> loaded;
    manager.imageLoader = [&](const std::string& image) { loaded.push_back(image); };
    manager.Reload();
    EXPECT_EQ(loaded.size(), 4u);
}

TEST_F(Areas, FindsTheRightAreaAmongTenThousand) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        // Column i % 100 and row i / 100 on a pitch of 10, with cells 9 wide, leave a gap of 1
        // between neighbours.
        const double x = 100 + (i % 100) * 10;
        const double y = 200 + (i / 100) * 10;
        bytes += AreaRecord{"cell " + std::to_string(i), {}, AreaRecord::Square(x, y, x + 9, y + 9)}.Bytes();
    }
    LoadFiles(folder.Write("grid.are", bytes));
    ASSERT_EQ(manager.Areas().size(), 10000u);
    // Column 37 and row 52 give cell 52 * 100 + 37 = 5237. The origin cancels the 100 and 200
    // added above.
    manager.SetPosition({37 * 10 + 4.5, 52 * 10 + 4.5, 0});
    ASSERT_EQ(manager.InsideAreas().size(), 1u);
    EXPECT_EQ(manager.InsideAreas()[0]->name, "cell 5237");
    // Cell 5237 ends at x = 379 and the next one starts at 380, so 379.5 falls in the gap.
    manager.SetPosition({37 * 10 + 9.5, 52 * 10 + 4.5, 0});
    EXPECT_TRUE(manager.InsideAreas().empty());
}

TEST_F(Areas, MatchesMaterialsByPattern) {
    LoadFiles(folder.Write(
        "m.are", AreaRecord{"M", {{"Material", "asph*,grass"}}, AreaRecord::Square(100, 200, 110, 210)}.Bytes()));
    // The Material attribute is a comma-separated list of patterns compared without regard to
    // case: "grass" accepts Grass and "asph*" accepts Asphalt2.
    Area& area = *manager.FindArea("M");
    EXPECT_FALSE(area.HasMaterial(0, model));
    const int grass = model.FindOrAddMaterial("Grass");
    model.FindOrAddMaterial("Stone");
    const int asphalt = model.FindOrAddMaterial("Asphalt2");
    EXPECT_TRUE(area.HasMaterial(grass, model));
    EXPECT_TRUE(area.HasMaterial(asphalt, model));
    EXPECT_FALSE(area.HasMaterial(model.FindMaterialByName("Stone"), model));
}

} // namespace
} // namespace ZanLib
