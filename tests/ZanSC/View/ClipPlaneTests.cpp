/*
 * Checks the set of clip planes: its text form, its limit of six, edits by key, dragging and the
 * menu by mouse, and picks that place a plane. A plane is held both as origin with rotation and as
 * an equation, and the tests mostly check that the two stay in step. FakeHost stands in for the
 * view and keeps the callbacks it is given, so a test decides when a pick reports, even after it
 * has ended. MouseAt supplies a simple projection whose pixels can be worked out by hand.
 */
#include "GeomEnts/Angles.h"
#include "ZanSC/View/Overlays/ClipPlanes.h"

#include <gtest/gtest.h>

namespace ZanLib::Testing {
namespace {

// The plane is the set of points where a*x + b*y + c*z + d = 0, with (a, b, c) the unit normal. An
// origin of (0, 0, 5) with the normal straight up therefore has d = -5.
void ExpectEquation(const ClipPlane& plane, double a, double b, double c, double d) {
    EXPECT_NEAR(plane.a, a, 1e-9);
    EXPECT_NEAR(plane.b, b, 1e-9);
    EXPECT_NEAR(plane.c, c, 1e-9);
    EXPECT_NEAR(plane.d, d, 1e-9);
}

/// Records what the planes ask of the view.
struct FakeHost : ClipPlaneHost {
    ClipPlaneChoice ShowMenu() override {
        ++menus;
        return choice;
    }
    void Redraw() override { ++redraws; }
    // A plane switched on for a pick starts 10 below this, at -13.
    double LowestModelZ() override { return -3; }
    // Stores the callbacks without calling them; the test plays the part of the user who draws the
    // line.
    void PickLine(std::function<void(const std::vector<Point3d>&)> onUpdate,
                  std::function<void(const std::vector<Point3d>&)> onFinish) override {
        update = std::move(onUpdate);
        finish = std::move(onFinish);
    }
    void PickPoint(std::function<void(const Point3d&, const Point3d&)> onPicked) override {
        picked = std::move(onPicked);
    }
    // Decides which of the two sides of a picked line the normal faces.
    Point3d ViewDirection() override { return {0, 1, 0}; }
    void NotifyLinePick() override { ++notices; }

    ClipPlaneChoice choice = ClipPlaneChoice::None;
    int menus = 0;
    int redraws = 0;
    int notices = 0;
    std::function<void(const std::vector<Point3d>&)> update;
    std::function<void(const std::vector<Point3d>&)> finish;
    std::function<void(const Point3d&, const Point3d&)> picked;
};

/// A window of 640 by 480 pixels looking down from (0, 0, 100) at forty pixels a metre on the ground.
ClipPlaneMouse MouseAt(int x, int y, int buttons) {
    // The model's origin appears at pixel (320, 240), x grows to the right and y grows upwards,
    // against the pixel rows. In these tests buttons 1 drags, 4 opens the menu and 0 is a release.
    constexpr Point3d kEye(0, 0, 100);
    return {.buttons = buttons,
            .x = x,
            .y = y,
            .width = 640,
            .height = 480,
            .eye = kEye,
            .project =
                [](const Point3d& point) {
                    // The scale grows towards the eye: 40 pixels a metre at z = 0 and 80 at z =
                    // 50. A z of 100 would divide by zero.
                    const double scale = 4000 / (100 - point.z);
                    return Point3d(320 + point.x * scale, 240 - point.y * scale);
                },
            .pointOnRay = [](int px, int py) { return Point3d((px - 320) / 40.0, (240 - py) / 40.0, 0); }};
}

TEST(ClipPlaneText, ReadsKeysInAnyCaseAndWritesSixDecimals) {
    ClipPlanes planes;
    planes.LoadFromText("ENABLED=YES;origin=0,0,5;rotation=0,0,0");
    ASSERT_EQ(planes.Planes().Amount(), 1u);
    ExpectEquation(planes.Planes()[0], 0, 0, 1, -5);
    EXPECT_EQ(planes.ToText(), "enabled=yes;origin=0.000000,0.000000,5.000000;rotation=0.000000,0.000000,0.000000|");

    ClipPlane plane;
    // An unknown key and a piece without an equals sign are skipped, and do not spoil the keys
    // before them.
    plane.Parse("ENABLED=YES;ORIGIN=1,2,3;ROTATION=0,0,0;colour=7;nonsense");
    EXPECT_TRUE(plane.enabled);
    EXPECT_EQ(plane.origin, Point3d(1, 2, 3));
    ExpectEquation(plane, 0, 0, 1, -3);
    // Coordinates and keys left out keep their former values, so parsing into a used plane changes
    // only what the text names.
    plane.Parse("origin=5");
    EXPECT_EQ(plane.origin, Point3d(5, 2, 3));
    EXPECT_EQ(ClipPlane().ToText(), "enabled=no;origin=0.000000,0.000000,0.000000;rotation=0.000000,0.000000,0.000000");
}

TEST(ClipPlaneText, TheSetHoldsOnlyEnabledPlanesEachEndedByABar) {
    ClipPlanes planes;
    // The disabled plane in the middle takes up a place in the set but not in the text, which is
    // why two bars are expected from three planes.
    for (const char* text : {"enabled=yes;origin=1,0,0", "enabled=no", "enabled=yes;rotation=90,0,0"})
        planes.AddPlane(text);
    const std::string text = planes.ToText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 2);
    EXPECT_EQ(text.back(), '|');

    planes.LoadFromText(text);
    EXPECT_EQ(planes.Planes().Amount(), 2u);
    EXPECT_EQ(planes.ToText(), text);

    planes.LoadFromText("enabled=no|enabled=no|enabled=no|");
    EXPECT_EQ(planes.ToText(), "");
    planes.LoadFromText("");
    EXPECT_TRUE(planes.Planes().IsEmpty());
}

TEST(ClipPlaneSet, HoldsSixPlanesWithTheirOwnIdsAndColours) {
    ClipPlanes planes;
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(planes.AddPlane({}));
    // Six is the number of clip planes that OpenGL guarantees, and each plane here takes one of
    // them, counted from GL_CLIP_PLANE0.
    EXPECT_FALSE(planes.AddPlane({}));
    EXPECT_EQ(planes.Planes()[0].glPlane, 0x3000u);
    EXPECT_EQ(planes.Planes()[5].glPlane, 0x3005u);
    // The lowest byte is red and the third is blue, so these values read backwards from the usual
    // RRGGBB order.
    EXPECT_EQ(planes.Planes()[0].colour, 0xCF0000u); // blue
    EXPECT_EQ(planes.Planes()[1].colour, 0x0000CFu); // red
    EXPECT_EQ(planes.Planes()[4].colour, 0xCFCF00u); // cyan

    planes.LoadFromSettings();
    EXPECT_EQ(planes.Planes().Amount(), 6u);
    EXPECT_FALSE(planes.AnyEnabled());
}

TEST(ClipPlaneSet, EnablesByIndexAndRemovesTheLastEnabled) {
    ClipPlanes planes;
    EXPECT_FALSE(planes.SetEnabled(6, true, false));
    // Enabling an index beyond the end fills the set up to it, so index 3 makes four planes. Index
    // 6 is past the limit and is refused.
    EXPECT_TRUE(planes.SetEnabled(3, true, false));
    EXPECT_EQ(planes.Planes().Amount(), 4u);
    EXPECT_TRUE(planes.IsEnabled(3));
    EXPECT_FALSE(planes.IsEnabled(5));
    planes.SetEnabled(1, true, false);

    // The last means the highest index, not the one enabled most recently: 3 goes before 1,
    // although 1 was enabled after it.
    EXPECT_TRUE(planes.RemoveLastEnabled());
    EXPECT_FALSE(planes.IsEnabled(3));
    EXPECT_TRUE(planes.IsEnabled(1));
    EXPECT_TRUE(planes.RemoveLastEnabled());
    EXPECT_FALSE(planes.RemoveLastEnabled());
}

TEST(ClipPlaneSet, TheKeysEditTheFirstPlane) {
    ClipPlanes planes;
    // With no plane to edit, the first key press creates one and enables it.
    planes.EditFirst(ClipPlaneEdit::Forward, 2);
    ASSERT_EQ(planes.Planes().Amount(), 1u);
    EXPECT_TRUE(planes.IsEnabled(0));
    EXPECT_EQ(planes.Planes()[0].d, -2) << "moved up its normal, and the equation follows";

    planes.AddPlane("enabled=yes");
    planes.EditFirst(ClipPlaneEdit::TiltUp, 2);
    planes.EditFirst(ClipPlaneEdit::TiltUp, 2);
    planes.EditFirst(ClipPlaneEdit::TurnRight, 2);
    // Taken after AddPlane, since adding to the set may move the planes in memory.
    const ClipPlane& first = planes.Planes()[0];
    // Two tilts make 30 degrees, 15 a call, and the turn to the right takes 15 from z.
    EXPECT_EQ(first.rotation.x, 30);
    EXPECT_EQ(first.rotation.z, -15);
    EXPECT_NEAR(first.normal.z, std::cos(ToRadians(30)), 1e-12);
    EXPECT_NEAR(first.Evaluate(first.origin), 0, 1e-12) << "the plane still runs through its origin";
    EXPECT_EQ(planes.Planes()[1].rotation.x, 0) << "only the first plane is edited";

    // A copy, as the next edit moves the origin that it is compared with.
    const Point3d before = first.origin;
    planes.EditFirst(ClipPlaneEdit::Back, 1);
    EXPECT_NEAR(Distance(before - first.normal, first.origin), 0, 1e-12);
}

TEST(ClipPlaneGeometry, TheNormalAndTheRotationDescribeOnePlane) {
    ClipPlane plane;
    plane.rotation = {10, 20, 30};
    plane.normal = {0, 0, -1};
    // True derives the rotation from the normal, so the stale 10, 20, 30 is overwritten. A normal
    // straight down has no heading, and z settles at 0.
    plane.UpdateEquation(true);
    EXPECT_NEAR(plane.rotation.x, -180, 1e-9);
    EXPECT_NEAR(plane.rotation.z, 0, 1e-9);
    EXPECT_EQ(plane.rotation.y, 0);

    // The stored rotation gives back the normal that was set.
    plane.normal = Point3d(1, 2, -0.5).Normalized();
    plane.UpdateEquation(true);
    const Point3d normal = plane.normal;
    // Goes the other way and rebuilds the normal from the rotation, which is why the normal was
    // copied first.
    plane.UpdateFromRotation();
    EXPECT_NEAR(Distance(plane.normal, normal), 0, 1e-9);
}

TEST(ClipPlaneGeometry, AnglesSnapToMultiplesOfNinety) {
    const std::pair<double, double> cases[] = {{85, 90},     {79, 79},   {895, 895}, {-905, -900},
                                               {-895, -900}, {815, 810}, {3, 0},     {-9.5, 0}};
    // 85 is 5 degrees from 90 and snaps, while 79 is 11 away and stays. A negative angle such as
    // -9.5 goes up to 0.
    for (const auto& [angle, snapped] : cases)
        EXPECT_EQ(SnapClipPlaneAngle(angle), snapped) << angle;
}

TEST(ClipPlaneMouseTest, ATurnKeepsTheRotationUntilTheMouseMoves) {
    ClipPlanes planes;
    planes.AddPlane("enabled=yes;rotation=30,0,0");
    FakeHost host;
    // The third arrow's tip lies some eighty pixels above the origin.
    const ClipPlane& plane = planes.Planes()[0];
    // The press starts the turn and does not yet rotate the plane.
    ASSERT_TRUE(planes.HandleMouse(MouseAt(320, 160, 1), host));
    ASSERT_TRUE(plane.interaction.turning);
    EXPECT_TRUE(plane.interaction.turnAboutX);

    // A second event at the same pixel must not make the plane jump: the angle is measured from
    // where the press began.
    EXPECT_TRUE(planes.HandleMouse(MouseAt(320, 160, 1), host));
    EXPECT_NEAR(plane.rotation.x, 30, 1e-9);
    // Down by a twelfth of the window: a turn of 30 degrees.
    EXPECT_TRUE(planes.HandleMouse(MouseAt(320, 200, 1), host));
    // The 40 pixels are a twelfth of the height of 480, and the full height is a whole turn of
    // 360, so 30 is added to the first 30.
    EXPECT_NEAR(plane.rotation.x, 60, 1e-9);
    EXPECT_GT(host.redraws, 0);

    planes.ResetInteraction();
    EXPECT_FALSE(planes.AnyInteraction());
}

TEST(ClipPlaneMouseTest, DraggingTheCentreMovesThePlaneAlongItsNormal) {
    ClipPlanes planes;
    planes.AddPlane("enabled=yes;origin=3,0,0;rotation=0,90,0");
    FakeHost host;
    const ClipPlane& plane = planes.Planes()[0];
    ASSERT_NEAR(plane.a, 1, 1e-9);

    // A press away from the handles is not taken, which leaves it for the view to use.
    EXPECT_FALSE(planes.HandleMouse(MouseAt(40, 40, 1), host));
    // The origin at x = 3 appears at pixel 320 + 3 * 40 = 440.
    ASSERT_TRUE(planes.HandleMouse(MouseAt(440, 240, 1), host));
    EXPECT_TRUE(plane.interaction.moving);
    EXPECT_TRUE(planes.HandleMouse(MouseAt(520, 280, 1), host));
    // Pixel (520, 280) is the ground point (5, -1). The normal runs along x, so x moves to 5 and
    // the sideways part is dropped.
    EXPECT_NEAR(plane.origin.x, 5, 1e-9);
    EXPECT_NEAR(plane.d, -5, 1e-9);

    // A ray that runs along the drag plane leaves the plane where it is.
    ClipPlaneMouse parallel = MouseAt(600, 240, 1);
    // The eye is at height 100 too, so the ray is level and never comes down to the ground.
    parallel.pointOnRay = [](int, int) { return Point3d(7, 0, 100); };
    EXPECT_TRUE(planes.HandleMouse(parallel, host));
    EXPECT_NEAR(plane.origin.x, 5, 1e-9);

    EXPECT_TRUE(planes.HandleMouse(MouseAt(600, 240, 0), host));
    EXPECT_FALSE(planes.AnyInteraction());
}

TEST(ClipPlaneMouseTest, TheMenuTurnsAndRemovesThePlane) {
    ClipPlanes planes;
    planes.AddPlane("enabled=yes;origin=1,1,0");
    FakeHost host;
    host.choice = ClipPlaneChoice::South;
    // The origin (1, 1, 0) appears at pixel (360, 200), which the menu clicks below hit as well.
    ASSERT_TRUE(planes.HandleMouse(MouseAt(360, 200, 4), host));
    EXPECT_EQ(host.menus, 1);
    // The normal faces -y and the plane still runs through y = 1, so d is 1. Flipping then changes
    // the sign of the whole equation and leaves the plane where it is.
    ExpectEquation(planes.Planes()[0], 0, -1, 0, 1);

    host.choice = ClipPlaneChoice::Flip;
    planes.HandleMouse(MouseAt(360, 200, 4), host);
    ExpectEquation(planes.Planes()[0], 0, 1, 0, -1);

    host.choice = ClipPlaneChoice::Remove;
    planes.HandleMouse(MouseAt(360, 200, 4), host);
    EXPECT_FALSE(planes.AnyEnabled());
    // The same click now finds no enabled plane and is not taken.
    EXPECT_FALSE(planes.HandleMouse(MouseAt(360, 200, 4), host));
}

TEST(ClipPlanePick, ALinePutsThePlaneUpright) {
    ClipPlanes planes;
    FakeHost host;
    ASSERT_TRUE(planes.SetEnabled(0, true, true, &host));
    EXPECT_TRUE(planes.IsPicking());
    // The plane stays off during the pick until the line has a direction, which takes two points.
    EXPECT_FALSE(planes.IsEnabled(0));
    EXPECT_NEAR(planes.Planes()[0].origin.z, -13, 1e-9);
    ASSERT_TRUE(host.update);

    host.update({{8, 3, 0}});
    EXPECT_FALSE(planes.IsEnabled(0));
    // A line to the west: the normal, turned across it, faces the way the camera looks.
    host.update({{8, 3, 0}, {2, 3, 0}});
    EXPECT_TRUE(planes.IsEnabled(0));
    EXPECT_EQ(planes.Planes()[0].origin, Point3d(8, 3, 0));
    // Across a line to the west the normal could be +y or -y; the view direction (0, 1, 0) settles
    // it as +y. The line lies at y = 3, so d is -3.
    ExpectEquation(planes.Planes()[0], 0, 1, 0, -3);
    host.finish({{8, 3, 0}, {2, 3, 0}, {2, 9, 0}});
    EXPECT_FALSE(planes.IsPicking());
    EXPECT_EQ(host.notices, 2);
}

TEST(ClipPlanePick, ReplacingThePlanesEndsThePick) {
    ClipPlanes planes;
    FakeHost host;
    planes.SetEnabled(0, true, true, &host);
    planes.LoadFromText("enabled=yes;origin=0,0,1|");
    EXPECT_FALSE(planes.IsPicking());
    // The host still holds the old callbacks. Calling them late must not touch the planes that
    // have since replaced the picked one.
    host.update({{2, 3, 0}, {9, 3, 0}});
    host.finish({{2, 3, 0}, {9, 3, 0}});
    ExpectEquation(planes.Planes()[0], 0, 0, 1, -1);

    host.choice = ClipPlaneChoice::PickSurface;
    planes.HandleMouse(MouseAt(320, 240, 4), host);
    ASSERT_TRUE(host.picked);
    // Loading from the settings ends a surface pick in the same way as loading from text ends a
    // line pick.
    planes.LoadFromSettings();
    host.picked({1, 1, 1}, {0, 0, 1});
    EXPECT_EQ(planes.Planes()[0].origin, Point3d());
}

} // namespace
} // namespace ZanLib::Testing
