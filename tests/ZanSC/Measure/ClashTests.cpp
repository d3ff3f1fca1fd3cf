/*
 * Runs clash detection on small generated models and checks how many clashes come back, how they
 * are described and from where they are viewed. The tests put ground squares or houses into named
 * groups, pass two selections and a clearance to RunClashDetection, and then read the result
 * through Clashes(), which takes no model and holds the outcome of the latest run. Results must
 * therefore be read before the next run starts. The stop request, the progress text and the log
 * file also live outside the model, so the tests that use them depend on the order of their steps.
 */
#include "General/Progress.h"
#include "Sc/Model/Objects/SCBuilding.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/Measure/Clash.h"
#include "ZanSC/Measure/VolumeReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ZanLib {
namespace {

/// Level squares of ground in groups A and B, `gap` apart in height.
void AddSquare(SCFile& model, std::string_view group, double x, double z) {
    const uint16_t id = model.GetGroupIdByPath(group);
    // The point count before the points are added is the index of the first new corner, so the
    // triangles stay right however much the model already holds.
    const uint32_t first = model.Count<SCPoint>();
    for (const Point3d& p : {Point3d(x, 0, z), Point3d(x + 10, 0, z), Point3d(x + 10, 10, z), Point3d(x, 10, z)})
        model.AddPoint(p);
    // Both triangles share the diagonal from the first to the third corner, and together they
    // cover 10 x 10 = 100 square units.
    model.Add<SCTriangle>(first, first + 1, first + 2, 0).groupId = id;
    model.Add<SCTriangle>(first, first + 2, first + 3, 0).groupId = id;
}

/// A house of 4 x 4 and 6 high in `group`, from `x` along the x axis.
void AddHouse(SCFile& model, std::string_view group, double x) {
    SCBuilding& house = model.Add<SCBuilding>();
    // The corners lie at height 0, so with the height of 6 a house reaches through ground laid at
    // z = 3.
    for (const Point3d corner : {Point3d(0, 0), Point3d(4, 0), Point3d(4, 4), Point3d(0, 4)})
        house.footprint.push_back(model.AddPoint({x + corner.x, corner.y, 0}));
    house.height = 6;
    house.flags = 0x40;
    house.groupId = model.GetGroupIdByPath(group);
}

// Reads the list left by the latest run, so call it after RunClashDetection and with the same
// model. Each entry becomes the two names and the clash type, as in "A B Clearance: 0.50".
std::vector<std::string> Types(SCFile& model) {
    std::vector<std::string> types;
    for (const auto& clash : Clashes().clashes) {
        // The question marks would show up in a failing comparison if GetDescription left a name
        // unset.
        std::string a = "?", b = "?", type, location;
        clash->GetDescription(model, a, b, type, location);
        types.push_back(a + " " + b + " " + type);
    }
    return types;
}

TEST(Clash, ClearanceBetweenGroundOfTwoGroups) {
    SCFile model;
    model.EnsureDefaultGroup();
    AddSquare(model, "A", 0, 12);
    AddSquare(model, "B", 0, 12.5);
    const ClashSelection a{"A", {}}, b{"B", {}};
    // The squares are 0.5 apart in height: inside a clearance of 1, outside one of 0.3. Four
    // triangle pairs face each other, yet the run counts a single clash.
    EXPECT_EQ(RunClashDetection(model, a, b, ClearanceFromText("1")), 1u);
    EXPECT_EQ(Types(model), std::vector<std::string>{"A B Clearance: 0.50"});
    EXPECT_EQ(RunClashDetection(model, a, b, ClearanceFromText("0.3")), 0u);

    // Every group against a named one still finds the other ground.
    EXPECT_EQ(RunClashDetection(model, {"", {}}, b, ClearanceFromText("1")), 1u);
    EXPECT_EQ(Types(model), std::vector<std::string>{"A B Clearance: 0.50"});
}

TEST(Clash, ARunWithTheLogWritesItsProgressToAFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "clash-log-test";
    std::filesystem::create_directories(folder);
    // The log is opened by its bare name in the current folder, so the test moves to a temporary
    // folder and has to go back afterwards, or later tests would run in the wrong place.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // A log left by an earlier run could satisfy the text checks below even if this run wrote
    // nothing.
    std::filesystem::remove("clash_detection_log.txt");
    SCFile model;
    model.EnsureDefaultGroup();
    AddSquare(model, "A", 0, 12);
    AddSquare(model, "B", 0, 12.5);
    EXPECT_EQ(RunClashDetection(model, {"A", {}}, {"B", {}}, ClearanceFromText("1"), true), 1u);
    std::stringstream text;
    // The relative name only resolves while the temporary folder is current, so the log is read
    // before the old path is restored. The checks follow after that, and none of them can leave
    // the process in the wrong folder.
    text << std::ifstream("clash_detection_log.txt").rdbuf();
    std::filesystem::current_path(before);
    EXPECT_NE(text.str().find("GetMatchSets(A):"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("GetMatchSets(B):"), std::string::npos);
    EXPECT_NE(text.str().find("0 clashes found, 0 object pairs checked... -- 0.0%"), std::string::npos);
    EXPECT_NE(text.str().find("1 clashes found"), std::string::npos);
}

TEST(Clash, TouchingAndCrossingGround) {
    SCFile model;
    model.EnsureDefaultGroup();
    AddSquare(model, "A", 0, 12);
    AddSquare(model, "B", 0, 12.003);
    // The gap of 0.003 is found with an empty clearance text, so empty does not mean zero here.
    // With two decimals the distance is printed as 0.00.
    EXPECT_EQ(RunClashDetection(model, {"A", {}}, {"B", {}}, ClearanceFromText("")), 1u);
    EXPECT_EQ(Types(model), std::vector<std::string>{"A B Clearance: 0.00"});

    // A tilted square through A crosses it: a hard clash.
    const uint16_t c = model.GetGroupIdByPath("C");
    const uint32_t first = model.Count<SCPoint>();
    // The square rises from z = 11 at y = 2 to z = 13 at y = 8, so it passes through A's level of
    // 12 along y = 5.
    for (const Point3d& p : {Point3d(2, 2, 11), Point3d(8, 2, 11), Point3d(8, 8, 13), Point3d(2, 8, 13)})
        model.AddPoint(p);
    model.Add<SCTriangle>(first, first + 1, first + 2, 0).groupId = c;
    model.Add<SCTriangle>(first, first + 2, first + 3, 0).groupId = c;
    // Surfaces that cross are found with a clearance of 0, and their distance is exactly 0.
    EXPECT_EQ(RunClashDetection(model, {"A", {}}, {"C", {}}, 0), 1u);
    ASSERT_EQ(Types(model).size(), 1u);
    // The first 15 characters end at the colon; what follows it is left open.
    EXPECT_EQ(Types(model)[0].substr(0, 15), "A C Hard clash:");
    EXPECT_EQ(Clashes().clashes[0]->distance, 0);
}

TEST(Clash, AnUprightClashIsSeenFromAcrossItsPlaneAndItsPlaceShowsNoNegativeZero) {
    // Upright squares through level ground at the origin, each in its own plane; the clash lines run along the plane.
    const struct {
        Point3d along;
    } cases[] = {
        {{0, 1, 0}}, {{1, 0, 0}}, {{std::sqrt(0.5), std::sqrt(0.5), 0}}, {{std::sqrt(0.5), -std::sqrt(0.5), 0}}};
    for (const auto& [along] : cases) {
        SCFile model;
        model.EnsureDefaultGroup();
        // The ground spans x from -5 to 5 and y from 0 to 10 at z = 0, which puts its middle at
        // (0, 5, 0), the centre of each wall below.
        AddSquare(model, "Ground", -5, 0);
        const uint16_t wall = model.GetGroupIdByPath("Wall");
        const uint32_t first = model.Count<SCPoint>();
        // Each wall reaches 2 to either side of this point along its direction and 2 above and
        // below it, so it stays inside the ground's outline and cuts it at half height.
        const Point3d centre(0, 5, 0);
        for (const Point3d& p : {centre - along * 2 + Point3d(0, 0, -2), centre + along * 2 + Point3d(0, 0, -2),
                                 centre + along * 2 + Point3d(0, 0, 2), centre - along * 2 + Point3d(0, 0, 2)})
            model.AddPoint(p);
        model.Add<SCTriangle>(first, first + 1, first + 2, 0).groupId = wall;
        model.Add<SCTriangle>(first, first + 2, first + 3, 0).groupId = wall;
        ASSERT_EQ(RunClashDetection(model, {"Ground", {}}, {"Wall", {}}, 0), 1u);
        const Clash& clash = *Clashes().clashes[0];

        Point3d eye, direction;
        clash.GetViewpoint(eye, direction);
        const Point3d offset = eye - centre;
        const double inPlan = std::hypot(offset.x, offset.y);
        // The wall direction turned by 90 degrees in plan, still of length 1, so the dot product
        // below gives how far the eye stands off the wall's plane. More than 0.9 of the plan
        // distance means within about 26 degrees of square on.
        const Point3d across(-along.y, along.x, 0);
        EXPECT_GT(std::fabs(DotProduct(offset, across)), 0.9 * inPlan)
            << "seen edge-on along " << along.x << "," << along.y;
        EXPECT_GT(inPlan, 1);
        EXPECT_LT(direction.z, 0) << "from above";
        EXPECT_GT(DotProduct(direction, (centre - eye).Normalized()), 0.99) << "looking at the clash";

        std::string a, b, type, location;
        clash.GetDescription(model, a, b, type, location);
        // A tiny negative coordinate would print as -0.000000 when rounded to six decimals. The
        // wall meets the ground at z = 0, so the last part of the location must be a plain zero.
        EXPECT_EQ(location.find("-0.000000"), std::string::npos) << location;
        EXPECT_EQ(location.substr(location.rfind(',')), ",0.000000") << location;
    }
}

TEST(Clash, AStoppedRunChangesNoLaterVolume) {
    SCFile model;
    model.EnsureDefaultGroup();
    AddSquare(model, "T", 0, 12);
    AddSquare(model, "B", 0, 12.5);
    // The stop is requested with no clash run under way, which leaves it set for the volume
    // calculation that follows.
    StopClashDetection();
    TinVolumeRequest request;
    request.upperNames = "T";
    request.levelPlane = true;
    request.planeHeight = 10;
    // T lies 2 above the plane at 10 over an area of 100, so the full volume is 200. The pending
    // stop leaves 100, the share of one of the two triangles.
    const double before = CalculateTinVolume(model, request, PolyLine()).table.Get("DIG");
    EXPECT_NEAR(before, 100, 1e-9) << "a set stop flag cuts the surface short";
    StopClashDetection();
    // The run takes up the pending stop, and the volume afterwards is the full 200 again. Its own
    // result does not matter here.
    RunClashDetection(model, {"T", {}}, {"B", {}}, 1);
    EXPECT_NEAR(CalculateTinVolume(model, request, PolyLine()).table.Get("DIG"), 200, 1e-9);
}

TEST(Clash, OneGroupAgainstItselfTestsEachPairOnce) {
    SCFile model;
    model.EnsureDefaultGroup();
    // Houses 4 wide start at 0, 3 and 6, so they cover 0 to 4, 3 to 7 and 6 to 10. The first and
    // the last are 2 apart.
    for (const double x : {0.0, 3.0, 6.0})
        AddHouse(model, "Houses", x);
    // Each house overlaps its neighbours only: two pairs, each once, and no house against itself.
    EXPECT_EQ(RunClashDetection(model, {"Houses", {}}, {"Houses", {}}, 0), 2u);
    for (const auto& clash : Clashes().clashes)
        EXPECT_NE(clash->objectA, clash->objectB);
    // The list outlasts this test, while the model whose objects its clashes refer to does not.
    ClearClashes();
}

TEST(Clash, TheProgressWindowTellsHowFarTheRunHasComeAtEachType) {
    SCFile model;
    model.EnsureDefaultGroup();
    AddSquare(model, "Site", 0, 3);
    // The houses cover x from 0 to 4 and from 6 to 10, so they cannot clash with each other, and
    // the ground at z = 3 cuts both at half height.
    for (const double x : {0.0, 6.0})
        AddHouse(model, "Site", x);
    // The ground cuts both houses, which stand apart. The houses follow the ground, one object later.
    EXPECT_EQ(RunClashDetection(model, {"Site", {}}, {"Site", {}}, 0), 2u);
    // The text is compared as a whole, so the wording and both counts are fixed, including the
    // plural after 1.
    EXPECT_EQ(Progress::Main().GetText(), "Calculating clashes - 2 clashes found, 1 object pairs checked...");
    ClearClashes();
}

} // namespace
} // namespace ZanLib
