/*
 * Draws a camera picture behind the scene using a made-up device in place of hardware. The device
 * fills each frame with a red and a green half, so the tests can tell from two pixels whether the
 * picture is shown, mirrored or gone. The fitting of the picture to a viewport is checked by
 * itself with plain numbers.
 */
#include "GeomEnts/Angles.h"
#include "ZanSC/View/Devices/WebCameraBackground.h"
#include "ZanSC/View/ViewFixture.h"

#include <linux/videodev2.h>

namespace ZanLib::Testing {
namespace {

/// A camera of 640 by 480 pixels whose left half is red and right half green.
class FakeCamera final : public CaptureDevice {
public:
    std::vector<CaptureCapability> Capabilities() override { return {{640, 480, 5, 30, 24, V4L2_PIX_FMT_BGR24}}; }
    void Start(const CaptureCapability&, int) override {}
    bool Fetch(std::span<uint8_t> frame) override {
        // The condition tests the last byte of the pixel, so nothing is written past the end even
        // if the size is no multiple of three.
        for (std::size_t pixel = 0; pixel * 3 + 2 < frame.size(); ++pixel) {
            const bool left = pixel % 640 < 320;
            // BGR24 stores blue first, then green and red.
            frame[pixel * 3] = 0;
            frame[pixel * 3 + 1] = left ? 0 : 255;
            frame[pixel * 3 + 2] = left ? 255 : 0;
        }
        ++fetches;
        return true;
    }
    // The count is shared by all fake cameras, because the tests have no access to the device once
    // it is handed over. Compare it with an earlier reading, not with zero.
    static inline int fetches = 0;
};

std::unique_ptr<CaptureDevice> OpenFake(int index) {
    return index == 0 ? std::make_unique<FakeCamera>() : nullptr;
}

TEST(CameraFitTest, LetterboxesThePictureAndNarrowsTheFieldOfView) {
    const CameraFit wide = CameraFit::Make(1000, 500, 0, 0, 640, 480, ToRadians(30));
    EXPECT_NEAR(wide.dx, 0, 1e-9);
    // At a width of 1000 the picture is 1000 x 480 / 640 = 750 high, 250 more than the viewport,
    // or 125 at each edge. The angle shrinks with it: 2 atan(tan 15° x 500 / 750) = 20.26°.
    EXPECT_NEAR(wide.dy, 125, 1e-9);
    EXPECT_NEAR(ToDegrees(wide.fieldOfView), 20.26, 0.005);
    // The side is the smallest power of two that holds the longer edge: 640 needs 1024, while 512
    // fits exactly.
    EXPECT_EQ(CameraTextureSide(640, 480), 1024);
    EXPECT_EQ(CameraTextureSide(512, 512), 512);
    EXPECT_EQ(CameraTextureSide(1920, 1080), 2048);

    // A tall viewport spills the picture over its sides and keeps its own field of view.
    const CameraFit tall = CameraFit::Make(500, 500, 0, 0, 640, 480, ToRadians(30));
    EXPECT_NEAR(tall.dx, (500.0 / 480 * 640 - 500) / 2, 1e-9);
    EXPECT_NEAR(tall.dy, 0, 1e-9);
    EXPECT_NEAR(ToDegrees(tall.fieldOfView), 30, 1e-9);
    // A stereo eye's widening counts as width.
    EXPECT_NEAR(CameraFit::Make(980, 500, 20, 0, 640, 480, ToRadians(30)).dy, 125, 1e-9);
}

struct WebCamera : ViewTest {
    static WebCameraBackground& OpenWithFakeCamera() {
        View& view = Open();
        WebCameraBackground& camera = *view.FindFeature<WebCameraBackground>();
        // The fake has to be in place before the camera is enabled below, or the setting would
        // open a real device.
        camera.UseDevices(OpenFake);
        Set("rendering.web_camera_fps", "30");
        Set("rendering.web_camera_enabled", "yes");
        Look({0, -30, 0}, {0, 0, 0});
        return camera;
    }
};

TEST_F(WebCamera, ThePictureFillsTheBackgroundAndCanBeMirrored) {
    const WebCameraBackground& camera = OpenWithFakeCamera();
    ASSERT_TRUE(camera.Capture().IsRunning());
    const int before = FakeCamera::fetches;
    const Picture picture = Frame(true);
    EXPECT_GT(FakeCamera::fetches, before);
    EXPECT_TRUE(IsNear(picture.At(10, kHeight / 2), {255, 0, 0}));
    EXPECT_TRUE(IsNear(picture.At(kWidth - 10, kHeight / 2), {0, 255, 0}));
    EXPECT_EQ(camera.TextureSide(), 1024);
    EXPECT_NEAR(theView->GetFieldOfView(), theView->viewports.front().viewAngle, 1e-6);

    Set("rendering.web_camera_flippedx", "yes");
    const Picture mirrored = Frame(true);
    EXPECT_TRUE(IsNear(mirrored.At(10, kHeight / 2), {0, 255, 0}));
    EXPECT_TRUE(IsNear(mirrored.At(kWidth - 10, kHeight / 2), {255, 0, 0}));

    Set("rendering.web_camera_enabled", "no");
    // Switching the setting off also closes the device, and the background colour fills the window
    // again.
    EXPECT_FALSE(camera.Capture().IsOpen());
    EXPECT_EQ(Frame(true).Count(kBackground), kWidth * kHeight);
}

TEST_F(WebCamera, ANewModelGetsANewPictureMaterial) {
    const WebCameraBackground& camera = OpenWithFakeCamera();
    Frame(true);
    const std::int32_t first = camera.Material();
    ASSERT_GE(first, 0);
    EXPECT_EQ(Model().GetMaterial(first).name, String("video"));
    Model().Clear();
    // The material went with the model, so its index must be dropped until the next frame makes a
    // new one.
    EXPECT_EQ(camera.Material(), -1);
    Frame(true);
    EXPECT_EQ(Model().GetMaterial(camera.Material()).name, String("video"));
}

TEST_F(WebCamera, WithoutACameraTheViewGoesOnWithoutAPicture) {
    View& view = Open();
    WebCameraBackground& camera = *view.FindFeature<WebCameraBackground>();
    camera.UseDevices([](int) { return std::unique_ptr<CaptureDevice>(); });
    Set("rendering.web_camera_enabled", "yes");
    // Without a device the capture counts as open but not running, unlike after switching it off.
    // The frame below only has to be drawn without failing.
    EXPECT_TRUE(camera.Capture().IsOpen());
    EXPECT_FALSE(camera.Capture().IsRunning());
    Look({0, -30, 0}, {0, 0, 0});
    (void)Frame(true);
}

} // namespace
} // namespace ZanLib::Testing
