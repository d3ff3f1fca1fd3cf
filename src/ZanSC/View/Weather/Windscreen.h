#pragma once

#include "Zan/Random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZanLib {

class View;

/// Water on an imagined pane of glass in front of the camera while it rains: drops that appear, grow and burst, and
/// trickles that run down the glass, or are pushed up it at speed. It lives in the precipitation, which switches it on
/// and sets how many are born. Drops and trickles live in the pane's own coordinates: x from 0 to the glass width, z
/// from 0 at the bottom to the glass height. OpenGL thread only.
class Windscreen {
public:
    static constexpr int kDropSlots = 1000;
    static constexpr int kTrickleSlots = 130;

    struct Drop {
        float x = 0;
        float z = 0;
        float size = 0;
        float growth = 0; ///< Factor per update.
        bool active = false;

        void Draw() const;
        void Update(Windscreen& glass);
    };

    struct Trickle {
        float x = 0; ///< The start point.
        float z = 0;
        float dx = 0; ///< Direction per unit travelled; dz is always 1.
        float dz = 0;
        float birthTime = 0; ///< On the windscreen clock.
        float maxLength = 0;
        float width = 0;
        float speed = 0; ///< Glass units per second.
        bool active = false;

        /// False, and nothing changes, when chance decides against it.
        bool Start(Windscreen& glass, bool randomPlace);
        void Draw(const Windscreen& glass);
    };

    /// Reads the settings.
    explicit Windscreen(View& view);

    /// Creates the two materials in the model if they are not there, and loads their images, once unless `force`.
    /// A missing image is reported unless `quiet`. True when both have a texture.
    bool LoadTextures(bool force, bool quiet);
    /// With the view's context current. `frameTime` advances the windscreen clock.
    void Draw(double frameTime);
    /// The model that held the materials is going.
    void ForgetMaterials() { dropMaterial = trickleMaterial = -1; }

    /// Seconds; shared by all windscreens.
    static float Clock();
    static void SetClock(float seconds);

    bool active = false;
    bool dropsOn = true;
    bool tricklesOn = true;
    float glassWidth = 0; ///< 0 until the first draw.
    float glassHeight = 0;
    float dropMinSize = 0.0015f;
    float dropMaxSize = 0.015f;
    float dropDensity = 1;
    float dropRate = 0; ///< This frame's: the density with the speed.
    float trickleDensity = 0.35f;
    std::vector<Drop> drops;
    std::vector<Trickle> trickles;
    int firstFreeTrickle = 0;
    std::string dropTexture;
    int dropMaterial = -1;
    std::string trickleTexture;
    int trickleMaterial = -1;

private:
    /// From 0 to 1.
    float Chance() { return float(m_random.NextUnit()); }
    /// A trickle at a burst drop's place.
    void StartTrickleAt(float x, float z);
    /// Makes or takes the material, and loads its image.
    bool LoadMaterial(int& index, const char* name, const std::string& texture, const char* message, bool quiet,
                      const std::string& path);

    View& m_view;
    Random m_random;
};

} // namespace ZanLib
