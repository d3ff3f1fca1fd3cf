#include "ZanSC/View/Devices/HeadMountedOutput.h"
#include "ZanSC/View/ViewFixture.h"

namespace ZanLib::Testing {
namespace {

/// A headset whose eyes each take half of the test window, and which counts what it is asked.
class FakeHeadset final : public HeadsetDevice {
public:
    std::string ProductName() override { return "Fake"; }
    // Two eyes of 80 pixels side by side make 160, which has to equal the test window's width.
    std::array<int, 2> EyeTextureSize(int) override { return {80, 120}; }
    bool ConfigureRendering(unsigned texture, int, int, const std::array<EyeViewport, 2>&) override {
        configuredTexture = texture;
        return accept;
    }
    // The matrix is stored column by column. With near 0.1 and far 1000, element 10 is -(1000.1 /
    // 999.9) = -1.0002 and element 14 is -(200 / 999.9) = -0.20002.
    Matrix4 EyeProjection(int eye) override {
        ++projections[eye];
        order.push_back(eye);
        // 90 degrees across and up, from 0.1 to 1000.
        return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.0002, -1, 0, 0, -0.20002, 0};
    }
    HeadPose Pose() override { return {.yaw = yaw}; }
    // Adding one keeps frame 0 apart from the initial 0, which means that no frame was begun.
    void BeginFrame(unsigned index) override { begun = index + 1; }
    void EndFrame(unsigned index) override { ended = index + 1; }

    // These outlive each device and each test, so a test has to set those it relies on before it
    // starts.
    static inline bool accept = true;
    static inline double yaw = 0.5;
    static inline unsigned configuredTexture = 0;
    static inline std::array<int, 2> projections = {};
    static inline std::vector<int> order;
    static inline unsigned begun = 0;
    static inline unsigned ended = 0;
};

std::unique_ptr<HeadsetDevice> OpenFake() {
    return std::make_unique<FakeHeadset>();
}

TEST(HeadsetMath, PutsTheEyesSideBySideAndTakesTheViewsDepthRange) {
    const EyeTargets targets = EyeTargets::From({1182, 1464}, {1182, 1461});
    EXPECT_EQ(targets.width, 2364);
    // The eyes differ in height, 1464 and 1461; the shared texture takes the larger, and both
    // viewports use it.
    EXPECT_EQ(targets.height, 1464);
    EXPECT_EQ(targets.eyes[0], (EyeViewport{0, 0, 1182, 1464}));
    EXPECT_EQ(targets.eyes[1], (EyeViewport{1182, 0, 1182, 1464}));

    const Matrix4 projection = WithDepthRange({}, 0.5, 10000);
    // For 0.5 to 10000 these are -(10000.5 / 9999.5) and -(10000 / 9999.5).
    EXPECT_NEAR(projection[10], -1.0001, 1e-4);
    EXPECT_NEAR(projection[14], -1.00005, 1e-5);

    // Looking along +x with the head level, nothing turns.
    const Matrix4 head = HeadRotation({}, {1, 0, 0});
    // In a flat 4 by 4 matrix every fifth element lies on the diagonal, so this is the identity.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(head[std::size_t(i)], i % 5 == 0 ? 1 : 0, 1e-12) << i;
}

struct Headset : ViewTest {};

TEST_F(Headset, AHeadsetTakesEveryFrameAndTurnsTheCamera) {
    FakeHeadset::accept = true;
    FakeHeadset::projections = {};
    FakeHeadset::order.clear();
    View& view = Open();
    HeadMountedOutput& output = *view.FindFeature<HeadMountedOutput>();
    EXPECT_FALSE(output.IsReady()) << "the system has no headset";
    EXPECT_FALSE(IsRiftActive());

    output.UseHeadset(OpenFake);
    ASSERT_TRUE(output.IsReady());
    EXPECT_TRUE(IsRiftActive());
    EXPECT_TRUE(view.IsActive(Activity::HeadMounted));
    EXPECT_NE(FakeHeadset::configuredTexture, 0u);
    EXPECT_EQ(output.Targets().width, kWidth);

    Look({0, -30, 0}, {0, 0, 0});
    const Picture mirror = Frame(true);
    EXPECT_EQ(FakeHeadset::projections[0], 1);
    EXPECT_EQ(FakeHeadset::projections[1], 1);
    EXPECT_EQ(FakeHeadset::order, (std::vector<int>{1, 0})) << "the right eye comes first";
    EXPECT_EQ(FakeHeadset::begun, FakeHeadset::ended);
    EXPECT_GT(FakeHeadset::ended, 0u);
    EXPECT_EQ(mirror.Count(kBackground), kWidth * kHeight) << "the window shows the eye texture";

    // The first change is the whole yaw; then only what has changed since.
    FakeHeadset::yaw = 0.5;
    EXPECT_NEAR(output.GetRiftYawChange(true), 0.5 - 0.0, 1e-9);
    FakeHeadset::yaw = 0.75;
    // With false the change is only read; with true it is also taken as the new reference. So 0.25
    // comes twice, and then 0.
    EXPECT_NEAR(output.GetRiftYawChange(false), 0.25, 1e-9);
    EXPECT_NEAR(output.GetRiftYawChange(true), 0.25, 1e-9);
    EXPECT_NEAR(output.GetRiftYawChange(true), 0, 1e-9);
}

TEST_F(Headset, AHeadsetThatRefusesTheEyeTextureLeavesTheUsualOutput) {
    FakeHeadset::accept = false;
    View& view = Open();
    HeadMountedOutput& output = *view.FindFeature<HeadMountedOutput>();
    output.UseHeadset(OpenFake);
    EXPECT_FALSE(output.IsReady());
    EXPECT_FALSE(view.IsActive(Activity::HeadMounted));
    Look({0, -30, 0}, {0, 0, 0});
    EXPECT_EQ(Frame(true).Count(kBackground), kWidth * kHeight);
    // The flag is static and is put back for later tests. Only expectations stand above, so a
    // failed check does not skip this line.
    FakeHeadset::accept = true;
}

} // namespace
} // namespace ZanLib::Testing
