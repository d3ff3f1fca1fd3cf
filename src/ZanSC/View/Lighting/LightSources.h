#pragma once

#include "Config/Settings.h"
#include "GeomEnts/Point3d.h"
#include "ZanSC/View/State/Lighting.h"
#include "ZanSC/View/ViewFeature.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

/// The lights besides the sun: the camera's headlights (GL lights 6 and 7), the street lights found among the
/// model's texture boards (light 5, and the positions handed to the shader program), the four configured extra lights
/// ("lighting.extralight1" to 4, each on the lowest free GL light) and the lamps of the vehicles. Set up once per
/// viewport pass whose extra lights are on. Main thread only.
class LightSources : public ViewFeature {
public:
    /// One GL light.
    struct LightSource {
        float spotCutOff = 0;
        float spotExponent = 0;
        float constantAttenuation = 0;
        float linearAttenuation = 0;
        float quadraticAttenuation = 0;
        Point3d position;
        Point3d direction;
        Rgba specularColor = {0, 0, 0, 1};
        Rgba ambientColor = {0, 0, 0, 1};
        Rgba diffuseColor = {0, 0, 0, 1};
        bool local = false;
        bool enabled = false;
        std::uint32_t glLight = 0; ///< GL_LIGHT0 + k.
    };

    /// A lamp of a vehicle for one frame.
    struct Lamp {
        Point3d position;
        Point3d direction;
    };

    static constexpr int kHeadlightBase = 6;
    static constexpr int kMaxHeadlights = 2; ///< GL has eight lights.
    static constexpr int kStreetLight = 5;
    static constexpr std::size_t kShaderLights = 100;
    static constexpr std::size_t kVehicleLampsInShader = 10;

    explicit LightSources(View& view);

    /// The per-pass entry: headlights, street lights, extra lights.
    void SetUp();
    void SetUpHeadlights();
    void SetUpStreetLights();
    void ApplyExtraLights();
    /// Reads the four extra lights again.
    void LoadExtraLights();
    /// False when no GL light below 8 is free.
    bool AddExtraLight(std::string_view text);
    /// "name=value" parts between ";": enabled, local, position, direction, the three colours, the spot and the
    /// attenuation numbers. What the text does not name keeps its value.
    static bool ParseLight(LightSource& light, std::string_view text);
    bool ApplyLight(const LightSource& light) const;
    void ReleaseExtraLights();
    /// A lamp for this frame, while street lights are on.
    void AddVehicleLight(const Point3d& position, const Point3d& direction);

    [[nodiscard]] const std::vector<LightSource>& ExtraLights() const { return m_extraLights; }
    [[nodiscard]] const std::vector<Lamp>& VehicleLamps() const { return m_lamps; }
    /// The street-light positions found on the model, tops of their boards.
    [[nodiscard]] const std::vector<Point3d>& StreetLightPlaces() const { return m_streetLights; }

    /// What the shader program takes: the headlight count, the street-light count and the block of positions (street
    /// lights from the start, vehicle lamps as direction and position from the end).
    int shaderHeadlights = 0;
    int shaderStreetLights = 0;
    std::array<float, 3 * kShaderLights> shaderBlock{};

    // The feature.
    void ApplySettings() override;
    void OnModelClosing() override;
    void Draw(FrameSlot slot) override;

private:
    struct Cached {
        int headlightCount = 2;
        float headlightCutOff = 40;
        float headlightExponent = 75;
        std::array<float, 3> headlightAttenuation = {0, 0.01f, 0};
        Rgba headlightColor{};
        Rgba headlightSpecular{};
        std::string streetMaterials;
        int streetMaxAmount = 0;
        float streetCutOff = 89;
        float streetExponent = 0.5f;
        std::array<float, 3> streetAttenuation = {0.005f, 0.014f, 0};
        Rgba streetColor{};
    };

    void ReadSettings();
    void FindStreetLights();
    void DisableExtraLights() const;

    std::vector<LightSource> m_extraLights;
    std::uint32_t m_usedLights = 1;
    bool m_extraLightsLoaded = false;
    std::vector<Lamp> m_lamps;
    std::vector<Point3d> m_streetLights;
    bool m_streetLightsSearched = false;
    std::string m_searchedMaterials;
    Cached m_settings;
    SettingsWatch m_watch;
};

} // namespace ZanLib
