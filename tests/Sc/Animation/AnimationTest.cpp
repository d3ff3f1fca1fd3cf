/*
 * Loads animation scripts written out as text, plays them by stepping a clock by hand, and
 * compares poses, messages and sounds at chosen seconds. In a script a STARTING joins an object to
 * a MOVEMENT, whose rows give a time and a place from 0 to 1 along a PATH. A test that plays a
 * script loads it, calls Restart and steps at 0, which fixes the start, before it steps to later
 * times. Lambdas stand in for ground, sound and mesh hits where a test needs known answers.
 */
#include "Sc/Animation/Animation.h"
#include "Config/Settings.h"
#include "Sc/Model/Collision/CollisionMode.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Support/ScriptedPrompts.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace ZanLib {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::SizeIs;

// Ten seconds cover the 100 m, and LOOP=1 adds one repeat, so the drive ends at 20 s. The blocks
// are used before they are defined, and Car differs in case from the mesh's name.
constexpr const char* kDrive = R"(
; a car drives up the road and back once more
STARTING
OBJECT=Car
MOVEMENT=drive
LOOP=1
INTERPOLATE_HEADING=yes
END STARTING

MOVEMENT drive
PATH=road
0 0
10 1
END MOVEMENT

PATH road
ABSOLUTE_COORDS=no
0 0 0
0 100 0
END PATH
)";

/// A model with a mesh marked for animation, and one that is not. It is made before the animation that reads it.
struct ModelWithCar {
    ModelWithCar() {
        // With the origin away from zero, a wrong shift of the relative coordinates would show in
        // the poses.
        model.header.origin = {1000, 2000, 0};
        SCMesh& car = model.Add<SCMesh>();
        car.flags = MeshFlag::Moving | MeshFlag::HasName;
        car.name = "car";
        SCMesh& house = model.Add<SCMesh>();
        house.flags = MeshFlag::HasName;
        house.name = "house";
    }

    SCFile model;
};

// Members go before bases when the fixture is destroyed, so the animation never outlives the model
// it was given.
struct AnimationTest : ModelWithCar, testing::Test {

    /// Reads `text` as the file "name.ani".
    bool Load(std::string_view text, std::string_view name = "drive.ani") {
        // The file name becomes part of the names kept, as in first.ani_road, so it matters to
        // tests that load several.
        return animation.LoadFile(folder.Write(name, text));
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const FileIOErrors::Error& error : animation.LoadMessages().Errors())
            messages.emplace_back(error.message.View());
        return messages;
    }

    /// Plays a frame `t` seconds after the first.
    bool At(double t) {
        // Counting from 100 shows up a mix-up of clock time with seconds since the start.
        frame.now = 100 + t;
        return animation.Step(frame);
    }

    const AnimationPose& Pose(size_t starting = 0) const { return animation.Startings()[starting].pose; }

    Testing::ScriptedPrompts prompts;
    Testing::TempFolder folder;
    Animation animation{model};
    // Kept between steps, so callbacks and distances that a test sets stay in force while At
    // changes the time.
    Animation::Frame frame;
};

TEST_F(AnimationTest, MovesAlongThePathFacingTheWayItGoes) {
    ASSERT_TRUE(Load(kDrive));
    EXPECT_THAT(Messages(), SizeIs(0));
    ASSERT_THAT(animation.Startings(), SizeIs(1));
    EXPECT_EQ(animation.Objects()[animation.Startings()[0].object].mesh, &model.At<SCMesh>(0));
    EXPECT_TRUE(model.At<SCMesh>(0).moving);

    animation.Restart();
    EXPECT_TRUE(At(0));
    // 2.5 s is a quarter of the way, y = 25, and 12.5 s is the same place in the second pass.
    for (const double t : {2.5, 12.5}) {
        EXPECT_TRUE(At(t)) << t;
        EXPECT_TRUE(IsSamePoint(Pose().location, {0, 25, 0})) << t;
        EXPECT_NEAR(Pose().heading, 90, 1e-9) << t;
        EXPECT_FALSE(Pose().hidden) << t;
    }
    EXPECT_EQ(animation.GetStatusText(112.5), "Animations: 1/1 objects moving, current time: 12.5\n");
    EXPECT_FALSE(At(20));
    EXPECT_FALSE(animation.Startings()[0].active);
    EXPECT_FALSE(animation.IsRunning());

    // Once more from the start, for the same two passes.
    animation.Restart();
    At(0);
    // Still running at 19 s shows that Restart also set back the count of passes.
    EXPECT_TRUE(At(19));
    EXPECT_FALSE(At(21));
}

TEST_F(AnimationTest, ReadsBlocksInAnyOrderAndKeepsEachFilesNames) {
    ASSERT_TRUE(Load(kDrive, "first.ani"));
    std::string second = kDrive;
    second.replace(second.find("0 100 0"), 7, "0 0 50");
    ASSERT_TRUE(Load(second, "second.ani"));
    ASSERT_THAT(animation.Paths(), SizeIs(2));
    EXPECT_EQ(animation.Paths()[0].name, "first.ani_road");
    EXPECT_EQ(animation.Paths()[1].name, "second.ani_road");
    const Animation::Starting& later = animation.Startings()[1];
    // The second file's movement must find its own road, at index 1, though both files call it
    // road.
    EXPECT_EQ(animation.Movements()[later.movement].path, 1u);

    // Read again from disk, a name replaces its record; from a bundle it is refused.
    ASSERT_TRUE(Load(kDrive, "first.ani"));
    EXPECT_THAT(animation.Paths(), SizeIs(2));
    EXPECT_THAT(Messages(), SizeIs(0));
    // A stream has no file name to put in front, so the path is reported as plain a.
    std::istringstream bundled(std::string("PATH a\n0 0 0\nEND PATH\nPATH a\n1 1 1\nEND PATH\n") + kDrive);
    animation.ReadStream(bundled, /*allowRedefinition*/ false);
    EXPECT_THAT(Messages(), Contains(HasSubstr("PATH \"a\" already defined on line")));
}

TEST_F(AnimationTest, ReportsWhatItCannotUse) {
    // Each text follows a valid path and movement, and its message needs to be among those
    // reported, since one fault may draw several, as ghost does. Spaces count: OBJECT = car is not
    // taken as the tag, and END PATH with a space behind it does not close the block.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"STARTING\nOBJECT = car\nMOVEMENT=m\nEND STARTING\n", "Mandatory OBJECT tag is missing"},
        {"STARTING\nOBJECT=ghost\nMOVEMENT=m\nEND STARTING\n", "OBJECT \"ghost\" not defined"},
        {"STARTING\nOBJECT=ghost\nMOVEMENT=m\nEND STARTING\n", "objectName \"ghost\" not found in the .SC model"},
        {"STARTING\nOBJECT=car\nMOVEMENT=none\nEND STARTING\n", "MOVEMENT \"drive.ani_none\" not defined"},
        {"PATH p\n0 0 0\nEND PATH \n", "Unmatching END PATH  found"},
        {"PATH p\n0 0\nEND PATH\n", "Path expects three floating point numbers for each vertex"},
        {"PATH p\nEND PATH\n", "Path needs at least one vertex"},
        {"PATH p\n0 0 0\n", "End of file when looking for END tag"},
        {"MOVEMENT m\nPATH=p\n0 0\n0 1\nEND MOVEMENT\n", "Time values must increase monotonously"},
        {"MOVEMENT m\nPATH=p\n0 0\nEND MOVEMENT\n", "Movement needs at least two time values"},
        {"MOVEMENT m\n0 0\n1 1\nEND MOVEMENT\n", "Mandatory PATH tag is missing"},
        {"STARTING\nOBJECT=car\nMOVEMENT=m\nLOOP=no\nTIMESCALE=-1\nTINTCOLOR=red\nEND STARTING\n",
         "TIMESCALE expects value > 0"},
        {"STARTING\nOBJECT=car\nMOVEMENT=m\nTINTCOLOR=red\nHIGHLIGHT=maybe\nEND STARTING\n",
         "TINTCOLOR expects three numbers separated by comma"},
        {"STARTING\nOBJECT=car\nMOVEMENT=m\nHIGHLIGHT=maybe\nEND STARTING\n", "HIGHLIGHT expects yes or no"},
        {"", "No STARTINGs found"},
    };
    const std::string base = "PATH p\n0 0 0\n1 0 0\nEND PATH\nMOVEMENT m\nPATH=p\n0 0\n1 1\nEND MOVEMENT\n";
    for (const auto& [text, message] : cases) {
        // A new animation for each case keeps records and messages of the last one out.
        Animation fresh(model);
        fresh.LoadFile(folder.Write("drive.ani", base + text));
        std::vector<std::string> messages;
        for (const FileIOErrors::Error& error : fresh.LoadMessages().Errors())
            messages.emplace_back(error.message.View());
        EXPECT_THAT(messages, Contains(HasSubstr(message))) << text;
    }
}

TEST_F(AnimationTest, ReadsRowsKeysAndPlaceholders) {
    // The second row at 3 s is dropped, which leaves the times 0, 2.5, 3 and 5. GHOST in capitals
    // is accepted without a mesh, while the lower-case ghost of the error test is reported.
    ASSERT_TRUE(Load("PATH p\nHIGHLIGHT=1,0.5,0\nABSOLUTE_COORDS=no\n0 0 0\n10 0 0\nEND PATH\n"
                     "MOVEMENT m\nPATH=p\n0 0\n2.5 HIDE\n3 0.5 90\n3 1\n5 1\nEND MOVEMENT\n"
                     "STARTING\nOBJECT=GHOST\nSOUND=\nMOVEMENT=m\nLOOP=2\nCUTOFFDIST=KEY=a=150\nEND STARTING\n"));
    const Animation::Movement& movement = animation.Movements()[0];
    ASSERT_THAT(movement.times, SizeIs(4)) << "the row of a repeated time is left out";
    EXPECT_FALSE(movement.visible[1]);
    EXPECT_EQ(movement.places[1], 0);
    EXPECT_EQ(movement.places[2], 0.5);
    EXPECT_EQ(movement.rotations[2].x, 90);
    EXPECT_EQ(movement.scales[2].z, 1);
    EXPECT_TRUE(animation.Paths()[0].highlight);
    // 0.5 of 255 is 127.5, cut down to 127.
    EXPECT_EQ(animation.Paths()[0].highlightColour[1], 127);

    const Animation::Starting& starting = animation.Startings()[0];
    EXPECT_EQ(starting.loopCount, 2);
    EXPECT_EQ(starting.cutoffDistance, 150) << "the value after the last \"=\"";
    EXPECT_TRUE(starting.soundName.IsEmpty());
    EXPECT_EQ(animation.Objects()[starting.object].mesh, nullptr) << "a placeholder stands in";

    // Shown only between two visible rows.
    animation.Restart();
    At(0);
    // 1.0 lies before the hidden row and 2.75 after it; one hidden neighbour is enough to hide the
    // object.
    for (const double hidden : {1.0, 2.75}) {
        EXPECT_TRUE(At(hidden));
        EXPECT_TRUE(Pose().hidden) << hidden;
    }
    EXPECT_TRUE(At(3.5));
    EXPECT_FALSE(Pose().hidden);
    // 3.5 s is a quarter of the way from 3 to 5, so the place is 0.5 + 0.25 * 0.5 = 0.625 of 10 m.
    EXPECT_TRUE(IsSamePoint(Pose().location, {6.25, 0, 0}));
}

TEST_F(AnimationTest, HidesOnlyBeyondBothCutOffDistances) {
    ASSERT_TRUE(Load("PATH p\nABSOLUTE_COORDS=no\n0 0 0\n1000 0 0\nEND PATH\nMOVEMENT m\nPATH=p\n0 0\n100 1\n"
                     "END MOVEMENT\nSTARTING\nOBJECT=car\nMOVEMENT=m\nCUTOFFDIST=100\nEND STARTING\n"
                     "STARTING\nOBJECT=car\nMOVEMENT=m\nEND STARTING\n"));
    // At 40 s the car is past its own 100 m but within these 500, so it stays; at 60 s it is past
    // both.
    frame.blockCutoffDistance = 500;
    animation.Restart();
    At(0);
    At(40);
    EXPECT_FALSE(Pose(0).hidden) << "400 m away";
    At(60);
    EXPECT_TRUE(Pose(0).hidden) << "600 m away";
    EXPECT_FALSE(Pose(1).hidden) << "without CUTOFFDIST";
    EXPECT_THAT(animation.Shown(), SizeIs(1));
}

TEST_F(AnimationTest, PausesStopsAndStartsFilesAtTheCurrentTime) {
    ASSERT_TRUE(Load(kDrive));
    animation.Restart();
    At(0);
    At(2);
    EXPECT_TRUE(animation.TogglePause(102));
    At(7);
    EXPECT_EQ(animation.GetStatusText(107), "Animations: PAUSED\n");
    EXPECT_FALSE(animation.TogglePause(107));
    // 7.5 s less the 5 paused from 102 to 107 leaves 2.5, a quarter of the road.
    At(7.5);
    EXPECT_TRUE(IsSamePoint(Pose().location, {0, 25, 0})) << "the paused time does not count";

    // Clock 142 less the start at 100 and the 5 paused seconds gives the start time 37.
    const int32_t started = animation.LoadAndStartFile(folder.Write("more.ani", kDrive), 100 + 42);
    ASSERT_EQ(started, 1);
    EXPECT_DOUBLE_EQ(animation.Startings()[1].startTime, 37);
    EXPECT_EQ(animation.LoadAndStartFile(folder / "missing.ani", 143), -1);

    EXPECT_FALSE(animation.StopStarting(5));
    EXPECT_TRUE(animation.StopStarting(0));
    EXPECT_TRUE(animation.IsRunning());
    EXPECT_TRUE(animation.StopStarting(1));
    EXPECT_FALSE(animation.IsRunning()) << "with the last active one";
    EXPECT_EQ(animation.CountActiveStartings(), 0u);
}

TEST_F(AnimationTest, FindsTheNearestHitOrTheFirstAmongTheShownMeshes) {
    const std::string another = "STARTING\nOBJECT=Car\nMOVEMENT=drive\nEND STARTING\n";
    ASSERT_TRUE(Load(kDrive + another + another, "three.ani"));
    ASSERT_THAT(animation.Startings(), SizeIs(3));
    // The test stands in for the mesh: every shown STARTING is hit where it stands.
    std::vector<size_t> tested;
    const Animation::MeshTest test = [&](const Animation::Starting& starting, SCMesh&, const Point3d&, const Point3d&,
                                         Point3d& hit, int32_t& triangle) {
        // The index comes from the address, which works because the search passes the stored
        // STARTING and not a copy.
        tested.push_back(static_cast<size_t>(&starting - animation.Startings().data()));
        hit = starting.pose.location;
        triangle = static_cast<int32_t>(tested.back());
        return true;
    };
    Point3d hit;
    SCMesh* mesh = &model.At<SCMesh>(1);
    int32_t triangle = -1;
    EXPECT_FALSE(animation.FindIntersection({}, {0, 100, 0}, hit, CollisionMode::Nearest, mesh, triangle, test));
    EXPECT_EQ(mesh, nullptr) << "nothing runs";

    // The first stands at y = 50, the second at 25, and the third waits for its start.
    ASSERT_TRUE(animation.SetStartingPose(1, {}, {}, {1, 1, 1}, -2.5));
    // A negative start time delays: at 5 s the second has run for 2.5 s and the third has 5 s
    // still to wait.
    ASSERT_TRUE(animation.SetStartingPose(2, {}, {}, {1, 1, 1}, -10));
    animation.Restart();
    At(0);
    At(5);
    EXPECT_TRUE(animation.FindIntersection({}, {0, 100, 0}, hit, CollisionMode::Nearest, mesh, triangle, test));
    EXPECT_TRUE(IsSamePoint(hit, {0, 25, 0}));
    EXPECT_EQ(mesh, &model.At<SCMesh>(0));
    EXPECT_EQ(triangle, 1);
    EXPECT_EQ(tested, (std::vector<size_t>{0, 1}));

    tested.clear();
    // Without the Nearest mode the STARTINGs are tried in order and the first hit counts, although
    // the one at 25 is closer.
    EXPECT_TRUE(animation.FindIntersection({}, {0, 100, 0}, hit, 0, mesh, triangle, test));
    EXPECT_TRUE(IsSamePoint(hit, {0, 50, 0})) << "the first hit ends the search";
    EXPECT_EQ(tested, (std::vector<size_t>{0}));
}

TEST_F(AnimationTest, KeepsThePathsHeightWhereThereIsNoGroundAndEndsAMovementOfNoTime) {
    ASSERT_TRUE(Load("PATH p\nINTERPOLATE_Z=yes\nABSOLUTE_COORDS=no\n0 0 5\n10 0 5\nEND PATH\n"
                     "MOVEMENT m\nPATH=p\n0 0\n10 1\nEND MOVEMENT\nMOVEMENT still\nPATH=p\n-1 0\n0 1\nEND MOVEMENT\n"
                     "STARTING\nOBJECT=car\nMOVEMENT=m\nEND STARTING\nSTARTING\nOBJECT=car\nMOVEMENT=still\n"
                     "END STARTING\n"));
    // The ground is at 2 up to x = 5 and missing beyond: at 2 s it replaces the path's height of
    // 5, at 8 s the path's height stays.
    frame.groundHeight = [](const Point3d& point) -> std::optional<double> {
        if (point.x < 5)
            return 2;
        return std::nullopt;
    };
    animation.Restart();
    At(0);
    At(2);
    EXPECT_EQ(Pose(0).location.z, 2);
    At(8);
    EXPECT_EQ(Pose(0).location.z, 5);
    // Its rows run from -1 to 0, so no time is left to play after the start and it must end rather
    // than go on.
    EXPECT_FALSE(animation.Startings()[1].active);
}

TEST_F(AnimationTest, PlacesAStaticObjectOnAPathOfItsOwn) {
    int32_t index = -1;
    EXPECT_FALSE(animation.AddStaticObject("house", "h", index)) << "not an animation object";
    ASSERT_TRUE(animation.AddStaticObject("CAR", "parked", index));
    EXPECT_FALSE(animation.AddStaticObject("car", "parked", index));
    ASSERT_TRUE(animation.SetStartingPose(index, {5, 5, 0}, {45, 0, 0}, {2, 2, 2}, 0));
    At(0);
    // A static object has no end, so a million seconds later it still counts as running.
    EXPECT_TRUE(At(1e6));
    EXPECT_TRUE(IsSamePoint(Pose(index).location, {5, 5, 0}));
    EXPECT_EQ(Pose(index).heading, 45);
    EXPECT_EQ(Pose(index).scale.x, 2);
}

TEST_F(AnimationTest, LoadsTheConfiguredFilesWhenTheyChange) {
    std::unique_ptr<Animation> held;
    // The commas behind the name leave empty entries, which are passed over.
    Settings().SetValue("control.animation_files", folder.Write("a.ani", kDrive) + ",,");
    EXPECT_TRUE(LoadAnimationFiles(held, model, false));
    ASSERT_TRUE(held);
    EXPECT_FALSE(LoadAnimationFiles(held, model, false));
    EXPECT_TRUE(LoadAnimationFiles(held, model, true));

    // The bad row in b.ani leaves its path without a vertex; that is shown in one box, and a.ani
    // is loaded all the same.
    Settings().SetValue("control.animation_files",
                        folder / "a.ani" + "," + folder.Write("b.ani", "PATH p\n0 0\nEND PATH\n"));
    EXPECT_TRUE(LoadAnimationFiles(held, model, false));
    EXPECT_THAT(held->Startings(), SizeIs(1));
    ASSERT_THAT(prompts.boxes, SizeIs(1));
    EXPECT_THAT(prompts.boxes[0].text, HasSubstr("Path needs at least one vertex"));

    Settings().SetValue("control.animation_files", "");
    // With no files configured even a forced load returns false and lets the old animation go.
    EXPECT_FALSE(LoadAnimationFiles(held, model, true));
    EXPECT_FALSE(held);
}

TEST_F(AnimationTest, ReloadingStartsANewAnimationAndAForcedOneAgain) {
    std::unique_ptr<Animation> held;
    Settings().SetValue("control.animation_files", folder.Write("a.ani", kDrive));
    EXPECT_TRUE(Animation::ReloadIfChanged(held, model, false));
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->IsRunning());

    held->StopAll();
    EXPECT_FALSE(Animation::ReloadIfChanged(held, model, false));
    EXPECT_FALSE(held->IsRunning()) << "nothing changed, so nothing starts";
    EXPECT_TRUE(Animation::ReloadIfChanged(held, model, true));
    EXPECT_TRUE(held->IsRunning());
    Settings().SetValue("control.animation_files", "");
    Animation::ReloadIfChanged(held, model, true);
    EXPECT_FALSE(held);
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(AnimationTest, TiltsAMeshOntoTheGround) {
    // A slope rising 1 m for every 10 m along x, and a flat car of four corners.
    const uint32_t first = model.AddPoint({-100, -100, -10});
    model.AddPoint({100, -100, 10});
    model.AddPoint({100, 100, 10});
    model.AddPoint({-100, 100, -10});
    model.Add<SCTriangle>(first, first + 1, first + 2, 0);
    model.Add<SCTriangle>(first, first + 2, first + 3, 0);
    // Points added straight to the model leave its bounds out of date, so they are marked as such
    // before the ground is looked up.
    model.boundsValid = false;
    SCMesh& car = model.At<SCMesh>(0);
    car.points = {{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}};
    car.triangles = {MeshTriangle::FromIndices(0, 1, 2, 0), MeshTriangle::FromIndices(0, 2, 3, 0)};

    ASSERT_TRUE(Load("PATH p\nABSOLUTE_COORDS=no\n0 0 50\n10 0 50\nEND PATH\nMOVEMENT m\nPATH=p\n0 0\n10 1\n"
                     "END MOVEMENT\nSTARTING\nOBJECT=car\nMOVEMENT=m\nINTERPOLATE_TILT=yes\nEND STARTING\n"));
    animation.Restart();
    At(0);
    At(5);
    EXPECT_TRUE(Pose().tilted);
    // The slope of 0.1 is an angle of about 5.71 degrees; its sign depends on the tilt axis and is
    // left open.
    EXPECT_NEAR(std::abs(Pose().tiltAngle), std::atan(0.1) * 180 / std::numbers::pi, 0.01);
    EXPECT_LT(Pose().location.z, 10) << "set down from the path's height of 50";
}

} // namespace
} // namespace ZanLib

namespace ZanLib {
namespace {

TEST_F(AnimationTest, MovesTheSoundAlongAndSilencesItWhenTheObjectGoes) {
    ASSERT_TRUE(Load("PATH p\nABSOLUTE_COORDS=no\n0 0 0\n10 0 0\nEND PATH\nMOVEMENT m\nPATH=p\n0 0\n4 1\n5 HIDE\n"
                     "6 1\nEND MOVEMENT\nSTARTING\nOBJECT=car\nSOUND=engine\nMOVEMENT=m\nEND STARTING\n"));
    std::vector<Point3d> velocities;
    int silenced = 0;
    // Renames the sound in the stored STARTING, which the check on soundName relies on; a copy
    // would lose the change.
    frame.moveSound = [&](Animation::Starting& starting, const Point3d& velocity) {
        starting.soundName = "engine copy";
        starting.soundCopyMade = true;
        velocities.push_back(velocity);
    };
    frame.silenceSound = [&](Animation::Starting&) { ++silenced; };
    animation.Restart();
    At(0);
    At(2);
    ASSERT_THAT(velocities, SizeIs(2));
    // 10 m in 4 s is 2.5 m/s.
    EXPECT_TRUE(IsSamePoint(velocities[1], {2.5, 0, 0}));
    EXPECT_EQ(animation.Startings()[0].soundName, "engine copy");
    // 4.5 s lies between the row at 4 and the HIDE at 5, so the object is already hidden.
    At(4.5);
    EXPECT_EQ(silenced, 1) << "hidden";
    At(7);
    EXPECT_EQ(silenced, 2) << "finished";
    EXPECT_THAT(velocities, SizeIs(2));
}

} // namespace
} // namespace ZanLib
