#pragma once

#include "ZanSC/View/Render/Materials/ShadowProjector.h"
#include "ZanSC/View/Shadows/ShadowRegion.h"
#include "ZanSC/View/ViewFeature.h"

#include <cstdint>

namespace ZanLib {

/// The sun's shadows: one depth map drawn from the sun over what the eye sees, which every object's second, lit pass
/// compares against. It owns the depth texture and the framebuffer that draws it, so it must be destroyed with the
/// view's context current. Main thread only.
class ShadowMap : public ShadowProjector, public ViewFeature {
public:
    /// How the depth reaches the texture.
    enum class Method { Untried, None, FramebufferObject, OffscreenCopy, WindowCopy };

    explicit ShadowMap(View& view);
    ~ShadowMap() override;

    /// Draws the map again if the view moved enough, or at once with `force`.
    void Render(bool force);
    /// The next update draws, whatever the rate limits say.
    void RequestRefresh() { m_refresh = true; }

    /// Whether the driver can compare depths. Asked once; `showMessage` reports a lack once.
    [[nodiscard]] static bool ExtensionsSupported(bool showMessage);

    [[nodiscard]] Method GetMethod() const { return m_method; }
    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] std::uint32_t Texture() const { return m_texture; }
    [[nodiscard]] int UpdateCount() const { return m_updates; }

    // The projector.
    [[nodiscard]] bool IsActive() const override;
    void SetShadowLightState() override;
    void BeginProjection() override;
    void EndProjection() override;
    [[nodiscard]] Point3d LightPosition() const override { return m_light.position; }
    [[nodiscard]] Planes TexturePlanes() const override { return m_planes; }

    // The feature.
    void ApplySettings() override;
    void OnModelClosing() override;
    void Draw(FrameSlot slot) override;

private:
    [[nodiscard]] bool Enabled() const;
    [[nodiscard]] bool SkipUnforced(const BoundingBox& region) const;
    [[nodiscard]] bool PrepareTarget();
    [[nodiscard]] bool MakeFramebuffer(bool depthTexture, int size);
    [[nodiscard]] bool MakeFilledTexture(int size);
    void DrawDepth();
    void ReleaseTargets();

    int m_wantedSize = 4096;
    int m_width = 0;
    int m_height = 0;
    bool m_refresh = true;
    Method m_method = Method::Untried;
    std::uint32_t m_texture = 0;
    std::uint32_t m_framebuffer = 0;
    std::uint32_t m_colorBuffer = 0;
    std::uint32_t m_depthBuffer = 0;
    ShadowLight m_light;
    Planes m_planes{};
    double m_lastTime = -1e9;
    int m_lastFrame = 0;
    BoundingBox m_lastRegion;
    Point3d m_lastEye;       ///< Where the camera stood for the last update,
    Point3d m_lastDirection; ///< and where it looked.
    Point3d m_lastSun;
    int m_updates = 0;
};

} // namespace ZanLib
