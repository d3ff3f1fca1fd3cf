/*
 * Carries a view test from a clean start to pixels that can be compared. The constructor resets
 * the global settings and the default model, the test fills them, and opening the view builds it
 * from that state. After that the helpers work on the global view: they move the camera, apply
 * settings, run events, or draw a frame and copy it into a picture. The destructor takes
 * everything down again, because settings, model and view are shared by all tests in the process.
 */
#include "ZanSC/View/ViewFixture.h"

#include "Platform/EventLoop.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Support/VirtualDisplay.h"
#include "ZanSC/View/Frame/FrameStatistics.h"
#include "ZanSC/View/ViewSettings.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <algorithm>
#include <fstream>

namespace ZanLib::Testing {

namespace {

// The largest difference of the three, not their sum: (250, 10, 0) against (255, 0, 0) gives 10.
int Difference(const Pixel& a, const Pixel& b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

// Besides the settings this clears two global flags, which would otherwise carry over from one
// test to the next.
void ResetSettings() {
    Settings() = ZanSCConfiguration(ZanSCConfiguration::DefaultsOnly());
    Settings().programArguments.Clear();
    sceneRebuildPending = startHeightIsRelative = false;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
    return out << '(' << pixel.red << ", " << pixel.green << ", " << pixel.blue << ')';
}

testing::AssertionResult IsNear(const Pixel& actual, const Pixel& expected, int tolerance) {
    // Both colours go into the result, so a failed check prints them.
    return testing::AssertionResult(Difference(actual, expected) <= tolerance) << actual << " against " << expected;
}

int Picture::Count(const Pixel& color, int tolerance) const {
    return static_cast<int>(
        std::ranges::count_if(pixels, [&](const Pixel& pixel) { return Difference(pixel, color) <= tolerance; }));
}

void Picture::Save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    // Binary PPM wants the top row first, which is the order of `pixels`, with one byte for each
    // component.
    file << "P6\n" << width << ' ' << height << "\n255\n";
    for (const Pixel& pixel : pixels)
        file << char(pixel.red) << char(pixel.green) << char(pixel.blue);
}

ViewTest::ViewTest() {
    ResetSettings();
    Settings().SetInt("general.win_width", kWidth);
    Settings().SetInt("general.win_height", kHeight);
    Settings().SetValue("rendering.fog_mode", "none");
    Settings().SetValue("rendering.fullscreen antialiasing", "0");
    SCFile::DestroyDefault();
    Model().EnsureDefaultGroup();
}

ViewTest::~ViewTest() {
    // The view goes before the model that it shows.
    DestroyView();
    SCFile::DestroyDefault();
    ResetSettings();
}

void ViewTest::AddGround(double reach, double z, std::uint16_t material) {
    // Taken before the points are added, so the triangles can address the corners as `first` to
    // `first` + 3. The corners run counterclockwise seen from above, and both triangles share the
    // diagonal from `first` to `first` + 2.
    const std::uint32_t first = Model().Count<SCPoint>();
    for (const Point3d& corner : {Point3d(-1, -1), Point3d(1, -1), Point3d(1, 1), Point3d(-1, 1)})
        Model().At<SCPoint>(Model().AddPoint(corner * reach + Point3d(0, 0, z))).normal = {0, 0, 1};
    Model().Add<SCTriangle>(first, first + 1, first + 2, material);
    Model().Add<SCTriangle>(first, first + 2, first + 3, material);
    // The model has grown, so bounds computed earlier no longer hold.
    Model().boundsValid = false;
}

View& ViewTest::Open() {
    // GLUT keeps its connection until the process ends, so all tests share one server.
    static const VirtualDisplay display;
    View::StartUp(ConfiguredGroundSquares());
    theView->showHorizon = false;
    return *theView;
}

View& ViewTest::OpenWithoutWindow() {
    return *new View(false, ConfiguredGroundSquares(), nullptr);
}

void ViewTest::Set(std::string_view path, std::string_view value) {
    // Applying the settings also applies the stored camera, so the current one is saved first;
    // otherwise the view would jump back.
    StoreCameraInSettings(Settings());
    // A failed ASSERT leaves only this function: the setting is not applied, but the calling test
    // runs on.
    ASSERT_TRUE(Settings().SetValue(path, value)) << path;
    ApplyToViewer(Settings(), false);
}

void ViewTest::Look(const Point3d& eye, const Point3d& target) {
    theView->position = eye;
    theView->direction = target - eye;
    // The angles are derived from the direction, so this must follow its assignment; the scene is
    // published last, with the complete camera.
    theView->DirectionToAngles();
    theView->justStopped = true;
    theView->PublishScene();
}

Picture ViewTest::Frame(bool force) {
    theView->Redraw(force);
    const GLenum error = glGetError();
    EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << GLErrorText(error);

    Picture picture{theView->width, theView->height, {}};
    // Four bytes a pixel keep each row a multiple of four bytes, so OpenGL's default row alignment
    // adds no padding.
    std::vector<std::array<std::uint8_t, 4>> rows(picture.width * picture.height);
    glReadBuffer(GL_BACK); // The software renderer swaps by copying.
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL returns the bottom row first, so the rows are copied in reverse. At a height of 120,
    // row 119 comes first and `pixels` starts at the top left; alpha is dropped.
    for (int y = picture.height - 1; y >= 0; --y)
        for (const auto& rgba : std::span(rows).subspan(y * picture.width, picture.width))
            picture.pixels.push_back({rgba[0], rgba[1], rgba[2]});
    return picture;
}

void ViewTest::RunLoop(double seconds) {
    // The time is checked only between calls, so the loop can run somewhat past the end.
    for (const double end = GetTimer() + seconds; GetTimer() < end;)
        EventLoop::Current().ProcessEvents(5);
}

} // namespace ZanLib::Testing
