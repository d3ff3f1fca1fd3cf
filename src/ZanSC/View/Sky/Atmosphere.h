#pragma once

#include "ZanSC/View/Sky/SkyModel.h"

#include <cstdint>
#include <string_view>

namespace ZanLib {

/// Where the sky is drawn from: the eye in model coordinates and the far distance of the projection in use.
struct SkyEye {
    Point3d eye;
    double farDistance = 1000;
    double groundHeight = 0;
    double seconds = 0; ///< The program clock, for the clouds' drift.
};

/// The simulated sky: sun, moon, stars and drifting clouds over a dome whose colours follow the sun, and the light and
/// fog that the scene takes from it. It owns its textures and lists, so it must be made and destroyed with the view's
/// context current. Main thread only.
class Atmosphere {
public:
    Atmosphere() = default;
    Atmosphere(const Atmosphere&) = delete;
    Atmosphere& operator=(const Atmosphere&) = delete;
    ~Atmosphere();

    SkyConditions conditions;

    /// A seed for a cloud layer; each call gives the next.
    [[nodiscard]] std::uint32_t NextSeed() { return m_seed = m_seed * 1103515245u + 12345u; }

    /// Only "brightness" is known; others are ignored.
    void SetConfigOption(std::string_view name, std::string_view value);

    /// Fog for the atmosphere's own drawing, as rain sets it: colour, distance and density.
    void SetHaze(const Rgb& color, float distance, float density);

    /// The dome, the sun or moon, the stars and the clouds, behind everything. It writes no depth.
    void DrawSky(const SkyEye& eye);
    /// What the sky draws over the model: nothing, as the clouds lie behind it and rain is the view's own.
    void DrawObjects(const SkyEye& eye);

    /// Whether the sky has fog of its own to give the scene, and which.
    [[nodiscard]] bool HasFog() const { return conditions.HazeDensity() > 0; }
    [[nodiscard]] float FogDensity() const { return conditions.HazeDensity(); }
    [[nodiscard]] Rgb FogColor() const { return conditions.HazeColor(); }

private:
    void MakeResources();
    void DrawDome(const SkyColors& colors, const Point3d& sun, double radius) const;
    void DrawSunAndMoon(const Point3d& sun, double radius) const;
    void DrawStars(float visibility, double radius) const;
    void DrawCloudLayer(const CloudLayer& layer, std::uint32_t texture, const SkyEye& eye) const;

    std::uint32_t m_seed = 20081;
    std::uint32_t m_starList = 0;
    std::uint32_t m_cumulusTexture = 0;
    std::uint32_t m_cirrusTexture = 0;
    Rgb m_hazeColor{};
    float m_hazeDistance = 0;
    float m_hazeDensity = 0;
};

} // namespace ZanLib
