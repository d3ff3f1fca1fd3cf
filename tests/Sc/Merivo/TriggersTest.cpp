/*
 * Runs the triggers of areas against a clock moved by hand. A test writes an area file with
 * conditions and actions as attributes, loads it and then moves the position with Step, which
 * makes the AreaManager test its areas and run the actions that are due. The results show in
 * MerivoStatus, in the dashboard and in log files in a temporary folder. The vehicle, the traffic,
 * sound and quitting are reached through hooks, which the tests replace with small recording
 * functions. Settings are shared by the whole program, so the fixture resets the ones it uses
 * before and after a test.
 */
#include "Sc/Merivo/Merivo.h"

#include "../Areas/AreaRecords.h"
#include "Config/Extensions.h"
#include "Config/Settings.h"
#include "Config/ZanSCConfiguration.h"
#include "EventLogTexts.h"
#include "Platform/Clock.h"
#include "Platform/EventLoop.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCTree.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Physics/CarPhysicsEngine/RolvexIface.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>

#include <sstream>

namespace ZanLib {
namespace {

using Testing::AreaRecord;

/// The final log needs the traffic's settings, which come with the extensions.
struct ExtensionsOn : ::testing::Environment {
    void SetUp() override { SetExtensionsEnabled(true); }
};
// The constant exists only for its initialiser, which registers the environment before main runs
// the tests. GoogleTest takes ownership of the object and deletes it.
const auto* const kExtensions = ::testing::AddGlobalTestEnvironment(new ExtensionsOn);

class Scenario : public ::testing::Test {
protected:
    Scenario() {
        model.header.origin = {100, 200, 10};
        areas.SetModel(&model);
        status.logFolder = folder.Path();
        // The hook reads the member at each call, so a test changes the speed simply by assigning
        // to it.
        status.hooks.speedKmh = [this] { return speed; };
        Settings().SetValue("control.area_definition_files", "");
        Settings().SetValue("dashboard.default_merivo_actions", "");
        MerivoRegisterTriggers(areas, status);
    }
    ~Scenario() override {
        Settings().SetValue("trafficsimulation.traffic_enabled", "no");
        Settings().SetValue("control.area_definition_files", "");
        Settings().SetValue("dashboard.default_merivo_actions", "");
    }

    /// One area over the model square 10..20 x 10..20.
    void LoadArea(std::vector<std::pair<std::string, std::string>> attributes) {
        // The file holds world coordinates: with the origin at (100, 200), the square from (110,
        // 210) to (120, 220) becomes 10..20 both ways in the model.
        Settings().SetValue(
            "control.area_definition_files",
            folder.Write("a.are",
                         AreaRecord{"A", std::move(attributes), AreaRecord::Square(110, 210, 120, 220)}.Bytes()));
        areas.Reload();
    }

    /// The texts of the event log, without their times.
    std::vector<std::string> EventLog() const { return Testing::EventLogTexts(folder.Read("Event_log.txt")); }

    // The clock moves first, so the areas are tested at the new time; the first step of one second
    // acts at 1 s and not at 0.
    void Step(double seconds, const Point3d& position) {
        clock.Advance(seconds);
        areas.SetPosition(position);
    }

    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    // Declared before the areas, which take its address, so that it is built before them and
    // destroyed after them.
    ManualClock clock;
    SCFile model;
    AreaManager areas{&clock};
    MerivoStatus status;
    double speed = 0;
    const Point3d inside{15, 15, 0};
    const Point3d outside{50, 50, 0};
};

TEST_F(Scenario, LogsOncePerEntry) {
    LoadArea({{"Action_logstr", "in"}});
    // The second position is still inside and adds no line; only coming back after the step
    // outside counts as a new entry.
    for (const Point3d& p : {inside, Point3d{16, 16, 0}, outside, inside})
        Step(1, p);
    // The log is closed before it is read back, so that its lines are in the file.
    status.CloseEventLog();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"in", "in"}));
}

TEST_F(Scenario, ActionsOfADefaultItemRunInOrderAndOnce) {
    // These actions come from the settings and need no area file. The first one turns on the
    // traces that log the expressions, its own included, so it has to stay in front. The second
    // step inside adds nothing.
    Settings().SetValue("dashboard.default_merivo_actions",
                        "Action_setvar logtraces = 1|Action_setvar x = 5|Action_checkvar x == 5;Action_logstr ok");
    areas.Reload();
    Step(1, inside);
    Step(1, inside);
    status.CloseEventLog();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"Expression 'logtraces = 1' evaluated to true(1)",
                                                    "Expression 'x = 5' evaluated to 5.000000",
                                                    "Expression 'x == 5' evaluated to true(1)", "ok"}));
}

TEST_F(Scenario, ExpressionsCompareAndAssignSignedNumbers) {
    struct Case {
        const char* expression;
        double result;
    };
    // The order matters, as the first case gives x the 5 that the next ones compare with. A single
    // = assigns and yields the value, while an expression with two of them yields 0 and stores
    // nothing.
    for (const Case& c : std::initializer_list<Case>{{"x = 5", 5},
                                                     {"x != 5", 0},
                                                     {"x <> 4", 1},
                                                     {"x >= 7", 0},
                                                     {"x > 4", 1},
                                                     {"x < 5", 0},
                                                     {"x <= 5", 1},
                                                     {"x == 5", 1},
                                                     {"5 == 6", 0},
                                                     {"y = -2.5", -2.5},
                                                     {"y == -2.5", 1},
                                                     {"a = b = c", 0},
                                                     {"nothing", 0}})
        EXPECT_DOUBLE_EQ(status.EvaluateExpression(c.expression), c.result) << c.expression;
    EXPECT_DOUBLE_EQ(status.variables["x"], 5);
    EXPECT_EQ(status.variables.count("a"), 0u);

    // A comparison is cached until the next assignment.
    EXPECT_DOUBLE_EQ(status.EvaluateExpression("x == 5"), 1);
    // Writing to the map directly goes past the evaluator, so the cached result stays. Assigning z
    // then drops the result for x as well, although x is not touched by it.
    status.variables["x"] = 6;
    EXPECT_DOUBLE_EQ(status.EvaluateExpression("x == 5"), 1);
    status.EvaluateExpression("z = 1");
    EXPECT_DOUBLE_EQ(status.EvaluateExpression("x == 5"), 0);

    // A trace level beyond the range of numbers is the largest one.
    status.EvaluateExpression("logtraces=4444444442222222222222222");
    EXPECT_EQ(status.traceLevel, INT_MAX);
    status.EvaluateExpression("logtraces=-4444444442222222222222222");
    EXPECT_EQ(status.traceLevel, INT_MIN);
}

TEST_F(Scenario, TextsFollowTheirStack) {
    LoadArea({{"Action_text", "3 Slow down"}});
    Step(1, inside);
    EXPECT_EQ(areas.dashboard.texts[3], "Slow down");
    // The action writes its text only on entering, so a text changed in the meantime stays until
    // the area is left; leaving then clears the slot and its stack.
    areas.dashboard.texts[3] = "changed";
    Step(1, inside);
    EXPECT_EQ(areas.dashboard.texts[3], "changed");
    Step(1, outside);
    EXPECT_EQ(areas.dashboard.texts[3], "");
    EXPECT_TRUE(areas.dashboard.textStacks[3].empty());
}

TEST_F(Scenario, AnIntervalRepeatsTheAction) {
    LoadArea({{"Interval", "5"}, {"Action_points", "2"}});
    for (int i = 0; i < 11; ++i)
        Step(1, inside);
    EXPECT_EQ(status.points, 6); // at 1, 6 and 11 s
}

TEST_F(Scenario, ASpeedLimitActsAboveAndClearsBelowAfterAWhile) {
    LoadArea({{"Speed_limit", "50"}, {"Interval", "0"}, {"Action_subimage", "2 needle.png warn.png 0.7"}});
    speed = 60;
    Step(1, inside);
    EXPECT_EQ(status.speedLimit, 50);
    EXPECT_EQ(areas.dashboard.subImages[2].image, "needle.png");
    EXPECT_FLOAT_EQ(areas.dashboard.subImages[2].value, 0.7f);
    speed = 40;
    Step(1, inside);
    // At 2 s and 3 s the speed is already below the limit, but the image stays; it goes at 4 s,
    // the third test below. A short dip under the limit therefore does not make the display
    // flicker.
    EXPECT_EQ(areas.dashboard.subImages[2].image, "needle.png");
    Step(1, inside);
    EXPECT_EQ(areas.dashboard.subImages[2].image, "needle.png");
    Step(1, inside);
    EXPECT_EQ(areas.dashboard.subImages[2].image, "");
    EXPECT_FLOAT_EQ(areas.dashboard.subImages[2].value, 0);
}

TEST_F(Scenario, ADelayThatWaitsRefusesTheLeave) {
    LoadArea({{"Delay", "3 wait"}, {"Leave", "yes"}, {"Action_points", "1"}});
    Step(1, inside);
    Step(1, outside); // the delay starts with the first leave
    // The delay began at 2 s, so at 4.5 s only 2.5 of its 3 seconds have passed. The area still
    // counts as entered and its action waits, until the step to 5.5 s lets both go through.
    Step(2.5, outside);
    EXPECT_EQ(areas.InsideAreas().size(), 1u);
    EXPECT_EQ(status.points, 0);
    Step(1, outside);
    EXPECT_TRUE(areas.InsideAreas().empty());
    EXPECT_EQ(status.points, 1);
}

TEST_F(Scenario, PointsAtTheLimitSayGameOverAndTheRunGoesOn) {
    // The box opens within the area test; while it is open, the program's timers and requests must wait.
    struct HeldPrompts : Testing::ScriptedPrompts {
        // Built after the fixture's prompts, this object receives the message in their place. It
        // notes the state of the loop while the box is open, as the loop is free again once the
        // call returns.
        BoxResult ShowMessage(const BoxRequest& request) override {
            loopHeld = EventLoop::IsHeld();
            return ScriptedPrompts::ShowMessage(request);
        }
        bool loopHeld = false;
    } held;
    LoadArea({{"Action_points", "-100"}});
    Step(1, inside);
    EXPECT_EQ(status.points, -100);
    ASSERT_EQ(held.boxes.size(), 1u);
    EXPECT_EQ(held.boxes[0].text, "GAME OVER!\n");
    EXPECT_TRUE(held.loopHeld);
    EXPECT_FALSE(EventLoop::IsHeld());
    EXPECT_FALSE(status.Exiting());
}

TEST_F(Scenario, AnExitWaitsForItsSoundAndKeepsItsReason) {
    // The final log is written only with the traffic's settings on; the fixture switches them off
    // again.
    Settings().SetValue("trafficsimulation.traffic_enabled", "yes");
    bool playing = false;
    int timers = 0;
    int quitDelay = 0;
    status.hooks.playSound = [&](const std::string&) { playing = true; };
    status.hooks.isPlaying = [&](const std::string&) { return playing; };
    status.hooks.startExitTimer = [&] { ++timers; };
    status.hooks.quit = [&](int delay) { quitDelay = delay; };
    LoadArea({{"Action_sound", "bell"}, {"Action_exit", "5000 lock reason=done"}});
    Step(1, inside);
    EXPECT_EQ(timers, 1);
    // While the sound plays, a tick of the exit timer changes nothing; the first tick after it has
    // stopped ends the simulation.
    status.ExitTimerTick();
    EXPECT_FALSE(status.Exiting());
    playing = false;
    status.ExitTimerTick();
    EXPECT_TRUE(status.Exiting());
    // The hook gets 15000 and not the 5000 written in the action.
    EXPECT_EQ(quitDelay, 15000);
    const std::vector<std::string> log = EventLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[0].starts_with("#FUEL#: 0.000000 (total dist 0.0 km"));
    // Nothing has been driven, so distance and time are both 0, and the averages must not be
    // worked out by dividing by them.
    EXPECT_EQ(log[0].find("nan"), std::string::npos);
    EXPECT_EQ(log[0].find("inf"), std::string::npos);
    EXPECT_EQ(log[1], "#EXITREASON# done");
    EXPECT_EQ(log[2], "#EXIT#");
}

TEST_F(Scenario, AnExitThatSaysNoNeverEnds) {
    LoadArea({{"Action_exit", "no"}});
    Step(1, inside);
    EXPECT_FALSE(status.Exiting());
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(Scenario, AnActionNeedsTheTrafficAndDrivesToItsPlaces) {
    LoadArea({{"Action", "driveto(10,20)"}, {"Action_points", "1"}, {"Interval", "1"}});
    Step(1, inside);
    // Without a driveTo hook the action fails, and the points that go with it are not given
    // either. Once the hook is there, the next test a second later does both.
    EXPECT_EQ(status.points, 0);

    std::vector<std::string> drives;
    status.hooks.driveTo = [&](const std::string& places) { drives.push_back(places); };
    Step(1, inside);
    EXPECT_EQ(drives, (std::vector<std::string>{"10,20,"}));
    EXPECT_EQ(status.points, 1);
}

TEST_F(Scenario, TrafficItemsWithoutANumberOrMeshAreSkipped) {
    std::vector<std::string> calls;
    status.hooks.setFeedRate = [&](const std::string& lane, int rate) {
        calls.push_back(lane + "=" + std::to_string(rate));
        // False for L3 does not stop the rest: the car on L5 is still requested afterwards.
        return lane == "L1";
    };
    status.hooks.spawnCar = [&](const std::string& lane, const std::string& mesh) {
        calls.push_back(lane + ":" + mesh);
        return true;
    };
    LoadArea({{"Action_traffic_feed", "L1 500;L2;L3 7"}, {"Action_traffic_car", "L4;L5 bus"}});
    Step(1, inside);
    // L2 has no number and L4 no mesh, so neither reaches a hook, while the items after them still
    // do.
    EXPECT_EQ(calls, (std::vector<std::string>{"L1=500", "L3=7", "L5:bus"}));
}

TEST_F(Scenario, ACrashConditionActsOnlyInAStrongEnoughCrash) {
    LoadArea({{"Crash_strength", "13"}, {"Interval", "0"}, {"Action_points", "1"}});
    Step(1, inside);
    status.inCrashTest = true;
    status.crashStrength = 9;
    Step(1, inside);
    EXPECT_EQ(status.points, 0);
    // A strength of 10 is enough although the area asks for 13, and 9 is not, so the two numbers
    // are not compared as they stand.
    status.crashStrength = 10;
    Step(1, inside);
    EXPECT_EQ(status.points, 1);
}

TEST_F(Scenario, SignsTakeTheirFirstImageInsideAndTheSecondOnLeaving) {
    // The sign's information has to land at index 1, so entry 0 is filled first.
    SCInfo::AddNullInfo(model);
    SCInfo& info = model.Add<SCInfo>();
    info.text = String("Road sign SPEED-1");
    model.Add<SCTree>().infoIndex = 1;
    model.Add<SCTree>();
    std::vector<std::string> applied;
    status.hooks.setObjectMaterial = [&](SCObject&, const std::string& image) { applied.push_back(image); };
    // The name is looked for anywhere in the information's text and regardless of case, so
    // "speed-1" finds "Road sign SPEED-1". The tree without information is left alone, and the
    // item that matches nothing does no harm.
    LoadArea({{"Action_sign", "speed-1 red.png green.png; missing a b"}});
    Step(1, inside);
    Step(1, outside);
    EXPECT_EQ(applied, (std::vector<std::string>{"red.png", "green.png"}));
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(Scenario, TheDetailedLogHoldsTheVehicleAndFuel) {
    status.SetClock(&clock);
    status.orvalenLogEnabled = true;
    VehicleReading vehicle{.driving = true,
                           .throttle = 0.5,
                           .maxThrottle = 1,
                           .brake = 0,
                           .maxBrake = 2,
                           .camera = {10, 20, 0},
                           .direction = {1, 0, 0},
                           .speedKmh = 36,
                           .engineRpm = 2000,
                           .gear = 2};
    status.hooks.vehicle = [&] { return vehicle; };
    status.UpdateFuel(0);
    // From (10, 20) to (13, 24) is 3 and 4 metres along the axes, so 5 metres travelled.
    vehicle.camera = {13, 24, 0};
    status.UpdateFuel(5);
    EXPECT_DOUBLE_EQ(status.cumulativeDistance, 5);
    // Half throttle adds 0.5 * 14.2 = 7.1, so the rate lies between 9.2 and 9.3.
    EXPECT_GE(status.fuelRate, 2.1 + 0.5 * 14.2);
    EXPECT_LE(status.fuelRate, 2.2 + 0.5 * 14.2);
    // The rate is in litres per 100 km: dividing by 100 and by 1000 gives litres per metre, times
    // the 5 metres. That is about 0.0005 litres, which the log rounds to 0.00.
    EXPECT_DOUBLE_EQ(status.fuelUsed, status.fuelRate / 100 / 1000 * 5);

    clock.Advance(3);
    status.LogPeriodically();
    status.LogPeriodically(); // less than 2 s later
    Settings().SetValue("trafficsimulation.traffic_enabled", "yes");
    // The final figures are the view's travel, as at the program's exit, not the car's plane distance.
    status.travelledMetres = 2000;
    status.travelSeconds = 120;
    status.ExitSimulation("");
    std::istringstream in(folder.Read("Orvalen_log.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    // The first tab is at position 5, right after "0.000", so searching from 6 finds the one after
    // the second field.
    EXPECT_EQ(lines[0].substr(0, lines[0].find('\t', 6) + 1), "0.000\tNormal\t");
    // The direction (1, 0, 0) is written as 90 degrees. The position is the one the hook gave,
    // without the model's origin added.
    EXPECT_NE(lines[0].find("\t13.000\t24.000\t90.000\t5.000\t36.000\t2000\t"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\t-5\t50.0\t0.0\t2\r"), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("#FUEL#: "));
    // 2000 metres in 120 seconds are 60 km/h. The lines end in a carriage return, which getline
    // leaves in place.
    EXPECT_TRUE(lines[1].ends_with("(total dist 2.0 km, total liters 0.00, total time 120.0 s, avg speed 60.0 km/h)\r"))
        << lines[1];
    EXPECT_EQ(lines[2], "#EXIT#\r");
    EXPECT_EQ(lines[3].size(), 20u); // the date and time
    EXPECT_EQ(status.FuelPer100km(0), 0);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(Scenario, AVehicleDistanceActsOnlyWithACarCloseAhead) {
    // At 36 km/h, 2 s give 20 m, and two thirds of that is the gap.
    LoadArea({{"Vehicle_distance", "2"}, {"Interval", "0"}, {"Action_points", "1"}});
    speed = 36;
    Step(1, inside);
    EXPECT_EQ(status.points, 0); // no car measured since the test began

    VehicleEngineHooks vehicle;
    InstallScenarioHooks(vehicle, areas, status);
    const auto measureThenTest = [&](double distance, bool ahead) {
        // The distance has to arrive while the areas are being tested, because it is reset around
        // each test. The speed is asked for during the test, so its hook reports the car at that
        // moment. Distance and direction are captured by value, as the hook stays in place after
        // this function returns.
        status.hooks.speedKmh = [&, distance, ahead] {
            vehicle.recordVehicleDistance(distance, ahead);
            return speed;
        };
        Step(1, inside);
    };
    // The gap is two thirds of 20 m, or 13.33 m: 13.4 is too far and 13.3 close enough, but only
    // for a car ahead.
    measureThenTest(13.4, true);
    EXPECT_EQ(status.points, 0);
    measureThenTest(13.3, false);
    EXPECT_EQ(status.points, 0);
    measureThenTest(13.3, true);
    EXPECT_EQ(status.points, 1);
    EXPECT_DOUBLE_EQ(status.nearestVehicleDistance, std::numeric_limits<double>::max()); // reset after the test
}

TEST_F(Scenario, ACrashReportTestsTheAreasAgainAndEnds) {
    LoadArea({{"Crash_strength", "1"}, {"Interval", "0"}, {"Action_points", "1"}});
    VehicleEngineHooks vehicle;
    InstallScenarioHooks(vehicle, areas, status);
    Step(1, inside);
    clock.Advance(1);
    // No step follows, so the point can only come from the report itself, which tests the areas at
    // the last position and then clears the crash, so that later tests do not see it.
    vehicle.reportCrash(5);
    EXPECT_EQ(status.points, 1);
    EXPECT_FALSE(status.inCrashTest);
    EXPECT_EQ(status.crashStrength, 0);
}

} // namespace
} // namespace ZanLib
