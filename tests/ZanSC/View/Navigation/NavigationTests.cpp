#include "General/RunMode.h"
#include "GeomEnts/PolyLine.h"
#include "Platform/Clock.h"
#include "Sc/Model/Objects/SCMesh.h"
#include "Sc/Model/Objects/SCPoint.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Support/TempFolder.h"
#include "ZanSC/View/Navigation/DriverControls.h"
#include "ZanSC/View/Navigation/GroundFollower.h"
#include "ZanSC/View/Navigation/JoystickDrive.h"
#include "ZanSC/View/Navigation/Keys.h"
#include "ZanSC/View/Navigation/LastSession.h"
#include "ZanSC/View/Navigation/NavigationWorld.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/ViewHost.h"
#include "ZanSC/View/ViewSettings.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace ZanLib::Testing {
namespace {

// Gives a failed point comparison readable coordinates. std::to_string prints six decimals, so a
// difference below a millionth does not show in the message.
std::string Text(const Point3d& p) {
    return std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
}

/// A view without a window whose navigator runs on a clock of the test's.
class NavigationTest : public ViewTest {
protected:
    // The ground goes into the model before the view opens, and the navigator gets the fixture's
    // clock before anything steps it. The size of 400 by 300 matters to the tests below: pixel
    // (200, 150) is the centre, so a click there hits the point that Look aimed at.
    View& OpenOnFlatGround(double groundZ = 5) {
        AddGround(1000, groundZ);
        View& view = OpenWithoutWindow();
        view.navigator->SetClock(clock);
        view.width = 400;
        view.height = 300;
        return view;
    }

    /// Steps the navigator for `seconds`, in steps of `step`.
    void Run(View& view, double seconds, double step) {
        // The margin of 1e-9 keeps rounding from adding a step: 0.1 summed twenty times need not
        // be exactly 2, and a sum just below it would otherwise run a twenty-first step. The clock
        // advances before the step, so the navigator has that much time to account for.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            clock.Advance(step);
            view.navigator->Step();
        }
    }

    // Shared by the whole fixture, so its time carries on when a test opens a second view. The
    // navigator reads this very object, which is why advancing it in Run is enough to make time
    // pass.
    ManualClock clock;
};

// Runs the same walk in fine and coarse steps and expects the same result, so pace and fall may
// not depend on the frame rate. The eye starts at 7 and settles at 6.2, which is the ground at 5
// plus an eye height of 1.2.
TEST_F(NavigationTest, WalkingSettlesOnTheGroundAndKeepsItsPaceWhateverTheSteps) {
    for (const double step : {0.01, 0.1}) {
        View& view = OpenOnFlatGround();
        Look({10, 20, 7}, {10, 30, 7});
        Set("control.navigation_mode", "walk");
        ASSERT_EQ(view.navigationMode, NavigationMode::Walk);
        EXPECT_EQ(view.followGround, FollowGround::On);
        Run(view, 2, step);
        EXPECT_NEAR(view.position.z, 6.2, 1e-9) << step;

        // The second argument marks a special key as opposed to a character, and the third tells a
        // release from a press. A key counts as held between the two calls.
        view.navigator->OnKey(SpecialKey::Up, true, false);
        Run(view, 2, step);
        view.navigator->OnKey(SpecialKey::Up, true, true);
        // A further second after the release shows that walking does not coast: the distance stays
        // at two seconds of 5 km/h, 2 * 5 / 3.6 = 2.778 m.
        Run(view, 1, step);
        EXPECT_NEAR(view.position.y - 20, 2.778, 1e-3) << step;
        EXPECT_NEAR(view.position.x, 10, 1e-9);
        EXPECT_NEAR(view.position.z, 6.2, 1e-9);
        EXPECT_FALSE(view.motion.moving);
        EXPECT_TRUE(view.justStopped);
        DestroyView();
    }
}

// The walk mode switches ground following on, but the reverse does not hold: the setting by itself
// must not change the mode.
TEST_F(NavigationTest, FollowingTheGroundAloneLeavesTheDragMode) {
    View& view = OpenOnFlatGround();
    Set("control.followground", "yes");
    EXPECT_EQ(view.navigationMode, NavigationMode::Drag);
    DestroyView();
}

TEST_F(NavigationTest, ModesBringAndTakeGroundFollowingAndCollision) {
    View& view = OpenOnFlatGround();
    const struct {
        NavigationMode mode;
        FollowGround follow;
    } cases[] = {{NavigationMode::Walk, FollowGround::On},    {NavigationMode::Tool, FollowGround::On},
                 {NavigationMode::Orbit, FollowGround::Off},  {NavigationMode::Drive, FollowGround::Razor},
                 {NavigationMode::Fly, FollowGround::Off},    {NavigationMode::SimulateCar, FollowGround::On},
                 {NavigationMode::Examine, FollowGround::Off}};
    // The modes are entered one after another in the same view, so each row starts from what the
    // row before it left. Orbit after Tool therefore shows that following is taken away again, not
    // merely absent from the start.
    for (const auto& [mode, follow] : cases) {
        view.SetNavigationMode(mode);
        EXPECT_EQ(view.followGround, follow) << int(mode);
    }
    // The loop ends in Examine, which was entered from SimulateCar, hence the previous mode
    // expected here.
    EXPECT_TRUE(view.detectCollisions);
    EXPECT_EQ(view.previousNavigationMode, NavigationMode::SimulateCar);
    DestroyView();
}

// Flying differs from walking in that speed builds up while the key is held and fades after its
// release. The run covers the gain, the fading and the final standstill.
TEST_F(NavigationTest, FlightAcceleratesThenCoastsToAStop) {
    View& view = OpenOnFlatGround();
    view.SetNavigationMode(NavigationMode::Fly);
    Look({0, 0, 100}, {0, 10, 100});
    view.navigator->OnKey('w', false, false);
    Run(view, 0.5, 0.01);
    // Two paces gained, at 5 km/h each, in half a second.
    EXPECT_NEAR(view.motion.speed, 2 * 5 / 3.6, 1e-6);
    view.navigator->OnKey('w', false, true);
    const double released = view.position.y;
    // Half a second after the release the camera has gone on by more than 0.5 m, yet at less than
    // half its former speed of 2.78 m/s. Both bounds together rule out an abrupt stop as well as
    // an undiminished glide.
    Run(view, 0.5, 0.01);
    EXPECT_GT(view.position.y, released + 0.5);
    EXPECT_LT(view.motion.speed, 2 * 5 / 3.6 * 0.5);
    Run(view, 10, 0.05);
    // The speed is compared with exactly 0, so fading must end in a real stop and not in an ever
    // smaller remainder that would leave IsMoving true.
    EXPECT_EQ(view.motion.speed, 0);
    EXPECT_FALSE(view.navigator->IsMoving());
    DestroyView();
}

// PageDown stays held through both runs, so the change in height comes from the permission alone.
// With the ground at 5 the camera halts 0.1 above it, at 5.1; once underground is allowed, another
// second takes it below 4.
TEST_F(NavigationTest, TheGroundHoldsTheCameraUnlessUndergroundIsAllowed) {
    View& view = OpenOnFlatGround(5);
    view.SetNavigationMode(NavigationMode::Fly);
    Look({0, 0, 6}, {0, 0, 0});
    view.navigator->OnKey(SpecialKey::PageDown, true, false);
    Run(view, 3, 0.02);
    EXPECT_NEAR(view.position.z, 5.1, 1e-9);
    view.allowUnderground = true;
    Run(view, 1, 0.02);
    EXPECT_LT(view.position.z, 4);
    DestroyView();
}

// Each call takes the eye, the ground height below it, the way of following, the eye height above
// the ground, the state of the fall and the seconds passed. The eye and the fall are changed in
// place, so successive calls continue one movement.
TEST(GroundFollower, FallsOntoTheGroundAndRazorJumpsCrests) {
    FreeFall fall;
    Point3d eye{0, 0, 10};
    GroundFollower::Step(eye, 0.0, FollowGround::On, 1, fall, 0.5);
    // The speed gained in the step applies to the whole of it, so the drop is g * t * t and not
    // half of that: 9.81 * 0.25 = 2.45 m, leaving the eye at 7.55.
    EXPECT_NEAR(eye.z, 10 - 9.81 * 0.25, 1e-9);
    EXPECT_TRUE(fall.active);
    GroundFollower::Step(eye, 0.0, FollowGround::On, 1, fall, 1);
    // A full second of falling would carry the eye far below the surface. It is set to ground plus
    // eye height, exactly 1, and the fall ends.
    EXPECT_EQ(eye.z, 1);
    EXPECT_FALSE(fall.active);

    // Without a surface the height is kept.
    GroundFollower::Step(eye, std::nullopt, FollowGround::On, 1, fall, 1);
    EXPECT_EQ(eye.z, 1);

    // A climb of 2 m in 0.1 s leaves the razor 20 m/s upwards at the crest.
    fall = {};
    // The fall is cleared along with the eye, since a speed left from the earlier steps would
    // spoil the figures for the climb.
    eye = {0, 0, 1};
    GroundFollower::Step(eye, 2.0, FollowGround::Razor, 1, fall, 0.1);
    EXPECT_EQ(eye.z, 3);
    GroundFollower::Step(eye, 0.0, FollowGround::Razor, 1, fall, 0.1);
    // The eye is at 3 and rises at 20 m/s less 0.98 for gravity, so 0.1 s adds about 1.9 m and
    // brings it to 4.9. Plain following, tried next from the same start, keeps no upward speed and
    // drops by 0.098 m instead.
    EXPECT_GT(eye.z, 4.5);
    fall = {};
    eye = {0, 0, 1};
    GroundFollower::Step(eye, 2.0, FollowGround::On, 1, fall, 0.1);
    GroundFollower::Step(eye, 0.0, FollowGround::On, 1, fall, 0.1);
    EXPECT_NEAR(eye.z, 3 - 9.81 * 0.01, 1e-9);
}

/// Offers two entries on every object and picks from the menu what the test says.
struct ObjectMenuHost : ViewHost {
    // Being alive makes this the installed host, and the destructor puts null back so that no
    // later menu reaches a destroyed object.
    ObjectMenuHost() { Install(this); }
    ~ObjectMenuHost() override { Install(nullptr); }

    // Noting the object here counts how often a menu asked for entries, which lets a test tell a
    // click on an object from one that hit nothing.
    std::vector<std::string> ObjectMenuEntries(const SCObject& object) const override {
        asked.push_back(&object);
        return {"Open record", "Close"};
    }
    void RunObjectMenuEntry(const SCObject& object, std::size_t position) override {
        run.emplace_back(&object, position);
    }
    // whileShown runs before the choice is returned, which imitates something happening while the
    // user still has the menu open. The items are kept first, so they can be examined whatever the
    // callback does.
    int ShowPopupMenu(const std::vector<PopupItem>& items) override {
        shown = items;
        if (whileShown)
            whileShown();
        return choice;
    }

    // Mutable because ObjectMenuEntries is const but has to record its calls.
    mutable std::vector<const SCObject*> asked;
    std::vector<std::pair<const SCObject*, std::size_t>> run;
    std::vector<PopupItem> shown;
    std::function<void()> whileShown;
    int choice = 0;
};

/// Ground at z = 0 that is all one object.
class ObjectGroundWorld final : public NavigationWorld {
public:
    // Keeps a reference, so the object must outlive this world.
    explicit ObjectGroundWorld(SCObject& object) : m_object(object) {}

    std::optional<double> GroundHeight(const Point3d&) override { return 0.0; }
    // A ray that does not end below z = 0 hits nothing. Otherwise the hit lies where the height
    // reaches zero: from z = 30 to z = -30 the fraction is 30 / 60, halfway along. For a start on
    // or above the ground the fraction stays between 0 and 1. The last argument is ignored, as
    // there is nothing here but ground.
    std::optional<Hit> FirstHit(const Point3d& start, const Point3d& end, bool) override {
        if (end.z >= 0)
            return std::nullopt;
        return Hit{.point = start + (end - start) * (start.z / (start.z - end.z)), .object = &m_object};
    }

private:
    SCObject& m_object;
};

// The object's entries are added at the end of the menu behind a separator, with ids counted from
// 1074. Choosing 1075 must therefore reach the host as position 1, the second entry.
TEST_F(NavigationTest, TheRightClickMenuOffersTheEntriesOfTheObjectUnderThePointer) {
    ObjectMenuHost host;
    SCMesh& mesh = Model().Add<SCMesh>();
    View& view = OpenOnFlatGround(0);
    ObjectGroundWorld world(mesh);
    view.navigator->SetWorld(&world);
    view.SetNavigationMode(NavigationMode::Orbit);
    Look({0, -50, 30}, {0, 0, 0});
    // Press and release fall on the same pixel, so this counts as a click and not as a drag.
    const auto rightClick = [&] {
        view.OnMouseButton(MouseButton::Right, true, 200, 150);
        view.OnMouseButton(MouseButton::Right, false, 200, 150);
    };
    host.choice = 1075;
    rightClick();
    ASSERT_EQ(host.asked, (std::vector<const SCObject*>{&mesh}));
    ASSERT_GE(host.shown.size(), 3u);
    const auto last = host.shown.end();
    EXPECT_TRUE(last[-3].text.empty());
    EXPECT_EQ(last[-3].id, 0);
    EXPECT_EQ(last[-2].id, 1074);
    EXPECT_EQ(last[-2].text, "Open record");
    EXPECT_EQ(last[-1].id, 1075);
    EXPECT_EQ(last[-1].text, "Close");
    ASSERT_EQ(host.run.size(), 1u);
    EXPECT_EQ(host.run[0], std::make_pair(host.asked[0], std::size_t{1}));
    // The remembered object is dropped once the menu has closed, so no pointer to it stays behind
    // in the view.
    EXPECT_EQ(view.menuObject, nullptr);

    // An object that leaves the model while its menu is open is not handed on.
    const SCObject* object = host.asked[0];
    // The choice made next is a valid entry, but the object has been forgotten by the time it is
    // returned. The count of entries run must therefore stay at 1.
    host.whileShown = [&] { view.ForgetObject(object); };
    host.choice = 1074;
    rightClick();
    EXPECT_EQ(host.run.size(), 1u);

    // Over the sky there is no object and nothing to add; the display switches stay.
    host.whileShown = nullptr;
    // The camera now looks up and away from the ground, so the ray ends above z = 0 and finds no
    // object. The host is not asked a third time.
    Look({0, -50, 30}, {0, -100, 80});
    rightClick();
    EXPECT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.shown.back().id, 18);
    // The world is a local object, so the navigator has to let go of it before the test returns.
    view.navigator->SetWorld(nullptr);
    DestroyView();
}

// The callback runs once for each click with flag 0 and once more with flag 1 when Escape ends the
// mode. That last call carries no object and a default point, so a caller must look at the flag
// before using either.
TEST_F(NavigationTest, ToolModeReportsEachClickAndItsEnd) {
    View& view = OpenOnFlatGround(0);
    view.SetNavigationMode(NavigationMode::Orbit);
    Look({0, -50, 30}, {0, 0, 0});
    std::vector<int> flags;
    std::vector<Point3d> points;
    std::vector<SCObject*> objects;
    view.navigator->EnterToolMode([&](SCObject* object, const Point3d& point, int flag) {
        flags.push_back(flag);
        points.push_back(point);
        objects.push_back(object);
    });
    EXPECT_EQ(view.navigationMode, NavigationMode::Tool);
    for (int click = 0; click < 2; ++click) {
        view.OnMouseButton(MouseButton::Left, true, 200, 150);
        view.OnMouseButton(MouseButton::Left, false, 200, 150);
    }
    view.OnKeyboard(KeyChar::Escape, false, false);
    ASSERT_EQ(flags, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(IsSamePoint(points[0], {0, 0, 0}, 0.01)) << Text(points[0]);
    EXPECT_EQ(points[2], Point3d());
    EXPECT_EQ(objects[2], nullptr);
    // Leaving the tool mode restores the mode that was active when it was entered.
    EXPECT_EQ(view.navigationMode, NavigationMode::Orbit);
    DestroyView();
}

// Lays a square of 200 m by hand far from the origin and clicks on three known spots.
// OpenOnFlatGround is not used, since its ground would lie round the origin.
TEST_F(NavigationTest, AClickFindsTheGroundOfAModelAtSurveyCoordinatesWithoutAnOrigin) {
    // The reach of a pick grows with the model's distance from its origin, here some 26,000 km.
    const Point3d survey(25496000, 6672000, 40);
    // Taken before the points are added, so it is the index of the first corner; the triangles
    // refer to the corners as first to first + 3.
    const std::uint32_t first = Model().Count<SCPoint>();
    for (const Point3d& corner : {Point3d(-1, -1), Point3d(1, -1), Point3d(1, 1), Point3d(-1, 1)})
        Model().At<SCPoint>(Model().AddPoint(survey + corner * 100)).normal = {0, 0, 1};
    Model().Add<SCTriangle>(first, first + 1, first + 2, 0);
    Model().Add<SCTriangle>(first, first + 2, first + 3, 0);
    // The points were added directly, so any bounds worked out earlier no longer cover them and
    // have to be computed afresh.
    Model().boundsValid = false;
    View& view = OpenWithoutWindow();
    view.width = 400;
    view.height = 300;
    // Guards the premise: if opening the view had given the model an origin, the coordinates would
    // be small and the picks below would prove nothing about large ones.
    ASSERT_EQ(Model().header.origin, Point3d());
    std::vector<Point3d> points;
    // The first target lies on the diagonal that both triangles share, where a pick could slip
    // through between them. The other two lie inside the second triangle, on opposite sides of the
    // centre.
    for (const Point3d& target : {survey, survey + Point3d(60, 70, 0), survey + Point3d(-90, -20, 0)}) {
        Look(survey + Point3d(0, -400, 300), target);
        // Only clicks, with flag 0, are kept, so a report that the mode has ended cannot pass for
        // a picked point.
        view.navigator->EnterToolMode([&](SCObject*, const Point3d& point, int flags) {
            if (flags == 0)
                points.push_back(point);
        });
        view.OnMouseButton(MouseButton::Left, true, 200, 150);
        view.OnMouseButton(MouseButton::Left, false, 200, 150);
        ASSERT_FALSE(points.empty());
        EXPECT_TRUE(IsSamePoint(points.back(), target, 0.01)) << Text(points.back()) << " / " << Text(target);
        view.navigator->EndToolMode();
    }
    EXPECT_EQ(points.size(), 3u);
    DestroyView();
}

// Each pick must answer exactly once, with a point or with an empty value. Four picks are started
// here and end by a click, by Escape, by a change of mode and by a click on the sky.
TEST_F(NavigationTest, APickOfOnePointEndsAtTheNextClickAndGivesNothingOverTheSkyOrOnEscape) {
    View& view = OpenOnFlatGround(0);
    view.SetNavigationMode(NavigationMode::Orbit);
    Look({0, -50, 30}, {0, 0, 0});
    std::vector<std::optional<Point3d>> picked;
    const auto pick = [&] {
        view.navigator->PickOnePoint([&](std::optional<Point3d> point) { picked.push_back(point); });
    };
    const auto click = [&](int button) {
        view.OnMouseButton(button, true, 200, 150);
        view.OnMouseButton(button, false, 200, 150);
    };

    pick();
    click(MouseButton::Left);
    ASSERT_EQ(picked.size(), 1u);
    ASSERT_TRUE(picked[0]);
    EXPECT_TRUE(IsSamePoint(*picked[0], {0, 0, 0}, 0.01)) << Text(*picked[0]);
    EXPECT_EQ(view.navigationMode, NavigationMode::Orbit) << "the mode ends with the click";
    // No pick is pending any more, so this click must not reach the old callback.
    click(MouseButton::Left);
    EXPECT_EQ(picked.size(), 1u) << "and so does the pick";

    pick();
    view.OnKeyboard(KeyChar::Escape, false, false);
    pick();
    // Entering another mode abandons the pick. Going back to Orbit gives the next pick the same
    // mode to return to, which the last check relies on.
    view.SetNavigationMode(NavigationMode::Walk);
    view.SetNavigationMode(NavigationMode::Orbit);
    pick();
    Look({0, -50, 30}, {0, -100, 80});
    click(MouseButton::Left);
    // Exactly four answers for four picks: none was lost, and none was given twice.
    ASSERT_EQ(picked.size(), 4u);
    EXPECT_FALSE(picked[1]) << "Escape";
    EXPECT_FALSE(picked[2]) << "another mode";
    EXPECT_FALSE(picked[3]) << "the sky";
    EXPECT_EQ(view.navigationMode, NavigationMode::Orbit);
    DestroyView();
}

// Runs the same three clicks twice, ended once by Enter and once by Escape. Both endings call the
// finishing callback, and its second argument tells them apart.
TEST_F(NavigationTest, APolylinePickGathersClicksUntilEnterOrEscape) {
    View& view = OpenOnFlatGround(0);
    Look({0, -50, 30}, {0, 0, 0});
    for (const bool cancel : {false, true}) {
        std::vector<Point3d> finished;
        int updates = 0;
        // Starts at the opposite of the expected value, so the check fails if the callback never
        // runs.
        bool cancelled = !cancel;
        view.navigator->StartPolylinePick(
            [&](const std::vector<Point3d>& points, bool wasCancelled) {
                finished = points;
                cancelled = wasCancelled;
            },
            PolylinePickFlag::Closed, [&](const std::vector<Point3d>&, bool) { ++updates; });
        for (const int x : {100, 200, 300}) {
            view.OnMouseButton(MouseButton::Left, true, x, 200);
            view.OnMouseButton(MouseButton::Left, false, x, 200);
        }
        view.OnKeyboard(cancel ? KeyChar::Escape : KeyChar::Enter, false, false);
        // One update for each click; neither Enter nor Escape adds another.
        EXPECT_EQ(updates, 3);
        EXPECT_EQ(cancelled, cancel);
        EXPECT_FALSE(view.navigator->IsPicking());
        if (!cancel) {
            ASSERT_EQ(finished.size(), 4u); // Closed on the first point.
            EXPECT_EQ(finished.front(), finished.back());
            EXPECT_NEAR(finished[1].z, 0, 0.01);
        }
    }
    DestroyView();
}

// Deflections run to 1000 either way, with negative y pushing forward. The speed is kept in the
// drive and the heading in the camera, so the steps build on one another until Stop is called.
TEST(JoystickDrive, GainsBrakesAndTurnsByTheDeflectionOutsideTheDeadZone) {
    Camera camera{.position = {}, .direction = {0, 1, 0}};
    // The camera was set up by its direction, while turning works on the angles, so these have to
    // be derived before the first step.
    camera.DirectionToAngles();
    JoystickDrive drive;
    const JoystickSettings settings;

    // Inside the dead zone nothing happens.
    drive.Step(camera, {.x = 100, .y = -150}, settings, 1);
    EXPECT_EQ(drive.Speed(), 0);
    EXPECT_EQ(camera.heading, 0);

    // Full forward for two seconds gains 100 km/h; half right turns at 25 degrees per second.
    for (int i = 0; i < 200; ++i)
        drive.Step(camera, {.x = 500, .y = -1000}, settings, 0.01);
    EXPECT_NEAR(drive.Speed(), 100 / 3.6, 1e-9);
    EXPECT_NEAR(camera.heading, -50, 1e-9);
    EXPECT_EQ(camera.position.z, 0);

    // Pulling back brakes 2.3 times as hard, and stops rather than reverses.
    drive.Step(camera, {.y = 1000}, settings, 0.5);
    // Full forward gains 50 km/h each second, so half a second of full braking takes 50 * 2.3 *
    // 0.5 = 57.5 km/h and leaves 42.5. The next second could take 115 km/h, but the speed is held
    // at 0 instead of passing into reverse.
    EXPECT_NEAR(drive.Speed(), (100 - 50 * 2.3 * 0.5) / 3.6, 1e-9);
    drive.Step(camera, {.y = 1000}, settings, 1);
    EXPECT_EQ(drive.Speed(), 0);
    // From a stop it reverses, unless that is not allowed.
    drive.Step(camera, {.y = 1000}, settings, 1);
    EXPECT_LT(drive.Speed(), 0);
    drive.Stop();
    drive.Step(camera, {.y = 1000}, JoystickSettings{.movesBackwards = false}, 1);
    EXPECT_EQ(drive.Speed(), 0);

    // With the brake on z, y is the gas pedal alone, and a button doubles the pedal's effect.
    const JoystickSettings pedals{.separateBrakeAxis = true};
    drive.Step(camera, {.y = 1000}, pedals, 1);
    EXPECT_EQ(drive.Speed(), 0);
    drive.Step(camera, {.y = -500, .buttons = 1}, pedals, 1);
    // Half deflection would gain 25 km/h in the second; the button doubles that to 50.
    EXPECT_NEAR(drive.Speed(), 50 / 3.6, 1e-9);
    drive.Step(camera, {.z = 1000}, pedals, 1);
    EXPECT_EQ(drive.Speed(), 0);
}

// The joystick's state is sent once and stays in force. It has no effect while the setting is off,
// and takes effect as soon as the setting is on, without being sent again.
TEST_F(NavigationTest, TheJoystickDrivesWhenEnabledAndTheKeysStillWork) {
    View& view = OpenOnFlatGround(0);
    view.SetNavigationMode(NavigationMode::Fly);
    Look({0, 0, 50}, {0, 10, 50});
    view.navigator->OnJoystick({.y = -1000});
    Run(view, 1, 0.01);
    EXPECT_EQ(view.position, Point3d(0, 0, 50)) << "the joystick is off";

    Set("control.enable_joystick", "yes");
    Run(view, 1, 0.01);
    EXPECT_GT(view.position.y, 5);
    const double y = view.position.y;
    view.navigator->OnKey(SpecialKey::Left, true, false);
    Run(view, 1, 0.01);
    view.navigator->OnKey(SpecialKey::Left, true, true);
    // The arrow turns the camera left by 80 degrees in one second. The joystick is still pushed
    // forward, yet y does not change, so a held key displaces the joystick entirely rather than
    // adding to it.
    EXPECT_NEAR(view.heading, 80, 1e-6);
    EXPECT_NEAR(view.position.y, y, 1e-9) << "the keys took over";
    DestroyView();
}

// The circle's radius is 800 m for a model 2000 m across, and the camera looks at the model's
// centre at z = 5. From (0, 800, 80) that gives the direction (0, -800, -75) checked below.
TEST_F(NavigationTest, TheDemoOrbitCirclesTheModelByTimeUntilAKeyEndsIt) {
    View& view = OpenOnFlatGround(5); // 2000 m across, round the origin.
    view.demoOrbit = true;
    view.DemoOrbitStep();
    EXPECT_TRUE(IsSamePoint(view.position, {800, 0, 80}, 1e-6));
    clock.Advance(15); // A quarter of a circle, in steps no longer than a quarter second.
    // The first of these steps finds 15.25 s on the clock but counts a quarter second. The sixty
    // steps thus add up to 15 s, which is a quarter of a circle; without the cap the camera would
    // be well past that.
    for (int i = 0; i < 60; ++i) {
        clock.Advance(0.25);
        view.DemoOrbitStep();
    }
    EXPECT_TRUE(IsSamePoint(view.position, {0, 800, 80}, 1e-6)) << Text(view.position);
    EXPECT_TRUE(IsSamePoint(view.direction, Point3d(0, -800, -75).Normalized(), 1e-6));
    view.OnKeyboard(SpecialKey::Up, true, false);
    EXPECT_FALSE(view.demoOrbit);
    DestroyView();
}

/// Flat ground at z = 0 and a wall across the plane y = `wallY`, `wallHeight` high.
class WallWorld final : public NavigationWorld {
public:
    // The height decides between a real obstacle and a kerb: the wall is hit where the probe
    // crosses its plane below this height.
    explicit WallWorld(double wallHeight) : m_height(wallHeight) {}

    std::optional<double> GroundHeight(const Point3d&) override { return 0.0; }

    // A product of zero or less means that the two ends lie on different sides of the wall's plane
    // or touch it, and unequal y values keep the division from being by zero. From y = 8 to y = 12
    // the fraction is 2 / 4, halfway. The normal faces the side the probe came from.
    std::optional<Hit> FirstHit(const Point3d& start, const Point3d& end, bool withGround) override {
        if ((start.y - kWallY) * (end.y - kWallY) <= 0 && start.y != end.y) {
            const Point3d point = start + (end - start) * ((kWallY - start.y) / (end.y - start.y));
            if (point.z < m_height)
                return Hit{.point = point, .normal = {0, start.y < kWallY ? -1.0 : 1.0, 0}};
        }
        // Reached when the wall was not hit, and answered only if the caller asked for the ground
        // as well.
        if (withGround && end.z < 0)
            return Hit{.point = start + (end - start) * (start.z / (start.z - end.z))};
        return std::nullopt;
    }

    static constexpr double kWallY = 10;

private:
    double m_height;
};

TEST_F(NavigationTest, CollisionStopsAtAWallSlidesAlongItAndStepsOverAKerb) {
    View& view = OpenOnFlatGround(0);
    // Walks for 20 s from the origin and returns where the camera ended. At 5 km/h that is 27.8 m
    // of free way, far enough to pass the wall at y = 10 if nothing stops it.
    const auto walk = [&](double wallHeight, const Point3d& towards) {
        WallWorld world(wallHeight);
        view.navigator->SetWorld(&world);
        view.SetNavigationMode(NavigationMode::Walk);
        // Set after the mode, so that the outcome does not depend on what the mode itself brings
        // along.
        view.detectCollisions = true;
        Look({0, 0, 1.2}, Point3d{0, 0, 1.2} + towards);
        view.navigator->OnKey(SpecialKey::Up, true, false);
        Run(view, 20, 0.02);
        view.navigator->OnKey(SpecialKey::Up, true, true);
        // The world lives in this lambda, so it is detached before returning.
        view.navigator->SetWorld(nullptr);
        return view.position;
    };

    const Point3d headOn = walk(3, {0, 1, 0});
    // The camera must halt about lookAheadDistance short of the wall: no nearer than that, give or
    // take a centimetre, and no more than a metre farther away.
    EXPECT_LT(headOn.y, WallWorld::kWallY - view.lookAheadDistance + 0.01);
    EXPECT_GT(headOn.y, WallWorld::kWallY - view.lookAheadDistance - 1);

    const Point3d slanted = walk(3, {1, 1, 0});
    EXPECT_LT(slanted.y, WallWorld::kWallY);
    // At 45 degrees the 27.8 m hold about 19.6 m along x. Reaching 18 shows that the wall takes
    // away the part of the movement towards it and leaves the rest.
    EXPECT_GT(slanted.x, 18) << "slid along the wall";

    const Point3d kerb = walk(0.1, {0, 1, 0});
    EXPECT_GT(kerb.y, 25) << "stepped over";
    EXPECT_TRUE(view.collisionProbeLines.empty()) << "kept only for the debug display";

    // With the debug display the probes are kept: the three ahead end at the wall, and one goes down to the ground.
    view.debugCollisions = true;
    walk(3, {0, 1, 0});
    std::vector<ProbeLine> blocked;
    int downwards = 0;
    for (const ProbeLine& line : view.collisionProbeLines) {
        // A probe with equal x and y at both ends and a lower end point is the one to the ground;
        // the others are sorted by whether they end on the wall's plane.
        if (line.start.x == line.end.x && line.start.y == line.end.y && line.end.z < line.start.z)
            ++downwards;
        else if (std::abs(line.end.y - WallWorld::kWallY) < 1e-6)
            blocked.push_back(line);
    }
    EXPECT_EQ(blocked.size(), 3u);
    EXPECT_EQ(downwards, 1);
    // The last probe kept is not among the blocked ones, so its colour serves for comparison: a
    // blocked probe is drawn differently.
    for (const ProbeLine& line : blocked)
        EXPECT_NE(line.color, view.collisionProbeLines.back().color);
    DestroyView();
}

// The click falls on (950, 950), about 71 m from the nearest corner. The result is compared
// exactly, since snapping has to give the vertex itself and not a point close to it.
TEST_F(NavigationTest, APolylinePickCanSnapToTheGroundsCorners) {
    View& view = OpenOnFlatGround(0); // Corners at (±1000, ±1000).
    Look({900, 900, 30}, {950, 950, 0});
    std::vector<Point3d> picked;
    view.navigator->StartPolylinePick([&](const std::vector<Point3d>& points, bool) { picked = points; },
                                      PolylinePickFlag::SnapToVertices);
    view.OnMouseButton(MouseButton::Left, true, 200, 150);
    view.OnMouseButton(MouseButton::Left, false, 200, 150);
    view.OnKeyboard(KeyChar::Enter, false, false);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], Point3d(1000, 1000, 0));
    DestroyView();
}

// The height query answers with the ground's z and reports the object found through its last
// argument. Where there is no ground it returns the largest double, so callers must test for that
// value before using the result as a height.
TEST_F(NavigationTest, TheViewGivesTheGroundsHeightAndRunsPicksForOthers) {
    View& view = OpenOnFlatGround(5);
    SCObject* surface = nullptr;
    EXPECT_EQ(view.FindNearestIntersection({10, 20, 100}, nullptr, nullptr, &surface), 5);
    EXPECT_NE(surface, nullptr);
    EXPECT_EQ(view.FindNearestIntersection({5000, 0, 100}), std::numeric_limits<double>::max());

    Look({0, -50, 30}, {0, 0, 5});
    std::optional<PolyLine> picked;
    view.StartPick(1, [&](const PolyLine& line, bool cancelled) {
        EXPECT_FALSE(cancelled);
        picked = line;
    });
    for (const int x : {150, 250}) {
        view.OnMouseButton(MouseButton::Left, true, x, 150);
        view.OnMouseButton(MouseButton::Left, false, x, 150);
    }
    // A right click finishes the pick without adding a point, so two points remain from the two
    // left clicks.
    view.OnMouseButton(MouseButton::Right, true, 250, 150);
    view.OnMouseButton(MouseButton::Right, false, 250, 150);
    ASSERT_TRUE(picked);
    ASSERT_EQ(picked->Amount(), 2u);
    EXPECT_NEAR((*picked)[0].z, 5, 0.01);
    EXPECT_LT((*picked)[0].x, (*picked)[1].x);

    // Another caller may end a pending pick; its callback then hears of the cancel.
    EXPECT_FALSE(view.FinishPick());
    bool cancelled = false;
    view.StartPick(1, [&](const PolyLine&, bool wasCancelled) { cancelled = wasCancelled; });
    EXPECT_TRUE(view.FinishPick());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(view.navigator->IsPicking());
    DestroyView();
}

TEST(DriverControls, UpAcceleratesDownBrakesThenReversesAndADragSteers) {
    // Each row gives the held keys, an optional drag, the speed and the expected input. A key
    // against the direction of travel brakes, and the same key at a standstill sets off that way.
    // A drag replaces the keys: with forward held, a drag of -0.25 at speed 10 still brakes by
    // 0.25. Drags beyond 1 are cut off, as in the last row.
    const struct {
        HeldKeys keys;
        std::optional<std::pair<double, double>> drag;
        double speed;
        DriverInput expected;
    } cases[] = {
        {{.forward = 1}, {}, 0, {.throttle = 1}},
        {{.forward = -1}, {}, 10, {.brake = 1}},
        {{.forward = -1}, {}, 0, {.throttle = 1, .reverse = true}},
        {{.forward = 1}, {}, -5, {.brake = 1}},
        {{.turn = 1}, {}, 0, {.steering = -1}},
        {{.turn = -1}, {}, 0, {.steering = 1}},
        {{.forward = 1}, std::pair{0.5, -0.25}, 10, {.steering = 0.5, .brake = 0.25}},
        {{}, std::pair{-3.0, 2.0}, 0, {.steering = -1, .throttle = 1}},
    };
    for (const auto& [keys, drag, speed, expected] : cases) {
        const DriverInput input = DriverControls(keys, drag, speed);
        EXPECT_EQ(input, expected) << input.steering << " " << input.throttle << " " << input.brake;
    }
}

// The drag counts from the pressed point in halves of the window: 100 of 200 pixels to the right
// steers by 0.5, and 75 of 150 upwards gives a throttle of 0.5.
TEST_F(NavigationTest, TheSimulatedCarTakesTheDragAndTheLockTakesAll) {
    View& view = OpenOnFlatGround(0);
    view.SetNavigationMode(NavigationMode::SimulateCar);
    view.OnMouseButton(MouseButton::Left, true, 200, 150);
    view.OnMouseMotion(300, 75);
    EXPECT_EQ(view.navigator->DriverInputFor(0), (DriverInput{.steering = 0.5, .throttle = 0.5}));
    view.OnMouseButton(MouseButton::Left, false, 300, 75);
    view.OnKeyboard(SpecialKey::Right, true, false);
    EXPECT_EQ(view.navigator->DriverInputFor(0), (DriverInput{.steering = 1}));
    // The Right key is still held, so the empty input that follows comes from the lock alone.
    view.navigationLocked = true;
    EXPECT_EQ(view.navigator->DriverInputFor(0), DriverInput{});
    DestroyView();
}

TEST_F(NavigationTest, TheClipPlaneKeysSwitchOnMoveAndTurnTheFirstPlaneAndCRemovesIt) {
    View& view = OpenOnFlatGround();
    ASSERT_TRUE(view.clipPlanes);
    // A reference and not a copy, so the checks after each key see the plane as it is then.
    const ClipPlane& first = view.clipPlanes->First();
    view.OnKeyboard('j', false, false);
    ASSERT_TRUE(first.enabled);
    // The plane starts flat, so its normal is z; a step is sized to the plane on the screen.
    const double z = first.origin.z;
    view.OnKeyboard('m', false, false);
    const double forward = first.origin.z;
    EXPECT_GT(forward, z);
    view.OnKeyboard('M', false, false);
    EXPECT_LT(first.origin.z, forward);
    // Taken after the moves, as the state that the turn and its reversal, and the keys that belong
    // elsewhere, have to leave in place.
    const Point3d origin = first.origin;
    const double heading = first.rotation.z;
    view.OnKeyboard('o', false, false);
    EXPECT_NE(first.rotation.z, heading);
    view.OnKeyboard('O', false, false);
    EXPECT_DOUBLE_EQ(first.rotation.z, heading);

    // i and k belong to the model information and the clash detection.
    for (int key : {'i', 'I', 'k', 'K'})
        view.OnKeyboard(key, false, false);
    EXPECT_EQ(first.origin, origin);
    EXPECT_DOUBLE_EQ(first.rotation.z, heading);
    EXPECT_DOUBLE_EQ(first.rotation.x, 0);

    view.OnKeyboard('C', false, false);
    EXPECT_FALSE(first.enabled);
}

// The path is a, b, c, back to a, forward to b, then a jump to d. That jump drops c from the
// forward list, and going back from d leads to b, the pose it was made from.
TEST(ViewpointHistory, GoesBackAndForwardAndForgetsTheForwardListOnAJump) {
    const Pose a{{1, 0, 0}, {0, 1, 0}}, b{{2, 0, 0}, {0, 1, 0}}, c{{3, 0, 0}, {0, 1, 0}}, d{{4, 0, 0}, {0, 1, 0}};
    ViewpointHistory history;
    Pose current = a;
    // The pose being left is stored, not the one being reached, so the history does not hold the
    // current pose until Back or Forward is told of it.
    const auto jump = [&](const Pose& to) {
        history.Push(current);
        current = to;
    };
    jump(b);
    jump(c);
    // The same variable serves as the pose being left and as the place for the result, so both
    // functions have to cope with the two being one object.
    EXPECT_TRUE(history.Back(current, current));
    EXPECT_TRUE(history.Back(current, current));
    EXPECT_EQ(current, a);
    EXPECT_TRUE(history.Forward(current, current));
    EXPECT_EQ(current, b);
    jump(d);
    EXPECT_FALSE(history.Forward(current, current));
    EXPECT_TRUE(history.Back(current, current));
    EXPECT_EQ(current, b);
}

// Each SetCameraPosition remembers where the camera was, so two jumps allow two steps back, from 3
// over 2 to 1. With Alt held the arrows walk this history instead of moving the camera.
TEST_F(NavigationTest, AltArrowsWalkTheHistoryOfJumps) {
    View& view = OpenOnFlatGround();
    Look({1, 0, 50}, {1, 10, 50});
    view.SetCameraPosition({2, 0, 50});
    view.SetCameraPosition({3, 0, 50});
    view.modifiers = KeyModifier::Alt;
    view.OnKeyboard(SpecialKey::Left, true, false);
    view.OnKeyboard(SpecialKey::Left, true, false);
    EXPECT_EQ(view.position, Point3d(1, 0, 50));
    view.OnKeyboard(SpecialKey::Right, true, false);
    EXPECT_EQ(view.position, Point3d(2, 0, 50));
    DestroyView();
}

TEST_F(NavigationTest, AFlightReachesItsTargetInItsTimeAndInputEndsItWhereItStands) {
    View& view = OpenOnFlatGround();
    Look({0, 0, 50}, {0, 10, 50});
    const auto fly = [&](double seconds) {
        view.navigator->FlyTo({{100, 0, 50}, {1, 0, 0}}, seconds);
        EXPECT_TRUE(view.navigator->IsFlying());
        // The flight's time runs from its first step, and each step shows the time that the one before it measured.
        EXPECT_TRUE(view.navigator->FlightStep());
    };
    // Two steps are needed because of that delay: the first measures the half second, and the
    // second moves the camera to match it.
    const auto halfTheWay = [&] {
        clock.Advance(0.5);
        view.navigator->FlightStep();
        EXPECT_TRUE(view.navigator->FlightStep());
    };
    fly(1);
    halfTheWay();
    EXPECT_GT(view.position.x, 10);
    EXPECT_LT(view.position.x, 90);
    EXPECT_FALSE(view.justStopped);
    int steps = 0;
    // FlightStep returns false once the flight has ended. The limit of 100 keeps a flight that
    // does not end from hanging the test; with half a second left at 0.1 s a step, fewer than 10
    // must do.
    while (view.navigator->FlightStep() && steps < 100) {
        clock.Advance(0.1);
        ++steps;
    }
    EXPECT_LT(steps, 10);
    EXPECT_FALSE(view.navigator->IsFlying());
    EXPECT_TRUE(IsSamePoint(view.position, {100, 0, 50}, 1e-9)) << Text(view.position);
    EXPECT_TRUE(IsSamePoint(view.direction, {1, 0, 0}, 1e-9));
    EXPECT_TRUE(view.justStopped);

    Look({0, 0, 50}, {0, 10, 50});
    fly(1);
    halfTheWay();
    const Point3d halfway = view.position;
    // Pressing a key ends the flight at once. The camera keeps the place it had reached and goes
    // neither on to the target nor back to the start.
    view.OnKeyboard(SpecialKey::Up, true, false);
    view.OnKeyboard(SpecialKey::Up, true, true);
    EXPECT_FALSE(view.navigator->IsFlying());
    EXPECT_FALSE(view.navigator->FlightStep());
    EXPECT_LT(view.position.x, 90);
    EXPECT_NEAR(view.position.x, halfway.x, 1e-9);

    // A jump during a flight remembers the flight's target, so that Back returns there.
    fly(1);
    view.SetCameraPosition({200, 0, 50});
    view.modifiers = KeyModifier::Alt;
    view.OnKeyboard(SpecialKey::Left, true, false);
    EXPECT_EQ(view.position, Point3d(100, 0, 50));
    DestroyView();
}

// The ground point under the pointer is taken before the press and again after the drag, at the
// new pixel. Both must be the same spot, while the camera's height stays exactly 30, so the drag
// moves the camera sideways only. The drag also leaves an entry in the history to go back to.
TEST_F(NavigationTest, DraggingKeepsTheGrabbedPointUnderThePointerAtTheSameHeight) {
    View& view = OpenOnFlatGround(0);
    view.SetNavigationMode(NavigationMode::Drag);
    Look({0, -50, 30}, {0, 0, 0});
    const auto grabbed = view.navigator->PointUnder(150, 200);
    ASSERT_TRUE(grabbed);
    view.OnMouseButton(MouseButton::Left, true, 150, 200);
    view.OnMouseMotion(250, 120);
    clock.Advance(0.02);
    view.navigator->Step();
    view.OnMouseButton(MouseButton::Left, false, 250, 120);
    EXPECT_EQ(view.position.z, 30);
    const auto now = view.navigator->PointUnder(250, 120);
    ASSERT_TRUE(now);
    EXPECT_TRUE(IsSamePoint(now->point, grabbed->point, 0.01)) << Text(now->point) << " / " << Text(grabbed->point);
    EXPECT_TRUE(view.navigator->History().CanGoBack());
    DestroyView();
}

// Turning about a point means that the distance to it stays the same while the camera moves. Since
// Look aimed at the pivot, it must also remain under the centre pixel afterwards, which shows that
// the direction turned along with the position.
TEST_F(NavigationTest, ExaminingTurnsAboutThePressedPoint) {
    View& view = OpenOnFlatGround(0);
    view.SetNavigationMode(NavigationMode::Examine);
    Look({0, -50, 30}, {0, 0, 0});
    const auto pivot = view.navigator->PointUnder(200, 150);
    ASSERT_TRUE(pivot);
    const double distance = (view.position - pivot->point).Length();
    view.OnMouseButton(MouseButton::Left, true, 200, 150);
    EXPECT_TRUE(view.showPivot);
    view.OnMouseMotion(300, 170);
    clock.Advance(0.02);
    view.navigator->Step();
    EXPECT_NEAR((view.position - pivot->point).Length(), distance, 1e-6);
    // Without this check a camera that did not move at all would pass the others.
    EXPECT_GT(std::fabs(view.position.x), 1);
    const auto centre = view.navigator->PointUnder(200, 150);
    ASSERT_TRUE(centre);
    EXPECT_TRUE(IsSamePoint(centre->point, pivot->point, 0.05)) << Text(centre->point);
    view.OnMouseButton(MouseButton::Left, false, 300, 170);
    EXPECT_FALSE(view.showPivot);
    EXPECT_TRUE(view.justStopped);
    DestroyView();
}

// Tries five modes with three buttons, fifteen cases in all. A shift of one pixel either way stays
// below what counts as a drag, even though the button is held for five steps of 0.05 s.
TEST_F(NavigationTest, AClickThatDoesNotDragMovesNothingWhateverTheModeAndButton) {
    View& view = OpenOnFlatGround(0);
    for (const NavigationMode mode : {NavigationMode::Drag, NavigationMode::Examine, NavigationMode::Turn,
                                      NavigationMode::Pan, NavigationMode::Fly})
        for (const int button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
            view.SetNavigationMode(mode);
            Look({0, 0, 50}, {0, 0.001, 0}); // all but straight down
            // Copies, because the view's own fields are what the clicks might change.
            const Point3d position = view.position;
            const Point3d direction = view.direction;
            view.OnMouseButton(button, true, 200, 150);
            view.OnMouseMotion(201, 151); // a hand's tremble, no drag
            for (int step = 0; step < 5; ++step) {
                clock.Advance(0.05);
                view.navigator->Step();
            }
            view.OnMouseButton(button, false, 201, 151);
            EXPECT_TRUE(IsSamePoint(view.position, position, 1e-9))
                << static_cast<int>(mode) << "/" << button << ": " << Text(view.position);
            EXPECT_TRUE(IsSamePoint(view.direction, direction, 1e-9))
                << static_cast<int>(mode) << "/" << button << ": " << Text(view.direction);
        }
    DestroyView();
}

// In this mode the offset from the pressed point sets a speed, not a distance. Half of 200 km/h
// for one second makes 200 / 3.6 / 2 = 27.8 m.
TEST_F(NavigationTest, AFlyingDragSteersByItsOffsetAndTheLockShutsItOut) {
    View& view = OpenOnFlatGround(0);
    view.SetNavigationMode(NavigationMode::Fly);
    Look({0, 0, 50}, {0, 10, 50});
    view.OnMouseButton(MouseButton::Left, true, 200, 150);
    view.OnMouseMotion(200, 75); // A quarter of the window up: half the mouse speed.
    Run(view, 1, 0.01);
    view.OnMouseButton(MouseButton::Left, false, 200, 75);
    EXPECT_NEAR(view.position.y, 200 / 3.6 / 2, 0.1);

    view.navigationLocked = true;
    const Point3d before = view.position;
    view.OnMouseButton(MouseButton::Left, true, 200, 150);
    view.OnMouseMotion(200, 0);
    view.OnKeyboard(SpecialKey::Up, true, false);
    Run(view, 1, 0.01);
    // A drag to the window's edge and a held arrow are both in force during this run, and the
    // exact comparison allows neither of them any effect.
    EXPECT_EQ(view.position, before);
    DestroyView();
}

// The camera looks at the origin, so start.Length() is its distance to the point under the
// pointer: 58.3 m, of which a notch covers 15 percent, 8.7 m. Turning back must undo just that; 15
// percent of the remaining 49.6 m would fall 1.3 m short.
TEST_F(NavigationTest, AWheelNotchCoversAShareOfTheWayAndTurningBackReturns) {
    View& view = OpenOnFlatGround(0);
    Look({0, -50, 30}, {0, 0, 0});
    const Point3d start = view.position;
    view.OnMouseWheel(1, 200, 150);
    EXPECT_NEAR((view.position - start).Length(), 0.15 * start.Length(), 0.01);
    view.OnMouseWheel(-1, 200, 150);
    EXPECT_TRUE(IsSamePoint(view.position, start, 0.01));
    DestroyView();
}

// A plain viewpoint has the model's origin subtracted: (1010, 2020, 60) less (1000, 2000, 10)
// gives (10, 20, 50). With the prefix the numbers are model coordinates already, and the height of
// 2 is added to the ground at 5.
TEST_F(NavigationTest, AViewpointIsInWorldCoordinatesOrAboveTheGroundInModelCoordinates) {
    Model().header.origin = {1000, 2000, 10};
    View& view = OpenOnFlatGround(5);
    Set("control.viewpoint", "1010,2020,60");
    EXPECT_EQ(view.position, Point3d(10, 20, 50));

    // As the command line gives it: the height counts from the ground.
    ASSERT_TRUE(Settings().SetValue("control.viewpoint", "rel:10,20,2"));
    // Raised before the settings are applied, since applying them is what turns the text into a
    // camera position.
    startHeightIsRelative = true;
    ApplyToViewer(Settings(), false);
    EXPECT_EQ(view.position, Point3d(10, 20, 7));
    // Applying the settings again keeps the camera where it is.
    Set("control.speed_mouse", "150");
    EXPECT_EQ(view.position, Point3d(10, 20, 7));
    DestroyView();
}

// The file's name follows from the model's path, which is therefore set before the view opens.
// Writing waits until the camera is at rest, so a flight does not touch the disk at every step.
TEST_F(NavigationTest, TheLastSessionIsWrittenWhenTheCameraComesToRest) {
    const TempFolder folder;
    RunMode::Current().modelPath = folder / "model.sc";
    View& view = OpenOnFlatGround();
    Set("control.remember_last_session_viewpoint", "yes");
    view.SetNavigationMode(NavigationMode::Fly);
    Look({1, 2, 30}, {1, 12, 30});
    const std::string file = GetLastSessionFileName();
    EXPECT_EQ(file, folder / "model.sc.last.location");

    view.navigator->OnKey(SpecialKey::Up, true, false);
    Run(view, 0.1, 0.01);
    EXPECT_FALSE(std::filesystem::exists(file)) << "written while moving";
    view.navigator->OnKey(SpecialKey::Up, true, true);
    // Flying coasts after the release, so the run is long enough for the speed to reach zero and
    // the file to be written.
    Run(view, 10, 0.05);
    const auto camera = ReadLastSessionCamera(file);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(IsSamePoint(camera->location, view.position, 1e-6));
    EXPECT_NE(folder.Read("model.sc.last.location").find("; navigationMode 0"), std::string::npos);
    // The path is shared by the whole program and would otherwise stay set for later tests.
    // Without a model there is no session file, and the name is empty.
    RunMode::Current().modelPath.clear();
    EXPECT_EQ(GetLastSessionFileName(), "");
    DestroyView();
}

} // namespace
} // namespace ZanLib::Testing
