/*
 * Draws frames and checks the pixels read back from them, then follows a view from opening through
 * clearing to closing. Small features add a cube or a label to the scene; a test places the
 * camera, takes a frame and looks for their colours. Settings written before the view opens shape
 * how it starts, while later changes go through Set. The view is shared through theView, and a
 * recording host shows what the view has asked of its surroundings.
 */
#include "Config/ConfigBase.h"
#include "General/RunMode.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCPipe.h"
#include "Sc/Model/Seams/SceneContext.h"
#include "Support/ScriptedPrompts.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/Frame/Stereo.h"
#include "ZanSC/View/Frame/ViewTimer.h"
#include "ZanSC/View/Navigation/Navigator.h"
#include "ZanSC/View/RecordingHost.h"
#include "ZanSC/View/Render/Model/GLObjectRenderer.h"
#include "ZanSC/View/Render/Text/DrawText.h"
#include "ZanSC/View/Render/Text/GLFont.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/ViewFixture.h"
#include "ZanSC/View/Window/GLExtensions.h"
#include "ZanSC/View/Window/GLHelpers.h"
#include "ZanSC/View/Window/RenderWindow.h"

#include <X11/Xlib.h>

namespace ZanLib::Testing {
namespace {

constexpr Pixel kRed = {255, 0, 0};
constexpr Pixel kGreen = {0, 255, 0};

/// Draws a red cube of two metres round the origin.
struct Cube : ViewFeature {
    using ViewFeature::ViewFeature;

    void Draw(FrameSlot slot) override {
        if (slot != FrameSlot::Markers)
            return;
        // The colour has red in its lowest byte, so 0x0000FF comes back from the picture as kRed.
        BoundingBox(-1, 1, -1, 1, -1, 1).Draw(0x0000FF, 1, 1);
        // This asks for a frame while one is being drawn. The request has to be dropped: otherwise
        // Draw would be entered again before it has finished, and a still view would never come to
        // rest.
        m_view.Redraw();
        ++drawn;
    }
    std::uint32_t Activities() const override { return activities; }

    int drawn = 0;
    std::uint32_t activities = 0;
};

/// Writes a white label at the origin.
struct Label : ViewFeature {
    using ViewFeature::ViewFeature;

    void Draw(FrameSlot slot) override {
        if (slot == FrameSlot::Markers)
            GLDrawTextLines({}, text, nullptr, 1, 1, 0xFFFFFF);
    }

    std::string text;
};

struct Frames : ViewTest {
    /// As the first is, until its settings are changed.
    static void AddSecondViewport() {
        // The clone takes over every setting of the first viewport, so a test needs to write only
        // those in which the second one differs.
        const int section = Settings().FindSectionByHeader("[viewport]");
        Settings().AddRecord(section, Settings().Record(section, 0).Clone());
    }

    // The camera stands 30 m from the cube and looks along +y, which puts the cube in the middle
    // of the picture.
    static Cube& OpenWithCube() {
        Cube& cube = Open().AddFeature<Cube>();
        Look({0, -30, 0}, {0, 0, 0});
        return cube;
    }
};

TEST_F(Frames, ADisabledViewportLeavesTheBackground) {
    OpenWithCube();
    Set("viewport.0.enabled", "no");
    EXPECT_EQ(Frame().Count(kBackground), kWidth * kHeight);
    Set("viewport.0.background_color", "");
    EXPECT_EQ(Frame().Count({25, 100, 255}), kWidth * kHeight);
}

TEST_F(Frames, TheStatusLineIsWrittenInWhitePixelsWithABlackRim) {
    OpenWithCube();
    // Without the cube the picture is plain background, so that white pixels can come from the
    // status line alone.
    Set("viewport.0.enabled", "no");
    const Picture without = Frame();
    theView->showStatusText = true;
    const Picture with = Frame();
    EXPECT_EQ(without.Count({255, 255, 255}), 0);
    EXPECT_GT(with.Count({255, 255, 255}), 20);
    EXPECT_GT(with.Count({0, 0, 0}), 20);
    // Only the top left corner, where the line stands, has changed.
    for (int y = 31; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // An assertion ends the test at the first differing pixel; an expectation would report
            // thousands of them.
            ASSERT_EQ(with.At(x, y), without.At(x, y)) << x << "," << y;
        }

    // Bitmap fonts are kept apart from outline fonts of the same face, and can be removed.
    const int one = GetTextWidthWithFont("<b>Lucida Console", "8", 14);
    EXPECT_GT(one, 3);
    EXPECT_EQ(GetTextWidthWithFont("<b>Lucida Console", "888", 14), 3 * one) << "a fixed-width face";
    // The first removal finds the font and the second finds nothing left. The outline font of the
    // same face was not made here, so asking for it fails too, which shows that the glyph type is
    // part of the key.
    EXPECT_TRUE(theView->fonts->Remove("<b>Lucida Console", 0, 0, GlyphType::Bitmap, 14));
    EXPECT_FALSE(theView->fonts->Remove("<b>Lucida Console", 0, 0, GlyphType::Bitmap, 14));
    EXPECT_FALSE(theView->fonts->Remove("<b>Lucida Console", 0, 0, GlyphType::Outline, 14));
    EXPECT_GT(Frame().Count({255, 255, 255}), 20) << "made again";
}

TEST_F(Frames, ACapturedFrameHasNoStatusLineButTheStatisticsFollowTheCamera) {
    Cube& cube = OpenWithCube();
    Set("viewport.0.enabled", "no");
    theView->showStatusText = true;
    cube.activities = Activity::Capturing;
    Look({0, -20, 0}, {0, 0, 0});
    EXPECT_EQ(Frame().Count({255, 255, 255}), 0);
    // The statistics hold the position in world coordinates, so the model's origin is subtracted
    // before it is compared with the place given to Look.
    const Point3d seen = theView->frameStatistics->worldPosition - Model().header.origin;
    EXPECT_TRUE(IsSamePoint(seen, Point3d(0, -20, 0))) << seen.y;
}

TEST_F(Frames, ShowsWhatTheCameraFacesAndDropsAFrameWithinAFrame) {
    const Cube& cube = OpenWithCube();
    EXPECT_EQ(Frame().Centre(), kRed);
    EXPECT_EQ(cube.drawn, 1);
    EXPECT_TRUE(theView->IsPointInAnyViewport({0, 0, 0}));

    Set("viewport.0.fix_horizon", "yes");
    EXPECT_EQ(Frame().Centre(), kRed);

    // The eye now turns its back on the cube. The origin lies exactly behind it, where a bare
    // perspective division would still put the point in the middle of the picture, so points
    // behind the eye have to be rejected separately.
    Look({0, -30, 0}, {0, -31, 0});
    EXPECT_EQ(Frame().Count(kRed), 0);
    EXPECT_FALSE(theView->IsPointInAnyViewport({0, 0, 0}));
}

TEST_F(Frames, AViewportLookingStraightDownShowsTheGroundBelow) {
    AddGround(1000, 0);
    Open();
    // A look direction that is not relative ignores where the camera faces. Straight down is the
    // awkward case, since it is parallel to the vertical and the cross product of the two, from
    // which a sideways axis is usually made, is zero.
    Set("viewport.0.lookat_relative", "no");
    Set("viewport.0.lookat_offset", "0,0,-1");
    for (const Point3d& eye : {Point3d(0, 0, 20), Point3d(3, -7, 2), Point3d(600, 400, 50)}) {
        Look(eye, eye + Point3d(0, 1, 0));
        const Picture picture = Frame();
        EXPECT_EQ(picture.Count(kBackground), 0) << eye.x;
        EXPECT_GT(theView->frameCounts[6], 0) << eye.x;
    }
}

TEST_F(Frames, TheWindowRoundASinglePartialViewportIsCleared) {
    OpenWithCube();
    Set("viewport.0.window", "0,0,50,50");
    Set("viewport.0.near_plane_z", "0.1");
    // The window is given in percent from the top left corner, so 0,0,50,50 is the upper left
    // quarter and its middle lies at a quarter of the width and height.
    EXPECT_EQ(Frame().At(kWidth / 4, kHeight / 4), kRed);
    Set("viewport.0.background_color", "0,1,0");
    // This corner belongs to no viewport, yet it has to take the new background colour.
    EXPECT_EQ(Frame().At(kWidth - 1, kHeight - 1), kGreen);
}

TEST_F(Frames, ASecondViewportHasItsOwnBackgroundAndDirection) {
    AddSecondViewport();
    Settings().SetValue("viewport.1.window", "75,0,25,25");
    Settings().SetValue("viewport.1.background_color", "0,1,0");
    // The negative offset turns the second viewport round. While the camera looks along -y, away
    // from the cube, this viewport looks along +y and sees it.
    Settings().SetValue("viewport.1.lookat_offset", "0,-2,0");
    OpenWithCube();
    Look({0, -30, 0}, {0, -31, 0});

    const Picture picture = Frame();
    EXPECT_EQ(picture.Centre(), kBackground);
    EXPECT_EQ(picture.At(kWidth - 1, 0), kGreen);
    // The second window covers 75 to 100 percent across and 0 to 25 percent down, so its middle is
    // at 7/8 of the width and 1/8 of the height.
    EXPECT_EQ(picture.At(kWidth * 7 / 8, kHeight / 8), kRed);
}

TEST_F(Frames, ASecondViewportKeepsItsOwnAngleBehindTheWebCamerasPicture) {
    AddSecondViewport();
    Settings().SetValue("viewport.0.window", "0,0,50,100");
    Settings().SetValue("viewport.1.window", "50,0,50,100");
    Settings().SetValue("viewport.1.view_angle", "120");
    OpenWithCube();
    // Counts the cube's pixels in the right half only, which is the second viewport's window. The
    // count serves as a measure of the angle: the wider the view, the smaller the cube.
    const auto redOnTheRight = [] {
        const Picture picture = Frame();
        int red = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = kWidth / 2; x < kWidth; ++x)
                red += picture.At(x, y) == kRed;
        return red;
    };
    const int own = redOnTheRight();
    ASSERT_GT(own, 0);

    // A camera that gives no angle of its own leaves each viewport's.
    theView->webCameraBackground = true;
    EXPECT_EQ(redOnTheRight(), own);
    theView->webCameraFieldOfView = theView->viewports.front().viewAngle;
    // The cube's width in pixels goes with 1 / tan(angle / 2), and its area with the square of
    // that. Compared with 120 degrees, an area more than four times as large needs an angle below
    // about 82 degrees.
    EXPECT_GT(redOnTheRight(), 4 * own);
}

TEST_F(Frames, ALabelWithoutAFaceOfItsOwnIsWrittenInFixedWidthLetters) {
    Label& label = Open().AddFeature<Label>();
    Look({0, -30, 0}, {0, 0, 0});
    const auto width = [&label](const char* text) {
        label.text = text;
        const Picture picture = Frame();
        // The limits start crossed over, so a picture without white pixels gives a negative width,
        // which the assertion on narrow catches.
        int left = kWidth;
        int right = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (picture.At(x, y) == Pixel{255, 255, 255}) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left;
    };
    const int narrow = width("iiiiiiii");
    ASSERT_GT(narrow, 10);
    // In a proportional face the row of M would be far wider. The three pixels allow for the
    // letters filling their equal cells differently.
    EXPECT_NEAR(narrow, width("MMMMMMMM"), 3);
}

TEST_F(Frames, BothEyesSeeTheFocusInTheSamePlace) {
    // The test draws no frame, but StereoCamera leaves its result in the GL matrices, and reading
    // them back needs the context that an open view provides.
    Open();
    const EyeCamera camera{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 60, 1, 1, 100};
    for (const int type : {StereoState::ShiftedFrustums, StereoState::TurnedEyes}) {
        const StereoState stereo{.stereoType = type, .ocularDistance = 0.5, .focusDistance = 10, .focusPoint = {}};
        const auto column = [&](Eye eye, double distance) {
            StereoCamera(stereo, eye, camera);
            double modelView[16], projection[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            // Fixed bounds make the columns independent of the window's size.
            const GLint bounds[] = {0, 0, 100, 100};
            Point3d pixel;
            gluProject(0, distance, 0, modelView, projection, bounds, &pixel.x, &pixel.y, &pixel.z);
            return pixel.x;
        };
        // At the focus distance of 10 the two images coincide. A point nearer than that, here at
        // 3, appears further right to the left eye than to the right eye.
        EXPECT_NEAR(column(Eye::Left, 10), column(Eye::Right, 10), 0.01) << type;
        EXPECT_GT(column(Eye::Left, 3), column(Eye::Right, 3) + 1) << type;
    }
}

TEST_F(Frames, AStillViewSleepsAndAnActiveOneRuns) {
    RecordingHost host;
    Cube& cube = OpenWithCube();
    // The frames that follow opening need time to run out; only then is the count a fair measure
    // of rest.
    RunLoop(0.3);
    const int atRest = cube.drawn;
    EXPECT_GT(atRest, 0);
    RunLoop(0.1);
    EXPECT_EQ(cube.drawn, atRest);
    EXPECT_TRUE(theView->timer->IsAsleep());

    cube.activities = Activity::AnimationPlaying;
    host.busy = true;
    // The view is active and has been asked for a frame, but a busy host holds the drawing back.
    theView->Update();
    RunLoop(0.1);
    EXPECT_EQ(cube.drawn, atRest);

    host.busy = false;
    // Waiting for a number of frames instead of a fixed time suits slow machines too. The check
    // for sleep ends the loop if the timer stops too early, and the expectation below then fails.
    while (cube.drawn < atRest + 5 && !theView->timer->IsAsleep())
        RunLoop(0.01);
    EXPECT_GE(cube.drawn, atRest + 5);

    cube.activities = 0;
    for (int i = 0; i < 10; ++i)
        RunLoop(0.01);
    EXPECT_TRUE(theView->timer->IsAsleep());
}

TEST_F(Frames, FollowsTheWindowsSize) {
    OpenWithCube();
    theView->window->Resize(300, 200);
    // The window system reports the new size later, through an event, so the loop polls for it,
    // for 500 rounds at most.
    for (int i = 0; i < 500 && theView->width != 300; ++i)
        RunLoop(0.01);
    RunLoop(0.05);
    const Picture picture = Frame();
    // The size has to be right before column 299 is read, hence an assertion.
    ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(300, 200));
    EXPECT_EQ(picture.Centre(), kRed);
    EXPECT_EQ(picture.At(299, 0), kBackground);
}

using Lifecycle = ViewTest;

// The render window's events come over a connection of their own, where a click may still wait while a key that
// the user pressed after it reaches the host. The host asks for the click first: it ends the flight that was on, so
// that the flight which the key starts goes on.
TEST_F(Lifecycle, AClickStillWaitingForTheWindowReachesTheViewWhenTheHostAsks) {
    View& view = Open();
    Look({0, -10, 0}, {0, 0, 0});
    view.FlyTo(view.position, view.direction, {0, -100, 50}, {0, 1, 0}, 5);
    ASSERT_TRUE(view.navigator->IsFlying());

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const ::Window window = GetRenderWindow(&view);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        // X gives the button state as it was just before the event, so the press carries no button
        // and the release carries Button1.
        event.xbutton = {.type = type,
                         .display = display,
                         .window = window,
                         .root = DefaultRootWindow(display),
                         .x = kWidth / 2,
                         .y = kHeight / 2,
                         .state = type == ButtonRelease ? Button1Mask : 0u,
                         .button = Button1,
                         .same_screen = True};
        XSendEvent(display, window, False, ButtonPressMask | ButtonReleaseMask, &event);
    }
    // Closing the connection also flushes it, so the events have reached the server by now,
    // although the view has not read them.
    XCloseDisplay(display);
    EXPECT_TRUE(view.navigator->IsFlying()) << "nothing has read the click yet";
    DeliverEarlierViewInput();
    EXPECT_FALSE(view.navigator->IsFlying());
}

TEST_F(Lifecycle, OpensInMonoWhereThereIsNoStereoAndClosesAgain) {
    RecordingHost host;
    for (const char* path : {"rendering.enable_stereo", "general.full_screen"})
        Settings().SetBool(path, true);
    Settings().SetInt("rendering.fullscreen antialiasing", 4);
    const View& view = Open();
    EXPECT_FALSE(view.stereoState.stereo);
    EXPECT_TRUE(host.fullScreen);
    EXPECT_EQ(host.docked, GetRenderWindow(&view));
    EXPECT_GE(host.graphics.depthBits, 24);
    // The name is in lower case on purpose: the lookup has to ignore case.
    EXPECT_TRUE(HasGLExtension("gl_ext_bgra"));
    EXPECT_EQ(Frame().Centre(), kBackground);

    // The reference called view must not be used from here on; the remaining checks go through
    // theView, the host and the global state.
    DestroyView();
    EXPECT_EQ(theView, nullptr);
    EXPECT_EQ(host.docked, 0u);
    EXPECT_FALSE(SceneContext::Current().hasView);
    EXPECT_STREQ(GetGLExtensionsString(), "");
}

TEST_F(Lifecycle, TheDriverWarningCanEndTheProgram) {
    RecordingHost host;
    ScriptedPrompts user;
    user.answer = BoxResult::Exit;
    Settings().programArguments.Append("/TEST.OPENGL_WARNING");
    Open();
    EXPECT_EQ(user.boxes.size(), 1u);
    EXPECT_TRUE(host.quit);
}

TEST_F(Lifecycle, TheProgramsSwitchesShowEveryGroupAndNameATextureFolderWithBlanks) {
    SCGroup& hidden = Model().Add<SCGroup>();
    hidden.SetVisible(false);
    // In an argument #20 stands for a blank, so a path with blanks stays in one piece until the
    // settings decode it.
    for (const char* argument : {"/WHOLE_MODEL_VISIBLE", "/paths.textures=/my#20own#20textures"})
        Settings().programArguments.Append(argument);
    Settings().ReapplyCommandLine();
    Open();
    EXPECT_TRUE(hidden.IsVisible());
    EXPECT_EQ(Settings().GetText("paths.textures"), "/my own textures");
}

TEST_F(Lifecycle, ABatchRunHasNoWindow) {
    RecordingHost host;
    // The scoped value puts the batch flag back when the test ends, so that later tests open a
    // window again.
    const ScopedValue batch(RunMode::Current().batch, true);
    View& view = *View::Create(true, nullptr, "/paths.textures=/my#20textures");
    EXPECT_EQ(host.settingsPathsPlayed, 1) << "as the view starts";
    // The second call starts no new view, so the settings path is not played again.
    View::Create(true);
    EXPECT_EQ(host.settingsPathsPlayed, 1) << "a further model goes into the same view";
    view.Update(UpdateFlag::FillMode | UpdateFlag::Textures | UpdateFlag::GroundSquares, true);
    EXPECT_FALSE(view.windowCreated);
    EXPECT_EQ(view.frameCount, 0);
    EXPECT_EQ(view.map->Count<SCGroup>(), 1u);
    EXPECT_EQ(Settings().GetText("paths.textures"), "/my textures");
}

TEST_F(Lifecycle, ClearingForgetsTheOldModelsObjects) {
    AddGround(10, 0);
    View& view = Open();
    Frame();
    // Both entries point into the model. ClearModel has to drop them along with the objects, or
    // they would dangle.
    view.hoveredObject = &Model().At<SCPoint>(0);
    view.selectedObjects.Add(view.hoveredObject);

    view.ClearModel();
    EXPECT_EQ(view.map, SCFile::Current());
    EXPECT_EQ(view.map->Count<SCPoint>(), 0u);
    EXPECT_TRUE(view.selectedObjects.IsEmpty());
    EXPECT_EQ(view.hoveredObject, nullptr);
    EXPECT_EQ(Frame().Centre(), kBackground);
}

TEST_F(Lifecycle, ClearingBringsAFarCameraWithinTheEmptyModelsHorizon) {
    AddGround(20000, 0);
    View& view = Open();
    Look({6000, -3000, 500}, {6000, 0, 0});
    ASSERT_GT(view.horizonDistance, 10000);
    const Point3d direction = view.direction;

    view.ClearModel();
    // The camera starts about 6,700 m from the origin. The horizon is read again after clearing,
    // so both limits refer to the empty model's shorter one: the camera has to end between 0.8 and
    // 0.9 of it.
    EXPECT_LE(view.position.Length(), 0.9 * view.horizonDistance + 1e-3);
    EXPECT_GT(view.position.Length(), 0.8 * view.horizonDistance) << "pulled in, not reset";
    EXPECT_NEAR(Distance(view.direction, direction), 0, 1e-9);

    // A camera within the horizon stays where it is.
    Look({100, -50, 20}, {0, 0, 0});
    view.ClearModel();
    EXPECT_NEAR(Distance(view.position, {100, -50, 20}), 0, 1e-9);
}

} // namespace
TEST_F(Lifecycle, TheInformationToolMarksTheObjectsThatHaveARecord) {
    View& view = OpenWithoutWindow();
    Model().Add<SCInfo>(); // Record 0 stands for none.
    Model().Add<SCInfo>().text = "Water main";
    SCPipe& told = Model().Add<SCPipe>();
    told.infoIndex = 1;
    const SCPipe& silent = Model().Add<SCPipe>();
    // The renderer is made before the mode changes, so the later answers depend on its reading the
    // mode from the view each time and not keeping a copy.
    const GLObjectRenderer renderer(view);

    EXPECT_FALSE(told.IsHighlighted(renderer));
    view.infoMode = InfoMode::MarkRecords;
    EXPECT_TRUE(told.IsHighlighted(renderer));
    EXPECT_FALSE(silent.IsHighlighted(renderer));
    view.infoMode = InfoMode::Off;
    EXPECT_FALSE(told.IsHighlighted(renderer));
}

} // namespace ZanLib::Testing
