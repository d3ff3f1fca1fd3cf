/*
 * Drives ScCapture against a scripted camera, and the pixel conversion on its own, without any
 * hardware. ScCapture gets FakeCamera::Open as its way to devices. The static members carry the
 * chosen rate out to the tests and the loss of the camera in, because a test never holds the
 * device itself. Warnings and failures arrive as message boxes, which the fixture records in place
 * of a user.
 */
#include "ScCapture/ScCapture.h"

#include "ScCapture/PixelFormats.h"
#include "Support/ScriptedPrompts.h"

#include <linux/videodev2.h>

namespace ZanLib {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct FakeCamera : CaptureDevice {
    static inline int startedRate = 0;
    static inline bool unplugged = false;

    static std::unique_ptr<CaptureDevice> Open(int index) {
        return index == 0 ? std::make_unique<FakeCamera>() : nullptr;
    }

    std::vector<CaptureCapability> Capabilities() override {
        // The middle format has no usable rate: the list expected below numbers 1280x720 as 1, so
        // 800x600 is left out before numbering.
        return {{640, 480, 5, 30, 16, V4L2_PIX_FMT_YUYV},
                {800, 600, 0, 0, 16, V4L2_PIX_FMT_YUYV},
                {1280, 720, 10, 10, 24, 1}};
    }
    void Start(const CaptureCapability&, int framesPerSecond) override { startedRate = framesPerSecond; }
    bool Fetch(std::span<uint8_t> frame) override {
        if (unplugged)
            throw CaptureFailure{"dequeue", "camera.cpp", 7, -1, 19};
        frame.back() = 42;
        return true;
    }
};

class Capture : public Testing::PromptsTest {
protected:
    // The flag is static and outlives a test, so each one starts with the camera plugged in.
    Capture() { FakeCamera::unplugged = false; }
    ScCapture capture{FakeCamera::Open};
};

TEST_F(Capture, TakesTheExactTheNamedOrTheClosestFormat) {
    const struct {
        // The fifth number of a request names a listed format: 1 picks 1280x720 and holds 20 Hz to
        // its 10, while 9 names none and the size decides.
        CaptureRequest request;
        int width, rate;
        size_t warnings;
    } cases[] = {
        {{0, 640, 480, 20}, 640, 20, 0},    {{0, 640, 480, 20, 1}, 1280, 10, 0}, {{0, 640, 480, 20, 9}, 640, 20, 0},
        {{-1, -5, 1 << 30, 0}, 640, 30, 1}, {{0, 1280, 720, 30}, 1280, 10, 1},
    };
    for (const auto& [request, width, rate, warnings] : cases) {
        boxes.clear();
        capture.OpenCapture(request);
        const CaptureImage image = capture.GetCaptureImage(true);
        EXPECT_EQ(image.width, width);
        EXPECT_TRUE(image.newFrame && image.pixels.back() == 42);
        EXPECT_EQ(FakeCamera::startedRate, rate);
        ASSERT_EQ(boxes.size(), warnings);

        capture.OpenCapture(request);
        EXPECT_FALSE(capture.GetCaptureImage(false).newFrame);
    }
    EXPECT_THAT(boxes[0].text, testing::EndsWith("0:640x480 5-30Hz 16bit YUYV,1:1280x720 10-10Hz 24bit U"));
}

TEST_F(Capture, AMissingOrLostCameraIsReportedOnce) {
    for (const int device : {1, 0}) {
        FakeCamera::unplugged = true;
        capture.OpenCapture({device, 640, 480, 30});
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(capture.GetCaptureImage(true).pixels.empty());
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_THAT(boxes[0].text, HasSubstr("Failed to find camera device"));
    // The code 19 thrown by the fake camera is shown in hexadecimal, as 13.
    EXPECT_THAT(boxes[1].text, HasSubstr("Line: 'dequeue'\nFile: 'camera.cpp:7'\nLast error: 13"));
}

TEST(PixelFormats, PaddedRowsBecomeBgrFromTheBottomUp) {
    // Black and white above two red pixels, with two bytes of padding in each row.
    const uint8_t raw[] = {16, 128, 235, 128, 9, 9, 81, 90, 81, 240, 9, 9};
    const CaptureCapability format{.width = 2, .height = 2, .pixelFormat = V4L2_PIX_FMT_YUYV};
    std::vector<uint8_t> frame(12);
    ASSERT_TRUE(ConvertToBgr(raw, 6, format, frame));
    EXPECT_THAT(frame, ElementsAre(0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255));
    // Nine bytes leave the second row, which starts at byte 6, one short of its four pixel bytes.
    EXPECT_FALSE(ConvertToBgr(std::span(raw).first(9), 6, format, frame));
}

} // namespace
} // namespace ZanLib
