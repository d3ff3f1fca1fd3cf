#pragma once

#include "ZanSC/View/Devices/Headset.h"
#include "ZanSC/View/ViewFeature.h"

#include <optional>

namespace ZanLib {

/// Whether the frames go to a headset. Cheap, for inner loops.
[[nodiscard]] bool IsRiftActive();

/// Draws each frame once per eye into one texture, turns the camera with the wearer's head and hands the texture to
/// the headset, showing a copy in the window. It looks for a headset once the window's context is ready; without one,
/// or when the headset or the driver refuses the eye texture, the view draws as usual. Main thread only.
class HeadMountedOutput final : public ViewFeature {
public:
    explicit HeadMountedOutput(View& view, HeadsetOpener opener = OpenSystemHeadset);
    ~HeadMountedOutput() override;

    /// Looks for a headset with `opener` now, if none is in use. For tests.
    void UseHeadset(HeadsetOpener opener);
    [[nodiscard]] bool IsReady() const { return m_ready; }
    [[nodiscard]] const EyeTargets& Targets() const { return m_targets; }

    /// The headset's yaw less the one stored last, in radians; `store` keeps the new one.
    double GetRiftYawChange(bool store);

    void OnGLReady() override { InitRift(); }
    void OnTick() override;
    void Draw(FrameSlot slot) override;
    [[nodiscard]] std::uint32_t Activities() const override;

private:
    void InitRift();
    bool CreateRenderTarget();
    void ReleaseRenderTarget();
    void SetRiftEye(int eye);
    void PresentRiftFrame();
    const HeadPose& CurrentPose();

    HeadsetOpener m_opener;
    std::unique_ptr<HeadsetDevice> m_headset;
    bool m_tried = false;
    bool m_ready = false;
    EyeTargets m_targets;
    unsigned m_framebuffer = 0;
    unsigned m_texture = 0;
    unsigned m_depth = 0;
    int m_previousFramebuffer = 0;
    unsigned m_frameIndex = 0;
    double m_lastYaw = 0;
    bool m_yawStored = false;
    std::optional<std::uint32_t> m_poseFrame;
    HeadPose m_pose;
};

} // namespace ZanLib
