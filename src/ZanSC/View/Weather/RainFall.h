#pragma once

#include "ZanSC/View/State/Lighting.h"
#include "ZanSC/View/ViewFeature.h"
#include "ZanSC/View/Weather/Windscreen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZanLib {

class Clock;

/// Rain or snow round the camera, which darkens and fogs the scene while it falls. The particles lie in a few display
/// lists of one cube, which each frame tiles the space round the camera with, shifted down by how far it has fallen;
/// a shower fades in and out, layer by layer from the top. Times come from `clock`, the particles from a seeded
/// generator. Main thread only; OpenGL only with a window.
class RainFall : public ViewFeature {
public:
    enum class Kind : int { None = 0, Snow = 1, Rain = 2 };

    /// `clock` must outlive it. Reads the settings, and starts if they ask for it.
    RainFall(View& view, const Clock& clock);
    ~RainFall() override;

    /// `Kind` 1 or 2 writes that mode into "weather.rain_mode", any other but 3 writes "None"; 3 reads it. A section
    /// unchanged since the last reading changes nothing.
    void ReadSettings(int kind, bool start);
    void Start();
    void BeginStop();
    /// Ends at once, with the fog and the lights as they were before the shower.
    void Stop();
    /// Begins to stop a shower that falls, else starts one. Gives whether it is on.
    bool Update();
    /// The menu's rain or snow: stops a shower of that kind, and sets "weather.rain_mode" to "None", else starts one
    /// of it in place of any other.
    void Toggle(Kind kind);
    [[nodiscard]] bool IsOn(Kind kind) const { return m_enabled && m_kind == kind; }
    [[nodiscard]] bool IsEnabled() const { return m_enabled; }
    [[nodiscard]] bool IsFadingOut() const { return m_fadingOut; }
    [[nodiscard]] Kind GetKind() const { return m_kind; }
    /// 0 to 1: how much of the shower falls now.
    [[nodiscard]] double GetFadeFraction();
    /// The fog, the lights and the windscreen for the present moment.
    void ApplyFade();
    /// The fog density that the simulated sky takes while it falls.
    [[nodiscard]] float SkyFogDensity() const { return m_skyFogDensity; }

    /// The particles, round the current camera, then the windscreen.
    void Draw();

    /// Loads the windscreen's images if they are not loaded yet.
    void ReloadWindscreenTextures(bool quiet) { m_windscreen.LoadTextures(false, quiet); }
    [[nodiscard]] Windscreen& GetWindscreen() { return m_windscreen; }

    /// Particles in each cube, and the lists that hold them.
    [[nodiscard]] int ParticleCount() const { return m_particleCount; }
    [[nodiscard]] static int ListsToDraw(int lists, double fraction);
    [[nodiscard]] std::size_t FadeHistorySize() const { return m_fadeHistory.size(); }

    // The feature.
    void OnGLReady() override;
    void ApplySettings() override;
    void OnModelClosing() override { m_windscreen.ForgetMaterials(); }
    void Draw(FrameSlot slot) override;
    [[nodiscard]] std::uint32_t Activities() const override;

private:
    struct Saved {
        Rgba fogColor{};
        float fogDensity = 0;
        FogMode fogMode = FogMode::Linear;
        Rgba specular{};
        Rgba ambient{};
        Rgba diffuse{};
        Rgba globalAmbient{};
    };

    [[nodiscard]] double Now() const;
    void CaptureViewLighting();
    void RestoreViewLighting();
    void ResetCubes();
    void BuildCube();
    void DeleteLists();
    void SetLightsInGL() const;

    const Clock& m_clock;
    Kind m_kind = Kind::None;
    float m_cubeSize = 4;
    float m_maxDistance = 15;
    float m_minSize = 0.5f;
    float m_maxSize = 1;
    float m_dropLength = 0;
    Rgba m_specular{};
    Rgba m_ambient{};
    Rgba m_diffuse{};
    Rgba m_emission{};
    float m_density = 30;
    float m_fallingSpeed = 4.5f;
    float m_whirl = 0;
    float m_sideWind = 0.3f;
    int m_listsPerCube = 8;
    double m_fadeInTime = 20;
    bool m_enabled = false;
    bool m_fadingIn = false;
    bool m_fadingOut = false;
    double m_startTime = 0;
    std::vector<double> m_fadeHistory;
    std::vector<std::uint32_t> m_lists;
    int m_particleCount = 0;

    Rgba m_fogColor{};
    float m_fogDensity = 0;
    float m_savedSkyFogDensity = 0;
    float m_skyFogDensity = 0;
    float m_fogFadeTime = 20;
    Rgba m_lightSpecular{};
    Rgba m_lightAmbient{};
    Rgba m_lightDiffuse{};
    Rgba m_lightGlobalAmbient{};
    float m_lightFadeTime = 20;
    float m_dropsFadeTime = 20;
    float m_tricklesFadeTime = 20;
    bool m_saved = false;
    Saved m_before;
    std::string m_lastSection;
    bool m_readOnce = false;

    // The frame time, measured over ten frames, and how far the particles have fallen into the present cube.
    int m_drawCalls = 0;
    double m_timeTenCallsAgo = 0;
    double m_frameTime = 0.02;
    double m_fallOffset = 0;

    Windscreen m_windscreen;
};

} // namespace ZanLib
